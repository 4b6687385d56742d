#pragma once

#include "core/acquire/CallDataLoad.h"
#include "core/data/SiteZone.h"

#include <QString>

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

/**
 * The main window's state and the source it stands on, with the decisions that follow from
 * them. The window shows what this says; nothing here knows a widget.
 */
class MainWindowState {
public:
    MainState state() const { return m_state; }
    SourceKind sourceKind() const { return m_sourceKind; }
    /** The server name or the backup path: what the site's zone is remembered by. */
    const QString& sourceId() const { return m_sourceId; }
    /** A load has run on this source, so a new zone loads its day again. */
    bool dayTried() const { return m_dayTried; }
    MainActions actions() const { return mainActionsFor(m_state, m_sourceKind); }

    void enter(MainState state) { m_state = state; }
    /** A server or a backup has been opened: no day of it is loaded yet. */
    void sourceOpened(SourceKind kind, const QString& sourceId);
    /** The source is closed or could not be opened. */
    void sourceLost();
    /** A new source replaces the old one's port list: the loaded day can no longer be
        reported. */
    void retireLoad();
    /** A load has ended with \a status: only a day with calls can be reported, and an empty
        or failed load leaves the source as it was. */
    void loadFinished(LoadStatus status);
    /** Whether a time zone chosen now applies: it needs a source and no running work. */
    bool takesZoneChoice() const;

private:
    MainState m_state = MainState::NoSource;
    SourceKind m_sourceKind = SourceKind::Server;
    QString m_sourceId;
    bool m_dayTried = false;
};

}  // namespace tarvelin
