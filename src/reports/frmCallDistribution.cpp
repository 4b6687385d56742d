#include "reports/frmCallDistribution.h"

#include <QCheckBox>
#include <QMenu>

namespace tarvelin {

namespace {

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
    chkESeries1[0] = addSeriesBox(array, 0, 0, QStringLiteral("Inbound Calls"), true);
    chkESeries1[1] = addSeriesBox(array, 1, 1, QStringLiteral("MWI Dialouts"), true);
    chkESeries1[2] = addSeriesBox(array, 2, 2, QStringLiteral("Notification Dialouts"), true);
    chkESeries1[3] = addSeriesBox(array, 3, 3, QStringLiteral("TRAP Dialouts"), true);

    QMenu* file = addMenu(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    mnuPrintChart = addItem(file, QStringLiteral("mnuPrintChart"), QStringLiteral("&Print Chart"));
    SaveChartAsBitmap =
        addItem(file, QStringLiteral("SaveChartAsBitmap"), QStringLiteral("&Save chart to bitmap"));
    addSeparator(file);
    mnuSummaryInfo = addItem(file, QStringLiteral("mnuSummaryInfo"),
                             QStringLiteral("Show Summary &Information"));
    addSeparator(file);
    mnuExit = addItem(file, QStringLiteral("mnuExit"), QStringLiteral("E&xit"));

    addZoomMenu(QStringLiteral("Show &24 Ports"));

    QMenu* help = addMenu(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    mnuHelpFile = addItem(help, QStringLiteral("mnuHelpFile"), QStringLiteral("&Help"));
    addSeparator(help);
    mnuAbout = addItem(help, QStringLiteral("mnuAbout"), QStringLiteral("&About"));

    wireCommonItems(mnuPrintChart, SaveChartAsBitmap, mnuSummaryInfo, mnuExit, mnuHelpFile,
                    mnuAbout);
    applyDesignSize();
}

}  // namespace tarvelin
