#pragma once

#include "ui/windows/ReportWindow.h"

namespace tarvelin {

/** Minute by minute over the loaded day: ports free to take calls and ports busy. */
class PortAvailabilityWindow : public TimeAxisReportWindow {
    Q_OBJECT

public:
    PortAvailabilityWindow(Session& session, ProgressSink& progress, QWidget* anchor);

protected:
    void afterRun() override;

public:
    /** Free ports, busy ports at call starts, and ports busy with calls in progress. */
    QCheckBox* availabilityBoxes[3] = {nullptr, nullptr, nullptr};

private:
    static ReportWindowTraits traits();
};

}  // namespace tarvelin
