/*
 * Qt test suite for the main window's decision logic, run without a window: the state machine, the
 * report built after a day's load, the local days and day marks derived from a source's data span,
 * the span grown by live calls, and the recent-backup list. Most tests come in pairs, where a
 * _data slot adds columns and rows and its namesake reads one row at a time with QFETCH. Some
 * tests write a backup file into a TestFolders directory with writeBackup and open it through
 * DataSource, so they go through real file I/O. The New York span helper below is shared by the
 * span-text and day-mark tests.
 */
#include "app/DayLoadFlow.h"
#include "app/MainWindowState.h"
#include "app/RecentBackups.h"
#include "core/acquire/DataSource.h"
#include "core/reports/Session.h"
#include "core/support/Localize.h"
#include "testlib/BackupFixture.h"
#include "testlib/TestFolders.h"

#include <QSettings>
#include <QTest>

#include <algorithm>

using namespace tarvelin;
using namespace tarvelin::test;

// Registering these enums as metatypes is what lets QTest::addColumn and QFETCH carry them; the
// test does not compile without it.
Q_DECLARE_METATYPE(tarvelin::MainState)
Q_DECLARE_METATYPE(tarvelin::LoadStatus)

/** The main window's decisions without the window: its state, a load's report, a source's
    days. */
class tst_MainWindowFlow : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs each _data slot before its namesake, then runs the test once for every newRow
    // added.
    void loadDecidesTheState_data();
    void loadDecidesTheState();
    void newSourceRetiresTheLoad();
    void loadReport_data();
    void loadReport();
    void sourceDaysAreLocalDays_data();
    void sourceDaysAreLocalDays();
    void openingDay_data();
    void openingDay();
    void dataSpanText_data();
    void dataSpanText();
    void dayMarksAndNoDataDays_data();
    void dayMarksAndNoDataDays();
    void liveSpanFollowsTheCalls_data();
    void liveSpanFollowsTheCalls();
    void recentBackupCaption_data();
    void recentBackupCaption();
    void recentBackupsNewestFirst();
};

void tst_MainWindowFlow::loadDecidesTheState_data() {
    QTest::addColumn<LoadStatus>("status");
    QTest::addColumn<MainState>("state");
    QTest::newRow("loaded") << LoadStatus::Loaded << MainState::DayLoaded;
    QTest::newRow("no call data") << LoadStatus::NoCallData << MainState::SourceOpen;
    QTest::newRow("no port usage") << LoadStatus::NoPortUsage << MainState::SourceOpen;
    QTest::newRow("failed") << LoadStatus::Failed << MainState::SourceOpen;
}

void tst_MainWindowFlow::loadDecidesTheState() {
    // Only a day with calls can be reported; an empty or failed load keeps the source, so
    // another day or zone can be chosen.
    QFETCH(LoadStatus, status);
    QFETCH(MainState, state);
    MainWindowState flow;
    QVERIFY(!flow.takesZoneChoice());
    // The zone choice opens only once a source is open, and dayTried stays false until a load has
    // finished.
    flow.sourceOpened(SourceKind::Backup, QStringLiteral("/data/copy.mdb"));
    QVERIFY(flow.takesZoneChoice());
    QVERIFY(!flow.dayTried());
    // While Working the zone choice is closed, whatever the source; loadFinished reopens it for
    // every status.
    flow.enter(MainState::Working);
    QVERIFY(!flow.takesZoneChoice());
    flow.loadFinished(status);
    QCOMPARE(flow.state(), state);
    QVERIFY(flow.dayTried());
    QVERIFY(flow.takesZoneChoice());
    // The expected actions are recomputed from the resulting state and the source kind, so the
    // flow's actions must depend on nothing else checked here.
    QCOMPARE(flow.actions(), mainActionsFor(state, SourceKind::Backup));
}

