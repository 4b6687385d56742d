#pragma once

#include "core/reports/ReportKind.h"

#include <QPointer>
#include <QString>
#include <QTime>

#include <array>
#include <functional>
#include <utility>

class QWidget;

namespace tarvelin {

class ProgressSink;
class ReportWindow;
struct Session;

/** The main window's time pickers of a per-port report, read when asked. */
using TimeRangeSource = std::function<std::pair<QTime, QTime>()>;

/**
 * Opens the report windows, one of each kind: a second request brings the open
 * window forward, run again when any of its inputs changed (day, zone, port count, target,
 * time window); a closed
 * window is gone. closeAll() discards every report and summary window (a new load makes them
 * stale).
 */
class ReportWindowManager {
public:
    ReportWindowManager(Session& session, ProgressSink& progress, QWidget* anchor);
    ~ReportWindowManager();

    /** Opens the window of \a kind; a per-port report is run for the time window \a range
        gives (the whole day when none). */
    void open(ReportKind kind, const TimeRangeSource& range = {});
    void closeAll();

    /** The open window of \a kind, or none. */
    ReportWindow* window(ReportKind kind) const;
    /** Brings every open window (not one kept for a comparison) up to the session's present
        inputs: a window never goes on showing figures of a port count or target left behind. */
    void bringOpenWindowsUpToDate();
    /** After a live refresh: every open window (not one kept for a comparison) runs again in
        place and shows \a mark, as does every window opened from now on (empty: none). */
    void refreshLive(const QString& mark);
    void setLiveMark(const QString& mark);

private:
    Session& m_session;
    ProgressSink& m_progress;
    QWidget* m_anchor;
    std::array<QPointer<ReportWindow>, kReportKindCount> m_windows;
    QString m_liveMark;
};

}  // namespace tarvelin
