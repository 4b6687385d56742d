/*
 * Collects the drawing functions linked into this build into one CommandDrawing table. The table
 * is a function-local static, built on the first call and shared by every later call.
 */
#include "chart/ChartPainter.h"
#include "chart/ChartSheet.h"
#include "chart/DayReport.h"
#include "chart/HeatMapPainter.h"
#include "cli/CommandDrawing.h"
#include "cli/ReportCommand.h"

#include <QGuiApplication>
#include <QLocale>

namespace tarvelin {

namespace {

QCoreApplication* makeApplication(int& argc, char** argv) {
    // Drawn without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // The platform is set only when unset, so a chosen QT_QPA_PLATFORM still applies, and a
        // run without a display can make a QGuiApplication.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return new QGuiApplication(argc, argv);
}

bool saveChart(const ChartModel& model, QSize size, const QString& path, QString* why) {
    return saveChartFile(model, ChartView::whole(model), size, path, why);
}

QByteArray dayReportPdfOn(const DayReport& report, Paper paper) {
    // Paper::Locale takes the system locale's paper size, A4 gives A4, and any other value gives
    // Letter.
    const QPageSize size = paper == Paper::Locale ? localePaperSize(QLocale::system())
                           : paper == Paper::A4   ? QPageSize(QPageSize::A4)
                                                  : QPageSize(QPageSize::Letter);
    return dayReportPdf(report, size);
}

}  // namespace

const CommandDrawing& linkedCommandDrawing() {
    static const CommandDrawing drawing{commandDrawingVersion(), makeApplication, saveChart,
                                        saveChartSheetFile,      saveHeatMapFile, dayReportPdfOn};
    return drawing;
}

}  // namespace tarvelin
