#pragma once

#include "core/data/SiteZone.h"

namespace tarvelin {

/** Where the main window stands; every enabled flag follows from it and the source kind. */
enum class MainState {
    NoSource,    // nothing to load from
    SourceOpen,  // a server or a backup is open; no day with calls is loaded
    DayLoaded,   // a day with calls is loaded: the reports can run
    Working,     // a load, a report or a copy is running
};

/** The enabled state of every control and menu item that depends on the state. */
struct MainActions {
    bool connect = false;     // "Connect..."
    bool loadData = false;    // "Load Data"
    bool reports = false;     // the four "Run Report" buttons
    bool fetch = false;       // "Fetch raw server report data"
    bool loadBackup = false;  // "Load raw server data from backup"
    bool disconnect = false;  // "Disconnect"
    bool siteZone = false;    // the site's time zone
    bool dayPicker = false;   // the day
    bool trends = false;      // "Trends over days..."
    bool dayReport = false;   // "Save day report as PDF..."
    bool operator==(const MainActions&) const = default;
};

/** The one rule for what may be used in \a state with a source of \a kind (ignored while
    there is no source). */
MainActions mainActionsFor(MainState state, SourceKind kind);

}  // namespace tarvelin
