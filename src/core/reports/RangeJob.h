#pragma once

#include "core/acquire/CallSource.h"
#include "core/reports/DayResults.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;

namespace tarvelin {

/**
 * Runs a range of days in a thread of its own, so the window that asked stays responsive:
 * the thread opens a source of its own at \a source and its own connection to the kept
 * results, since connections belong to the thread that made them.
 * progress() moves as the scan goes; finished() comes once, in the thread that started the
 * job, with the outcome.
 */
class RangeJob : public QObject {
    Q_OBJECT

public:
    RangeJob(SourceAddress source, RangeRequest request, QObject* parent = nullptr);
    ~RangeJob() override;

    void start();
    /** Asks the scan to stop; the days already finished are kept and reported. */
    void cancel() { m_cancel = true; }
    bool isRunning() const;
    /** After finished(). */
    const RangeOutcome& outcome() const { return m_outcome; }

signals:
    /** Per mille of the range done. */
    void progress(int permille);
    void finished();

private:
    void work();

    SourceAddress m_source;
    RangeRequest m_request;
    RangeOutcome m_outcome;
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_lastPermille{-1};
    QThread* m_thread = nullptr;
};

}  // namespace tarvelin
