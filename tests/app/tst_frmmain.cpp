/*
 * Qt Test checks of the main window frmMain, driven through its public widgets and click handlers.
 * Each test builds a MainFixture. The fixture prepares a LocalDatabase in temporary folders, wraps
 * it in a Session with a UTC local zone and the scripted prompt, and builds the window over that
 * session. Backups come from writeBackup. They are opened either with openBackupAtStart or through
 * the menu handler, which takes file names queued in the prompt. Assertions read widget state
 * (enabled, hidden, dates, summary text) and the messages the prompt recorded in place of real
 * dialogs.
 */
#include "app/frmMain.h"
#include "data/LocalDatabase.h"
#include "data/Session.h"
#include "reports/ReportWindow.h"
#include "support/BackupFixture.h"
#include "support/ScriptedPrompt.h"
#include "support/TestFolders.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

#include <memory>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// Member order matters. folders and prompt are declared before db, so db's initializer and the
// prepare call in the body see built objects. ok holds the result of db.prepare, and tests verify
// it before relying on the window.
struct MainFixture {
    MainFixture() : db(folders.installDir(), folders.dataDir()) {
        ok = db.prepare(prompt);
        session = std::make_unique<Session>(folders.installDir(), folders.dataDir(), db, prompt,
                                            LocalZone(QTimeZone::utc()));
        window = std::make_unique<frmMain>(*session);
    }
    // window goes first because frmMain was built over *session. The remaining members then unwind
    // in reverse declaration order: db, prompt, folders.
    ~MainFixture() {
        window.reset();
        session.reset();
    }
    // The counter n gives each backup its own file name (b1.mdb, b2.mdb, ...), so several backups
    // in one test never overwrite each other. Every one carries the port list Port 1, Port 2.
    QString backup(const std::vector<ActivityRow>& rows) {
        const QString path = folders.path(QStringLiteral("b%1.mdb").arg(++n));
        writeBackup(path, rows, {QStringLiteral("Port 1"), QStringLiteral("Port 2")});
        return path;
    }
    // The order is Port Usage, Call Distribution, Port Time Use, Call Traffic. It must match the
    // order the allOn and allOff comparisons assume.
    QList<bool> reportButtons() const {
        return {window->cmdPortUsage->isEnabled(), window->cmdCallDistribution->isEnabled(),
                window->cmdPortTimeUse->isEnabled(), window->cmdCallTraffic->isEnabled()};
    }
    TestFolders folders;
    ScriptedPrompt prompt;
    LocalDatabase db;
    std::unique_ptr<Session> session;
    std::unique_ptr<frmMain> window;
    bool ok = false;
    int n = 0;
};

// Expected reportButtons results when all four reports are available or none is.
const QList<bool> allOn{true, true, true, true};
const QList<bool> allOff{false, false, false, false};

}  // namespace

