#include "ui/windows/frmCallDistribution.h"

#include <QCheckBox>
#include <QMenu>

namespace tarvelin {

ReportWindowTraits frmCallDistribution::traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::CallDistribution;
    t.name = QStringLiteral("frmCallDistribution");
    t.caption = QT_TR_NOOP("Call Distribution Report");
    t.frameName = QStringLiteral("frExclude");
    t.frameCaption = QT_TR_NOOP("Included data in chart:");
    t.bitmapPrefix = QStringLiteral("CallDistributionGraph_");
    t.saveCaption = QT_TR_NOOP("Save chart to bitmap");
    t.loadError = QT_TR_NOOP("Error in form Load procedure for frmCallDistribution form: ");
    t.generating = QT_TR_NOOP("Generating report...");
    t.clientWidth = 10155;
    t.clientHeight = 8190;
    t.minimumWidth = 7170;
    t.minimumHeight = 4980;
    return t;
}

frmCallDistribution::frmCallDistribution(Session& session, ProgressSink& progress, QWidget* anchor,
                                         TimeRangeSource range)
    : PortAxisReportWindow(session, progress, anchor, traits(), std::move(range)) {
    const QString array = QStringLiteral("chkESeries1");
    chkESeries1[0] = addSeriesBox(array, 0, 0, QT_TR_NOOP("Inbound Calls"), true);
    chkESeries1[1] = addSeriesBox(array, 1, 1, QT_TR_NOOP("MWI Dialouts"), true);
    chkESeries1[2] = addSeriesBox(array, 2, 2, QT_TR_NOOP("Notification Dialouts"), true);
    chkESeries1[3] = addSeriesBox(array, 3, 3, QT_TR_NOOP("TRAP Dialouts"), true);

    ReportMenuNames names;
    names.file = QStringLiteral("mnuFile");
    names.print = QStringLiteral("mnuPrintChart");
    names.save = QStringLiteral("SaveChartAsBitmap");
    names.saveCaption = QT_TR_NOOP("&Save chart to bitmap");
    names.summary = QStringLiteral("mnuSummaryInfo");
    names.summaryCaption = QT_TR_NOOP("Show Summary &Information");
    names.exit = QStringLiteral("mnuExit");
    names.help = QStringLiteral("mnuHelp");
    names.helpItem = QStringLiteral("mnuHelpFile");
    names.about = QStringLiteral("mnuAbout");
    const ReportMenuItems items =
        addMenus(names, [this] { addZoomMenu(QT_TR_NOOP("Show &24 Ports")); });
    mnuPrintChart = items.print;
    SaveChartAsBitmap = items.save;
    mnuSummaryInfo = items.summary;
    mnuExit = items.exit;
    mnuHelpFile = items.help;
    mnuAbout = items.about;
    retranslateUi();
    applyDesignSize();
}

}  // namespace tarvelin
