// Live mode over a real backup file that grows: refreshes on the timer's call and on a change
// of the file, none while paused, and open report windows run again where they stand.
#include "app/LiveFlow.h"
#include "core/acquire/RawDataBackup.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/Capacity.h"
#include "core/reports/Session.h"
#include "core/support/ProgressSink.h"
#include "testlib/BackupFixture.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"
#include "ui/widgets/ReportChart.h"
#include "ui/windows/CapacityWindow.h"
#include "ui/windows/ReportWindow.h"
#include "ui/windows/ReportWindowManager.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QSettings>
#include <QTest>
#include <QTimeZone>

#include <cstdio>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// A fixed day keeps the stamps and the fake clock independent of the real date.
const QDate kDay(2030, 1, 15);
const QString kPort1 = QStringLiteral("Port 1");
const QString kPort2 = QStringLiteral("Port 2");

// For example, stamp("06:00:00") gives "2030-01-15 06:00:00", the text form the backup rows use.
QString stamp(const char* clock) {
    return kDay.toString(Qt::ISODate) + QLatin1Char(' ') + QString::fromLatin1(clock);
}

// Turns a clock time on kDay into the WallSeconds value the fake clock returns.
WallSeconds at(const char* clock) {
    return toWallSeconds(kDay, QTime::fromString(QString::fromLatin1(clock), Qt::ISODate));
}

// Members are built in declaration order, so folders exists before settings, db and path use it,
// and prompt and db exist before session. serial gives each fixture its own database name
// (liveflow.1, liveflow.2, ...).
struct Fixture {
    Fixture()
        : settings(folders.path(QStringLiteral("settings.ini")), QSettings::IniFormat),
          db(folders.installDir(), folders.dataDir(),
             QStringLiteral("liveflow.") + QString::number(++serial)),
          session(folders.installDir(), folders.dataDir(), db, prompt, LocalZone(QTimeZone::utc())),
          path(folders.path(QStringLiteral("today.mdb"))) {
        // The backup starts with a finished call from 6:00 to 6:30 on Port 1 and an open row at
        // 6:10 on Port 2. The tests below count these as two calls, one still in progress. The &&
        // chain stops at the first step that fails.
        ready =
            db.prepare(prompt) &&
            writeBackup(path,
                        call(QStringLiteral("a"), 1, stamp("06:00:00"), stamp("06:30:00"), kPort1) +
                            std::vector<ActivityRow>{
                                {QStringLiteral("open"), 1, stamp("06:10:00"), kPort2}},
                        {kPort1, kPort2}) &&
            session.source.openBackup(path);
        buildPortDictionaryFromBackup(session.ports, session.source.database());
        flow = std::make_unique<LiveFlow>(session, settings);
        // Replaces the flow's clock with one that reads now, so a test moves time by assigning
        // fx.now.
        flow->setClock([this] { return now; });
    }
    static inline int serial = 0;
    TestFolders folders;
    QSettings settings;
    ScriptedPrompt prompt;
    LocalDatabase db;
    Session session;
    QString path;
    WallSeconds now = at("06:40:00");
    std::unique_ptr<LiveFlow> flow;
    bool ready = false;
};

}  // namespace

class TestLiveFlow : public QObject {
    Q_OBJECT

private slots:
    // Only kDay is followed. With nothing stored, the refresh interval is the default.
    void followsTodayOnly() {
        Fixture fx;
        QVERIFY(fx.ready);
        QVERIFY(fx.flow->follows(kDay));
        QVERIFY(!fx.flow->follows(kDay.addDays(-1)));
        QCOMPARE(fx.flow->refreshSeconds(), kDefaultLiveRefreshSeconds);
    }

