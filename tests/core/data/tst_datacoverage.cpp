// What a source's records cover: the span from the first to the last record, and each local
// day's coverage (complete, partial, none), from a backup and through the stand-in server.
#include "core/acquire/DataSource.h"
#include "core/acquire/OdbcConnection.h"
#include "core/acquire/RemoteConnection.h"
#include "core/data/DataCoverage.h"
#include "testlib/BackupFixture.h"
#include "testlib/StandinServer.h"
#include "testlib/TestFolders.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// Local days are judged in this zone. The records hold UTC wall times, so 15:00 on 7 Mar is 10:00
// here (UTC-5), and 22:52:30 on 9 Mar is 18:52:30 (UTC-4, after the clock change).
const QTimeZone kNewYork("America/New_York");

/** Calls from 10:00 local on Sat 7 Mar 2026 to 18:52 local on Mon 9 Mar (clocks go forward
    on Sun 8 Mar), with a hang-up as the last record; plus a row whose time is no date. */
std::vector<ActivityRow> spanRows() {
    // Each call() gives two records, which append adds in turn. The earliest record is call a's
    // first at 15:00 UTC and the latest is call c's hang-up at 22:52:30 UTC, the two ends that
    // checkSpan expects.
    std::vector<ActivityRow> rows;
    append(rows, call(QStringLiteral("a"), 1, QStringLiteral("2026-03-07 15:00:00"),
                      QStringLiteral("2026-03-07 15:03:00"), QStringLiteral("P1")));
    append(rows, call(QStringLiteral("b"), 1, QStringLiteral("2026-03-08 12:00:00"),
                      QStringLiteral("2026-03-08 12:10:00"), QStringLiteral("P1")));
    append(rows, call(QStringLiteral("c"), 1, QStringLiteral("2026-03-09 22:40:00"),
                      QStringLiteral("2026-03-09 22:52:30"), QStringLiteral("P2")));
    return rows;
}

// The backup and server tests both use this, so both readers must report the same two ends. If the
// span is missing, QVERIFY returns from this helper before span-> is reached.
void checkSpan(const std::optional<DataSpan>& span) {
    QVERIFY(span);
    QCOMPARE(formatWallClock(span->first), QStringLiteral("2026-03-07 15:00:00"));
    QCOMPARE(formatWallClock(span->last), QStringLiteral("2026-03-09 22:52:30"));
}

}  // namespace

class tst_DataCoverage : public QObject {
    Q_OBJECT

private slots:
    void daysOfASpan_data();
    void daysOfASpan();
    void spanOfABackup();
    void spanOfAnEmptyBackup();
    void spanThroughTheServer();
};

void tst_DataCoverage::daysOfASpan_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("coverage");
    QTest::addColumn<int>("firstMinute");
    QTest::addColumn<int>("lastMinute");
    QTest::addColumn<qint64>("seconds");
    // A day without coverage gives the empty minute range 0 to -1 and no covered seconds.
    QTest::newRow("before the data") << QDate(2026, 3, 6) << "none" << 0 << -1 << qint64(0);
    // 15:00 UTC less five hours is 10:00, which is minute 600. From there to midnight is 14 hours.
    QTest::newRow("starts at 10:00")
        << QDate(2026, 3, 7) << "partial" << 600 << 1439 << qint64(14 * 3600);
    // 23 real hours: the covered seconds are the day's own.
    QTest::newRow("clock change inside")
        << QDate(2026, 3, 8) << "complete" << 0 << 1439 << qint64(23 * 3600);
    // 22:52:30 UTC less four hours is 18:52:30, which is minute 18*60+52 = 1132. The expected
    // seconds run to 18:53, so the last, partial minute counts as a whole minute.
    QTest::newRow("ends in 18:52")
        << QDate(2026, 3, 9) << "partial" << 0 << 1132 << qint64(18 * 3600 + 53 * 60);
    QTest::newRow("after the data") << QDate(2026, 3, 10) << "none" << 0 << -1 << qint64(0);
}

