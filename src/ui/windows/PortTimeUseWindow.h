#pragma once

#include "ui/windows/ReportWindow.h"

namespace tarvelin {

/** Per port, for a time window of the day: seconds spent on each call type. */
class PortTimeUseWindow : public PortAxisReportWindow {
    Q_OBJECT

public:
    PortTimeUseWindow(Session& session, ProgressSink& progress, QWidget* anchor,
                      TimeRangeSource range);

    /** Y maximum to the length of the time window (checked) or back to the automatic one. */
    void setYAxisToTotalTime(bool checked);

protected:
    void afterDraw() override;
    void retranslateUi() override;

public:
    QCheckBox* totalTimeBox = nullptr;

private:
    static ReportWindowTraits traits();
};

}  // namespace tarvelin
