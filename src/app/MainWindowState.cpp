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

}  // namespace tarvelin
