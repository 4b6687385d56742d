/*
 * Exercises the main window end to end with Qt Test. Each private slot builds a MainFixture, which
 * wires temporary folders, a scripted prompt, a local database, a Session and a MainWindow over
 * one INI settings file. The test then drives the window by calling its slots, triggering its
 * actions or filling its dialogs, and checks widgets, state and what the prompt recorded. File
 * dialogs and messages go through the ScriptedPrompt, so a test queues each answer before the
 * action and reads the recorded dialogs and texts afterwards. Fixtures that share a settings path
 * see what an earlier window stored, which is how remembering across runs is checked; server tests
 * skip themselves unless StandinServer::fromEnvironment finds a server.
 */
#include "app/DayLoadFlow.h"
#include "app/MainWindow.h"
#include "cli/TableCsv.h"
#include "core/acquire/OdbcConnection.h"
#include "core/data/LocalDatabase.h"
#include "core/data/SiteZone.h"
#include "core/reports/ReportTables.h"
#include "core/reports/Session.h"
#include "core/reports/TrendsChart.h"
#include "core/support/FileSave.h"
#include "core/support/Localize.h"
#include "core/support/WholeFile.h"
#include "testlib/BackupFixture.h"
#include "testlib/PseudoTranslator.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/StandinServer.h"
#include "testlib/TestFolders.h"
#include "ui/common/HelpAndAbout.h"
#include "ui/common/SavedNotice.h"
#include "ui/dialogs/LoginDialog.h"
#include "ui/widgets/SiteZoneBox.h"
#include "ui/windows/HelpWindow.h"
#include "ui/windows/ReportWindow.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimeEdit>
#include <QTimer>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>

#include <sys/stat.h>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

/** A main window on temporary folders; \a settingsFile is shared by fixtures that must
    see what an earlier window remembered. */
struct MainFixture {
    // Members are built in declaration order, so folders exists before db is initialized from its
    // folders, and prompt exists before db.prepare and the Session use it. With no settingsFile
    // each fixture gets its own settings.ini in its temporary folders; passing an earlier
    // fixture's settingsPath lets a new window read what that one stored.
    explicit MainFixture(const QString& settingsFile = {})
        : db(folders.installDir(), folders.dataDir()) {
        // ok keeps the result of preparing the local database; the constructor goes on either way,
        // so a test that depends on it checks ok itself, as startState does.
        ok = db.prepare(prompt);
        session = std::make_unique<Session>(folders.installDir(), folders.dataDir(), db, prompt);
        settingsPath =
            settingsFile.isEmpty() ? folders.path(QStringLiteral("settings.ini")) : settingsFile;
        // When the environment describes a server, its ODBC template is written before the window
        // is made, so the window's own QSettings on the same file finds it. The temporary
        // QSettings writes the value out when it is destroyed at the end of the statement.
        if (const auto server = StandinServer::fromEnvironment()) {
            QSettings(settingsPath, QSettings::IniFormat)
                .setValue(odbcTemplateSettingKey(), server->odbcTemplate);
        }
        // The window gets a reference to the session and owns a separate QSettings on
        // settingsPath; no parent widget is given, so the fixture's unique_ptr is its only owner.
        window = std::make_unique<MainWindow>(
            *session, nullptr, std::make_unique<QSettings>(settingsPath, QSettings::IniFormat));
    }
    // The window holds a reference to the session, so it is destroyed first and the session
    // second; db, prompt and folders, which the session was built from, go afterwards in reverse
    // declaration order.
    ~MainFixture() {
        window.reset();
        session.reset();
    }
    // Each call writes a new file, b1.mdb, b2.mdb and so on, counting with n, so backups in one
    // test never overwrite each other; every one lists Port 1 and Port 2 whatever ports its rows
    // use.
    QString backup(const std::vector<ActivityRow>& rows) {
        const QString path = folders.path(QStringLiteral("b%1.mdb").arg(++n));
        writeBackup(path, rows, {QStringLiteral("Port 1"), QStringLiteral("Port 2")});
        return path;
    }
    // The order is port availability, call distribution, port time use, call traffic, the same
    // order allOn and allOff are compared against.
    QList<bool> reportButtons() const {
        return {window->portAvailabilityButton->isEnabled(),
                window->callDistributionButton->isEnabled(), window->portTimeUseButton->isEnabled(),
                window->callTrafficButton->isEnabled()};
    }
    /** The enabled flags the window shows, in the shape of its one rule. */
    MainActions shown() const {
        const MainWindow& w = *window;
        MainActions a;
        a.connect = w.connectButton->isEnabled();
        a.loadData = w.loadButton->isEnabled();
        const QList<bool> reports = reportButtons();
        a.reports = reports.front();
        // count(a.reports) equals the list size only when all four buttons agree; for example
        // true, true, false, true gives 3 of 4 and takes the warning path.
        if (reports.count(a.reports) != reports.size()) {
            qWarning("the four report buttons disagree");
            a.reports = !a.reports;  // makes the comparison fail
        }
        // The remaining flags are read one widget each, so any single widget whose enabled state
        // drifts from the rule shows up as a difference in the comparison.
        a.fetch = w.fetchItem->isEnabled();
        a.loadBackup = w.loadBackupItem->isEnabled();
        a.disconnect = w.disconnectItem->isEnabled();
        a.siteZone = w.zoneBox->isEnabled();
        a.dayPicker = w.dayPicker->isEnabled();
        a.trends = w.trendsItem->isEnabled();
        a.dayReport = w.saveDayReportItem->isEnabled();
        return a;
    }
    /** Every flag on screen is the one the rule gives for the window's state. */
    bool flagsFollowTheState() const {
        // Compared with mainActionsFor for the window's current state and source kind, so the
        // check holds in whatever state a test has reached.
        return shown() == mainActionsFor(window->state(), window->sourceKind());
    }
    /** Runs \a act while the login dialog is up: after it the dialog is closed by \a act
        (OK or Cancel). */
    void withLoginDialog(const std::function<void(QDialog&)>& act) {
        // The zero-delay timer is queued before connectToServer is called, because that call does
        // not return while the dialog is open; the timer fires from the event loop that runs
        // during the dialog, finds the visible top-level named frmRemoteConnection and hands it to
        // act.
        QTimer::singleShot(0, [act] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == QStringLiteral("frmRemoteConnection") &&
                    top->isVisible()) {
                    act(*static_cast<QDialog*>(top));
                    return;
                }
            }
            // Reached only when no visible login dialog was found; QFAIL records the failure for
            // the running test and returns from the lambda.
            QFAIL("no login dialog");
        });
        window->connectToServer();
    }
    // Fills the four fields from the server's description and presses cmdConnect; the server is
    // captured by copy, so the lambda owns everything it uses.
    void login(const StandinServer& server) {
        withLoginDialog([server](QDialog& dlg) {
            dlg.findChild<QComboBox*>(QStringLiteral("txtServer"))->setEditText(server.host);
            dlg.findChild<QLineEdit*>(QStringLiteral("txtPort"))->setText(server.port);
            dlg.findChild<QLineEdit*>(QStringLiteral("txtLogin"))->setText(server.login);
            dlg.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(server.password);
            dlg.findChild<QPushButton*>(QStringLiteral("cmdConnect"))->click();
        });
    }
    // Declaration order matters here: folders and prompt are used by the constructor's initializer
    // and body, and session must outlive window, which the destructor ensures explicitly.
    TestFolders folders;
    ScriptedPrompt prompt;
    LocalDatabase db;
    std::unique_ptr<Session> session;
    QString settingsPath;
    std::unique_ptr<MainWindow> window;
    bool ok = false;
    // Counter behind the b<n>.mdb names; it starts at zero, so the first backup is b1.mdb.
    int n = 0;
};

// Expected values of reportButtons when every report button is on or every one is off.
const QList<bool> allOn{true, true, true, true};
const QList<bool> allOff{false, false, false, false};

QStringList openReports() {
    // Deferred deletions are delivered first, so windows already scheduled for deletion no longer
    // count as open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList names;
    // Report windows are recognized by an object name starting with frm other than the main
    // window's frmMain; only visible ones count, and the names are sorted so comparisons do not
    // depend on the order of top-level widgets.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName().startsWith(QStringLiteral("frm")) &&
            w->objectName() != QStringLiteral("frmMain") && w->isVisible()) {
            names.append(w->objectName());
        }
    }
    names.sort();
    return names;
}

/** Calls on both sides of New York's midnights of 2026-12-04 (UTC-5), in UTC. */
std::vector<ActivityRow> newYorkDayRows() {
    // One call as text: UTC start and end, call type code and port name.
    struct Call {
        const char* start;
        const char* end;
        int type;
        const char* port;
    };
    // With New York five hours behind UTC, 05:00 UTC is local midnight, so the third row at 05:10
    // lies early in the local day and the row ending at 04:59:59 UTC ends one second before the
    // next local midnight.
    const Call calls[] = {
        {"2026-12-04 04:30:00", "2026-12-04 04:35:00", 1, "Port 1"},  // 23:30 the day before
        {"2026-12-04 05:00:00", "2026-12-04 05:02:30", 1, "Port 2"},  // 00:00, first minute
        {"2026-12-04 05:10:00", "2026-12-04 05:20:00", 3, "Port 1"},
        {"2026-12-04 14:00:00", "2026-12-04 14:09:00", 4, "Port 2"},
        {"2026-12-04 14:05:00", "2026-12-04 14:07:00", 5, "Port 1"},
        {"2026-12-05 04:50:00", "2026-12-05 04:59:59", 4, "Port 2"},  // 23:50, last minutes
        {"2026-12-05 04:58:00", "2026-12-05 05:03:00", 1, "Port 1"},  // over midnight
        {"2026-12-05 05:30:00", "2026-12-05 05:31:00", 3, "Port 2"},  // 00:30 the day after
    };
    std::vector<ActivityRow> rows;
    int n = 0;
    // Each row gets the id ny1, ny2 and so on; the last argument cycles with n % 3 + 1, so the
    // eight rows take 2, 3, 1, 2, 3, 1, 2, 3.
    for (const Call& c : calls) {
        ++n;
        append(rows, call(QStringLiteral("ny%1").arg(n), c.type, QString::fromLatin1(c.start),
                          QString::fromLatin1(c.end), QString::fromLatin1(c.port), 10, n % 3 + 1));
    }
    return rows;
}

/** The windows of the program whose texts follow the language. */
enum class ShownWindow { MainWindow, LoginDialog, HelpViewer };

/** One of those windows, open, with what it needs kept alive beside it. */
struct OpenWindow {
    // Every OpenWindow makes its own MainFixture; members are destroyed in reverse order, so the
    // login dialog goes before the settings it reads and before the fixture whose session and
    // prompt it was given.
    std::unique_ptr<MainFixture> fx = std::make_unique<MainFixture>();
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<LoginDialog> login;
    // A guarded pointer: it becomes null if its widget is deleted, so the destructor and the tests
    // can check it before use.
    QPointer<QWidget> window;

