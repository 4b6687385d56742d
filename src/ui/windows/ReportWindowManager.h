#pragma once

#include <QPointer>
#include <QTime>

#include <functional>
#include <utility>

class QWidget;

namespace tarvelin {

class ProgressSink;
struct Session;

/** The main window's time pickers of a per-port report, read when asked. */
using TimeRangeSource = std::function<std::pair<QTime, QTime>()>;

/**
 * Opens the four report windows, one instance each: a second request brings the open
 * window forward, and runs a per-port report again when its time window changed; a closed
 * window is gone. closeAll() discards every report and summary window (a new load makes them
 * stale).
 */
class ReportWindowManager {
public:
    ReportWindowManager(Session& session, ProgressSink& progress, QWidget* anchor);
    ~ReportWindowManager();

    void openPortAvailability();
    void openCallTraffic();
    void openCallDistribution(const TimeRangeSource& range);
    void openPortTimeUse(const TimeRangeSource& range);
    void openCapacity();
    void closeAll();

    /** The open windows, for tests and for the language switch. */
    QWidget* portAvailability() const;
    QWidget* callTraffic() const;
    QWidget* callDistribution() const;
    QWidget* portTimeUse() const;
    QWidget* capacity() const;

private:
    Session& m_session;
    ProgressSink& m_progress;
    QWidget* m_anchor;
    QPointer<QWidget> m_portAvailability;
    QPointer<QWidget> m_callTraffic;
    QPointer<QWidget> m_callDistribution;
    QPointer<QWidget> m_portTimeUse;
    QPointer<QWidget> m_capacity;
};

}  // namespace tarvelin
