#pragma once

#include "ui/windows/ReportWindow.h"

#include <QMap>

namespace tarvelin {

/** Minute by minute over the loaded day: calls of each type that started. */
class CallTrafficWindow : public TimeAxisReportWindow {
    Q_OBJECT

public:
    CallTrafficWindow(Session& session, ProgressSink& progress, QWidget* anchor);

protected:
    void afterRun() override;

public:
    /** callTypeBoxes(0), (1), (2) and (4); there is no box 3. */
    QMap<int, QCheckBox*> callTypeBoxes;

private:
    static ReportWindowTraits traits();
};

}  // namespace tarvelin
