/*
 * Builds the call distribution report window on the port-axis base. traits() supplies the window's
 * fixed names, captions and sizes. The constructor adds four series check boxes, one for inbound
 * calls and one for each of the three kinds of dialout, then builds its menus through addMenus
 * with a zoom menu made from one caption. The time range comes from the TimeRangeSource handed to
 * the base. The returned menu actions are kept in public members, and the design size is applied
 * only after every box and menu exists.
 */
#include "reports/frmCallDistribution.h"

#include <QCheckBox>
#include <QMenu>

namespace tarvelin {

namespace {

// Called in the member-initializer list, so these values reach the base before any box or menu of
// this window exists.
ReportWindowTraits traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::CallDistribution;
    t.name = QStringLiteral("frmCallDistribution");
    t.caption = QStringLiteral("Call Distribution Report");
    t.frameName = QStringLiteral("frExclude");
    t.frameCaption = QStringLiteral("Included data in chart:");
    t.bitmapPrefix = QStringLiteral("CallDistributionGraph_");
    t.saveCaption = QStringLiteral("Save chart to bitmap");
    t.loadError = QStringLiteral("Error in form Load procedure for frmCallDistribution form: ");
    t.generating = QStringLiteral("Generating report...");
    t.clientWidth = 10155;
    t.clientHeight = 8190;
    t.minimumWidth = 7170;
    t.minimumHeight = 4980;
    return t;
}

}  // namespace

frmCallDistribution::frmCallDistribution(Session& session, ProgressSink& progress, QWidget* anchor,
                                         TimeRangeSource range)
    : PortAxisReportWindow(session, progress, anchor, traits(), std::move(range)) {
    const QString array = QStringLiteral("chkESeries1");
    // Here each box index equals its series index, so box i toggles series i; all four start
    // checked.
    chkESeries1[0] = addSeriesBox(array, 0, 0, QStringLiteral("Inbound Calls"), true);
    chkESeries1[1] = addSeriesBox(array, 1, 1, QStringLiteral("MWI Dialouts"), true);
    chkESeries1[2] = addSeriesBox(array, 2, 2, QStringLiteral("Notification Dialouts"), true);
    chkESeries1[3] = addSeriesBox(array, 3, 3, QStringLiteral("TRAP Dialouts"), true);

    ReportMenuNames names;
    names.file = QStringLiteral("mnuFile");
    names.print = QStringLiteral("mnuPrintChart");
    names.save = QStringLiteral("SaveChartAsBitmap");
    names.saveCaption = QStringLiteral("&Save chart to bitmap");
    names.summary = QStringLiteral("mnuSummaryInfo");
    names.summaryCaption = QStringLiteral("Show Summary &Information");
    names.exit = QStringLiteral("mnuExit");
    names.help = QStringLiteral("mnuHelp");
    names.helpItem = QStringLiteral("mnuHelpFile");
    names.about = QStringLiteral("mnuAbout");
    // The callback adds this report's zoom menu; compare and the separators are left at their
    // defaults because no name is set for them.
    const ReportMenuItems items =
        addMenus(names, [this] { addZoomMenu(QStringLiteral("Show &24 Ports")); });
    mnuPrintChart = items.print;
    SaveChartAsBitmap = items.save;
    mnuSummaryInfo = items.summary;
    mnuExit = items.exit;
    mnuHelpFile = items.help;
    mnuAbout = items.about;
    // Runs last so the design size applies to the finished set of boxes and menus.
    applyDesignSize();
}

}  // namespace tarvelin