class TestFrmMain : public QObject {
    Q_OBJECT

private slots:
    // A fresh window with nothing loaded: report and parse buttons are off, the remote connection
    // stays available, and the hidden load controls stay hidden.
    void startState() {
        MainFixture fx;
        QVERIFY(fx.ok);
        frmMain& w = *fx.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("Tarvelin for Ostrelle"));
        QCOMPARE(w.DTPicker1->date(), QDate::currentDate());
        QCOMPARE(w.CallDistributionStartTime->time(), QTime(0, 0, 0));
        QCOMPARE(w.CallDistributionEndTime->time(), QTime(23, 59, 59));
        QCOMPARE(w.PortTimeUseEndTime->time(), QTime(23, 59, 59));
        QCOMPARE(fx.reportButtons(), allOff);
        QVERIFY(!w.cmdParseLogs->isEnabled());
        QVERIFY(w.cmdConnectToRemoteOstrelleDB->isEnabled());
        QVERIFY(!w.mnuFetchRawData->isEnabled());
        QVERIFY(w.optLoadFromDatabase->isHidden());
        QVERIFY(w.txtDatabasePath->isHidden());
        QVERIFY(w.cmdLoadFilteredData->isHidden());
        QVERIFY(w.frmTitle->isHidden());
        // Four tabs, the last of them labelled Call Traffic.
        QCOMPARE(w.SSTab1->count(), 4);
        QCOMPARE(w.SSTab1->tabText(3), QStringLiteral("Call Traffic"));
        // Every control carries its documented name.
        QVERIFY(w.findChild<QPushButton*>(QStringLiteral("cmdParseLogs")));
        QVERIFY(w.findChild<QTimeEdit*>(QStringLiteral("PortTimeUseStartTime")));
        QVERIFY(w.findChild<QAction*>(QStringLiteral("mnuLoadRawServerData")));
    }

    // The rows show that validity is judged to the minute. 8:00:00 to 8:00:59 is rejected just
    // like equal times, while 8:00 to 8:01 passes.
    void rangeCheck_data() {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("equal") << QTime(8, 0) << QTime(8, 0) << false;
        QTest::newRow("one minute") << QTime(8, 0) << QTime(8, 1) << true;
        QTest::newRow("seconds ignored") << QTime(8, 0, 0) << QTime(8, 0, 59) << false;
        QTest::newRow("reversed") << QTime(17, 0) << QTime(8, 0) << false;
    }
    // Each row checks reportRangeIsValid directly, then again through the Call Distribution button
    // on a fresh fixture. Only one prompt is expected either way.
    void rangeCheck() {
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QFETCH(bool, accepted);
        QCOMPARE(reportRangeIsValid(start, end), accepted);
        MainFixture fx;
        fx.window->CallDistributionStartTime->setTime(start);
        fx.window->CallDistributionEndTime->setTime(end);
        fx.window->cmdCallDistribution_Click();
        // Accepted, the report opens (with nothing loaded it says so).
        QCOMPARE(fx.prompt.texts(), accepted ? QStringList{noCallsLoadedMessage()}
                                             : QStringList{reportRangeMessage()});
        // Pins the exact wording the user sees for a rejected range.
        QCOMPARE(reportRangeMessage(),
                 QStringLiteral("The end time must be greater than the start time for a report "
                                "to be generated!"));
    }

    // Calls on Dec 3 and Dec 4 give a picker bounded by those two days, set to the later one.
    void openingABackupLoadsItsLatestDay() {
        MainFixture fx;
        const QString path =
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-03 09:00:00"),
                           QStringLiteral("2026-12-03 09:01:00"), QStringLiteral("Port 1")) +
                      call(QStringLiteral("2"), 4, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 2")));
        QVERIFY(fx.window->openBackupAtStart(path));
        frmMain& w = *fx.window;
        // A local backup shows this fixed label rather than its path.
        QCOMPARE(w.txtDiagFilePath->text(), QStringLiteral("[local MDB file]"));
        QCOMPARE(w.DTPicker1->minimumDate(), QDate(2026, 12, 3));
        QCOMPARE(w.DTPicker1->maximumDate(), QDate(2026, 12, 4));
        QCOMPARE(w.DTPicker1->date(), QDate(2026, 12, 4));
        // The only Dec 4 call has code 4, and the summary counts it as one Notification Dialout.
        QCOMPARE(w.txtSummaryInfo->toPlainText(),
                 QStringLiteral("Inbound Calls= 0, MWI Dialouts= 0, Notification Dialouts= 1, "
                                "TRAP Dialouts= 0"));
        QVERIFY(w.txtSummaryInfo->isVisibleTo(&w));
        QCOMPARE(fx.reportButtons(), allOn);
        QVERIFY(w.cmdConnectToRemoteOstrelleDB->isEnabled());
        QVERIFY(w.mnuFetchRawData->isEnabled());
        // A good load raises no prompt at all.
        QVERIFY(fx.prompt.messages.isEmpty());
    }

    // Days with unreported codes, days with reported codes and days with no rows each leave the
    // window in a distinct state.
    void noDataStates() {
        MainFixture fx;
        const QString path =
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-03 09:00:00"),
                           QStringLiteral("2026-12-03 09:01:00"), QStringLiteral("Port 1")) +
                      call(QStringLiteral("2"), 2, QStringLiteral("2026-12-05 09:00:00"),
                           QStringLiteral("2026-12-05 09:01:00"), QStringLiteral("Port 1")));
        QVERIFY(fx.window->openBackupAtStart(path));
        frmMain& w = *fx.window;
        // 2026-12-05 holds only a code the program does not report.
        QVERIFY(w.txtSummaryInfo->toPlainText().startsWith(
            QStringLiteral("No port usage data found in the logs parsed for 2026-12-05")));
        QCOMPARE(fx.reportButtons(), allOff);
        QVERIFY(w.cmdParseLogs->isEnabled());  // not a dead end

        // Dec 3 holds a code-1 call, so parsing it brings the reports back.
        w.DTPicker1->setDate(QDate(2026, 12, 3));
        w.cmdParseLogs_Click();
        QCOMPARE(fx.reportButtons(), allOn);

        // Dec 4 lies inside the picker range but has no rows at all. Its message differs from Dec
        // 5's, which had rows but none of them reported.
        w.DTPicker1->setDate(QDate(2026, 12, 4));
        w.cmdParseLogs_Click();
        QCOMPARE(w.txtSummaryInfo->toPlainText(),
                 QStringLiteral("No call data found for 2026-12-04"));
        QVERIFY(w.cmdParseLogs->isEnabled());
        QCOMPARE(fx.reportButtons(), allOff);  // the previous day's data is gone
    }

    // A cancelled file dialog changes nothing, and a file that is not a database is refused with
    // one message.
    void badBackupAndCancelledDialog() {
        MainFixture fx;
        frmMain& w = *fx.window;
        // An empty queued file name stands for the user cancelling the dialog.
        fx.prompt.files.enqueue(QString());  // cancel
        w.mnuLoadRawServerData_Click();
        QVERIFY(fx.prompt.messages.isEmpty());
        QVERIFY(w.cmdConnectToRemoteOstrelleDB->isEnabled());
        QVERIFY(w.txtDiagFilePath->text().isEmpty());

        const QString junk = fx.folders.path(QStringLiteral("junk.mdb"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is not a database at all, just some text that is long enough");
        f.close();
        // The junk file is offered through the same menu path as a real backup.
        fx.prompt.files.enqueue(junk);
        w.mnuLoadRawServerData_Click();
        QCOMPARE(fx.prompt.texts(),
                 QStringList{QStringLiteral("Could not open MDB file of raw port output data")});
        QVERIFY(!w.cmdParseLogs->isEnabled());
        QVERIFY(!w.mnuFetchRawData->isEnabled());
        // After the refusal, the session's source stays closed.
        QVERIFY(!fx.session->source.isOpen());
    }

    // 500 calls on Dec 4 with empty port names must yield a single message that counts them all,
    // not one message per call.
    void emptyPortNamesGiveOneMessage() {
        MainFixture fx;
        std::vector<ActivityRow> rows;
        // Ids e0 to e499 keep every row distinct.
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
        // Collects the names of visible top-level report windows. These are named with the frm
        // prefix, and the main window is left out.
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
        // The Port Usage button opens the window named frmPortAvailability.
        fx.window->cmdPortUsage_Click();
        fx.window->cmdCallTraffic_Click();
        QCOMPARE(openReports(), (QStringList{QStringLiteral("frmCallTraffic"),
                                             QStringLiteral("frmPortAvailability")}));
        // Parsing again counts as a new load and must close both reports.
        fx.window->cmdParseLogs_Click();
        // Runs pending deleteLater deletions, so windows scheduled for deletion are really gone
        // before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(openReports(), QStringList());
    }

    // Loading an empty backup after a real one must not leave the picker stuck on the old bounds.
    void backupWithoutEventsKeepsTheDayPickerUsable() {
        MainFixture fx;
        frmMain& w = *fx.window;
        QVERIFY(w.openBackupAtStart(
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 1")))));
        QCOMPARE(w.DTPicker1->maximumDate(), QDate(2026, 12, 4));

        // A copy with no events bounds nothing: the first copy's days no longer apply, and
        // the picker neither jumps to the end of the calendar nor stays locked to them.
        QVERIFY(w.openBackupAtStart(fx.backup({})));
        QCOMPARE(w.DTPicker1->date(), QDate(2026, 12, 4));
        QVERIFY(w.DTPicker1->minimumDate() <= QDate::currentDate());
        QVERIFY(w.DTPicker1->maximumDate() >= QDate::currentDate());
        QCOMPARE(w.txtSummaryInfo->toPlainText(),
                 QStringLiteral("No call data found for 2026-12-04"));

        // With no earlier load to keep, an empty backup leaves the picker on today.
        MainFixture fresh;
        QVERIFY(fresh.window->openBackupAtStart(fresh.backup({})));
        QCOMPARE(fresh.window->DTPicker1->date(), QDate::currentDate());
    }

    void newSourceRetiresThePreviousLoad() {
        // The reports of a load number ports by its source's port list; a new source
        // brings another list, so the old load must not be reported under its names.
        MainFixture fx;
        frmMain& w = *fx.window;
        QVERIFY(w.openBackupAtStart(
            fx.backup(call(QStringLiteral("1"), 1, QStringLiteral("2026-12-04 09:00:00"),
                           QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 2")))));
        QCOMPARE(fx.reportButtons(), allOn);
        w.cmdPortUsage_Click();

        // Written directly rather than through fx.backup, so this source carries a different port
        // list (Alpha, Zeta).
        const QString other = fx.folders.path(QStringLiteral("other.mdb"));
        QVERIFY(writeBackup(other,
                            call(QStringLiteral("9"), 1, QStringLiteral("2026-12-05 09:00:00"),
                                 QStringLiteral("2026-12-05 09:01:00"), QStringLiteral("Zeta")),
                            {QStringLiteral("Alpha"), QStringLiteral("Zeta")}));
        // The menu load takes its file name from the prompt queue.
        fx.prompt.files.enqueue(other);
        w.mnuLoadRawServerData_Click();
        // Flushes deferred deletions so a report closed by the new source no longer counts as
        // open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(fx.reportButtons(), allOff);
        QVERIFY(w.cmdParseLogs->isEnabled());
        QVERIFY(w.txtSummaryInfo->toPlainText().isEmpty());  // no counts of the retired load
        for (QWidget* top : QApplication::topLevelWidgets()) {
            QVERIFY2(
                !(top->objectName() == QStringLiteral("frmPortAvailability") && top->isVisible()),
                "the previous load's report is still open");
        }

        // Parsing from the new source starts a fresh load under its own port list.
        w.cmdParseLogs_Click();
        QCOMPARE(fx.reportButtons(), allOn);
    }

    // Renders a busy day for a visual check. The image is saved only when TARVELIN_SCREENSHOT_DIR
    // is set.
    void screenshot() {
        MainFixture fx;
        std::vector<ActivityRow> rows;
        // Codes cycle 1, 3, 5 through 1 + (i % 3) * 2. Starts run from 09:00 to 09:49, every call
        // ends at 10:00, and ports alternate between Port 1 and Port 2.
        for (int i = 0; i < 50; ++i) {
            append(rows, call(QStringLiteral("s%1").arg(i), 1 + (i % 3) * 2,
                              QStringLiteral("2026-12-04 09:%1:00").arg(i, 2, 10, QLatin1Char('0')),
                              QStringLiteral("2026-12-04 10:00:00"),
                              QStringLiteral("Port %1").arg(1 + i % 2)));
        }
        QVERIFY(fx.window->openBackupAtStart(fx.backup(rows)));
        fx.window->show();
        // Grabbing before the window is exposed could capture an unpainted frame.
        QVERIFY(QTest::qWaitForWindowExposed(fx.window.get()));
        const QString out = qEnvironmentVariable("TARVELIN_SCREENSHOT_DIR");
        if (!out.isEmpty()) {
            fx.window->grab().save(out + QStringLiteral("/frmMain.png"));
        }
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
