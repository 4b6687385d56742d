#include "reports/frmCallDistribution.h"

#include "data/LocalDatabase.h"
#include "data/Session.h"
#include "reports/ReportChart.h"
#include "reports/ReportTables.h"
#include "reports/SummaryLauncher.h"
#include "support/ProgressSink.h"
#include "support/Prompt.h"

#include <QCheckBox>
#include <QMenu>

#include <algorithm>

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
    t.layout = {
        10155, 8190, {120, 120, 6060, 645},       {120, 840, 9915, 7035}, {60, 7920, 10035, 255},
        7170,  4980, ResizeRule::CallDistribution};
    return t;
}

const QString kLoadError =
    QStringLiteral("Error in form Load procedure for frmCallDistribution form: ");

}  // namespace

frmCallDistribution::frmCallDistribution(Session& session, ProgressSink& progress, QWidget* anchor,
                                         TimeRangeSource range)
    : PortAxisReportWindow(session, progress, anchor, traits(), std::move(range)) {
    const QString array = QStringLiteral("chkESeries1");
    chkESeries1[0] = addSeriesBox(array, 0, QStringLiteral("Inbound Calls"), true);
    chkESeries1[1] = addSeriesBox(array, 1, QStringLiteral("MWI Dialouts"), true);
    chkESeries1[2] = addSeriesBox(array, 2, QStringLiteral("Notification Dialouts"), true);
    chkESeries1[3] = addSeriesBox(array, 3, QStringLiteral("TRAP Dailouts"), true);

    QMenu* file = addMenu(QStringLiteral("mnuFile"), QStringLiteral("File"));
    mnuPrintChart = addItem(file, QStringLiteral("mnuPrintChart"), QStringLiteral("Print Chart"));
    SaveChartAsBitmap =
        addItem(file, QStringLiteral("SaveChartAsBitmap"), QStringLiteral("Save chart to bitmap"));
    addSeparator(file);
    mnuSummaryInfo =
        addItem(file, QStringLiteral("mnuSummaryInfo"), QStringLiteral("Show Summary Information"));
    addSeparator(file);
    mnuExit = addItem(file, QStringLiteral("mnuExit"), QStringLiteral("Exit"));

    addZoomMenu(QStringLiteral("Show 24 Ports"));

    QMenu* help = addMenu(QStringLiteral("mnuHelp"), QStringLiteral("Help"));
    mnuHelpFile = addItem(help, QStringLiteral("mnuHelpFile"), QStringLiteral("Help"));
    addSeparator(help);
    mnuAbout = addItem(help, QStringLiteral("mnuAbout"), QStringLiteral("About"));

    wireCommonItems(mnuPrintChart, SaveChartAsBitmap, mnuSummaryInfo, mnuExit, mnuHelpFile,
                    mnuAbout);
    applyDesignSize();
}

void frmCallDistribution::load() {
    placeAtAnchor();
    const MinuteWindow window = minuteWindow();
    Chart2D1->hold();
    Chart2D1->setBarLayout(ReportChart::BarLayout::Stacked);
    preparePortChart(QStringLiteral("Call Distribution Report"), QStringLiteral("Number of Calls"));

    const int maxPort = std::max(m_session.load.iMaxPortID, 0);
    m_progress.begin(QStringLiteral("Crunching database..."), maxPort);
    m_progress.yield();
    std::vector<CallDistributionRow> rows =
        computeCallDistribution(m_session.raw, window, maxPort, m_session.ports);
    const int highest = highestPortInWindow(m_session.raw, window);
    m_progress.setValue(maxPort);
    QString error;
    if (!writeCallDistribution(m_session.localDb.database(), rows, &error)) {
        loadError(kLoadError, error);
    }
    m_progress.end();
    // An open summary shows the table of the previous time window.
    closeSummaryWindow(ReportKind::CallDistribution);
    if (m_session.raw.empty()) {
        m_session.prompt.message(noCallsLoadedMessage());
    }

    std::vector<PortBars> bars;
    bars.reserve(rows.size());
    for (const CallDistributionRow& row : rows) {
        bars.push_back({row.portName,
                        {double(row.inboundCalls), double(row.mwiDialouts),
                         double(row.notificationDialouts), double(row.trapDialouts)}});
    }
    drawPortBars(std::move(bars),
                 {QStringLiteral("Inbound Calls"), QStringLiteral("MWI Dialouts"),
                  QStringLiteral("Notification Dialouts"), QStringLiteral("TRAP Dialouts")},
                 highest);
    Chart2D1->release();
}

}  // namespace tarvelin
