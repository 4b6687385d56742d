#include "app/DayLoadFlow.h"
#include "app/MainWindowState.h"
#include "core/data/DataSource.h"
#include "core/data/Session.h"
#include "testlib/BackupFixture.h"
#include "testlib/TestFolders.h"

#include <QTest>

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
    LoadState load;
    load.counters.inbound = 3;
    load.emptyPortRows = 2;
    load.skippedRows = leftOut ? 5 : 0;
    const LoadOutcome outcome{
        status, status == LoadStatus::Failed ? QStringLiteral("the server went away") : QString()};
    const LoadReport report = tarvelin::loadReport(outcome, load, QDate(2026, 12, 4));
    QCOMPARE(report.noticesBefore.size(), before);
    if (before > 0) {
        QCOMPARE(report.noticesBefore.first(), setAsideText(load));
    }
    QVERIFY(report.summary);
    QCOMPARE(report.summary(), summary.isEmpty() ? loadSummaryText(load.counters) : summary);
    QCOMPARE(report.noticesAfter.size(), after);
    // A failed load says its own words twice (summary and message) and nothing else.
    QCOMPARE(report.noticesAfter.first(),
             status == LoadStatus::Failed ? outcome.error : emptyPortNamesText(load.emptyPortRows));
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

QTEST_GUILESS_MAIN(tst_MainWindowFlow)
#include "tst_mainwindowflow.moc"