void tst_MainWindowFlow::newSourceRetiresTheLoad() {
    MainWindowState flow;
    flow.sourceOpened(SourceKind::Server, QStringLiteral("ostrelle1"));
    flow.loadFinished(LoadStatus::Loaded);
    // Retiring a finished load drops DayLoaded back to SourceOpen and clears dayTried, as a new
    // source requires.
    flow.retireLoad();
    QCOMPARE(flow.state(), MainState::SourceOpen);
    QVERIFY(!flow.dayTried());
    // Work that runs on keeps its state; it ends in the state it started from.
    flow.enter(MainState::Working);
    flow.retireLoad();
    QCOMPARE(flow.state(), MainState::Working);

    // Opening a second source replaces the kind and the id, even though the state is still Working
    // here.
    flow.sourceOpened(SourceKind::Backup, QStringLiteral("/data/copy.mdb"));
    QCOMPARE(flow.sourceKind(), SourceKind::Backup);
    QCOMPARE(flow.sourceId(), QStringLiteral("/data/copy.mdb"));
    // Losing the source clears the id and closes the zone choice, whatever the state was.
    flow.sourceLost();
    QCOMPARE(flow.state(), MainState::NoSource);
    QVERIFY(flow.sourceId().isEmpty());
    QVERIFY(!flow.takesZoneChoice());
}

// Here before and after count the messages shown before and after the summary, inPassing counts
// the quiet notes, and an empty summary means the loaded-day text is expected.
void tst_MainWindowFlow::loadReport_data() {
    QTest::addColumn<LoadStatus>("status");
    QTest::addColumn<bool>("leftOut");
    QTest::addColumn<bool>("overMidnight");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("inPassing");
    const QDate day(2026, 12, 4);
    QTest::newRow("loaded") << LoadStatus::Loaded << false << false << 0 << QString() << 1 << 0;
    QTest::newRow("loaded, rows left out")
        << LoadStatus::Loaded << true << false << 1 << QString() << 1 << 0;
    // Calls over midnight are left out every night: said in passing, not in a box.
    QTest::newRow("loaded, calls over midnight")
        << LoadStatus::Loaded << false << true << 0 << QString() << 1 << 1;
    // With a fault in the data beside them, the one message warns of both.
    QTest::newRow("loaded, over midnight and rows left out")
        << LoadStatus::Loaded << true << true << 1 << QString() << 1 << 0;
    // No flags are set, so no set-aside message comes first, only the no-call-data summary.
    QTest::newRow("no call data") << LoadStatus::NoCallData << false << false << 0
                                  << noCallDataText(day) << 1 << 0;
    // Every row unreadable: the reason the day looks empty comes first.
    QTest::newRow("no port usage, rows left out")
        << LoadStatus::NoPortUsage << true << false << 1 << noPortUsageText(day) << 1 << 0;
    // Unlike a loaded day, where midnight crossings alone are noted in passing, an empty day puts
    // them in a message before the summary.
    QTest::newRow("no port usage, calls over midnight")
        << LoadStatus::NoPortUsage << false << true << 1 << noPortUsageText(day) << 1 << 0;
    // Both flags are set, yet a failed load shows neither; only the error text is used.
    QTest::newRow("failed") << LoadStatus::Failed << true << true << 0
                            << QStringLiteral("the server went away") << 1 << 0;
}

