/*
 * A QObject runs one range of days on a QThread that start() creates once; later start() calls do
 * nothing. work() opens its own call source, runs runRange and stores the outcome or the open
 * error. Progress is emitted only when the per-mille value changes. The cancel flag becomes the
 * callback's answer.
 */
#include "core/reports/RangeJob.h"

#include <QThread>

namespace tarvelin {

RangeJob::RangeJob(SourceAddress source, RangeRequest request, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_request(std::move(request)) {}

RangeJob::~RangeJob() {
    // Cancel first so runRange stops soon, then wait, so the thread never outlives the members it
    // uses.
    if (m_thread) {
        m_cancel = true;
        m_thread->wait();
        delete m_thread;
    }
}

bool RangeJob::isRunning() const {
    return m_thread && m_thread->isRunning();
}

void RangeJob::start() {
    if (m_thread) {
        return;
    }
    m_thread = QThread::create([this] { work(); });
    connect(m_thread, &QThread::finished, this, &RangeJob::finished);
    m_thread->start();
}

void RangeJob::work() {
    QString why;
    const std::unique_ptr<CallSource> source = openCallSource(m_source, &why);
    if (!source) {
        m_outcome.error = why;
        return;
    }
    m_outcome = runRange(source.get(), m_request, [this](double done) {
        const int permille = int(done * 1000);
        if (m_lastPermille.exchange(permille) != permille) {
            emit progress(permille);  // queued to the window's thread
        }
        return !m_cancel.load();
    });
}

}  // namespace tarvelin
