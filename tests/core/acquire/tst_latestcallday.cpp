#include "core/acquire/DataSource.h"
#include "core/acquire/LatestCallDay.h"
#include "core/acquire/OdbcConnection.h"
#include "testlib/BackupFixture.h"
#include "testlib/TestFolders.h"

#include "testlib/StandinServer.h"

#include <QTest>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

using Rows = std::vector<ActivityRow>;

// Every helper row uses this port; a hang-up on any other port does not close a start on it, as
// the hang-up-on-another-port case expects.
const QString kPort = QStringLiteral("Port 1");

// Wraps the fixture's call with Latin-1 times and kPort, so each case names a whole call by guid,
// type, start and end alone.
Rows whole(const QString& guid, int type, const char* start, const char* end) {
    return call(guid, type, QString::fromLatin1(start), QString::fromLatin1(end), kPort);
}

}  // namespace

// Registers the row vector with the meta-type system so QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Rows)

class TestLatestCallDay : public QObject {
    Q_OBJECT

private slots:
    // The day a load of it would find calls on; all times UTC.
    void latestDay_data() {
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDate>("expected");  // null: none

        // One reported call on the earliest day. Every case but the first adds later rows to it,
        // so the expected day falls back to this one whenever those rows do not count.
        const Rows base =
            whole(QStringLiteral("a"), 1, "2026-12-03 10:00:00", "2026-12-03 10:05:00");
        QTest::newRow("no rows") << Rows{} << QStringLiteral("UTC") << QDate();
        QTest::newRow("latest date has calls")
            << base + whole(QStringLiteral("b"), 5, "2026-12-04 10:00:00", "2026-12-04 10:01:00")
            << QStringLiteral("UTC") << QDate(2026, 12, 4);
        QTest::newRow("latest date has only an unreported code")
            << base + whole(QStringLiteral("b"), 2, "2026-12-05 10:00:00", "2026-12-05 10:01:00")
            << QStringLiteral("UTC") << QDate(2026, 12, 3);
        // A start with no hang-up: the braced row carries only guid, type, time and port.
        QTest::newRow("latest start never hung up")
            << base + Rows{{QStringLiteral("b"), 1, QStringLiteral("2026-12-05 10:00:00"), kPort}}
            << QStringLiteral("UTC") << QDate(2026, 12, 3);
        QTest::newRow("hang-up on another port")
            << base + Rows{{QStringLiteral("b"), 1, QStringLiteral("2026-12-05 10:00:00"), kPort},
                           {QStringLiteral("b"), 0, QStringLiteral("2026-12-05 10:01:00"),
                            QStringLiteral("Port 2")}}
            << QStringLiteral("UTC") << QDate(2026, 12, 3);
        // In UTC this call runs from 23:59 into the next day, and the base day is expected.
        QTest::newRow("only call over midnight")
            << base + whole(QStringLiteral("b"), 1, "2026-12-05 23:59:00", "2026-12-06 00:01:00")
            << QStringLiteral("UTC") << QDate(2026, 12, 3);
        // New York is five hours behind UTC in winter, so the same call runs from 18:59 to 19:01
        // inside one local day, and that day is returned.
        QTest::newRow("the same call inside a New York day")
            << base + whole(QStringLiteral("b"), 1, "2026-12-05 23:59:00", "2026-12-06 00:01:00")
            << QStringLiteral("America/New_York") << QDate(2026, 12, 5);
        // Tokyo is nine hours ahead of UTC, so 20:00 UTC is 05:00 on the next local day, which is
        // the day expected.
        QTest::newRow("east of UTC the evening is the next day")
            << base + whole(QStringLiteral("b"), 3, "2026-12-04 20:00:00", "2026-12-04 20:10:00")
            << QStringLiteral("Asia/Tokyo") << QDate(2026, 12, 5);
        // Times that do not parse are skipped, and the search still reaches the base call rather
        // than failing.
        QTest::newRow("an unreadable time is passed over")
            << base + Rows{{QStringLiteral("x"), 1, QStringLiteral("soon"), kPort},
                           {QStringLiteral("x"), 0, QStringLiteral("later"), kPort}}
            << QStringLiteral("UTC") << QDate(2026, 12, 3);
        // The latest row is a lone start weeks after the last finished call. With the default
        // limit the search still reaches that earlier call.
        QTest::newRow("a gap of weeks")
            << base + whole(QStringLiteral("b"), 4, "2026-12-30 08:00:00", "2026-12-30 08:00:40") +
                   Rows{{QStringLiteral("c"), 2, QStringLiteral("2027-01-20 08:00:00"), kPort}}
            << QStringLiteral("UTC") << QDate(2026, 12, 30);
    }
    void latestDay() {
        QFETCH(Rows, rows);
        QFETCH(QString, zone);
        QFETCH(QDate, expected);
        TestFolders folders;
        const QString path = folders.path(QStringLiteral("b.mdb"));
        // Both port names are given so the second port used by the hang-up-on-another-port row is
        // known to the file.
        QVERIFY(writeBackup(path, rows, {kPort, QStringLiteral("Port 2")}));
        DataSource source;
        QVERIFY(source.openBackup(path));
        // LocalFile picks the query form for a backup file. The zone decides which local date each
        // UTC time falls on.
        const auto day = latestDayWithCalls(source.database(), SourceDialect::LocalFile,
                                            LocalZone(QTimeZone(zone.toUtf8())));
        // An absent result becomes a null QDate, which compares equal to the null expected in the
        // rows with no day.
        QCOMPARE(day.value_or(QDate()), expected);
    }