void tst_MainWindowFlow::loadReport() {
    QFETCH(LoadStatus, status);
    QFETCH(bool, leftOut);
    QFETCH(bool, overMidnight);
    QFETCH(int, before);
    QFETCH(QString, summary);
    QFETCH(int, after);
    QFETCH(int, inPassing);
    // emptyPortRows is always 2, so every load that does not fail ends with the empty-port-names
    // message; the other two counts are switched by the row.
    LoadedDay load;
    load.counters.inbound = 3;
    load.warnings.emptyPortRows = 2;
    load.warnings.skippedRows = leftOut ? 5 : 0;
    load.warnings.crossedMidnight = overMidnight ? 4 : 0;
    const LoadOutcome outcome{
        status, status == LoadStatus::Failed ? QStringLiteral("the server went away") : QString()};
    // The date must be the same day as the one the _data texts were built with, or the expected
    // summaries will not match.
    const LoadReport report = tarvelin::loadReport(outcome, load, QDate(2026, 12, 4));
    QCOMPARE(report.warningsBefore.size(), before);
    if (before > 0) {
        QCOMPARE(report.warningsBefore.first(), setAsideText(load.warnings));
    }
    QCOMPARE(report.inPassing.size(), inPassing);
    if (inPassing > 0) {
        QCOMPARE(report.inPassing.first(), setAsideText(load.warnings));
    }
    // The summary is checked as set before it is called, since it is held as something callable
    // rather than as text.
    QVERIFY(report.summary);
    // A loaded day's counts say which day they are of.
    QCOMPARE(report.summary(), summary.isEmpty()
                                   ? loadedDayText(QDate(2026, 12, 4), localize::uiLocale()) +
                                         QStringLiteral("\r\n") + loadSummaryText(load.counters)
                                   : summary);
    QCOMPARE(report.warningsAfter.size(), after);
    // A failed load says its own words twice (summary and message) and nothing else.
    QCOMPARE(report.warningsAfter.first(), status == LoadStatus::Failed
                                               ? outcome.error
                                               : emptyPortNamesText(load.warnings.emptyPortRows));
}

// The backup below holds calls starting 2026-12-03 02:00 and ending 2026-12-05 20:02. The UTC row
// shows these dates unchanged. In Tokyo, UTC+9, 20:02 becomes 05:02 on the 6th. In New York, UTC-5
// in December, 02:00 becomes 21:00 on the 2nd.
void tst_MainWindowFlow::sourceDaysAreLocalDays_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::newRow("UTC") << QByteArray("UTC") << QDate(2026, 12, 3) << QDate(2026, 12, 5);
    // East of UTC the last evening is already the next local day.
    QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo") << QDate(2026, 12, 3) << QDate(2026, 12, 6);
    // West of UTC the first morning is still the day before.
    QTest::newRow("New York") << QByteArray("America/New_York") << QDate(2026, 12, 2)
                              << QDate(2026, 12, 5);
}

void tst_MainWindowFlow::sourceDaysAreLocalDays() {
    QFETCH(QByteArray, zone);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    TestFolders folders;
    const QString path = folders.path(QStringLiteral("days.mdb"));
    QVERIFY(writeBackup(path,
                        call(QStringLiteral("a"), 1, QStringLiteral("2026-12-03 02:00:00"),
                             QStringLiteral("2026-12-03 02:05:00"), QStringLiteral("Port 1")) +
                            call(QStringLiteral("b"), 1, QStringLiteral("2026-12-05 20:00:00"),
                                 QStringLiteral("2026-12-05 20:02:00"), QStringLiteral("Port 1")),
                        {QStringLiteral("Port 1")}));
    DataSource source;
    QVERIFY(source.openBackup(path));
    // sourceDays returns an optional; it holds days here because the backup has two calls.
    const auto days = sourceDays(source.dataSpan(), LocalZone(QTimeZone(zone)));
    QVERIFY(days);
    QCOMPARE(days->first, first);
    QCOMPARE(days->last, last);
}

// Call type 1 counts as a reported call and type 2 does not, as the rows below expect. The second
// row skips the 5th and also the 4th, which has no rows, landing on the 3rd.
void tst_MainWindowFlow::openingDay_data() {
    QTest::addColumn<int>("lastCallType");
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<QDate>("day");
    QTest::newRow("latest day has calls") << 1 << true << QDate(2026, 12, 5);
    // A latest day with only unreported starts: the day before, where calls are.
    QTest::newRow("latest day without reported calls") << 2 << true << QDate(2026, 12, 3);
    // With no rows there are no source days, and no opening day, which value_or turns into an
    // invalid QDate.
    QTest::newRow("no rows") << 1 << false << QDate();
}

