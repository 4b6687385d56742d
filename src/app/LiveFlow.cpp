/*
 * Follows one day live: start() reads the day up to the clock's instant through the session, then
 * a timer and, for a file source, a file watcher call refreshNow() to read it again. Each refresh
 * keeps its outcome and emits refreshed() and markChanged() with the status text. Pausing stops
 * the timer and makes refreshNow() do nothing until resume(). attachLiveControls() builds the
 * pause item and status label and ties them, with the report windows, to those signals.
 */
#include "app/LiveFlow.h"

#include "core/reports/Session.h"
#include "ui/windows/ReportWindowManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>

namespace tarvelin {

LiveFlow::LiveFlow(Session& session, const QSettings& settings, QObject* parent)
    : QObject(parent),
      m_session(session),
      m_marginSeconds(liveMarginSeconds(settings)),
      m_refreshSeconds(liveRefreshSeconds(settings)),
      m_clock([] { return WallSeconds(QDateTime::currentSecsSinceEpoch()); }) {
    // QTimer counts in milliseconds: a refresh setting of 30 seconds gives 30000.
    m_timer.setInterval(m_refreshSeconds * 1000);
    connect(&m_timer, &QTimer::timeout, this, &LiveFlow::refreshNow);
    const auto changed = [this](const QString&) {
        // A copy that replaces the file drops it from the watch: watch it again.
        watchBackup();
        refreshNow();
    };
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, changed);
}

LiveFlow::~LiveFlow() = default;

QDate LiveFlow::today() const {
    // The clock's instant is turned into a local date in the session's zone, so a clock set
    // through setClock() moves today as well.
    return wallDate(m_session.zone.utcToLocal(m_clock()));
}

bool LiveFlow::follows(QDate day) const {
    return m_session.source.isOpen() && day == today();
}

LoadOutcome LiveFlow::start(QDate day) {
    // Starting again replaces the followed day, so the old timer, watched files and mark are
    // dropped first.
    stop();
    m_day = std::make_unique<LiveDay>(m_session.zone, day, m_marginSeconds);
    m_paused = false;
    const LoadOutcome outcome = refreshDay();
    // A failed first read keeps no day: isActive() is false, and no timer, watch or mark is
    // started.
    if (outcome.status == LoadStatus::Failed) {
        m_day.reset();
        return outcome;
    }
    m_timer.start();
    watchBackup();
    emit markChanged(markText());
    return outcome;
}

void LiveFlow::stop() {
    m_timer.stop();
    if (!m_watcher.files().isEmpty()) {
        m_watcher.removePaths(m_watcher.files());
    }
    // Only a flow that was following a day sends an empty mark, so stopping an idle flow leaves
    // the status bar as it is.
    const bool was = m_day != nullptr;
    m_day.reset();
    if (was) {
        emit markChanged(QString());
    }
}

void LiveFlow::watchBackup() {
    const QString path = m_session.source.filePath();
    // Files are watched only while a day is followed and the source has a file path, and each path
    // is added once.
    if (m_day && !path.isEmpty() && QFileInfo::exists(path) && !m_watcher.files().contains(path)) {
        m_watcher.addPath(path);
    }
    // A writer in WAL mode changes the -wal file, not the database file.
    const QString wal = path + QStringLiteral("-wal");
    if (m_day && !path.isEmpty() && QFileInfo::exists(wal) && !m_watcher.files().contains(wal)) {
        m_watcher.addPath(wal);
    }
}

void LiveFlow::pause() {
    if (!m_day || m_paused) {
        return;
    }
    m_paused = true;
    m_timer.stop();
    emit markChanged(markText());
}

void LiveFlow::resume() {
    if (!m_day || !m_paused) {
        return;
    }
    m_paused = false;
    m_timer.start();
    // Resuming reads at once rather than waiting a full interval.
    refreshNow();
}

void LiveFlow::refreshNow() {
    // A timer tick or file change that arrives with no day, while paused, or after the source
    // closed does nothing.
    if (!m_day || m_paused || !m_session.source.isOpen()) {
        return;
    }
    refreshDay();
    emit refreshed();
    emit markChanged(markText());
}

