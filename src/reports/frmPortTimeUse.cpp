#include "reports/frmPortTimeUse.h"

#include "data/LocalDatabase.h"
#include "data/Session.h"
#include "reports/ReportChart.h"
#include "reports/ReportTables.h"
#include "reports/SummaryLauncher.h"
#include "support/ProgressSink.h"
#include "support/Prompt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>

#include <algorithm>

namespace tarvelin {

namespace {

ReportWindowTraits traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::PortTimeUse;
    t.name = QStringLiteral("frmPortTimeUse");
    t.caption = QStringLiteral("Port Time Usage");
    t.frameName = QStringLiteral("frExclude");
    t.frameCaption = QStringLiteral("Included data in chart:");
    t.bitmapPrefix = QStringLiteral("PortTimeUseGraph_");
    t.saveCaption = QStringLiteral("Save Chart to Bitmap");
    t.layout = {10590, 8145, {60, 120, 6120, 645},   {60, 840, 10455, 6975}, {0, 7860, 10575, 255},
                10410, 4980, ResizeRule::PortTimeUse};
    return t;
}

const QString kLoadError = QStringLiteral("Error in form Load procedure for frmPortTimeUse form: ");

}  // namespace

frmPortTimeUse::frmPortTimeUse(Session& session, ProgressSink& progress, QWidget* anchor,
                               TimeRangeSource range)
    : PortAxisReportWindow(session, progress, anchor, traits(), std::move(range)) {
    const QString array = QStringLiteral("chkESeries1");
    chkESeries1[0] = addSeriesBox(array, 0, QStringLiteral("Inbound Calls"), true);
    chkESeries1[1] = addSeriesBox(array, 1, QStringLiteral("MWI Dialouts"), true);
    chkESeries1[2] = addSeriesBox(array, 2, QStringLiteral("Notification Dialouts"), true);
    chkESeries1[3] = addSeriesBox(array, 3, QStringLiteral("TRAP Dialouts"), true);

    chkYAxesSetToTotalTime =
        new QCheckBox(QStringLiteral("Set Y Axis Scale to Total Time"), centralWidget());
    chkYAxesSetToTotalTime->setObjectName(QStringLiteral("chkYAxesSetToTotalTime"));
    chkYAxesSetToTotalTime->adjustSize();
    const QRect frame = seriesFrame()->geometry();
    chkYAxesSetToTotalTime->move(frame.right() + twipsToPixels(this, 180),
                                 frame.bottom() - chkYAxesSetToTotalTime->height() - 2);
    connect(chkYAxesSetToTotalTime, &QCheckBox::toggled, this,
            &frmPortTimeUse::chkYAxesSetToTotalTime_Click);

    QMenu* file = addMenu(QStringLiteral("File"), QStringLiteral("File"));
    PrintChart = addItem(file, QStringLiteral("PrintChart"), QStringLiteral("Print Chart"));
    SaveChartToBitmap =
        addItem(file, QStringLiteral("SaveChartToBitmap"), QStringLiteral("Save Chart to Bitmap"));
    addSeparator(file);
    mnuShowSummary =
        addItem(file, QStringLiteral("mnuShowSummary"), QStringLiteral("Show Summary Information"));
    addSeparator(file);
    Exit = addItem(file, QStringLiteral("Exit"), QStringLiteral("Exit"));

    addZoomMenu(QStringLiteral("Show 24 Ports "));

    QMenu* help = addMenu(QStringLiteral("HelpMenu"), QStringLiteral("Help"));
    Help = addItem(help, QStringLiteral("Help"), QStringLiteral("Help"));
    addSeparator(help);
    About = addItem(help, QStringLiteral("About"), QStringLiteral("About"));

    wireCommonItems(PrintChart, SaveChartToBitmap, mnuShowSummary, Exit, Help, About);
    applyDesignSize();
    // With larger fonts than the design's the box would run past the right edge: widen.
    const int overflow = chkYAxesSetToTotalTime->geometry().right() + twipsToPixels(this, 120) -
                         centralWidget()->width();
    if (overflow > 0) {
        resize(width() + overflow, height());
        centralWidget()->resize(centralWidget()->width() + overflow, centralWidget()->height());
    }
}

void frmPortTimeUse::load() {
    placeAtAnchor();
    const MinuteWindow window = minuteWindow();
    Chart2D1->hold();
    // Stacked: a port's column is its busy time, which the total-time scale puts in proportion.
    Chart2D1->setBarLayout(ReportChart::BarLayout::Stacked);
    preparePortChart(QStringLiteral("Port Time Usage Report"), QStringLiteral("Time (seconds)"));

    const int maxPort = std::max(m_session.load.iMaxPortID, 0);
    m_progress.begin(QStringLiteral("Crunching database..."), maxPort);
    m_progress.yield();
    std::vector<PortTimeUsageRow> rows =
        computePortTimeUsage(m_session.raw, window, maxPort, m_session.ports);
    const int highest = highestPortInWindow(m_session.raw, window);
    m_progress.setValue(maxPort);
    QString error;
    if (!writePortTimeUsage(m_session.localDb.database(), rows, &error)) {
        loadError(kLoadError, error);
    }
    m_progress.end();
    // An open summary shows the table of the previous time window.
    closeSummaryWindow(ReportKind::PortTimeUse);
    if (m_session.raw.empty()) {
        m_session.prompt.message(noCallsLoadedMessage());
    }

    std::vector<PortBars> bars;
    bars.reserve(rows.size());
    for (const PortTimeUsageRow& row : rows) {
        bars.push_back({row.portName,
                        {double(row.inboundCallSeconds), double(row.mwiDialoutSeconds),
                         double(row.notificationDialoutSeconds), double(row.trapDialoutSeconds)}});
    }
    drawPortBars(std::move(bars),
                 {QStringLiteral("Incoming Calls"), QStringLiteral("MWI Dialouts"),
                  QStringLiteral("Notification Dialouts"), QStringLiteral("TRAP Dialouts")},
                 highest);
    Chart2D1->release();
    lngDefaultYAxisMax = qRound(Chart2D1->yAxisMax());
}

void frmPortTimeUse::chkYAxesSetToTotalTime_Click(bool checked) {
    if (checked) {
        const auto [start, end] = timeRange();
        Chart2D1->setYAxisMax(start.secsTo(end));
    } else {
        Chart2D1->setYAxisMax(lngDefaultYAxisMax);
    }
}

}  // namespace tarvelin