    // Whatever the setting holds, the refresh runs on a timer that starts.
    void refreshIntervalFromTheSetting_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<int>("seconds");
        QTest::newRow("five minutes") << "300" << 300;
        QTest::newRow("too often") << "2" << kDefaultLiveRefreshSeconds;
        QTest::newRow("not a number") << "soon" << kDefaultLiveRefreshSeconds;
        QTest::newRow("a day") << "86400" << 86400;
        QTest::newRow("past what a timer holds") << "2147484" << kMaxLiveRefreshSeconds;
        QTest::newRow("past an int") << "99999999999" << kMaxLiveRefreshSeconds;
    }
    // A second LiveFlow is built after the value is written, so its refreshSeconds reflects the
    // setting. The fixture's own flow is built before the value is stored.
    void refreshIntervalFromTheSetting() {
        QFETCH(QString, setting);
        QFETCH(int, seconds);
        Fixture fx;
        QVERIFY(fx.ready);
        fx.settings.setValue(kLiveRefreshKey, setting);
        LiveFlow flow(fx.session, fx.settings);
        flow.setClock([&fx] { return fx.now; });
        QCOMPARE(flow.refreshSeconds(), seconds);
        QCOMPARE(flow.start(kDay).status, LoadStatus::Loaded);
        QVERIFY(flow.timerActive());
    }

    // A copy moved over the backup (how scripts refresh one) is read afresh; a backup that is
    // deleted, or made a folder, is said to be unreadable, and followed again once back.
    void followsTheFileAtThePath() {
        Fixture fx;
        QVERIFY(fx.ready);
        QCOMPARE(fx.flow->start(kDay).status, LoadStatus::Loaded);
        const size_t before = fx.session.day().records.size();
        const QString copy = fx.folders.path(QStringLiteral("copy.mdb"));
        const auto moveCopyOver = [&] {
            return QFile::copy(fx.path + QStringLiteral(".kept"), copy) &&
                   appendToBackup(copy, call(QStringLiteral("b"), 1, stamp("06:41:00"),
                                             stamp("06:42:00"), kPort1)) &&
                   std::rename(QFile::encodeName(copy).constData(),
                               QFile::encodeName(fx.path).constData()) == 0;
        };
        // A pristine copy is kept, so each moveCopyOver rebuilds the file from the original plus
        // call b. That is why the count is before + 1 both times, not + 2.
        QVERIFY(QFile::copy(fx.path, fx.path + QStringLiteral(".kept")));
        QVERIFY(moveCopyOver());
        fx.now = at("06:45:00");
        fx.flow->refreshNow();
        QCOMPARE(fx.flow->lastOutcome().status, LoadStatus::Loaded);
        QCOMPARE(fx.session.day().records.size(), before + 1);
        QCOMPARE(fx.flow->markText(), QStringLiteral("Live · updated 06:45:00"));

        // With the file gone, the refresh fails and the live mark reports it.
        QVERIFY(QFile::remove(fx.path));
        fx.now = at("06:46:00");
        fx.flow->refreshNow();
        QCOMPARE(fx.flow->lastOutcome().status, LoadStatus::Failed);
        QVERIFY2(fx.flow->lastOutcome().error.contains(QStringLiteral("no longer there")),
                 qPrintable(fx.flow->lastOutcome().error));
        QVERIFY2(fx.flow->markText().contains(QStringLiteral("could not be read")),
                 qPrintable(fx.flow->markText()));
        // A folder now sits at the path, and the error names that case separately.
        QVERIFY(QDir().mkdir(fx.path));
        fx.flow->refreshNow();
        QCOMPARE(fx.flow->lastOutcome().status, LoadStatus::Failed);
        QVERIFY(fx.flow->lastOutcome().error.contains(QStringLiteral("no longer a file")));
        // The folder must be removed before the rename can put a file back.
        QVERIFY(QDir().rmdir(fx.path));

        QVERIFY(moveCopyOver());
        fx.now = at("06:50:00");
        fx.flow->refreshNow();
        QCOMPARE(fx.flow->lastOutcome().status, LoadStatus::Loaded);
        QCOMPARE(fx.session.day().records.size(), before + 1);
        QCOMPARE(fx.flow->markText(), QStringLiteral("Live · updated 06:50:00"));
    }

    // Paused, neither the timer nor a change of the file asks the source anything; resumed,
    // one refresh brings what was written meanwhile.
    void pauseStopsQueries() {
        Fixture fx;
        QVERIFY(fx.ready);
        QCOMPARE(fx.flow->start(kDay).status, LoadStatus::Loaded);
        QCOMPARE(fx.session.day().callsInProgress, qint64(1));
        QCOMPARE(fx.flow->markText(), QStringLiteral("Live · updated 06:40:00"));
        const int queries = fx.flow->day()->queries();

        fx.flow->pause();
        QVERIFY(fx.flow->markText().contains(QStringLiteral("paused")));
        QVERIFY(appendToBackup(
            fx.path, call(QStringLiteral("b"), 1, stamp("06:41:00"), stamp("06:42:00"), kPort1)));
        fx.now = at("06:45:00");
        fx.flow->refreshNow();
        // Waits for any file-change signal, so an ignored change can be observed as no new query.
        QTest::qWait(200);  // a change of the file, if it were acted on
        QCOMPARE(fx.flow->day()->queries(), queries);
        QCOMPARE(fx.session.day().counters.total(), qint64(2));

        // Resuming runs exactly one refresh, which picks up call b and stamps the mark with the
        // 06:45 clock.
        fx.flow->resume();
        QCOMPARE(fx.flow->day()->queries(), queries + 1);
        QCOMPARE(fx.session.day().counters.total(), qint64(3));
        QCOMPARE(fx.flow->markText(), QStringLiteral("Live · updated 06:45:00"));
    }

    // A backup that is written to is read again when it changes, without waiting for the
    // timer.
    void changedBackupIsReread() {
        Fixture fx;
        QVERIFY(fx.ready);
        QCOMPARE(fx.flow->start(kDay).status, LoadStatus::Loaded);
        QVERIFY(fx.flow->watcher().files().contains(fx.path));
        QVERIFY(appendToBackup(fx.path,
                               {{QStringLiteral("open"), 0, stamp("06:39:00"), kPort2, 10, 0}}));
        // QTRY_COMPARE spins the event loop until the watcher-triggered refresh lands.
        QTRY_COMPARE(fx.session.day().callsInProgress, qint64(0));
        QCOMPARE(fx.session.day().counters.total(), qint64(2));
        // Stopping removes the watch and clears the mark.
        fx.flow->stop();
        QVERIFY(fx.flow->watcher().files().isEmpty());
        QVERIFY(fx.flow->markText().isEmpty());
    }

    // An open window runs again where it stands: zoom and scroll kept, the new calls in its
    // table, the mark in its status bar.
    void openWindowsKeepTheirPlace() {
        Fixture fx;
        QVERIFY(fx.ready);
        NullProgress progress;
        QMainWindow main;
        QMenu menu;
        ReportWindowManager reports(fx.session, progress, &main);
        // Wires the flow to the main window, the menu and the report manager. The returned
        // controls expose the pause item and the status mark.
        const LiveControls controls = attachLiveControls(*fx.flow, main, &menu, reports, {});
        QCOMPARE(fx.flow->start(kDay).status, LoadStatus::Loaded);
        QVERIFY(controls.pauseItem->isEnabled());
        QCOMPARE(controls.mark->text(), fx.flow->markText());

        reports.open(ReportKind::PortAvailability);
        auto* window =
            qobject_cast<TimeAxisReportWindow*>(reports.window(ReportKind::PortAvailability));
        QVERIFY(window);
        // Zoom index 3, scrolled to minute 360 (6:00), so the test can check both survive a
        // refresh.
        window->zoomTo(3);
        window->scrollTo(6 * 60);
        QCOMPARE(window->liveMark(), fx.flow->markText());
        const int busyBefore = window->table().capacity.figures.peakBusy;

        QVERIFY(appendToBackup(
            fx.path, call(QStringLiteral("c"), 1, stamp("06:41:00"), stamp("06:44:00"), kPort1)));
        fx.now = at("06:45:00");
        fx.flow->refreshNow();
        QCOMPARE(window->navigation().zoomIndex, 3);
        QCOMPARE(window->navigation().value, 6 * 60);
        QCOMPARE(window->liveMark(), QStringLiteral("Live · updated 06:45:00"));
        QCOMPARE(window->table().capacity.figures.peakBusy, busyBefore);
        // Minute 402 is 6:42. There call c on Port 1 overlaps the open Port 2 call, so the highest
        // use is 2 while the peak stays as before.
        QVERIFY(window->table().capacity.minutes[6 * 60 + 42].highest.value_or(0) == 2);

        // Triggering the menu item pauses the flow and relabels the window's mark.
        controls.pauseItem->trigger();
        QVERIFY(fx.flow->isPaused());
        QVERIFY(window->liveMark().contains(QStringLiteral("paused")));
        reports.closeAll();
    }

    // The capacity figures written under the chart are those of the day as refreshed; a busy
    // hour that has not ended by the time read up to is named as the one so far.
    void capacityFiguresFollowTheDay() {
        Fixture fx;
        QVERIFY(fx.ready);
        NullProgress progress;
        QMainWindow main;
        ReportWindowManager reports(fx.session, progress, &main);
        attachLiveControls(*fx.flow, main, nullptr, reports, {});
        QCOMPARE(fx.flow->start(kDay).status, LoadStatus::Loaded);
        reports.open(ReportKind::Capacity);
        auto* window = qobject_cast<CapacityWindow*>(reports.window(ReportKind::Capacity));
        QVERIFY(window);
        // 6:00 to 6:30 and 6:10 on, read up to 6:40: the busy hour 5:40 to 6:40 has ended.
        QVERIFY2(window->figuresLabel->text().contains(QStringLiteral("Busy hour 5:40\u20136:40")),
                 qPrintable(window->figuresLabel->text()));

        QVERIFY(appendToBackup(
            fx.path, call(QStringLiteral("c"), 1, stamp("06:41:00"), stamp("06:44:00"), kPort1)));
        // Read up to 6:45:30 with call c added, the label must match capacitySentence built from
        // the refreshed figures and asOfUtc.
        fx.now = at("06:45:30");
        fx.flow->refreshNow();
        const QString figures = window->figuresLabel->text();
        QVERIFY2(figures.contains(QStringLiteral("Busy hour from 5:46, still running, carried")),
                 qPrintable(figures));
        QCOMPARE(figures,
                 capacitySentence(window->table().capacity.figures, {}, fx.session.day().asOfUtc));
        // The chart band carries the same so-far wording as the label.
        QCOMPARE(window->chart()->model().band->name, QStringLiteral("Busy hour from 5:46 so far"));
        reports.closeAll();
    }

    // A window opened in the evening shows the evening, and follows the time read up to as
    // the day goes on; one scrolled elsewhere stays where it was put.
    void windowsShowTheTimeReadUpTo() {
        Fixture fx;
        QVERIFY(fx.ready);
        NullProgress progress;
        QMainWindow main;
        ReportWindowManager reports(fx.session, progress, &main);
        attachLiveControls(*fx.flow, main, nullptr, reports, {});
        // Starting at 20:00, both windows open at zoom 1 showing 9:00 to 21:00, a 720-minute span.
        fx.now = at("20:00:00");
        QCOMPARE(fx.flow->start(kDay).status, LoadStatus::Loaded);
        reports.open(ReportKind::PortAvailability);
        reports.open(ReportKind::CallTraffic);
        auto* followed =
            qobject_cast<TimeAxisReportWindow*>(reports.window(ReportKind::PortAvailability));
        auto* kept = qobject_cast<TimeAxisReportWindow*>(reports.window(ReportKind::CallTraffic));
        QVERIFY(followed && kept);
        for (TimeAxisReportWindow* window : {followed, kept}) {
            QCOMPARE(window->navigation().zoomIndex, 1);
            QCOMPARE(window->navigation().value, 9 * 60);  // 9:00 to 21:00
        }
        // Scrolling by hand detaches this window from following.
        kept->scrollTo(6 * 60);

        fx.now = at("21:30:00");
        fx.flow->refreshNow();
        // 21*60 + 30 + 60 - 720 + 1 = 631, that is 10:31. The followed window moves; the scrolled
        // one stays at 360.
        QCOMPARE(followed->navigation().value, 21 * 60 + 30 + 60 - 720 + 1);
        QCOMPARE(kept->navigation().value, 6 * 60);
        // The chart axis moves together with the navigation value.
        QCOMPARE(followed->chart()->xAxisMin(), double(followed->navigation().value));
        reports.closeAll();
    }
};

// QTEST_MAIN supplies main. The moc include is needed for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestLiveFlow)
#include "tst_liveflow.moc"
