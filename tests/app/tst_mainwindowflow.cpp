#include "app/DayLoadFlow.h"
#include "app/MainWindowState.h"
#include "core/acquire/DataSource.h"
#include "core/reports/Session.h"
#include "core/support/Localize.h"
#include "testlib/BackupFixture.h"
#include "testlib/TestFolders.h"

#include <QTest>

#include <algorithm>

using namespace tarvelin;
using namespace tarvelin::test;

Q_DECLARE_METATYPE(tarvelin::MainState)
Q_DECLARE_METATYPE(tarvelin::LoadStatus)

/** The main window's decisions without the window: its state, a load's report, a source's
    days. */
class tst_MainWindowFlow : public QObject {
    Q_OBJECT

private slots:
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
    flow.sourceOpened(SourceKind::Backup, QStringLiteral("/data/copy.mdb"));
    QVERIFY(flow.takesZoneChoice());
    QVERIFY(!flow.dayTried());
    flow.enter(MainState::Working);
    QVERIFY(!flow.takesZoneChoice());
    flow.loadFinished(status);
    QCOMPARE(flow.state(), state);
    QVERIFY(flow.dayTried());
    QVERIFY(flow.takesZoneChoice());
    QCOMPARE(flow.actions(), mainActionsFor(state, SourceKind::Backup));
}

void tst_MainWindowFlow::newSourceRetiresTheLoad() {
    MainWindowState flow;
    flow.sourceOpened(SourceKind::Server, QStringLiteral("ostrelle1"));
    flow.loadFinished(LoadStatus::Loaded);
    flow.retireLoad();
    QCOMPARE(flow.state(), MainState::SourceOpen);
    QVERIFY(!flow.dayTried());
    // Work that runs on keeps its state; it ends in the state it started from.
    flow.enter(MainState::Working);
    flow.retireLoad();
    QCOMPARE(flow.state(), MainState::Working);

    flow.sourceOpened(SourceKind::Backup, QStringLiteral("/data/copy.mdb"));
    QCOMPARE(flow.sourceKind(), SourceKind::Backup);
    QCOMPARE(flow.sourceId(), QStringLiteral("/data/copy.mdb"));
    flow.sourceLost();
    QCOMPARE(flow.state(), MainState::NoSource);
    QVERIFY(flow.sourceId().isEmpty());
    QVERIFY(!flow.takesZoneChoice());
}

void tst_MainWindowFlow::loadReport_data() {
    QTest::addColumn<LoadStatus>("status");
    QTest::addColumn<bool>("leftOut");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("after");
    const QDate day(2026, 12, 4);
    QTest::newRow("loaded") << LoadStatus::Loaded << false << 0 << QString() << 1;
    QTest::newRow("loaded, rows left out") << LoadStatus::Loaded << true << 1 << QString() << 1;
    QTest::newRow("no call data") << LoadStatus::NoCallData << false << 0 << noCallDataText(day)
                                  << 1;
    // Every row unreadable: the reason the day looks empty comes first.
    QTest::newRow("no port usage, rows left out")
        << LoadStatus::NoPortUsage << true << 1 << noPortUsageText(day) << 1;
    QTest::newRow("failed") << LoadStatus::Failed << true << 0
                            << QStringLiteral("the server went away") << 1;
}

void tst_MainWindowFlow::loadReport() {
    QFETCH(LoadStatus, status);
    QFETCH(bool, leftOut);
    QFETCH(int, before);
    QFETCH(QString, summary);
    QFETCH(int, after);
    LoadedDay load;
    load.counters.inbound = 3;
    load.warnings.emptyPortRows = 2;
    load.warnings.skippedRows = leftOut ? 5 : 0;
    const LoadOutcome outcome{
        status, status == LoadStatus::Failed ? QStringLiteral("the server went away") : QString()};
    const LoadReport report = tarvelin::loadReport(outcome, load, QDate(2026, 12, 4));
    QCOMPARE(report.noticesBefore.size(), before);
    if (before > 0) {
        QCOMPARE(report.noticesBefore.first(), setAsideText(load.warnings));
    }
    QVERIFY(report.summary);
    // A loaded day's counts say which day they are of.
    QCOMPARE(report.summary(), summary.isEmpty()
                                   ? loadedDayText(QDate(2026, 12, 4), localize::uiLocale()) +
                                         QStringLiteral("\r\n") + loadSummaryText(load.counters)
                                   : summary);
    QCOMPARE(report.noticesAfter.size(), after);
    // A failed load says its own words twice (summary and message) and nothing else.
    QCOMPARE(report.noticesAfter.first(), status == LoadStatus::Failed
                                              ? outcome.error
                                              : emptyPortNamesText(load.warnings.emptyPortRows));
}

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
    const auto days = sourceDays(source.database(), LocalZone(QTimeZone(zone)));
    QVERIFY(days);
    QCOMPARE(days->first, first);
    QCOMPARE(days->last, last);
}

