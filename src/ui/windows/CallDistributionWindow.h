#pragma once

#include "ui/windows/ReportWindow.h"

namespace tarvelin {

/** Per port, for a time window of the day: calls of each type. */
class CallDistributionWindow : public PortAxisReportWindow {
    Q_OBJECT

public:
    CallDistributionWindow(Session& session, ProgressSink& progress, QWidget* anchor,
                           TimeRangeSource range);

private:
    static ReportWindowTraits traits();
};

}  // namespace tarvelin
