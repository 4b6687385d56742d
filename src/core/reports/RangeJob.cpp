#include "core/reports/RangeJob.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>

namespace tarvelin {

namespace {
std::atomic<int> g_jobSerial{0};
}

RangeJob::RangeJob(QString sourceConnection, RangeRequest request, QObject* parent)
    : QObject(parent),
      m_sourceConnection(std::move(sourceConnection)),
      m_request(std::move(request)) {}

RangeJob::~RangeJob() {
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
    const QString name = QStringLiteral("tarvelin.range.%1").arg(++g_jobSerial);
    {
        QSqlDatabase source = QSqlDatabase::cloneDatabase(m_sourceConnection, name);
        if (!source.open()) {
            m_outcome.error = source.lastError().text();
        } else {
            m_outcome = runRange(source, m_request, [this](double done) {
                const int permille = int(done * 1000);
                if (m_lastPermille.exchange(permille) != permille) {
                    emit progress(permille);  // queued to the window's thread
                }
                return !m_cancel.load();
            });
            source.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace tarvelin