void tst_MainWindowFlow::openingDay() {
    QFETCH(int, lastCallType);
    QFETCH(bool, withRows);
    QFETCH(QDate, day);
    TestFolders folders;
    const QString path = folders.path(QStringLiteral("opening.mdb"));
    std::vector<ActivityRow> rows;
    if (withRows) {
        rows = call(QStringLiteral("a"), 1, QStringLiteral("2026-12-03 10:00:00"),
                    QStringLiteral("2026-12-03 10:05:00"), QStringLiteral("Port 1")) +
               call(QStringLiteral("b"), lastCallType, QStringLiteral("2026-12-05 10:00:00"),
                    QStringLiteral("2026-12-05 10:02:00"), QStringLiteral("Port 1"));
    }
    // An empty row list still writes the port list, so the empty backup opens and its span is
    // empty.
    QVERIFY(writeBackup(path, rows, {QStringLiteral("Port 1")}));
    DataSource source;
    QVERIFY(source.openBackup(path));
    // The zone is UTC so the stored times and the expected dates match one to one.
    const LocalZone utc(QTimeZone::utc());
    const auto days = sourceDays(source.dataSpan(), utc);
    QCOMPARE(days.has_value(), withRows);
    // openingDay queries the open database with its dialect, and it is passed the days computed
    // just above.
    const auto opening = tarvelin::openingDay(source.database(), source.dialect(), utc, days);
    QCOMPARE(opening.value_or(QDate()), day);
}

namespace {

// The zone that the span helper and three tests share.
const QByteArray kNewYork("America/New_York");

/** Data from 2026-12-09 00:00 to 12-12 18:52 in New York. */
DataSpan newYorkSpan() {
    // In December New York is UTC-5, so this span runs from 05:00 UTC on the 9th to 23:52:10 UTC
    // on the 12th.
    const LocalZone zone{QTimeZone(kNewYork)};
    return DataSpan{zone.localToUtc(toWallSeconds(QDate(2026, 12, 9), QTime(0, 0))),
                    zone.localToUtc(toWallSeconds(QDate(2026, 12, 12), QTime(18, 52, 10)))};
}

}  // namespace

void tst_MainWindowFlow::dataSpanText_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<bool>("withSpan");
    QTest::addColumn<QString>("text");
    // The first end shows the year and the second does not, seconds are dropped (18:52:10 shows as
    // 18:52), and a word joiner after the slash keeps the zone name from breaking there.
    QTest::newRow("New York") << kNewYork << true
                              << QStringLiteral(
                                     "Data from Wed 9 Dec 2026 00:00 to Sat 12 Dec 18:52, "
                                     "America/\u2060New_York");
    // The same instants on a Tokyo clock: 14 hours later.
    QTest::newRow("Tokyo")
        << QByteArray("Asia/Tokyo") << true
        << QStringLiteral("Data from Wed 9 Dec 2026 14:00 to Sun 13 Dec 08:52, Asia/\u2060Tokyo");
    // Without a span the text still names the zone.
    QTest::newRow("no records") << kNewYork << false
                                << QStringLiteral(
                                       "No call data in this source, America/\u2060New_York");
}

void tst_MainWindowFlow::dataSpanText() {
    QFETCH(QByteArray, zone);
    QFETCH(bool, withSpan);
    QFETCH(QString, text);
    const std::optional<DataSpan> span =
        withSpan ? std::optional(newYorkSpan()) : std::optional<DataSpan>();
    // The C locale fixes the day and month names, so the expected text does not depend on the
    // machine's locale.
    QCOMPARE(tarvelin::dataSpanText(span, LocalZone(QTimeZone(zone)), QLocale::c()), text);
}

