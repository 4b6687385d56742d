/*
 * Renders a report's chart to a file through the same report window the desktop shows. makeWindow
 * builds the window for the kind, and renderReportChart loads it off screen, resets its zoom,
 * replots and saves it. reportChartRenderer hands renderReportChart out as the ChartRenderer.
 */
#include "cli/ReportChartFile.h"

#include "reports/ReportChart.h"
#include "reports/frmCallDistribution.h"
#include "reports/frmCallTraffic.h"
#include "reports/frmPortAvailability.h"
#include "reports/frmPortTimeUse.h"
#include "support/ProgressSink.h"

#include <QTime>

#include <memory>

namespace tarvelin {

namespace {

// Turns minutes since midnight into a time: 90 gives 01:30.
QTime minuteTime(int minute) {
    return QTime(minute / 60, minute % 60);
}

/** The report window itself builds the chart, so the file shows what the window shows. */
std::unique_ptr<ReportWindow> makeWindow(ReportKind kind, Session& session, ProgressSink& progress,
                                         MinuteWindow window) {
    // Only the distribution and time-use windows take this range; the availability and traffic
    // windows are built without it.
    const TimeRangeSource range = [window] {
        return std::pair(minuteTime(window.startMinute), minuteTime(window.endMinute));
    };
    switch (kind) {
        case ReportKind::PortAvailability:
            return std::make_unique<frmPortAvailability>(session, progress, nullptr);
        case ReportKind::CallTraffic:
            return std::make_unique<frmCallTraffic>(session, progress, nullptr);
        case ReportKind::CallDistribution:
            return std::make_unique<frmCallDistribution>(session, progress, nullptr, range);
        case ReportKind::PortTimeUse:
            return std::make_unique<frmPortTimeUse>(session, progress, nullptr, range);
    }
    return {};
}

bool renderReportChart(ReportKind kind, Session& session, MinuteWindow window, const QString& path,
                       QString* error) {
    NullProgress progress;
    std::unique_ptr<ReportWindow> w = makeWindow(kind, session, progress, window);
    // Laid out at its design size like a shown window, but never put on a screen.
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->load();
    w->show();
    // Time-axis windows get mnuZoom_Click(0) and port-axis windows get mnuZoomNone_Click; any
    // other window keeps its zoom.
    if (auto* timeAxis = dynamic_cast<TimeAxisReportWindow*>(w.get())) {
        timeAxis->mnuZoom_Click(0);
    } else if (auto* portAxis = dynamic_cast<PortAxisReportWindow*>(w.get())) {
        portAxis->mnuZoomNone_Click();
    }
    // The chart is replotted before saving, so the file holds the freshly loaded data rather than
    // whatever the window last drew.
    w->chart()->replotNow();
    const bool saved = w->chart()->saveToFile(path, error);
    // The window is closed whatever the save returned, and the result of the save is what the
    // caller gets.
    w->close();
    return saved;
}

}  // namespace

ChartRenderer reportChartRenderer() {
    return renderReportChart;
}

}  // namespace tarvelin
