/*
 * Builds the call traffic report window on the time-axis base. traits() supplies its fixed names,
 * captions and sizes. The constructor adds four series check boxes, then a menu bar through
 * addMenus with compare, named separators and a four-entry zoom menu, and keeps the returned
 * actions in public members. After each run, afterRun() warns when the session holds no raw call
 * data.
 */
#include "reports/frmCallTraffic.h"

#include "data/Session.h"
#include "support/Prompt.h"

#include <QCheckBox>
#include <QMenu>

namespace tarvelin {

namespace {

ReportWindowTraits traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::CallTraffic;
    t.name = QStringLiteral("frmCallTraffic");
    t.caption = QStringLiteral("Call Traffic");
    t.frameName = QStringLiteral("frExclude");
    t.frameCaption = QStringLiteral("Included data in chart:");
    t.bitmapPrefix = QStringLiteral("CallTrafficGraph_");
    t.saveCaption = QStringLiteral("Save chart to Bitmap");
    t.loadError = QStringLiteral("Error in form Load procedure for frmCallTraffic form: ");
    t.generating = QStringLiteral("Generating report...");
    t.clientWidth = 10110;
    t.clientHeight = 7185;
    t.minimumWidth = 7005;
    t.minimumHeight = 5414;
    return t;
}

}  // namespace

frmCallTraffic::frmCallTraffic(Session& session, ProgressSink& progress, QWidget* anchor)
    : TimeAxisReportWindow(session, progress, anchor, traits()) {
    // The boxes keep their indexes 0, 1, 2 and 4 (there is no box 3); the chart's series
    // are TRAP, inbound, notification and MWI.
    const QString array = QStringLiteral("chkESeries1");
    chkESeries1[0] = addSeriesBox(array, 0, 0, QStringLiteral("TRAP Dialouts"), true);
    chkESeries1[1] = addSeriesBox(array, 1, 1, QStringLiteral("Inbound Calls"), true);
    chkESeries1[2] = addSeriesBox(array, 2, 2, QStringLiteral("Notification Dialouts"), true);
    // Box index 4 drives series 3, so any walk over chkESeries1 by index meets a gap at 3.
    chkESeries1[4] = addSeriesBox(array, 4, 3, QStringLiteral("MWI Dialouts"), true);

    ReportMenuNames names;
    names.file = QStringLiteral("File");
    names.print = QStringLiteral("PrintChart");
    names.save = QStringLiteral("SaveChartToBitmap");
    names.saveCaption = QStringLiteral("&Save chart to Bitmap");
    // Compare and the two named separators are set here but not in frmCallDistribution, so the two
    // File menus differ.
    names.compare = true;
    names.firstSeparator = QStringLiteral("seperator2");
    names.summary = QStringLiteral("mnuSummaryData");
    names.summaryCaption = QStringLiteral("Show summary &information");
    names.secondSeparator = QStringLiteral("spacer");
    names.exit = QStringLiteral("Exit");
    names.help = QStringLiteral("HelpMenu");
    names.helpItem = QStringLiteral("Help");
    names.about = QStringLiteral("About");
    names.helpSeparator = QStringLiteral("spacer2");
    const ReportMenuItems items = addMenus(names, [this] {
        QMenu* zoom = addMenu(QStringLiteral("Zoom"), QStringLiteral("&Zoom"));
        // The four zoom captions are passed in menu order, and the first one turns zoom off.
        addZoomItems(zoom, {QStringLiteral("&No Zoom"), QStringLiteral("Show 1&2 Hours"),
                            QStringLiteral("Show &4 Hours"), QStringLiteral("Show &1 Hour")});
    });
    PrintChart = items.print;
    SaveChartToBitmap = items.save;
    mnuSummaryData = items.summary;
    Exit = items.exit;
    Help = items.help;
    About = items.about;
    applyDesignSize();
}

void frmCallTraffic::afterRun() {
    // Only the empty-session case is reported; a session with calls gets no message, whatever the
    // chart shows.
    if (m_session.raw.empty()) {
        m_session.prompt.message(noCallsLoadedMessage());
    }
}

}  // namespace tarvelin