    explicit OpenWindow(ShownWindow which) {
        switch (which) {
            case ShownWindow::MainWindow:
                // With a day loaded, so that the texts made from data are there too.
                fx->window->openBackupAtStart(fx->backup(
                    call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 09:00:00"),
                         QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 1"))));
                // The fixture keeps owning the main window; window only points to it.
                window = fx->window.get();
                break;
            case ShownWindow::LoginDialog:
                // The dialog is given a QSettings on the fixture's settings file, kept in settings
                // for as long as the dialog lives.
                settings = std::make_unique<QSettings>(fx->settingsPath, QSettings::IniFormat);
                login = std::make_unique<LoginDialog>(
                    fx->session->source, fx->prompt, *settings, fx->folders.installDir(),
                    fx->folders.dataDir(), nullptr, QStringLiteral("ann"));
                window = login.get();
                break;
            case ShownWindow::HelpViewer:
                // The help page is copied from the binDir directory into the install folder, the
                // folder showHelpViewer is then given.
                QFile::copy(
                    QDir(binDir()).filePath(QStringLiteral("Tarvelin.htm")),
                    QDir(fx->folders.installDir()).filePath(QStringLiteral("Tarvelin.htm")));
                showHelpViewer(fx->folders.installDir(), nullptr);
                // The viewer is looked up among the top-level widgets as the HelpWindow there; if
                // none is found, window stays null and the test's QVERIFY on it fails.
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    if (auto* viewer = qobject_cast<HelpWindow*>(top)) {
                        window = viewer;
                    }
                }
                break;
        }
        // Shown only when a window was found or made.
        if (window) {
            window->show();
        }
    }
    // Only the help viewer needs closing here: the main window belongs to the fixture and the
    // login dialog to its unique_ptr. Flushing deferred deletions lets the viewer go before the
    // fixture and its folders are destroyed.
    ~OpenWindow() {
        if (window && qobject_cast<HelpWindow*>(window)) {
            window->close();  // the shared viewer deletes itself
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

/** The shown texts of \a window as comparable lines. */
QStringList shownLines(QWidget* window) {
    // Each shown text becomes one "where: text" line in the order shownTexts gives, so two
    // snapshots of the same window compare whole with QCOMPARE.
    QStringList lines;
    for (const ShownText& shown : shownTexts(window)) {
        lines << shown.where + QStringLiteral(": ") + shown.text;
    }
    return lines;
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    // Returns an empty array when the file cannot be opened, so a missing file reads the same as
    // an empty one; the headless comparison checks for emptiness first for that reason.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Registers the three enum types with Qt's meta-type system, which QTest::addColumn and QFETCH
// need to carry them as test data.
Q_DECLARE_METATYPE(tarvelin::MainState)
Q_DECLARE_METATYPE(tarvelin::SourceKind)
Q_DECLARE_METATYPE(ShownWindow)

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Settings the windows keep for themselves (save folders, trends) stay out of the user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void startState() {
        MainFixture fx;
        QVERIFY(fx.ok);
        MainWindow& w = *fx.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Tarvelin for Ostrelle"));
        // The day picker starts on today and the two time ranges span the whole day, from 00:00:00
        // to 23:59:59.
        QCOMPARE(w.dayPicker->date(), QDate::currentDate());
        QCOMPARE(w.callDistributionFrom->time(), QTime(0, 0, 0));
        QCOMPARE(w.callDistributionTo->time(), QTime(23, 59, 59));
        QCOMPARE(w.portTimeUseTo->time(), QTime(23, 59, 59));
        QCOMPARE(w.state(), MainState::NoSource);
        QVERIFY(fx.flagsFollowTheState());
        QCOMPARE(fx.reportButtons(), allOff);
        QVERIFY(!w.loadButton->isEnabled());
        QVERIFY(w.connectButton->isEnabled());
        QVERIFY(w.loadBackupItem->isEnabled());
        QVERIFY(!w.fetchItem->isEnabled());
        QVERIFY(!w.disconnectItem->isEnabled());
        // The site zone box starts on the system's time zone id, before any source could have
        // remembered another.
        QCOMPARE(w.zoneBox->zone().id(), QTimeZone::systemTimeZoneId());
        QVERIFY(w.statusBox->isHidden());
        // Five tabs, of which the fourth, index 3, is Call Traffic.
        QCOMPARE(w.reportTabs->count(), 5);
        QCOMPARE(w.reportTabs->tabText(3), QStringLiteral("Call Traffic"));
        // Every control carries its documented name.
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("cmdParseLogs")));
        QVERIFY(w.findChild<QTimeEdit*>(QStringLiteral("PortTimeUseStartTime")));
        QVERIFY(w.findChild<QAction*>(QStringLiteral("mnuLoadRawServerData")));
    }

    // The "seconds ignored" row shows the check works in whole minutes: 08:00:00 to 08:00:59 falls
    // in one minute at both ends and is refused, while 08:00 to 08:01 is accepted.
    void rangeCheck_data() {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("equal") << QTime(8, 0) << QTime(8, 0) << false;
        QTest::newRow("one minute") << QTime(8, 0) << QTime(8, 1) << true;
        QTest::newRow("seconds ignored") << QTime(8, 0, 0) << QTime(8, 0, 59) << false;
        QTest::newRow("reversed") << QTime(17, 0) << QTime(8, 0) << false;
    }
    void rangeCheck() {
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QFETCH(bool, accepted);
        // The free function is checked first, then the same times through the window, so both
        // paths must agree.
        QCOMPARE(reportRangeIsValid(start, end), accepted);
        MainFixture fx;
        fx.window->callDistributionFrom->setTime(start);
        fx.window->callDistributionTo->setTime(end);
        // A refused range stops before the report step and records only reportRangeMessage, so the
        // prompt holds exactly one text in either case.
        fx.window->openReport(ReportKind::CallDistribution);
        // Accepted, the report opens (with nothing loaded it says so).
        QCOMPARE(fx.prompt.texts(), accepted ? QStringList{noCallsLoadedMessage()}
                                             : QStringList{reportRangeMessage()});
        // The message's wording is pinned down as well, so any change to it fails here.
        QCOMPARE(reportRangeMessage(),
                 QStringLiteral("The end time must be greater than the start time for a report "
                                "to be generated!"));
    }

    void savesTheDayReport() {
        MainFixture fx;
        MainWindow& w = *fx.window;
        // The window is shown because the saved notice is later required to be visible.
        w.show();
        // With no day loaded the item is off; it turns on once openBackupAtStart has loaded the
        // backup's day.
        QVERIFY(!w.saveDayReportItem->isEnabled());
        QCOMPARE(w.saveDayReportItem->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        QVERIFY(w.openBackupAtStart(
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 1")))));
        QVERIFY(w.saveDayReportItem->isEnabled());

        // The dialog offers the day's name; without an extension the name gets ".pdf".
        const QString path = fx.folders.path(QStringLiteral("day"));
        // The queued path is what the scripted file dialog returns when the item is triggered; the
        // second field of the recorded dialog is the path it suggested.
        fx.prompt.files.enqueue(path);
        w.saveDayReportItem->trigger();
        QCOMPARE(fx.prompt.fileDialogs.size(), 1);
        QVERIFY(
            fx.prompt.fileDialogs[0].second.endsWith(QStringLiteral("/DayReport_2026-12-04.pdf")));
        // No message may have been shown; QVERIFY2 prints every recorded text if one was.
        QVERIFY2(fx.prompt.messages.isEmpty(), qPrintable(fx.prompt.texts().join(u'\n')));
        // The file exists under the chosen name with .pdf added and begins with the PDF signature.
        QVERIFY(readAll(path + QStringLiteral(".pdf")).startsWith("%PDF"));
        QCOMPARE(w.state(), MainState::DayLoaded);
        QVERIFY(fx.flagsFollowTheState());
        // The first recorded filter must be the one for day reports.
        QCOMPARE(fx.prompt.fileFilters[0], saveFileFilter(SaveKind::DayReport));
        // The window names the file at once, though its status bar is hidden outside live
        // mode; the next dialog starts in its folder.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!w.statusBar()->isVisible());
        // The SavedNotice is a child of the window, visible even while the status bar is hidden,
        // and names only the file, not its folder.
        auto* saved = w.findChild<SavedNotice*>();
        QVERIFY(saved && saved->isVisible());
        QCOMPARE(saved->label()->text(), QStringLiteral("Saved day.pdf"));
        // An empty path answers the dialog as a cancel; it is queued only to see which folder the
        // next dialog starts in.
        fx.prompt.files.enqueue(QString());
        w.saveDayReportItem->trigger();
        QCOMPARE(QFileInfo(fx.prompt.fileDialogs.last().second).absolutePath(),
                 QFileInfo(path).absolutePath());

        // A folder that cannot be written: said so, and nothing is left behind.
        const QString blocked = fx.folders.path(QStringLiteral("missing/day.pdf"));
        fx.prompt.files.enqueue(blocked);
        w.saveDayReportItem->trigger();
        // The expected text is built from the path and the system's text for ENOENT, since the
        // folder missing was never created; the loaded day is kept through the failure.
        QCOMPARE(fx.prompt.texts(), QStringList{saveFailedText(blocked, systemErrorText(ENOENT))});
        QVERIFY(!QFileInfo::exists(blocked));
        QCOMPARE(w.state(), MainState::DayLoaded);
    }

    void openingABackupLoadsItsLatestDay() {
        MainFixture fx;
        // Two calls on consecutive days; the picker's range must run from the first to the last,
        // and the later day is the one loaded.
        const QString path =
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-03 09:00:00"),
                           QStringLiteral("2026-12-03 09:01:00"), QStringLiteral("Port 1")) +
                      call(QStringLiteral("2"), 4, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 2")));
        QVERIFY(fx.window->openBackupAtStart(path));
        MainWindow& w = *fx.window;
        // A backup shows a fixed marker in the source field, not its path.
        QCOMPARE(w.sourceField->text(), QStringLiteral("[local MDB file]"));
        QCOMPARE(w.dayPicker->minimumDate(), QDate(2026, 12, 3));
        QCOMPARE(w.dayPicker->maximumDate(), QDate(2026, 12, 4));
        QCOMPARE(w.dayPicker->date(), QDate(2026, 12, 4));
        // The counts say which day they are of.
        QCOMPARE(w.summaryText->toPlainText(),
                 loadedDayText(QDate(2026, 12, 4), localize::uiLocale()) +
                     QStringLiteral("\nInbound Calls= 0, MWI Dialouts= 0, Notification "
                                    "Dialouts= 1, TRAP Dialouts= 0"));
        // isVisibleTo checks against the window, which is never shown here, so only the summary's
        // own hidden state matters.
        QVERIFY(w.summaryText->isVisibleTo(&w));
        QCOMPARE(fx.reportButtons(), allOn);
        QCOMPARE(w.state(), MainState::DayLoaded);
        QCOMPARE(w.sourceKind(), SourceKind::Backup);
        QVERIFY(fx.flagsFollowTheState());
        QVERIFY(w.connectButton->isEnabled());
        QVERIFY(!w.fetchItem->isEnabled());  // a copy is made from a server only
        QVERIFY(!w.disconnectItem->isEnabled());
        QVERIFY(fx.prompt.messages.isEmpty());
    }

    void openingFromTheFileMenu() {
        // File > Open backup opens a backup and loads its latest day, as the command line
        // does; File > Open recent offers the backups opened last, newest first.
        MainFixture fx;
        MainWindow& w = *fx.window;
        // Before any source, the window says how to open one.
        QVERIFY(!w.summaryText->isHidden());
        QVERIFY2(
            w.summaryText->toPlainText().contains(QStringLiteral("File > Open backup")),
            qPrintable(w.summaryText->toPlainText().replace(QLatin1Char(10), QLatin1Char(124))));
        // The action is found by object name; it must be on, use the platform's Open shortcut and
        // be the first item of the File menu.
        auto* open = w.findChild<QAction*>(QStringLiteral("mnuOpenBackup"));
        QVERIFY(open && open->isEnabled());
        QCOMPARE(open->shortcut(), QKeySequence(QKeySequence::Open));
        QCOMPARE(w.fileMenu->actions().value(0), open);
        // older holds two days and newer one earlier day; newer is opened second, so it becomes
        // the newest recent entry even though its calls are older.
        const QString older =
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-03 09:00:00"),
                           QStringLiteral("2026-12-03 09:01:00"), QStringLiteral("Port 1")) +
                      call(QStringLiteral("2"), 1, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 1")));
        const QString newer =
            fx.backup(call(QStringLiteral("3"), 1, QStringLiteral("2026-11-30 09:00:00"),
                           QStringLiteral("2026-11-30 09:01:00"), QStringLiteral("Port 1")));
        fx.prompt.files.enqueue(older);
        open->trigger();
        // The empty templates beside the sample data are no backup to open.
        QCOMPARE(fx.prompt.hiddenNames, QList<QStringList>{{QStringLiteral("*_clean.mdb")}});
        QCOMPARE(w.state(), MainState::DayLoaded);
        QCOMPARE(w.dayPicker->date(), QDate(2026, 12, 4));
        fx.prompt.files.enqueue(newer);
        open->trigger();
        QCOMPARE(w.dayPicker->date(), QDate(2026, 11, 30));
        // Cancelled: nothing changes.
        fx.prompt.files.enqueue(QString());
        open->trigger();
        QCOMPARE(w.dayPicker->date(), QDate(2026, 11, 30));
        QVERIFY(fx.prompt.messages.isEmpty());

        // Emitting aboutToShow makes the menu rebuild its entries as it would before opening; only
        // actions named mnuRecentBackup are backups, and each carries its path in data().
        const auto recent = [&w] {
            emit w.recentMenu->aboutToShow();
            QStringList paths;
            for (QAction* item : w.recentMenu->actions()) {
                if (item->objectName() == QStringLiteral("mnuRecentBackup")) {
                    paths << item->data().toString();
                }
            }
            return paths;
        };
        // Finds the current menu entry whose data is the given path, or null when the list has
        // none.
        const auto item = [&w](const QString& path) {
            for (QAction* a : w.recentMenu->actions()) {
                if (a->data().toString() == path) {
                    return a;
                }
            }
            return static_cast<QAction*>(nullptr);
        };
        // Newest first: newer was opened last.
        QCOMPARE(recent(), (QStringList{newer, older}));
        item(older)->trigger();
        QCOMPARE(w.state(), MainState::DayLoaded);
        QCOMPARE(w.dayPicker->date(), QDate(2026, 12, 4));
        // Opening older from the list moves it to the front.
        QCOMPARE(recent(), (QStringList{older, newer}));
        // Remembered for the next run.
        {
            // A second window on the same settings file lists older first, so the list is stored
            // in the settings and not only held by the window.
            MainFixture later(fx.settingsPath);
            emit later.window->recentMenu->aboutToShow();
            QCOMPARE(later.window->recentMenu->actions().value(0)->data().toString(), older);
        }

        // A backup gone from its place says so, as a failure, and leaves the list; the open
        // backup and its day stay.
        QVERIFY(QFile::remove(newer));
        // The menu is rebuilt first so that item can find the entry for the removed file.
        recent();
        item(newer)->trigger();
        QCOMPARE(fx.prompt.messages.size(), 1);
        QCOMPARE(fx.prompt.messages[0].tone, PromptTone::Warning);
        QCOMPARE(recent(), QStringList{older});
        QCOMPARE(w.state(), MainState::DayLoaded);
        QCOMPARE(w.dayPicker->date(), QDate(2026, 12, 4));

        // Rebuilt once more before the clear action is looked up and triggered; afterwards no
        // backup entries remain.
        emit w.recentMenu->aboutToShow();
        w.findChild<QAction*>(QStringLiteral("mnuClearRecentBackups"))->trigger();
        QCOMPARE(recent(), QStringList{});
    }

    void liveSpanFollowsEachRefresh() {
        // Today followed live: the span under the day picker reaches the calls each refresh
        // reads, not only those of the first load.
        const QDateTime now = QDateTime::currentDateTime();
        // The first call starts 3000 seconds (50 minutes) before now and ends 2700 seconds (45
        // minutes) before; the skip keeps that call and one written seconds later inside today.
        if (now.time() < QTime(1, 0) || now.time() > QTime(23, 58)) {
            QSKIP("needs an hour of today behind it and a minute ahead");
        }
        // Rows hold UTC text in yyyy-MM-dd HH:mm:ss, so local times are converted to UTC before
        // formatting.
        const auto stamp = [](const QDateTime& when) {
            return when.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        };
        MainFixture fx;
        const QString path = fx.backup(call(QStringLiteral("1"), 1, stamp(now.addSecs(-3000)),
                                            stamp(now.addSecs(-2700)), QStringLiteral("Port 1")));
        MainWindow& w = *fx.window;
        QVERIFY(w.openBackupAtStart(path));
        QCOMPARE(w.dayPicker->date(), now.date());
        // The span label shows local times, so it is checked for the first call's local end time
        // in HH:mm.
        const QString first = now.addSecs(-2700).toString(QStringLiteral("HH:mm"));
        QVERIFY2(w.dataSpanLabel->text().contains(first), qPrintable(w.dataSpanLabel->text()));
        // A call written after that first read, read by the refresh its writing brings.
        const QDateTime start = QDateTime::currentDateTime().addSecs(1);
        // The new call starts one second ahead and lasts one second; waiting 2.5 seconds puts its
        // end in the past before it is appended.
        QTest::qWait(2500);
        QVERIFY(appendToBackup(path, call(QStringLiteral("2"), 1, stamp(start),
                                          stamp(start.addSecs(1)), QStringLiteral("Port 2"))));
        const QString last = start.addSecs(1).toString(QStringLiteral("HH:mm"));
        // QTRY_VERIFY2 retries until the summary counts both calls or Qt Test's timeout passes, so
        // the refresh may come at any point within it.
        QTRY_VERIFY2(w.summaryText->toPlainText().contains(QStringLiteral("Inbound Calls= 2")),
                     qPrintable(w.summaryText->toPlainText()));
        QVERIFY2(w.dataSpanLabel->text().contains(last), qPrintable(w.dataSpanLabel->text()));
        QVERIFY(fx.prompt.messages.isEmpty());
    }

    void spanKeepsTheZoneWhole() {
        // The span line wraps at the label's width, but never inside the zone's name.
        const LocalZone zone{QTimeZone("America/Argentina/Buenos_Aires")};
        // The span runs from local midnight of one day to 18:52 three days later in Buenos Aires,
        // converted to UTC, and is formatted with the C locale so the text does not depend on the
        // machine's locale.
        const QString text = dataSpanText(
            DataSpan{zone.localToUtc(toWallSeconds(QDate(2026, 12, 9), QTime(0, 0))),
                     zone.localToUtc(toWallSeconds(QDate(2026, 12, 12), QTime(18, 52)))},
            zone, QLocale::c());
        QLabel label;
        const QFontMetrics metrics(label.font());
        // Width of the zone name alone in the label's font, the narrowest line that could still
        // hold it whole.
        const int zoneWidth =
            metrics.horizontalAdvance(QStringLiteral("America/Argentina/Buenos_Aires"));
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        // Widths start 4 pixels above the zone name's width and grow by 5 until they pass the
        // whole text's width plus 8, so every wrap from the narrowest to a single line is tried.
        for (int width = zoneWidth + 4; width < metrics.horizontalAdvance(text) + 8; width += 5) {
            QTextLayout layout(text, label.font());
            layout.setTextOption(option);
            layout.beginLayout();
            QStringList lines;
            // Lines are created until the layout runs out of text; each gets the trial width, and
            // its slice of the text is kept.
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                lines << text.mid(line.textStart(), line.textLength());
            }
            layout.endLayout();
            // The last line must hold both the start and the end of the zone name, so a name split
            // at its slash or anywhere inside fails at that width.
            QVERIFY2(lines.last().contains(QStringLiteral("Buenos_Aires")) &&
                         lines.last().contains(QStringLiteral("America/")),
                     qPrintable(QString::number(width) + QStringLiteral(": ") +
                                lines.join(QStringLiteral(" | "))));
        }
    }

    void routineNoticesAndFailures_data() {
        QTest::addColumn<bool>("faultInData");
        QTest::addColumn<int>("warnings");
        QTest::addColumn<int>("notices");
        // Calls over midnight are set aside every night: said in passing.
        QTest::newRow("calls over midnight") << false << 0 << 1;
        // A call that ended before it started is wrong in the data: a warning.
        QTest::newRow("a call ending before its start") << true << 1 << 0;
    }

    void routineNoticesAndFailures() {
        QFETCH(bool, faultInData);
        QFETCH(int, warnings);
        QFETCH(int, notices);
        MainFixture fx;
        // The second call runs from 23:58 to 00:03 across the midnight between the first two days;
        // the optional fourth ends a minute before it starts.
        std::vector<ActivityRow> rows =
            call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 09:00:00"),
                 QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 1")) +
            call(QStringLiteral("2"), 1, QStringLiteral("2026-12-04 23:58:00"),
                 QStringLiteral("2026-12-05 00:03:00"), QStringLiteral("Port 1")) +
            call(QStringLiteral("3"), 1, QStringLiteral("2026-12-05 09:00:00"),
                 QStringLiteral("2026-12-05 09:01:00"), QStringLiteral("Port 1"));
        if (faultInData) {
            rows = rows + call(QStringLiteral("4"), 1, QStringLiteral("2026-12-05 10:00:00"),
                               QStringLiteral("2026-12-05 09:59:00"), QStringLiteral("Port 1"));
        }
        QVERIFY(fx.window->openBackupAtStart(fx.backup(rows)));
        fx.window->dayPicker->setDate(QDate(2026, 12, 4));
        // The prompt is cleared before each load, so the counts below are only those of the last
        // load: the earlier day's for the midnight crossing, the later day's for the faulty call.
        fx.prompt.clear();
        fx.window->loadChosenDay();
        if (faultInData) {
            fx.window->dayPicker->setDate(QDate(2026, 12, 5));
            fx.prompt.clear();
            fx.window->loadChosenDay();
        }
        QCOMPARE(fx.prompt.messages.size(), warnings);
        for (const PromptRecord& m : std::as_const(fx.prompt.messages)) {
            QCOMPARE(m.tone, PromptTone::Warning);
        }
        QCOMPARE(fx.prompt.notices.size(), notices);
        // Warnings and notices are searched together, since the expected phrase may be in either.
        const QStringList said = fx.prompt.texts() + fx.prompt.notices;
        QVERIFY2(said.join(u'\n').contains(faultInData ? QStringLiteral("ended before")
                                                       : QStringLiteral("crossed midnight")),
                 qPrintable(said.join(u'\n')));
    }

    void noDataStates() {
        MainFixture fx;
        const QString path =
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-03 09:00:00"),
                           QStringLiteral("2026-12-03 09:01:00"), QStringLiteral("Port 1")) +
                      call(QStringLiteral("2"), 2, QStringLiteral("2026-12-05 09:00:00"),
                           QStringLiteral("2026-12-05 09:01:00"), QStringLiteral("Port 1")));
        QVERIFY(fx.window->openBackupAtStart(path));
        MainWindow& w = *fx.window;
        // 2026-12-05, the latest date, holds only a code the program does not report: the
        // window starts on the latest day with calls instead.
        QCOMPARE(w.dayPicker->maximumDate(), QDate(2026, 12, 5));
        QCOMPARE(w.dayPicker->date(), QDate(2026, 12, 3));
        QCOMPARE(fx.reportButtons(), allOn);

        // A day without calls is no dead end: another day or source can still be chosen.
        w.dayPicker->setDate(QDate(2026, 12, 5));
        w.loadChosenDay();
        QVERIFY(w.summaryText->toPlainText().startsWith(
            QStringLiteral("No port usage data found in the logs parsed for 2026-12-05")));
        // Without usable calls the report buttons go off, while Load Data, Connect and Open backup
        // stay on.
        QCOMPARE(fx.reportButtons(), allOff);
        QVERIFY(w.loadButton->isEnabled());
        QVERIFY(w.connectButton->isEnabled());
        QVERIFY(w.loadBackupItem->isEnabled());
        QVERIFY(fx.flagsFollowTheState());

        // Going back to a day with calls turns the reports on again.
        w.dayPicker->setDate(QDate(2026, 12, 3));
        w.loadChosenDay();
        QCOMPARE(fx.reportButtons(), allOn);

        // The date between the two has no rows at all and gives a different, shorter message.
        w.dayPicker->setDate(QDate(2026, 12, 4));
        w.loadChosenDay();
        QCOMPARE(w.summaryText->toPlainText(), QStringLiteral("No call data found for 2026-12-04"));
        QVERIFY(w.loadButton->isEnabled());
        QVERIFY(w.connectButton->isEnabled());
        QCOMPARE(fx.reportButtons(), allOff);  // the previous day's data is gone
        QVERIFY(fx.flagsFollowTheState());
    }

    void cancelledBackupDialog() {
        MainFixture fx;
        MainWindow& w = *fx.window;
        fx.prompt.files.enqueue(QString());  // cancel
        w.chooseBackup();
        QVERIFY(fx.prompt.messages.isEmpty());
        QVERIFY(w.connectButton->isEnabled());
        QVERIFY(w.sourceField->text().isEmpty());
        // Backups are the user's files: the dialog does not start among the program's own.
        QCOMPARE(fx.prompt.fileDialogs.size(), 1);
        // With no backup opened yet, the first dialog starts in the home folder.
        QCOMPARE(fx.prompt.fileDialogs[0].second, QDir::homePath());
    }

    void backupDialogStartsWhereTheLastBackupWas() {
        MainFixture fx;
        MainWindow& w = *fx.window;
        // The backup is written into a subfolder so its folder differs from the fixture's own.
        QDir(fx.folders.path({})).mkpath(QStringLiteral("copies"));
        const QString copy = fx.folders.path(QStringLiteral("copies/day.mdb"));
        QVERIFY(writeBackup(copy,
                            call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 09:00:00"),
                                 QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 1")),
                            {QStringLiteral("Port 1")}));
        fx.prompt.files.enqueue(copy);
        w.chooseBackup();
        QCOMPARE(w.sourceKind(), SourceKind::Backup);
        // A cancelled second dialog is enough to read where it started: the folder of the backup
        // opened before.
        fx.prompt.files.enqueue(QString());
        w.chooseBackup();
        QCOMPARE(fx.prompt.fileDialogs.size(), 2);
        QCOMPARE(fx.prompt.fileDialogs[1].second, QFileInfo(copy).absolutePath());
        // Remembered across runs.
        MainFixture later(fx.settingsPath);
        later.prompt.files.enqueue(QString());
        later.window->chooseBackup();
        QCOMPARE(later.prompt.fileDialogs.value(0).second, QFileInfo(copy).absolutePath());
    }

    // Opening a source is all or nothing: a file that is no backup, or a login that fails,
    // leaves the source, the day and the open windows as they were, and says why.
    void failedOpenKeepsSourceDayAndWindows_data() {
        // Each row names the attempt and the words its one message must contain; the two login
        // rows need the server from the environment and are skipped without it.
        QTest::addColumn<QString>("attempt");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("not SQLite")
            << QStringLiteral("text") << QStringList{QStringLiteral("not a SQLite database")};
        QTest::newRow("SQLite without the activity table")
            << QStringLiteral("other tables") << QStringList{QStringLiteral("tbl_PortActivity")};
        QTest::newRow("missing column")
            << QStringLiteral("missing column")
            << QStringList{QStringLiteral("tbl_PortActivity"), QStringLiteral("CreatedDateTime")};
        QTest::newRow("unreadable")
            << QStringLiteral("damaged") << QStringList{QStringLiteral("damaged")};
        // A FIFO would wait for a writer for ever if it were read.
        QTest::newRow("FIFO") << QStringLiteral("fifo")
                              << QStringList{QStringLiteral("not a regular file")};
        QTest::newRow("login with no driver")
            << QStringLiteral("no driver")
            << QStringList{QStringLiteral("System error -11048"),
                           QStringLiteral("Tarvelin Missing Driver"), QStringLiteral("SQLSTATE")};
        QTest::newRow("wrong password")
            << QStringLiteral("wrong password")
            << QStringList{QStringLiteral("System error -27001"),
                           QStringLiteral("password authentication failed"),
                           QStringLiteral("SQLSTATE 08001")};
    }
    void failedOpenKeepsSourceDayAndWindows() {
        QFETCH(QString, attempt);
        QFETCH(QStringList, words);
        const auto server = StandinServer::fromEnvironment();
        // The two login rows fail through the login dialog; every other row fails through the
        // backup file dialog.
        const bool login =
            attempt == QStringLiteral("no driver") || attempt == QStringLiteral("wrong password");
        if (login && !server) {
            QSKIP(kNoStandin);
        }
        MainFixture fx;
        MainWindow& w = *fx.window;
        const QString good =
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-03 09:00:00"),
                           QStringLiteral("2026-12-03 09:01:00"), QStringLiteral("Port 1")) +
                      call(QStringLiteral("2"), 1, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 2")));
        // A good backup with two days is opened, its earlier day loaded and two reports opened, so
        // the test can see that none of this changes after the failure.
        fx.prompt.files.enqueue(good);
        w.chooseBackup();
        w.dayPicker->setDate(QDate(2026, 12, 3));
        w.loadChosenDay();
        w.openReport(ReportKind::PortAvailability);
        w.openReport(ReportKind::CallTraffic);
        const QStringList windows = openReports();
        QCOMPARE(windows.size(), 2);
        const QString summary = w.summaryText->toPlainText();
        const QString title = w.windowTitle();
        // The title names the loaded day in the current locale's long date format.
        QVERIFY(title.contains(QLocale().toString(QDate(2026, 12, 3), QLocale::LongFormat)));
        QVERIFY(fx.prompt.messages.isEmpty());

        if (login) {
            // For no driver, the driver name from TARVELIN_STANDIN_DRIVER is replaced in the
            // template by one that is not installed; the template is written to the settings
            // before the dialog opens so the login uses it.
            QString tmpl = server->odbcTemplate;
            if (attempt == QStringLiteral("no driver")) {
                tmpl.replace(qEnvironmentVariable("TARVELIN_STANDIN_DRIVER"),
                             QStringLiteral("Tarvelin Missing Driver"));
            }
            QSettings(fx.settingsPath, QSettings::IniFormat)
                .setValue(odbcTemplateSettingKey(), tmpl);
            const QString password = attempt == QStringLiteral("wrong password")
                                         ? QStringLiteral("Wr0ng-pass")
                                         : server->password;
            fx.withLoginDialog([&](QDialog& dlg) {
                dlg.findChild<QComboBox*>(QStringLiteral("txtServer"))->setEditText(server->host);
                dlg.findChild<QLineEdit*>(QStringLiteral("txtPort"))->setText(server->port);
                dlg.findChild<QLineEdit*>(QStringLiteral("txtLogin"))->setText(server->login);
                dlg.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
                dlg.findChild<QPushButton*>(QStringLiteral("cmdConnect"))->click();
                // A failed login keeps the dialog up; the user gives up.
                const bool stays = dlg.isVisible();
                dlg.reject();
                // The dialog is rejected before this check, so a failing check still leaves no
                // dialog open.
                QVERIFY(stays);
            });
        } else {
            const QString bad = fx.folders.path(QStringLiteral("bad.mdb"));
            if (attempt == QStringLiteral("text")) {
                QFile f(bad);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("this is not a database at all, just some text that is long enough");
            } else if (attempt == QStringLiteral("damaged")) {
                // A valid empty backup is written, then 4000 bytes from offset 100 are
                // overwritten, just past the 100-byte SQLite header, so the file still starts like
                // SQLite but its pages are damaged.
                QVERIFY(writeBackup(bad, {}));
                QFile f(bad);
                QVERIFY(f.open(QIODevice::ReadWrite) && f.seek(100));
                f.write(QByteArray(4000, '\x5a'));
            } else if (attempt == QStringLiteral("fifo")) {
                // mkfifo makes a named pipe readable and writable by the owner only; the test
                // stops if it cannot be made.
                QVERIFY(::mkfifo(QFile::encodeName(bad).constData(), 0600) == 0);
            } else {
                // A separate connection named bad makes a SQLite file holding either an unrelated
                // table or a tbl_PortActivity without CreatedDateTime.
                QSqlDatabase db =
                    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bad"));
                db.setDatabaseName(bad);
                QVERIFY(db.open());
                QSqlQuery q(db);
                QVERIFY(q.exec(attempt == QStringLiteral("other tables")
                                   ? QStringLiteral("CREATE TABLE tbl_Other (x INTEGER)")
                                   : QStringLiteral("CREATE TABLE tbl_PortActivity (CallGUID, "
                                                    "CallType, PortID, PortsInUse, "
                                                    "PortsAvailableToTakeCalls)")));
                // The query and the database handle are released before removeDatabase, which Qt
                // requires so the connection is no longer in use when it is removed.
                q = QSqlQuery();
                db = QSqlDatabase();
                QSqlDatabase::removeDatabase(QStringLiteral("bad"));
            }
            fx.prompt.files.enqueue(bad);
            w.chooseBackup();
        }

        // Whatever the failure, exactly one message is shown, and it must contain every word of
        // the row.
        QCOMPARE(fx.prompt.messages.size(), 1);
        const QString message = fx.prompt.texts().first();
        for (const QString& word : words) {
            QVERIFY2(message.contains(word), qPrintable(message));
        }
        // Compared one by one with what was recorded before the attempt: report windows, source
        // kind and path, state, marker, day, summary and title.
        QCOMPARE(openReports(), windows);
        QCOMPARE(w.sourceKind(), SourceKind::Backup);
        QCOMPARE(w.state(), MainState::DayLoaded);
        QCOMPARE(fx.session->source.filePath(), good);
        QVERIFY(fx.session->source.isOpen());
        QCOMPARE(w.sourceField->text(), QStringLiteral("[local MDB file]"));
        QCOMPARE(w.dayPicker->date(), QDate(2026, 12, 3));
        QCOMPARE(fx.session->day().day, QDate(2026, 12, 3));
        QCOMPARE(w.summaryText->toPlainText(), summary);
        QCOMPARE(w.windowTitle(), title);
        QVERIFY(fx.flagsFollowTheState());
        // And the day still loads from the source kept.
        w.dayPicker->setDate(QDate(2026, 12, 4));
        w.loadChosenDay();
        QCOMPARE(w.state(), MainState::DayLoaded);
        // Still only the message from the failed attempt: loading the later day adds none.
        QCOMPARE(fx.prompt.messages.size(), 1);
    }

    // Choosing a day loads it; until one is loaded the report buttons say why they wait.
    void choosingADayLoadsIt_data() {
        QTest::addColumn<bool>("calendar");
        QTest::newRow("picked in the calendar") << true;
        QTest::newRow("typed and confirmed") << false;
    }
    void choosingADayLoadsIt() {
        QFETCH(bool, calendar);
        MainFixture fx;
        MainWindow& w = *fx.window;
        const QLocale locale;
        // Before any source the tip explains the NoSource case; runReportTip gives the expected
        // text for a state, a day and a locale.
        QCOMPARE(w.portAvailabilityButton->toolTip(),
                 runReportTip(MainState::NoSource, {}, locale));
        fx.prompt.files.enqueue(
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-03 09:00:00"),
                           QStringLiteral("2026-12-03 09:01:00"), QStringLiteral("Port 1")) +
                      call(QStringLiteral("2"), 4, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 2"))));
        w.chooseBackup();
        QCOMPARE(w.state(), MainState::SourceOpen);
        // With a source open but no day loaded, the capacity button is off and its tip points to
        // Load Data.
        QVERIFY(!w.capacityButton->isEnabled());
        QCOMPARE(w.capacityButton->toolTip(), runReportTip(MainState::SourceOpen, {}, locale));
        QVERIFY(w.capacityButton->toolTip().contains(QStringLiteral("Load Data")));

        const auto choose = [&](QDate day) {
            if (calendar) {
                // What the calendar does for a click: the day goes to the picker, then out.
                QCalendarWidget* popup = w.dayPicker->calendarWidget();
                popup->setSelectedDate(day);
                emit popup->clicked(day);
            } else {
                // Typing path: the picker gets focus, the date is set and Return confirms it,
                // which must count as choosing the day.
                w.dayPicker->setFocus();
                w.dayPicker->setDate(day);
                QTest::keyClick(w.dayPicker, Qt::Key_Return);
            }
        };
        choose(QDate(2026, 12, 3));
        QCOMPARE(w.dayPicker->date(), QDate(2026, 12, 3));
        QCOMPARE(w.state(), MainState::DayLoaded);
        QCOMPARE(fx.session->day().day, QDate(2026, 12, 3));
        QVERIFY(w.summaryText->toPlainText().startsWith(
            loadedDayText(QDate(2026, 12, 3), localize::uiLocale())));
        QCOMPARE(w.capacityButton->toolTip(),
                 runReportTip(MainState::DayLoaded, QDate(2026, 12, 3), locale));
        w.openReport(ReportKind::CallTraffic);
        // A guarded pointer, so a report window deleted when the next day loads does not leave it
        // dangling.
        QPointer<QWidget> report;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QStringLiteral("frmCallTraffic") && top->isVisible()) {
                report = top;
            }
        }
        QVERIFY(report);
        // The report's title names the day it was made for, in shortDayText's form.
        QVERIFY2(report->windowTitle().contains(shortDayText(QDate(2026, 12, 3))),
                 qPrintable(report->windowTitle()));

        // Another day: loaded at once, the old day's window closed with its load.
        choose(QDate(2026, 12, 4));
        QCOMPARE(fx.session->day().day, QDate(2026, 12, 4));
        QCOMPARE(w.state(), MainState::DayLoaded);
        QVERIFY(w.windowTitle().contains(locale.toString(QDate(2026, 12, 4), QLocale::LongFormat)));
        QCOMPARE(openReports(), QStringList());
        QVERIFY(fx.prompt.messages.isEmpty());
    }

    void emptyPortNamesGiveOneMessage() {
        MainFixture fx;
        std::vector<ActivityRow> rows;
        // 500 calls in the same nine seconds, all with an empty port name; loading them must give
        // one message with the count, not one per call.
        for (int i = 0; i < 500; ++i) {
            append(rows,
                   call(QStringLiteral("e%1").arg(i), 1, QStringLiteral("2026-12-04 09:00:00"),
                        QStringLiteral("2026-12-04 09:00:09"), QStringLiteral("")));
        }
        QVERIFY(fx.window->openBackupAtStart(fx.backup(rows)));
        QCOMPARE(fx.prompt.messages.size(), 1);
        QVERIFY(fx.prompt.messages[0].text.contains(
            QStringLiteral("500 call(s) had an empty port name")));
    }

    void nextLoadClosesTheOpenReports() {
        MainFixture fx;
        QVERIFY(fx.window->openBackupAtStart(
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 1")))));
        // This local copy of openReports does not flush deferred deletions, so the test does that
        // itself after loading.
        auto openReports = [] {
            QStringList names;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName().startsWith(QStringLiteral("frm")) &&
                    w->objectName() != QStringLiteral("frmMain") && w->isVisible()) {
                    names.append(w->objectName());
                }
            }
            names.sort();
            return names;
        };
        fx.window->openReport(ReportKind::PortAvailability);
        fx.window->openReport(ReportKind::CallTraffic);
        QCOMPARE(openReports(), (QStringList{QStringLiteral("frmCallTraffic"),
                                             QStringLiteral("frmPortAvailability")}));
        // Reloading the same chosen day still closes every report opened for the previous load.
        fx.window->loadChosenDay();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(openReports(), QStringList());
    }

    void backupWithoutEventsKeepsTheDayPickerUsable() {
        MainFixture fx;
        MainWindow& w = *fx.window;
        QVERIFY(w.openBackupAtStart(
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 1")))));
        QCOMPARE(w.dayPicker->maximumDate(), QDate(2026, 12, 4));

        // A copy with no events bounds nothing: the first copy's days no longer apply, and
        // the picker neither jumps to the end of the calendar nor stays locked to them.
        QVERIFY(w.openBackupAtStart(fx.backup({})));
        // The picker keeps the day it was on, and its range must include today.
        QCOMPARE(w.dayPicker->date(), QDate(2026, 12, 4));
        QVERIFY(w.dayPicker->minimumDate() <= QDate::currentDate());
        QVERIFY(w.dayPicker->maximumDate() >= QDate::currentDate());
        QCOMPARE(w.summaryText->toPlainText(), QStringLiteral("No call data found for 2026-12-04"));

        // A fresh window that opens only an empty backup stays on today.
        MainFixture fresh;
        QVERIFY(fresh.window->openBackupAtStart(fresh.backup({})));
        QCOMPARE(fresh.window->dayPicker->date(), QDate::currentDate());
    }

    void openCapacityFollowsThePortsAndTarget() {
        // Changing the Ports or the target on the tab updates an open Capacity window at
        // once: it never goes on naming a port count left behind.
        MainFixture fx;
        MainWindow& w = *fx.window;
        QVERIFY(w.openBackupAtStart(
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:30:00"), QStringLiteral("Port 2")))));
        w.openReport(ReportKind::Capacity);
        QPointer<QWidget> capacity;
        // The Capacity window is found by its object name among the top-level widgets.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QStringLiteral("frmCapacity")) {
                capacity = top;
            }
        }
        QVERIFY(capacity);
        // Joins the texts of all the window's labels, so checks can look for a phrase wherever it
        // is shown.
        const auto figures = [&] {
            QStringList texts;
            for (const QLabel* label : capacity->findChildren<QLabel*>()) {
                texts << label->text();
            }
            return texts.join(u'\n');
        };
        // Setting 20 ports by hand while the list has two must show in the open window at once,
        // with no reload.
        w.portCountBox->setValue(20);
        QVERIFY2(figures().contains(QStringLiteral("of 20 ports busy")), qPrintable(figures()));
        QVERIFY2(
            figures().contains(QStringLiteral("Port count 20: set by hand; the port list has 2.")),
            qPrintable(figures()));
        // The target is picked by its data, 0.05, which the window shows as 5%.
        w.blockingTargetBox->setCurrentIndex(w.blockingTargetBox->findData(0.05));
        QVERIFY2(figures().contains(QStringLiteral("for 5%")), qPrintable(figures()));
    }

    void countsStayAfterWork_data() {
        QTest::addColumn<QString>("work");
        QTest::newRow("a report opened") << "report";
        QTest::newRow("ports changed") << "ports";
        QTest::newRow("target changed") << "target";
        QTest::newRow("a day compared") << "compare";
    }

    void countsStayAfterWork() {
        // Work shows its progress where the day's counts are; once it ends, the counts are
        // back, and still the loaded day's.
        QFETCH(QString, work);
        MainFixture fx;
        MainWindow& w = *fx.window;
        QVERIFY(w.openBackupAtStart(
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-03 09:00:00"),
                           QStringLiteral("2026-12-03 09:30:00"), QStringLiteral("Port 2")) +
                      call(QStringLiteral("2"), 1, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:30:00"), QStringLiteral("Port 2")))));
        w.show();
        // The counts are read once the day is loaded and must read the same after each kind of
        // work.
        const QString counts = w.summaryText->toPlainText();
        QVERIFY2(counts.contains(QStringLiteral("Inbound Calls= 1")), qPrintable(counts));
        w.openReport(ReportKind::Capacity);
        QPointer<ReportWindow> capacity;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QStringLiteral("frmCapacity")) {
                capacity = qobject_cast<ReportWindow*>(top);
            }
        }
        QVERIFY(capacity);
        if (work == QLatin1String("ports")) {
            w.portCountBox->setValue(20);
        } else if (work == QLatin1String("target")) {
            w.blockingTargetBox->setCurrentIndex(w.blockingTargetBox->findData(0.05));
        } else if (work == QLatin1String("compare")) {
            // Compare opens a dialog named dlgCompareWithDay; pressing its OK button must leave
            // the window comparing.
            capacity->compareWithDay();
            auto* dialog = capacity->findChild<QDialog*>(QStringLiteral("dlgCompareWithDay"));
            QVERIFY(dialog);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            QVERIFY(capacity->isComparing());
        }
        // After the work the progress box is hidden again and the summary shows the counts read
        // before.
        QVERIFY(w.statusBox->isHidden());
        QVERIFY(w.summaryText->isVisible());
        QCOMPARE(w.summaryText->toPlainText(), counts);
        delete capacity.data();  // a comparing window is kept past its load, and its session
    }

    void newSourceRetiresThePreviousLoad() {
        // The reports of a load number ports by its source's port list; a new source
        // brings another list, so the old load must not be reported under its names.
        MainFixture fx;
        MainWindow& w = *fx.window;
        QVERIFY(w.openBackupAtStart(
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 2")))));
        QCOMPARE(fx.reportButtons(), allOn);
        w.openReport(ReportKind::PortAvailability);

        const QString other = fx.folders.path(QStringLiteral("other.mdb"));
        QVERIFY(writeBackup(other,
                            call(QStringLiteral("9"), 1, QStringLiteral("2026-12-05 09:00:00"),
                                 QStringLiteral("2026-12-05 09:01:00"), QStringLiteral("Zeta")),
                            {QStringLiteral("Alpha"), QStringLiteral("Zeta")}));
        fx.prompt.files.enqueue(other);
        // The other backup's ports are Alpha and Zeta, so opening it must take down the old load's
        // reports and counts.
        w.chooseBackup();
        // Deferred deletions are delivered so a closed report is gone before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(fx.reportButtons(), allOff);
        QVERIFY(w.loadButton->isEnabled());
        QVERIFY(w.summaryText->toPlainText().isEmpty());  // no counts of the retired load
        for (QWidget* top : QApplication::topLevelWidgets()) {
            QVERIFY2(
                !(top->objectName() == QStringLiteral("frmPortAvailability") && top->isVisible()),
                "the previous load's report is still open");
        }

        // Loading from the new source turns the reports back on.
        w.loadChosenDay();
        QCOMPARE(fx.reportButtons(), allOn);
    }

    // The one rule: what must hold in every state, not a copy of the rule's lines.
    void enabledStatesFollowOneRule_data() {
        // Four states times two source kinds give eight rows, named like "working, backup".
        QTest::addColumn<MainState>("state");
        QTest::addColumn<SourceKind>("kind");
        for (const auto& [state, name] : {std::pair{MainState::NoSource, "no source"},
                                          std::pair{MainState::SourceOpen, "source open"},
                                          std::pair{MainState::DayLoaded, "day loaded"},
                                          std::pair{MainState::Working, "working"}}) {
            QTest::addRow("%s, server", name) << state << SourceKind::Server;
            QTest::addRow("%s, backup", name) << state << SourceKind::Backup;
        }
    }
    void enabledStatesFollowOneRule() {
        QFETCH(MainState, state);
        QFETCH(SourceKind, kind);
        // Checked against conditions, not a table: working and source are derived from the state,
        // and each flag must match its own condition.
        const MainActions a = mainActionsFor(state, kind);
        const bool working = state == MainState::Working;
        const bool source = state == MainState::SourceOpen || state == MainState::DayLoaded;
        // Another source can be chosen in every state but while something runs.
        QCOMPARE(a.connect, !working);
        QCOMPARE(a.loadBackup, !working);
        QCOMPARE(a.loadData, source);
        QCOMPARE(a.siteZone, source);
        QCOMPARE(a.reports, state == MainState::DayLoaded);
        // Trends read the source themselves: any open source, no loaded day needed.
        QCOMPARE(a.trends, source);
        QCOMPARE(a.dayReport, state == MainState::DayLoaded);
        // Only a server can be copied or disconnected.
        QCOMPARE(a.fetch, source && kind == SourceKind::Server);
        QCOMPARE(a.disconnect, source && kind == SourceKind::Server);
        if (working) {
            // While working, every flag must equal the value-initialized MainActions.
            QCOMPARE(a, MainActions{});
        }
    }

    void latestDayWithCallsIsPickedOnOpening_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDate>("expected");
        // The latest stored date, 2026-12-06 (UTC), has only a call cut by midnight: it
        // hangs up on the 7th, after the last stored start.
        QTest::newRow("UTC") << QStringLiteral("UTC") << QDate(2026, 12, 5);
        // In New York (UTC-5) that call lies wholly inside the 6th.
        QTest::newRow("New York") << QStringLiteral("America/New_York") << QDate(2026, 12, 6);
    }
    void latestDayWithCallsIsPickedOnOpening() {
        QFETCH(QString, zone);
        QFETCH(QDate, expected);
        MainFixture fx;
        // Call b has type 3, and call c runs from 23:59 to 00:00:30 across the UTC midnight; in
        // New York, five hours behind, c runs from 18:59 to 19:00:30 within one day.
        const QString path =
            fx.backup(call(QStringLiteral("a"), 1, QStringLiteral("2026-12-05 03:00:00"),
                           QStringLiteral("2026-12-05 03:01:00"), QStringLiteral("Port 1")) +
                      call(QStringLiteral("b"), 3, QStringLiteral("2026-12-05 12:00:00"),
                           QStringLiteral("2026-12-05 12:01:00"), QStringLiteral("Port 1")) +
                      call(QStringLiteral("c"), 1, QStringLiteral("2026-12-06 23:59:00"),
                           QStringLiteral("2026-12-07 00:00:30"), QStringLiteral("Port 2")));
        // The zone is stored under this backup's path before it is opened, as an earlier run would
        // have, so opening it applies the zone before the day is picked.
        QSettings(fx.settingsPath, QSettings::IniFormat)
            .setValue(siteZoneSettingKey(SourceKind::Backup, path), zone);
        fx.prompt.files.enqueue(path);
        fx.window->chooseBackup();
        QCOMPARE(fx.window->zoneBox->zone().id(), zone.toUtf8());
        QCOMPARE(fx.window->dayPicker->date(), expected);
        fx.window->loadChosenDay();
        QCOMPARE(fx.window->state(), MainState::DayLoaded);
    }

    // A New York day loaded on a UTC desktop gives what the headless command gives for
    // that zone, table for table; choosing the zone with a day loaded reloads that day.
    void newYorkDayEqualsTheHeadlessCommand() {
        // The test needs a desktop whose zone is UTC right now and fails at once otherwise.
        QCOMPARE(QTimeZone::systemTimeZone().offsetFromUtc(QDateTime::currentDateTimeUtc()), 0);
        MainFixture fx;
        MainWindow& w = *fx.window;
        const QString path = fx.folders.path(QStringLiteral("ny.mdb"));
        QVERIFY(writeBackup(path, newYorkDayRows(),
                            {QStringLiteral("Port 1"), QStringLiteral("Port 2")}));
        QVERIFY(w.openBackupAtStart(path));
        // The day is loaded in the system's UTC first, to compare with the summary after the zone
        // changes.
        w.dayPicker->setDate(QDate(2026, 12, 4));
        w.loadChosenDay();
        QCOMPARE(w.state(), MainState::DayLoaded);
        const QString utcSummary = w.summaryText->toPlainText();

        // chooseText accepts the zone id in lower case, and the session's zone changes with the
        // box.
        QVERIFY(w.zoneBox->chooseText(QStringLiteral("america/new_york")));
        QCOMPARE(fx.session->zone.zone().id(), QByteArray("America/New_York"));
        QCOMPARE(w.state(), MainState::DayLoaded);
        QCOMPARE(w.dayPicker->date(), QDate(2026, 12, 4));
        QCOMPARE(w.summaryText->toPlainText(),
                 loadedDayText(QDate(2026, 12, 4), localize::uiLocale()) +
                     QStringLiteral("\nInbound Calls= 1, MWI Dialouts= 1, Notification "
                                    "Dialouts= 2, TRAP Dialouts= 1"));
        QVERIFY(w.summaryText->toPlainText() != utcSummary);
        QVERIFY(fx.flagsFollowTheState());

        w.openReport(ReportKind::PortAvailability);
        w.openReport(ReportKind::CallTraffic);
        w.openReport(ReportKind::CallDistribution);
        w.openReport(ReportKind::PortTimeUse);
        // Only the loads' notes on calls that cross a midnight; no report complained.
        for (const QString& text : fx.prompt.texts()) {
            QVERIFY2(text.contains(QStringLiteral("crossed midnight")), qPrintable(text));
        }
        // The desktop tables are read from the local database the loads filled, and the raw
        // records from the session's loaded day, each turned into CSV bytes.
        QSqlDatabase local = fx.db.database();
        const std::map<QString, QByteArray> desktop{
            {QStringLiteral("port-availability"), tableCsvBytes(readPortAvailability(local))},
            {QStringLiteral("call-traffic"), tableCsvBytes(readCallTraffic(local))},
            {QStringLiteral("call-distribution"), tableCsvBytes(readCallDistribution(local))},
            {QStringLiteral("port-time-use"), tableCsvBytes(readPortTimeUsage(local))},
            {QStringLiteral("raw-port-data"),
             tableCsvBytes(std::span<const RawPortRecord>(fx.session->day().records))},
        };

        QTemporaryDir out;
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // TZ=UTC gives the headless run the same UTC desktop, and the zone is passed explicitly
        // with --time-zone.
        env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        cli.setProcessEnvironment(env);
        cli.start(
            QStringLiteral(TARVELIN_REPORT_EXE),
            {QStringLiteral("--backup"), path, QStringLiteral("--day"),
             QStringLiteral("2026-12-04"), QStringLiteral("--time-zone"),
             QStringLiteral("America/New_York"), QStringLiteral("--report"), QStringLiteral("all"),
             QStringLiteral("--table"), QStringLiteral("--output"), out.path()});
        // Waits up to 120 seconds; a nonzero exit code prints the tool's standard error.
        QVERIFY(cli.waitForFinished(120000));
        QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
        // Each CSV named after its table must exist, be non-empty and equal the desktop bytes
        // exactly.
        for (const auto& [name, table] : desktop) {
            const QByteArray headless = readAll(out.filePath(name + QStringLiteral(".csv")));
            QVERIFY2(!headless.isEmpty(), qPrintable(name));
            QVERIFY2(table == headless,
                     qPrintable(name + QStringLiteral(":\n") + QString::fromUtf8(table) +
                                QStringLiteral("\nheadless:\n") + QString::fromUtf8(headless)));
        }
    }

    void siteZoneIsRememberedPerSource() {
        TestFolders shared;
        const QString settings = shared.path(QStringLiteral("shared.ini"));
        QString first;
        QString second;
        {
            MainFixture fx(settings);
            MainWindow& w = *fx.window;
            first =
                fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 12:00:00"),
                               QStringLiteral("2026-12-04 12:01:00"), QStringLiteral("Port 1")));
            second = shared.path(QStringLiteral("second.mdb"));
            QVERIFY(
                writeBackup(second,
                            call(QStringLiteral("2"), 1, QStringLiteral("2026-12-04 12:00:00"),
                                 QStringLiteral("2026-12-04 12:01:00"), QStringLiteral("Port 1")),
                            {QStringLiteral("Port 1")}));
            QVERIFY(!w.zoneBox->isEnabled());  // no source: nothing to remember it by

            fx.prompt.files.enqueue(first);
            w.chooseBackup();
            QVERIFY(w.zoneBox->isEnabled());
            QCOMPARE(w.zoneBox->zone().id(), QTimeZone::systemTimeZoneId());
            // Accepted with the offset as the list shows it.
            QVERIFY(w.zoneBox->chooseText(QStringLiteral("America/New_York (UTC-05:00)")));
            QCOMPARE(w.state(), MainState::SourceOpen);  // nothing loaded: nothing reloaded

            fx.prompt.files.enqueue(second);
            w.chooseBackup();
            // The second backup has nothing remembered and opens on the system zone, in the box
            // and in the session alike.
            QCOMPARE(w.zoneBox->zone().id(), QTimeZone::systemTimeZoneId());
            QCOMPARE(fx.session->zone.zone().id(), QTimeZone::systemTimeZoneId());
            // A bare city name is refused, while the full id is accepted.
            QVERIFY(w.zoneBox->chooseText(QStringLiteral("kolkata")) == false);
            QVERIFY(w.zoneBox->chooseText(QStringLiteral("Asia/Kolkata")));

            fx.prompt.files.enqueue(first);
            w.chooseBackup();
            QCOMPARE(w.zoneBox->zone().id(), QByteArray("America/New_York"));
            QCOMPARE(fx.session->zone.zone().id(), QByteArray("America/New_York"));
        }
        // A later window on the same settings reopens the second backup in the zone chosen for it.
        MainFixture later(settings);
        QVERIFY(later.window->openBackupAtStart(second));
        QCOMPARE(later.window->zoneBox->zone().id(), QByteArray("Asia/Kolkata"));
        QCOMPARE(later.session->zone.zone().id(), QByteArray("Asia/Kolkata"));
    }

    void capacityChoiceIsRememberedPerSource() {
        // Ports typed in for one backup belong to it: another source opens on its own port
        // list, and a count set by hand says so beside the control.
        TestFolders shared;
        const QString settings = shared.path(QStringLiteral("shared.ini"));
        const std::vector<ActivityRow> rows =
            call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 12:00:00"),
                 QStringLiteral("2026-12-04 12:01:00"), QStringLiteral("Port 1"));
        const QString first = shared.path(QStringLiteral("first.mdb"));
        const QString second = shared.path(QStringLiteral("second.mdb"));
        QVERIFY(writeBackup(first, rows, {QStringLiteral("Port 1"), QStringLiteral("Port 2")}));
        QVERIFY(writeBackup(second, rows, {QStringLiteral("Port 1")}));
        {
            MainFixture fx(settings);
            MainWindow& w = *fx.window;
            QVERIFY(w.openBackupAtStart(first));
            // A count of zero is shown as the special text with the port list's size, here 2, and
            // no by-hand note.
            QCOMPARE(w.portCountBox->specialValueText(), QStringLiteral("as in the port list (2)"));
            QVERIFY(w.portListLabel->isHidden());
            w.portCountBox->setValue(20);
            w.blockingTargetBox->setCurrentIndex(w.blockingTargetBox->findData(0.05));
            QVERIFY(!w.portListLabel->isHidden());
            QCOMPARE(w.portListLabel->text(), QStringLiteral("set by hand; the port list has 2"));

            fx.prompt.files.enqueue(second);
            w.chooseBackup();
            // The second backup opens on its own defaults, count 0 and target 0.01, with nothing
            // carried over from the first.
            QCOMPARE(w.portCountBox->value(), 0);
            QCOMPARE(w.blockingTargetBox->currentData().toDouble(), 0.01);
            QCOMPARE(fx.session->engine.portCountOverride(), 0);
            QCOMPARE(w.portCountBox->specialValueText(), QStringLiteral("as in the port list (1)"));
            w.portCountBox->setValue(7);
            w.portCountResetButton->click();  // back to the list: nothing set by hand is left
            QCOMPARE(w.portCountBox->value(), 0);
            QVERIFY(w.portListLabel->isHidden());
        }
        // A later window restores the first backup's 20 ports and 5% target for it; switching to
        // the second returns to no override.
        MainFixture later(settings);
        QVERIFY(later.window->openBackupAtStart(first));
        QCOMPARE(later.window->portCountBox->value(), 20);
        QCOMPARE(later.session->engine.portCountOverride(), 20);
        QCOMPARE(later.session->engine.blockingTarget(), 0.05);
        later.prompt.files.enqueue(second);
        later.window->chooseBackup();
        QCOMPARE(later.session->engine.portCountOverride(), 0);
    }

    void cancelledLoginKeepsTheBackup() {
        MainFixture fx;
        MainWindow& w = *fx.window;
        QVERIFY(w.openBackupAtStart(
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 1")))));
        // The login dialog is rejected at once.
        fx.withLoginDialog([](QDialog& dlg) { dlg.reject(); });
        QVERIFY(fx.session->source.isOpen());
        QCOMPARE(w.state(), MainState::DayLoaded);
        QCOMPARE(w.sourceField->text(), QStringLiteral("[local MDB file]"));
        QVERIFY(fx.flagsFollowTheState());
    }

    // Server, backup, server again, Disconnect: each step closes the previous source's
    // reports, and copying is offered only while a server is the source.
    void movingBetweenSources() {
        const auto server = StandinServer::fromEnvironment();
        if (!server) {
            QSKIP(kNoStandin);
        }
        MainFixture fx;
        MainWindow& w = *fx.window;
        // The site's zone, remembered from an earlier run.
        const QString siteZone = qEnvironmentVariable("TARVELIN_STANDIN_TIME_ZONE");
        // Stored under the server's host key before the login, as an earlier run would have.
        QSettings(fx.settingsPath, QSettings::IniFormat)
            .setValue(siteZoneSettingKey(SourceKind::Server, server->host), siteZone);
        fx.login(*server);
        QVERIFY2(fx.prompt.messages.isEmpty(), qPrintable(fx.prompt.texts().join(u'|')));
        QCOMPARE(w.state(), MainState::SourceOpen);
        QCOMPARE(w.sourceKind(), SourceKind::Server);
        QCOMPARE(w.sourceField->text(), server->host);
        QVERIFY(w.fetchItem->isEnabled());
        QVERIFY(w.disconnectItem->isEnabled());
        QVERIFY(w.loadBackupItem->isEnabled());
        QVERIFY(fx.flagsFollowTheState());
        QCOMPARE(w.zoneBox->zone().id(), siteZone.toUtf8());
        // The stand-in's calls run to the end of its last local day.
        const QDate last =
            QDate::fromString(qEnvironmentVariable("TARVELIN_STANDIN_FIRST_DAY"), Qt::ISODate)
                .addDays(qEnvironmentVariableIntValue("TARVELIN_STANDIN_DAYS") - 1);
        QCOMPARE(w.dayPicker->date(), last);
        w.loadChosenDay();
        QCOMPARE(w.state(), MainState::DayLoaded);
        w.openReport(ReportKind::PortAvailability);
        QCOMPARE(openReports(), QStringList{QStringLiteral("frmPortAvailability")});

        const QString copy =
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 1")));
        fx.prompt.files.enqueue(copy);
        w.chooseBackup();
        QCOMPARE(openReports(), QStringList());
        QCOMPARE(w.sourceKind(), SourceKind::Backup);
        // The session's source now reads a local file.
        QCOMPARE(fx.session->source.dialect(), SourceDialect::LocalFile);
        QCOMPARE(w.dayPicker->date(), QDate(2026, 12, 4));
        QVERIFY(!w.fetchItem->isEnabled());
        QVERIFY(!w.disconnectItem->isEnabled());
        QVERIFY(w.connectButton->isEnabled());
        QVERIFY(fx.flagsFollowTheState());
        w.loadChosenDay();
        w.openReport(ReportKind::CallTraffic);
        QCOMPARE(openReports(), QStringList{QStringLiteral("frmCallTraffic")});

        // The backup has no remembered zone and uses the system's; logging in again must bring
        // back the server's.
        QCOMPARE(w.zoneBox->zone().id(), QTimeZone::systemTimeZoneId());

        fx.login(*server);
        QCOMPARE(openReports(), QStringList());
        QCOMPARE(w.zoneBox->zone().id(), siteZone.toUtf8());
        QCOMPARE(w.sourceKind(), SourceKind::Server);
        QCOMPARE(w.state(), MainState::SourceOpen);
        QVERIFY(w.fetchItem->isEnabled());
        w.loadChosenDay();
        QCOMPARE(w.state(), MainState::DayLoaded);
        w.openReport(ReportKind::PortAvailability);

        // Disconnecting closes the reports and the source and returns to NoSource, with no
        // messages on the way.
        w.disconnectServer();
        QCOMPARE(openReports(), QStringList());
        QVERIFY(!fx.session->source.isOpen());
        QCOMPARE(w.state(), MainState::NoSource);
        QVERIFY(w.sourceField->text().isEmpty());
        QCOMPARE(fx.reportButtons(), allOff);
        QVERIFY(!w.loadButton->isEnabled());
        QVERIFY(w.connectButton->isEnabled());
        QVERIFY(fx.flagsFollowTheState());
        QVERIFY2(fx.prompt.messages.isEmpty(), qPrintable(fx.prompt.texts().join(u'|')));
    }

    // Every word a window shows goes through the translation, and all of it comes back
    // when the translation goes, without closing the window.
    void everyShownTextFollowsTheLanguage_data() {
        QTest::addColumn<ShownWindow>("which");
        // Data, not words of the program: the system's zone names, a backup's path, and the
        // month the day picker's calendar shows, named by the locale.
        QTest::addColumn<QStringList>("dataOnly");
        QTest::newRow("main window, day loaded")
            << ShownWindow::MainWindow
            << QStringList{QStringLiteral("cboSiteZone"), QStringLiteral("txtDiagFilePath"),
                           QStringLiteral("qt_calendar_monthbutton")};
        QTest::newRow("login dialog") << ShownWindow::LoginDialog << QStringList{};
        QTest::newRow("help viewer") << ShownWindow::HelpViewer << QStringList{};
    }
    void everyShownTextFollowsTheLanguage() {
        QFETCH(ShownWindow, which);
        QFETCH(QStringList, dataOnly);
        OpenWindow open(which);
        QVERIFY(open.window);
        QWidget* window = open.window;
        // The English lines are taken before the pseudo language so they can be compared after it
        // ends.
        const QStringList english = shownLines(window);
        QVERIFY(!english.isEmpty());
        {
            // The pseudo language lasts for this block; processEvents lets the windows handle the
            // change before untranslatedTexts lists any text left untranslated, apart from the
            // widgets named in dataOnly.
            PseudoLanguage language;
            QCoreApplication::processEvents();
            const QStringList missing = untranslatedTexts(window, dataOnly);
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
        }
        // After the block ends, events are processed again and every line must be back as before.
        QCoreApplication::processEvents();
        QCOMPARE(shownLines(window), english);
    }

    // The shipped translations, chosen from Help > Language: the main window and an open
    // report window change at once, the choice is remembered, and English comes back whole.
    void shippedTranslationsSwitchOpenWindows_data() {
        QTest::addColumn<QString>("language");      // menu caption
        QTest::addColumn<QString>("languageName");  // as remembered in the settings
        QTest::addColumn<QString>("loadData");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("runReport");
        QTest::addColumn<QString>("fontFamily");  // the language's own font; empty: none
        QTest::newRow("German") << QStringLiteral("Deutsch") << QStringLiteral("de")
                                << QStringLiteral("Daten laden") << QStringLiteral("&Datei")
                                << QStringLiteral("Bericht erstellen") << QString();
        QTest::newRow("Japanese") << QString::fromUtf16(u"\u65E5\u672C\u8A9E")
                                  << QStringLiteral("ja")
                                  << QString::fromUtf16(
                                         u"\u30C7\u30FC\u30BF\u306E\u8AAD\u307F\u8FBC\u307F")
                                  << QString::fromUtf16(u"\u30D5\u30A1\u30A4\u30EB(&F)")
                                  << QString::fromUtf16(u"\u30EC\u30DD\u30FC\u30C8\u4F5C\u6210")
                                  << QStringLiteral("Noto Sans CJK JP");
    }
    void shippedTranslationsSwitchOpenWindows() {
        QFETCH(QString, language);
        QFETCH(QString, languageName);
        QFETCH(QString, loadData);
        QFETCH(QString, fileMenu);
        QFETCH(QString, runReport);
        QFETCH(QString, fontFamily);

        OpenWindow open(ShownWindow::MainWindow);
        MainWindow& w = *open.fx->window;
        // The shipped .qm files are copied into the install folder's translations folder, where
        // the window offers them from.
        const QDir shipped(QDir(binDir()).filePath(QStringLiteral("translations")));
        const QDir installed(
            QDir(open.fx->folders.installDir()).filePath(QStringLiteral("translations")));
        QVERIFY(installed.mkpath(QStringLiteral(".")));
        for (const QString& name : shipped.entryList({QStringLiteral("*.qm")}, QDir::Files)) {
            QVERIFY(QFile::copy(shipped.filePath(name), installed.filePath(name)));
        }
        w.openReport(ReportKind::CallTraffic);
        QWidget* report = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QStringLiteral("frmCallTraffic") && top->isVisible()) {
                report = top;
            }
        }
        QVERIFY(report);
        // Text of the report's first menu-bar entry, its File menu.
        const auto reportFileMenu = [report] {
            return report->findChild<QMenuBar*>()->actions().first()->text();
        };
        const QString englishReportTitle = report->windowTitle();
        QCOMPARE(reportFileMenu(), QStringLiteral("&File"));

        auto* languages = w.findChild<QMenu*>(QStringLiteral("mnuLanguage"));
        QVERIFY(languages);
        // invokeMethod emits the menu's aboutToShow so the entries are rebuilt and checked as they
        // would be when the menu opens; the entry with the exact caption is triggered, and events
        // are processed so the change reaches every window.
        const auto choose = [languages](const QString& caption) {
            QMetaObject::invokeMethod(languages, "aboutToShow");
            for (QAction* item : languages->actions()) {
                if (item->text() == caption) {
                    item->trigger();
                    QCoreApplication::processEvents();
                    return true;
                }
            }
            return false;
        };
        QVERIFY(choose(language));
        QCOMPARE(w.loadButton->text(), loadData);
        QCOMPARE(w.menuBar()->actions().first()->text(), fileMenu);
        QCOMPARE(w.callTrafficButton->text(), runReport);
        QCOMPARE(reportFileMenu(), fileMenu);
        QVERIFY(report->windowTitle() != englishReportTitle);
        // Only for languages with their own font: it must be the second family of the button's
        // font, and for English that slot is empty again at the end.
        if (!fontFamily.isEmpty()) {
            QCOMPARE(w.loadButton->font().families().value(1), fontFamily);
        }
        // The choice is stored under Language/Id as the language's short name.
        QCOMPARE(QSettings(open.fx->settingsPath, QSettings::IniFormat)
                     .value(QStringLiteral("Language/Id"))
                     .toString(),
                 languageName);
        // The menu lists English, the two translations, and checks the one in use.
        QMetaObject::invokeMethod(languages, "aboutToShow");
        QStringList captions;
        for (QAction* item : languages->actions()) {
            captions << item->text() + (item->isChecked() ? QStringLiteral(" *") : QString());
        }
        QVERIFY2(captions.contains(language + QStringLiteral(" *")),
                 qPrintable(captions.join(u',')));
        // English plus the two shipped translations: three entries.
        QCOMPARE(captions.size(), 3);

        QVERIFY(choose(QStringLiteral("English")));
        QCOMPARE(w.loadButton->text(), QStringLiteral("Load Data"));
        QCOMPARE(w.menuBar()->actions().first()->text(), QStringLiteral("&File"));
        QCOMPARE(reportFileMenu(), QStringLiteral("&File"));
        QCOMPARE(report->windowTitle(), englishReportTitle);
        QCOMPARE(w.loadButton->font().families().value(1), QString());
        // The report window is closed before the fixture goes.
        report->close();
    }

    // What the main window makes from data is made again in the new language; what the
    // user chose stays.
    void mainWindowKeepsItsStateAcrossLanguages() {
        OpenWindow open(ShownWindow::MainWindow);
        MainWindow& w = *open.fx->window;
        // The last tab, index 4, and the last blocking target are chosen so that keeping them
        // through the language change can be checked.
        w.reportTabs->setCurrentIndex(4);
        w.blockingTargetBox->setCurrentIndex(w.blockingTargetBox->count() - 1);
        const double target = open.fx->session->engine.blockingTarget();
        const QString summary = w.summaryText->toPlainText();
        QVERIFY(!summary.isEmpty());
        // Minimum width before the change; the pseudo language must raise it and English must
        // bring it back exactly.
        const int minimumWidth = w.minimumWidth();
        {
            PseudoLanguage language;
            QCoreApplication::processEvents();
            // The site zone's help is the program's; its choices are the system's names.
            QVERIFY(w.zoneBox->toolTip().startsWith(PseudoTranslator::open()));
            QVERIFY(w.zoneBox->lineEdit()->placeholderText().startsWith(PseudoTranslator::open()));
            QVERIFY(w.portCountBox->specialValueText().startsWith(PseudoTranslator::open()));
            // The backup marker is shown in the language; the load still knows the source.
            QVERIFY(w.sourceField->text().startsWith(PseudoTranslator::open()));
            QCOMPARE(open.fx->session->sourceText, QStringLiteral("[local MDB file]"));
            // Longer words need more room; the window grows to keep them whole.
            QVERIFY(w.minimumWidth() > minimumWidth);
            QCOMPARE(w.reportTabs->currentIndex(), 4);
            QCOMPARE(open.fx->session->engine.blockingTarget(), target);
            // The day picker follows the UI locale.
            QCOMPARE(w.dayPicker->locale(), localize::uiLocale());
        }
        QCoreApplication::processEvents();
        // Back in English, every text made from data equals the original and the user's choices
        // are unchanged.
        QCOMPARE(w.summaryText->toPlainText(), summary);
        QCOMPARE(w.blockingTargetBox->currentIndex(), w.blockingTargetBox->count() - 1);
        QCOMPARE(w.capacityButton->text(), QStringLiteral("Run Report"));
        QCOMPARE(w.sourceField->text(), QStringLiteral("[local MDB file]"));
        QCOMPARE(w.callDistributionRange->title(),
                 QStringLiteral("Run report for calls that started between these times:"));
        QCOMPARE(w.saveDayReportItem->text(), QString::fromUtf8("Save day report as &PDF…"));
        QCOMPARE(w.minimumWidth(), minimumWidth);
        QVERIFY(w.statusBox->isHidden());
    }

    // At the smallest size every control keeps room for its content and no description
    // is cut: each wrapped text gets the height it needs at the width it has there.
    void minimumSizeKeepsEverythingWhole() {
        MainFixture fx;
        MainWindow& w = *fx.window;
        // The window is resized to its minimum size and shown; waiting for exposure makes sure
        // layouts have run before sizes are read.
        w.resize(w.minimumSize());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.size(), w.minimumSize());
        for (int tab = 0; tab < w.reportTabs->count(); ++tab) {
            w.reportTabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            // Hidden widgets are skipped. A wrapped label must be as tall as heightForWidth gives
            // for its current width; any other widget with a name that does not start with qt_
            // must be at least its minimum size hint.
            for (QWidget* child : w.reportTabs->currentWidget()->findChildren<QWidget*>()) {
                if (!child->isVisible()) {
                    continue;
                }
                const QString name = child->objectName();
                if (auto* label = qobject_cast<QLabel*>(child); label && label->wordWrap()) {
                    QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                             qPrintable(name));
                } else if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) {
                    QVERIFY2(child->width() >= child->minimumSizeHint().width() &&
                                 child->height() >= child->minimumSizeHint().height(),
                             qPrintable(name));
                }
            }
        }
        // The source box is checked the same way, without the wrapped-label rule.
        for (QWidget* child : w.sourceBox->findChildren<QWidget*>()) {
            if (child->isVisible() && !child->objectName().startsWith(QLatin1String("qt_")) &&
                !child->objectName().isEmpty()) {
                QVERIFY2(child->width() >= child->minimumSizeHint().width() &&
                             child->height() >= child->minimumSizeHint().height(),
                         qPrintable(child->objectName()));
            }
        }
    }
};

// QTEST_MAIN creates the QApplication these widget tests need and runs every private slot; the moc
// include supplies the Q_OBJECT code for the class defined in this .cpp.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
