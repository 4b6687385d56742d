#pragma once

#include "reports/ReportWindow.h"

namespace tarvelin {

/** Minute by minute over the loaded day: ports free to take calls and ports busy. */
class frmPortAvailability : public TimeAxisReportWindow {
    Q_OBJECT

public:
    frmPortAvailability(Session& session, ProgressSink& progress, QWidget* anchor);

protected:
    void afterRun() override;

public:

    QCheckBox* chkShowData[2] = {nullptr, nullptr};
    QAction* mnuPrintChart = nullptr;
    QAction* SaveChartToBitmap = nullptr;
    QAction* mnuSummaryInfo = nullptr;
    QAction* mnuExit = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuShowHelp = nullptr;
};

}  // namespace tarvelin