void tst_MainWindowFlow::openingDay_data() {
    QTest::addColumn<int>("lastCallType");
    QTest::addColumn<bool>("withRows");
    QTest::addColumn<QDate>("day");
    QTest::newRow("latest day has calls") << 1 << true << QDate(2026, 12, 5);
    // A latest day with only unreported starts: the day before, where calls are.
    QTest::newRow("latest day without reported calls") << 2 << true << QDate(2026, 12, 3);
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
    QVERIFY(writeBackup(path, rows, {QStringLiteral("Port 1")}));
    DataSource source;
    QVERIFY(source.openBackup(path));
    const LocalZone utc(QTimeZone::utc());
    const auto days = sourceDays(source.database(), utc);
    QCOMPARE(days.has_value(), withRows);
    const auto opening = tarvelin::openingDay(source.database(), source.dialect(), utc, days);
    QCOMPARE(opening.value_or(QDate()), day);
}

namespace {

const QByteArray kNewYork("America/New_York");

/** Data from 2026-12-09 00:00 to 12-12 18:52 in New York. */
DataSpan newYorkSpan() {
    const LocalZone zone{QTimeZone(kNewYork)};
    return DataSpan{zone.localToUtc(toWallSeconds(QDate(2026, 12, 9), QTime(0, 0))),
                    zone.localToUtc(toWallSeconds(QDate(2026, 12, 12), QTime(18, 52, 10)))};
}

}  // namespace

void tst_MainWindowFlow::dataSpanText_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<bool>("withSpan");
    QTest::addColumn<QString>("text");
    QTest::newRow("New York") << kNewYork << true
                              << QStringLiteral(
                                     "Data from Wed 9 Dec 2026 00:00 to Sat 12 Dec 18:52, "
                                     "America/New_York");
    // The same instants on a Tokyo clock: 14 hours later.
    QTest::newRow("Tokyo") << QByteArray("Asia/Tokyo") << true
                           << QStringLiteral(
                                  "Data from Wed 9 Dec 2026 14:00 to Sun 13 Dec 08:52, Asia/Tokyo");
    QTest::newRow("no records") << kNewYork << false
                                << QStringLiteral("No call data in this source, America/New_York");
}

void tst_MainWindowFlow::dataSpanText() {
    QFETCH(QByteArray, zone);
    QFETCH(bool, withSpan);
    QFETCH(QString, text);
    const std::optional<DataSpan> span =
        withSpan ? std::optional(newYorkSpan()) : std::optional<DataSpan>();
    QCOMPARE(tarvelin::dataSpanText(span, LocalZone(QTimeZone(zone)), QLocale::c()), text);
}

void tst_MainWindowFlow::dayMarksAndNoDataDays_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("coverage");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<bool>("loads");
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

    const QString refusal = noDataOnDayText(day, newYorkSpan(), zone, QLocale::c());
    QCOMPARE(refusal.isEmpty(), loads);
    if (!loads) {
        QVERIFY2(refusal.startsWith(QStringLiteral("No call data was recorded on ")),
                 qPrintable(refusal));
        QVERIFY2(refusal.endsWith(QStringLiteral(
                     ": the data runs from Wed 9 Dec 2026 00:00 to Sat 12 Dec 18:52.")),
                 qPrintable(refusal));
    }
    QVERIFY(dayMarks(std::nullopt, zone, QLocale::c()).empty());
    // Without records the load itself says there is no call data.
    QCOMPARE(noDataOnDayText(day, std::nullopt, zone, QLocale::c()), QString());
}

QTEST_GUILESS_MAIN(tst_MainWindowFlow)
#include "tst_mainwindowflow.moc"
