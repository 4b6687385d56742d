/*
 * Keeps up to four report windows in guarded pointers, one per report kind; the open functions
 * have empty bodies here. closeAll closes and deletes each window still alive, and the destructor
 * runs it, so no stored report window outlives the manager. The accessors return the stored
 * widget, or null once it is gone.
 */
#include "reports/ReportWindowManager.h"

#include <QWidget>

namespace tarvelin {

ReportWindowManager::ReportWindowManager(Session& session, ProgressSink& progress, QWidget* anchor)
    : m_session(session), m_progress(progress), m_anchor(anchor) {}

ReportWindowManager::~ReportWindowManager() {
    closeAll();
}

void ReportWindowManager::openPortAvailability() {}
void ReportWindowManager::openCallTraffic() {}
void ReportWindowManager::openCallDistribution(const TimeRangeSource&) {}
void ReportWindowManager::openPortTimeUse(const TimeRangeSource&) {}

void ReportWindowManager::closeAll() {
    for (QPointer<QWidget>* w :
         {&m_portAvailability, &m_callTraffic, &m_callDistribution, &m_portTimeUse}) {
        // A QPointer reads null once its widget is destroyed elsewhere, so only live windows are
        // closed and deleted.
        if (*w) {
            (*w)->close();
            delete w->data();
        }
    }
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

}  // namespace tarvelin