void tst_DataCoverage::daysOfASpan() {
    QFETCH(QDate, day);
    QFETCH(QString, coverage);
    QFETCH(int, firstMinute);
    QFETCH(int, lastMinute);
    QFETCH(qint64, seconds);
    // These are the same two instants as in spanRows, given directly as wall seconds so that no
    // database is needed.
    const DataSpan span{toWallSeconds(QDate(2026, 3, 7), QTime(15, 0)),
                        toWallSeconds(QDate(2026, 3, 9), QTime(22, 52, 30))};
    const DayCover cover = dayCover(span, LocalZone(kNewYork), day);
    QCOMPARE(coverageName(cover.coverage), coverage);
    QCOMPARE(cover.firstMinute, firstMinute);
    QCOMPARE(cover.lastMinute, lastMinute);
    QCOMPARE(cover.coveredSeconds, seconds);
    // With no span at all, every day is none.
    QCOMPARE(coverageName(dayCover(std::nullopt, LocalZone(kNewYork), day).coverage),
             QStringLiteral("none"));

    // The days a picker offers are exactly those with coverage.
    const auto days = coveredDays(span, LocalZone(kNewYork));
    QVERIFY(days);
    // This is checked for each of the five rows: 7 to 9 Mar fall inside the range, and 6 and 10
    // Mar fall outside it.
    QCOMPARE(day >= days->first && day <= days->second, cover.coverage != DayCoverage::None);
    // No span gives no range at all, rather than an empty one.
    QVERIFY(!coveredDays(std::nullopt, LocalZone(kNewYork)));
}

void tst_DataCoverage::spanOfABackup() {
    TestFolders folders;
    const QString path = folders.dataDir() + QStringLiteral("/span.mdb");
    std::vector<ActivityRow> rows = spanRows();
    // As text, "not a date" sorts after every "2026-..." value, so a plain text maximum would pick
    // it. checkSpan still expects 22:52:30, so the reader must pass over this row.
    rows.push_back({QStringLiteral("z"), 1, QStringLiteral("not a date"), QStringLiteral("P1")});
    QVERIFY(writeBackup(path, rows, {QStringLiteral("P1"), QStringLiteral("P2")}));
    DataSource source;
    QVERIFY(source.openBackup(path));
    checkSpan(readDataSpan(source.database()));
    // Inside a window: the records of that UTC day only.
    const auto day =
        readDataSpan(source.database(), UtcWindow{toWallSeconds(QDate(2026, 3, 8), QTime(0, 0)),
                                                  toWallSeconds(QDate(2026, 3, 9), QTime(0, 0))});
    QVERIFY(day);
    // Only call b's two records, at 12:00:00 and 12:10:00 UTC, lie between 8 Mar 00:00 and 9 Mar
    // 00:00.
    QCOMPARE(formatWallClock(day->first), QStringLiteral("2026-03-08 12:00:00"));
    QCOMPARE(formatWallClock(day->last), QStringLiteral("2026-03-08 12:10:00"));
}

void tst_DataCoverage::spanOfAnEmptyBackup() {
    TestFolders folders;
    const QString path = folders.dataDir() + QStringLiteral("/empty.mdb");
    // No rows and no ports: a well-formed backup with nothing to span.
    QVERIFY(writeBackup(path, {}, {}));
    DataSource source;
    QVERIFY(source.openBackup(path));
    QString error;
    // An empty source yields no span and leaves the error text empty, which is how callers tell
    // "no records" apart from a failed read.
    QVERIFY(!readDataSpan(source.database(), std::nullopt, &error));
    QVERIFY(error.isEmpty());
}

void tst_DataCoverage::spanThroughTheServer() {
    // When the environment names no server, the test is skipped rather than failed.
    const auto server = StandinServer::fromEnvironment();
    if (!server) {
        QSKIP(kNoStandin);
    }
    DataSource source;
    QString error;
    const ServerLogin login{server->host, server->port, server->login, server->password};
    // If the open fails, the driver's message is printed with the check.
    QVERIFY2(source.openOdbc(
                 buildOdbcConnectionString(server->odbcTemplate, login, reportingDatabaseName()),
                 &error),
             qPrintable(error));
    QSqlQuery q(source.database());
    // A temporary table of the same name hides the seeded one for this connection only.
    QVERIFY2(
        q.exec(QStringLiteral("CREATE TEMP TABLE tbl_portactivity (LIKE public.tbl_portactivity)")),
        qPrintable(q.lastError().text()));
    // The time goes in as text and the server casts it. One prepared statement is executed again
    // for each row, and the temporary rows vanish with the connection, so the seeded table is left
    // as it was.
    QVERIFY(q.prepare(QStringLiteral(
        "INSERT INTO tbl_portactivity (callguid, calltype, createddatetime, portid, "
        "portsavailabletotakecalls, portsinuse) VALUES (?, ?, CAST(? AS timestamp), ?, ?, ?)")));
    for (const ActivityRow& r : spanRows()) {
        bindActivityRow(q, r);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    // The server path must report the same two ends as the backup did.
    checkSpan(readDataSpan(source.database()));
}

QTEST_GUILESS_MAIN(tst_DataCoverage)
#include "tst_datacoverage.moc"