void tst_MainWindowFlow::dayMarksAndNoDataDays_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("coverage");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("loads");
    // The margin starts two days before the 9th. The 9th is complete because the data starts at
    // midnight, the 12th is partial because it ends at 18:52, and the 13th has no data.
    QTest::newRow("first day of the margin") << QDate(2026, 12, 7) << "none"
                                             << "No call data on this day" << false;
    QTest::newRow("first day, from midnight") << QDate(2026, 12, 9) << "complete"
                                              << "" << true;
    QTest::newRow("a day inside") << QDate(2026, 12, 10) << "complete"
                                  << "" << true;
    QTest::newRow("last day, to 18:52")
        << QDate(2026, 12, 12) << "partial"
        << "Partial day: the data covers 00:00 to 18:52 only" << true;
    QTest::newRow("after the data") << QDate(2026, 12, 13) << "none"
                                    << "No call data on this day" << false;
}

void tst_MainWindowFlow::dayMarksAndNoDataDays() {
    QFETCH(QDate, day);
    QFETCH(QString, coverage);
    QFETCH(QString, tip);
    QFETCH(bool, loads);
    const LocalZone zone{QTimeZone(kNewYork)};
    // The last argument is a margin of days on each side: four days plus two either side gives 8
    // marks, from the 7th to the 14th.
    const std::vector<DayMark> marks = dayMarks(newYorkSpan(), zone, QLocale::c(), 2);
    // The span's four days and two either side, in order.
    QCOMPARE(int(marks.size()), 8);
    QCOMPARE(marks.front().day, QDate(2026, 12, 7));
    QCOMPARE(marks.back().day, QDate(2026, 12, 14));
    const auto mark =
        std::find_if(marks.begin(), marks.end(), [day](const DayMark& m) { return m.day == day; });
    QVERIFY(mark != marks.end());
    QCOMPARE(coverageName(mark->coverage), coverage);
    QCOMPARE(mark->tip, tip);

    // The refusal text is empty exactly for the days that may load, and for the others it ends
    // with the span in the same wording as dayMarks' source span.
    const QString refusal = noDataOnDayText(day, newYorkSpan(), zone, QLocale::c());
    QCOMPARE(refusal.isEmpty(), loads);
    if (!loads) {
        QVERIFY2(refusal.startsWith(QStringLiteral("No call data was recorded on ")),
                 qPrintable(refusal));
        QVERIFY2(refusal.endsWith(QStringLiteral(
                     ": the data runs from Wed 9 Dec 2026 00:00 to Sat 12 Dec 18:52.")),
                 qPrintable(refusal));
    }
    // With the margin argument left out, a missing span still yields no marks.
    QVERIFY(dayMarks(std::nullopt, zone, QLocale::c()).empty());
    // Without records the load itself says there is no call data.
    QCOMPARE(noDataOnDayText(day, std::nullopt, zone, QLocale::c()), QString());
}

// std::optional<DataSpan> must be a registered metatype before the _data slot below can use it as
// a column type.
Q_DECLARE_METATYPE(std::optional<tarvelin::DataSpan>)

void tst_MainWindowFlow::liveSpanFollowsTheCalls_data() {
    QTest::addColumn<std::optional<DataSpan>>("span");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<bool>("inProgress");
    QTest::addColumn<std::optional<DataSpan>>("grown");
    // The span runs from second 1000 to 5000. A call at 6000 lasting 60 ends at 6060, which
    // becomes the new end; a call inside the span changes nothing.
    const DataSpan span{1000, 5000};
    QTest::newRow("a call after the span") << std::optional(span) << qint64(6000) << qint64(60)
                                           << false << std::optional(DataSpan{1000, 6060});
    // Its hang-up has not come yet: its start is the last record there is.
    QTest::newRow("a call in progress") << std::optional(span) << qint64(6000) << qint64(300)
                                        << true << std::optional(DataSpan{1000, 6000});
    QTest::newRow("a call inside the span")
        << std::optional(span) << qint64(2000) << qint64(60) << false << std::optional(span);
    QTest::newRow("the first call of an empty source")
        << std::optional<DataSpan>() << qint64(6000) << qint64(60) << false
        << std::optional(DataSpan{6000, 6060});
}

