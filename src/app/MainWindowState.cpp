#include "app/MainWindowState.h"

namespace tarvelin {

MainActions mainActionsFor(MainState state, SourceKind kind) {
    MainActions a;
    if (state == MainState::Working) {
        return a;  // one operation at a time: nothing may start another
    }
    // Another source can always be chosen, whatever the current one holds.
    a.connect = true;
    a.loadBackup = true;
    a.dayPicker = true;
    if (state == MainState::NoSource) {
        return a;
    }
    a.trends = true;  // reads the source itself: no loaded day needed
    const bool server = kind == SourceKind::Server;
    a.loadData = true;
    a.siteZone = true;
    a.fetch = server;  // a copy is made from a server only
    a.disconnect = server;
    a.reports = state == MainState::DayLoaded;
    a.dayReport = a.reports;
    return a;
}

void MainWindowState::sourceOpened(SourceKind kind, const QString& sourceId) {
    m_sourceKind = kind;
    m_sourceId = sourceId;
    m_dayTried = false;
    m_state = MainState::SourceOpen;
}

void MainWindowState::sourceLost() {
    m_sourceId.clear();
    m_dayTried = false;
    m_state = MainState::NoSource;
}

void MainWindowState::retireLoad() {
    m_dayTried = false;
    if (m_state == MainState::DayLoaded) {
        m_state = MainState::SourceOpen;
    }
}

void MainWindowState::loadFinished(LoadStatus status) {
    m_dayTried = true;
    m_state = status == LoadStatus::Loaded ? MainState::DayLoaded : MainState::SourceOpen;
}

bool MainWindowState::takesZoneChoice() const {
    return m_state != MainState::NoSource && m_state != MainState::Working;
}

}  // namespace tarvelin