LoadOutcome LiveFlow::refreshDay() {
    m_outcome = m_session.refreshLive(*m_day, m_clock());
    return m_outcome;
}

QString LiveFlow::markText() const {
    // No mark until a refresh has recorded how far it read.
    if (!m_day || !m_day->asOfUtc()) {
        return {};
    }
    const QString clock =
        wallTime(m_session.zone.utcToLocal(*m_day->asOfUtc())).toString(QStringLiteral("HH:mm:ss"));
    // The pause is named before a failed read, so a paused flow never shows the failure text.
    if (m_paused) {
        //: %1 is the clock time the day was last read up to
        return QCoreApplication::translate("LiveFlow", "Live · paused, updated %1").arg(clock);
    }
    if (m_outcome.status == LoadStatus::Failed) {
        //: the last refresh could not read the source; the next one tries again
        return QCoreApplication::translate("LiveFlow",
                                           "Live · updated %1 · the source could not be read")
            .arg(clock);
    }
    return QCoreApplication::translate("LiveFlow", "Live · updated %1").arg(clock);
}

namespace {

/** Calls \a retranslate whenever the window it watches changes language. */
class LanguageFollower : public QObject {
public:
    LanguageFollower(QObject* watched, std::function<void()> retranslate)
        : QObject(watched), m_retranslate(std::move(retranslate)) {
        // The filter is a child of the watched window and passes every event on, so the window
        // still handles its own language change.
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LanguageChange) {
            m_retranslate();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_retranslate;
};

}  // namespace

LiveControls attachLiveControls(LiveFlow& flow, QMainWindow& window, QMenu* menu,
                                ReportWindowManager& reports,
                                const std::function<void()>& afterRefresh) {
    LiveControls controls;
    controls.pauseItem = new QAction(&window);
    controls.pauseItem->setObjectName(QStringLiteral("mnuLivePause"));
    controls.pauseItem->setCheckable(true);
    controls.pauseItem->setEnabled(false);
    if (menu) {
        menu->addAction(controls.pauseItem);
    }
    controls.mark = new QLabel(&window);
    controls.mark->setObjectName(QStringLiteral("lblLive"));
    window.statusBar()->addPermanentWidget(controls.mark);
    // The status bar stays hidden until a non-empty mark arrives.
    window.statusBar()->hide();
    QAction* pause = controls.pauseItem;
    QLabel* mark = controls.mark;
    const auto retranslate = [pause] {
        pause->setText(QCoreApplication::translate("LiveFlow", "&Pause live updates"));
    };
    retranslate();
    new LanguageFollower(&window, [&flow, pause, mark, retranslate] {
        retranslate();
        mark->setText(flow.markText());
    });
    QObject::connect(pause, &QAction::toggled, &flow, [&flow](bool paused) {
        if (paused) {
            flow.pause();
        } else {
            flow.resume();
        }
    });
    QObject::connect(&flow, &LiveFlow::markChanged, mark,
                     [&flow, &window, &reports, pause, mark, retranslate](const QString& text) {
                         retranslate();
                         mark->setText(text);
                         window.statusBar()->setVisible(!text.isEmpty());
                         pause->setEnabled(flow.isActive());
                         // Without the blocker, setChecked would emit toggled and call pause() or
                         // resume() again from inside this mark update.
                         const QSignalBlocker quiet(pause);
                         pause->setChecked(flow.isPaused());
                         reports.setLiveMark(text);
                     });
    QObject::connect(&flow, &LiveFlow::refreshed, &window, [&flow, &reports, afterRefresh] {
        // After a failed read the report windows keep what they last showed; afterRefresh still
        // runs.
        if (flow.lastOutcome().status != LoadStatus::Failed) {
            reports.refreshLive(flow.markText());
        }
        if (afterRefresh) {
            afterRefresh();
        }
    });
    return controls;
}

}  // namespace tarvelin