void tst_MainWindowFlow::liveSpanFollowsTheCalls() {
    QFETCH(std::optional<DataSpan>, span);
    QFETCH(qint64, start);
    QFETCH(qint64, seconds);
    QFETCH(bool, inProgress);
    QFETCH(std::optional<DataSpan>, grown);
    LoadedDay live;
    RawPortRecord call;
    call.startUtc = start;
    call.seconds = seconds;
    call.inProgress = inProgress;
    live.records.push_back(call);
    QCOMPARE(spanWithLiveDay(span, live), grown);
    // A live day with no records leaves any span as it was, a missing one included.
    const LoadedDay quiet;
    QCOMPARE(spanWithLiveDay(span, quiet), span);
}

void tst_MainWindowFlow::recentBackupCaption_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    // Index 0 gets the &1 accelerator, so captions count from one.
    QTest::newRow("first") << 0 << "/data/site.mdb"
                           << "&1 /data/site.mdb";
    // An & of the path is shown, not taken for the shortcut's mark.
    QTest::newRow("an ampersand") << 1 << "/data/R&D.mdb"
                                  << "&2 /data/R&&D.mdb";
    // Index 9 is the tenth entry, and its caption has no accelerator mark.
    QTest::newRow("the tenth has no shortcut") << 9 << "/a.mdb"
                                               << "10 /a.mdb";
    // The middle goes; the top folder and the file's name stay.
    QTest::newRow("a long path") << 0
                                 << QStringLiteral("/home/ann/") + QString(100, u'x') +
                                        QStringLiteral("/day.mdb")
                                 << QStringLiteral("&1 /home/ann/") + QString(24, u'x') +
                                        QChar(0x2026) + QString(27, u'x') +
                                        QStringLiteral("/day.mdb");
}

void tst_MainWindowFlow::recentBackupCaption() {
    QFETCH(int, index);
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QCOMPARE(tarvelin::recentBackupCaption(index, path), caption);
}

void tst_MainWindowFlow::recentBackupsNewestFirst() {
    test::TestFolders folders;
    // Settings are read from and written to an INI file inside the test folders rather than the
    // default settings store.
    QSettings settings(folders.path(QStringLiteral("settings.ini")), QSettings::IniFormat);
    const QDir dir(folders.path({}));
    // Two more entries than the limit are remembered, b0 up to b(limit+1), so the two oldest must
    // fall off.
    for (int i = 0; i < kMaxRecentBackups + 2; ++i) {
        rememberRecentBackup(settings, dir.filePath(QStringLiteral("b%1.mdb").arg(i)));
    }
    QStringList recent = recentBackups(settings);
    QCOMPARE(recent.size(), kMaxRecentBackups);
    QCOMPARE(recent.first(), dir.filePath(QStringLiteral("b%1.mdb").arg(kMaxRecentBackups + 1)));
    // Another spelling of a backup listed moves it up, once.
    rememberRecentBackup(settings, dir.filePath(QStringLiteral("sub/../b5.mdb")));
    recent = recentBackups(settings);
    QCOMPARE(recent.first(), dir.filePath(QStringLiteral("b5.mdb")));
    QCOMPARE(recent.count(dir.filePath(QStringLiteral("b5.mdb"))), 1);
    QCOMPARE(recent.size(), kMaxRecentBackups);
    // Forgetting removes the entry by its plain path, and clearing leaves the list empty.
    forgetRecentBackup(settings, dir.filePath(QStringLiteral("b5.mdb")));
    QVERIFY(!recentBackups(settings).contains(dir.filePath(QStringLiteral("b5.mdb"))));
    clearRecentBackups(settings);
    QVERIFY(recentBackups(settings).isEmpty());
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, and the .moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_MainWindowFlow)
#include "tst_mainwindowflow.moc"