    // Days 2 to 9 each hold only an unanswered start, so the one real call on day 1 is the ninth
    // date counting back from the latest. A limit of 9 reaches it; a limit of 8 stops one short
    // and returns nothing.
    void triesOnlySoManyDays() {
        Rows rows = whole(QStringLiteral("a"), 1, "2026-12-01 10:00:00", "2026-12-01 10:05:00");
        // The timestamp pattern puts a zero before %1, so it only forms valid dates for
        // single-digit days such as these.
        for (int d = 2; d <= 9; ++d) {
            // A start that never hung up: a day with starts but no call to load.
            append(rows, Rows{{QStringLiteral("u%1").arg(d), 1,
                               QStringLiteral("2026-12-0%1 10:00:00").arg(d), kPort}});
        }
        TestFolders folders;
        const QString path = folders.path(QStringLiteral("b.mdb"));
        QVERIFY(writeBackup(path, rows, {kPort}));
        DataSource source;
        QVERIFY(source.openBackup(path));
        const LocalZone utc(QTimeZone::utc());
        QCOMPARE(latestDayWithCalls(source.database(), SourceDialect::LocalFile, utc, 9),
                 QDate(2026, 12, 1));
        QCOMPARE(latestDayWithCalls(source.database(), SourceDialect::LocalFile, utc, 8),
                 std::nullopt);
    }

    // The same queries in the server's form, over ODBC.
    void server() {
        const auto server = StandinServer::fromEnvironment();
        if (!server) {
            QSKIP(kNoStandin);
        }
        DataSource source;
        QString error;
        // openOdbc is handed the error string, which QVERIFY2 prints if the open fails.
        QVERIFY2(source.openOdbc(buildOdbcConnectionString(
                                     server->odbcTemplate,
                                     {server->host, server->port, server->login, server->password},
                                     reportingDatabaseName()),
                                 &error),
                 qPrintable(error));
        const QDate last =
            QDate::fromString(qEnvironmentVariable("TARVELIN_STANDIN_FIRST_DAY"), Qt::ISODate)
                .addDays(qEnvironmentVariableIntValue("TARVELIN_STANDIN_DAYS") - 1);
        // Its calls run to the end of its last day in the site's zone.
        const QTimeZone zone(qEnvironmentVariable("TARVELIN_STANDIN_TIME_ZONE").toUtf8());
        // Server picks the server's query form. The zone comes from the same environment, so local
        // days match the site's.
        QCOMPARE(latestDayWithCalls(source.database(), SourceDialect::Server, LocalZone(zone)),
                 last);
    }
};

// QTEST_MAIN supplies main, creating the application object before each slot runs.
QTEST_MAIN(TestLatestCallDay)
#include "tst_latestcallday.moc"
