#include "ui/windows/ReportWindowManager.h"

#include "ui/windows/ReportWindow.h"
#include "ui/windows/SummaryLauncher.h"
#include "ui/windows/frmCallDistribution.h"
#include "ui/windows/frmCallTraffic.h"
#include "ui/windows/frmCapacity.h"
#include "ui/windows/frmPortAvailability.h"
#include "ui/windows/frmPortTimeUse.h"

#include <QWidget>

namespace tarvelin {

namespace {

/** Brings an open window forward, or makes, loads and shows a new one. */
template <typename Make>
void openOnce(QPointer<QWidget>& slot, Make make) {
    if (slot) {
        slot->showNormal();
        slot->raise();
        slot->activateWindow();
        return;
    }
    ReportWindow* window = make();
    window->setAttribute(Qt::WA_DeleteOnClose);
    slot = window;
    window->load();
    window->show();
}

/** An open per-port window runs its report again when asked for another time window. */
void refreshPerPort(QWidget* window, const TimeRangeSource& range) {
    if (auto* perPort = qobject_cast<PortAxisReportWindow*>(window)) {
        perPort->refresh(range);
    }
}

}  // namespace

ReportWindowManager::ReportWindowManager(Session& session, ProgressSink& progress, QWidget* anchor)
    : m_session(session), m_progress(progress), m_anchor(anchor) {}

ReportWindowManager::~ReportWindowManager() {
    closeAll();
}

void ReportWindowManager::openPortAvailability() {
    openOnce(m_portAvailability,
             [this] { return new frmPortAvailability(m_session, m_progress, m_anchor); });
}

void ReportWindowManager::openCallTraffic() {
    openOnce(m_callTraffic, [this] { return new frmCallTraffic(m_session, m_progress, m_anchor); });
}

void ReportWindowManager::openCallDistribution(const TimeRangeSource& range) {
    refreshPerPort(m_callDistribution, range);
    openOnce(m_callDistribution,
             [&] { return new frmCallDistribution(m_session, m_progress, m_anchor, range); });
}

void ReportWindowManager::openPortTimeUse(const TimeRangeSource& range) {
    refreshPerPort(m_portTimeUse, range);
    openOnce(m_portTimeUse,
             [&] { return new frmPortTimeUse(m_session, m_progress, m_anchor, range); });
}

void ReportWindowManager::openCapacity() {
    openOnce(m_capacity, [this] { return new frmCapacity(m_session, m_progress, m_anchor); });
}

void ReportWindowManager::closeAll() {
    for (QPointer<QWidget>* w :
         {&m_portAvailability, &m_callTraffic, &m_callDistribution, &m_portTimeUse, &m_capacity}) {
        // A window showing a comparison was kept on purpose: it stays, no longer ours.
        const auto* report = qobject_cast<ReportWindow*>(w->data());
        if (!report || !report->isComparing()) {
            delete w->data();
        }
        *w = nullptr;
    }
    closeSummaryWindows();
}

QWidget* ReportWindowManager::portAvailability() const {
    return m_portAvailability;
}
QWidget* ReportWindowManager::callTraffic() const {
    return m_callTraffic;
}
QWidget* ReportWindowManager::callDistribution() const {
    return m_callDistribution;
}
QWidget* ReportWindowManager::portTimeUse() const {
    return m_portTimeUse;
}
QWidget* ReportWindowManager::capacity() const {
    return m_capacity;
}

}  // namespace tarvelin
