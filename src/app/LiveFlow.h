#pragma once

#include "core/acquire/LiveDay.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QSettings;

namespace tarvelin {

class ReportWindowManager;
struct Session;

/**
 * Live mode of the desktop program: today, on a server or a backup file, refreshed every
 * LiveRefreshSeconds and, for a backup, whenever the file changes. Paused, it asks the source
 * nothing. The windows follow through refreshed(); this class knows none of them.
 */
class LiveFlow : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<WallSeconds()>;

    LiveFlow(Session& session, const QSettings& settings, QObject* parent = nullptr);
    ~LiveFlow() override;

    /** Today in the session's zone, by the clock. */
    QDate today() const;
    /** Whether a load of \a day is followed live: today, with a source open. */
    bool follows(QDate day) const;
    /** Starts following \a day: reads it up to now (the load of the day) and refreshes from
        then on. */
    LoadOutcome start(QDate day);
    void stop();
    bool isActive() const { return m_day != nullptr; }

    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    /** What the timer and the file watcher call: one refresh, unless paused. */
    void refreshNow();

    /** "Live · updated 10:42:07", with the pause or a failed read named; empty when not
        live. */
    QString markText() const;

    const LiveDay* day() const { return m_day.get(); }
    const LoadOutcome& lastOutcome() const { return m_outcome; }
    int refreshSeconds() const { return m_refreshSeconds; }
    /** For tests: the instant refreshes read up to. */
    void setClock(Clock clock) { m_clock = std::move(clock); }
    const QFileSystemWatcher& watcher() const { return m_watcher; }

signals:
    /** After every refresh; lastOutcome() says how it went. */
    void refreshed();
    void markChanged(const QString& mark);

private:
    /** Reads the day up to now and hands it to the reports; the outcome is kept. */
    LoadOutcome refreshDay();
    void watchBackup();

    Session& m_session;
    int m_marginSeconds;
    int m_refreshSeconds;
    Clock m_clock;
    std::unique_ptr<LiveDay> m_day;
    QTimer m_timer;
    QFileSystemWatcher m_watcher;
    bool m_paused = false;
    LoadOutcome m_outcome;
};

/** The live controls of the main window: the pause item (checkable) in \a menu, the mark in
    the status bar of \a window and of every report window. After each refresh the report
    windows run again in place and \a afterRefresh updates the rest. */
struct LiveControls {
    QAction* pauseItem = nullptr;
    QLabel* mark = nullptr;
};
LiveControls attachLiveControls(LiveFlow& flow, QMainWindow& window, QMenu* menu,
                                ReportWindowManager& reports,
                                const std::function<void()>& afterRefresh);

}  // namespace tarvelin
