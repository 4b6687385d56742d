#pragma once

#include "ui/windows/ReportWindow.h"

class QLabel;

namespace tarvelin {

/** Minute by minute over the loaded day: the exact busy ports against the port count, the
    busy hour and the day's figures in words. */
class CapacityWindow : public TimeAxisReportWindow {
    Q_OBJECT

public:
    CapacityWindow(Session& session, ProgressSink& progress, QWidget* anchor);

    QCheckBox* capacityBoxes[3] = {nullptr, nullptr, nullptr};
    QLabel* figuresLabel = nullptr;

protected:
    void afterRun() override;
    void tableChanged() override;
    void retranslateUi() override;

private:
    static ReportWindowTraits traits();
    void showFigures();
    /** Where the shown result's port count came from, as it was when it was computed, and
        the instant a live day was read up to then. */
    PortCountSource m_portCountSource;
    std::optional<WallSeconds> m_asOfUtc;
};

}  // namespace tarvelin
