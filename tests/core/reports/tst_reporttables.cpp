/*
 * Tests that turn raw port records into the report tables and store them in a copy of a SQLite
 * template. Availability and traffic results always have 1440 rows, one per minute of the day.
 * Distribution and time-usage results have one row per port up to a given count, within a minute
 * window. The write and read functions are checked for round trips, stored column types,
 * whole-table replacement, and failed writes leaving the old rows. Each database test opens its
 * own connection, named after the file path, and removes it after the handle's scope ends.
 */
#include "testlib/SummaryFixture.h"
#include "core/data/PortDictionary.h"
#include "core/reports/ReportTables.h"
#include "testlib/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using namespace tarvelin;

namespace {

using test::rawCall;

// Runs one statement on a fresh query and reports only whether it succeeded; used to reshape the
// schema partway through a test.
bool run(QSqlDatabase db, const QString& sql) {
    return QSqlQuery(db).exec(sql);
}

// Ports 1 to 3 with names; per-port rows take their names from here, and records for port 4 have
// no row when the count is 3.
PortDictionary threePorts() {
    PortDictionary ports;
    ports.insert(QStringLiteral("Port A"), 1);
    ports.insert(QStringLiteral("Port B"), 2);
    ports.insert(QStringLiteral("Port C"), 3);
    return ports;
}

}  // namespace

class TestReportTables : public QObject {
    Q_OBJECT

private slots:
    void portAvailabilityAggregatesEachMinute();
    void portAvailabilityWithoutCalls();
    void callTrafficCountsByType();
    void callTrafficCountsPast16Bits();
    void perPortWindow_data();
    void perPortWindow();
    void callDistributionRows();
    void portTimeUsageSkipsNegativeSeconds();
    void tablesRoundTrip();
    void writerReplacesTheTable();
    void rowCountOfUnknownTable();

private:
    QSqlDatabase openTemplateCopy(const test::TestFolders& folders);
};

void TestReportTables::portAvailabilityAggregatesEachMinute() {
    // The expected rows read these records as (port, call type, start minute, end minute, seconds,
    // lines available, lines in use).
    const std::vector<RawPortRecord> raw = {
        rawCall(1, 1, 100, 101, 60, 20, 4), rawCall(2, 1, 0, 1, 60, 7, 3),
        rawCall(2, 3, 100, 102, 60, 12, 9), rawCall(3, 2, 1439, 1439, 10, 8, 1),
        rawCall(3, 4, 100, 100, 5, 15, 6),  rawCall(1, 1, 200, 201, 30, 1200, 2),
    };
    const auto rows = computePortAvailability(raw, 30);
    QCOMPARE(rows.size(), std::size_t(1440));
    // Three calls start at minute 100: the least available is 12, the most in use is 9, and 15 and
    // 6 come from the last of them in input order.
    QCOMPARE(rows[100], (PortAvailabilityRow{100, 12, 9, 15, 6}));
    QCOMPARE(rows[0], (PortAvailabilityRow{0, 7, 3, 7, 3}));
    QCOMPARE(rows[1439], (PortAvailabilityRow{1439, 8, 1, 8, 1}));
    // The smallest value of the minute, even above any assumed ceiling.
    QCOMPARE(rows[200].minLinesAvailableToTakeCalls, 1200);
}

void TestReportTables::portAvailabilityWithoutCalls() {
    const std::vector<RawPortRecord> raw = {rawCall(1, 1, 10, 12, 60, 20, 4)};
    const auto rows = computePortAvailability(raw, 24);
    // Minute 11 lies inside the call from 10 to 12, but nothing starts there, so it keeps the
    // ceiling 24, zero in use and no last values.
    QCOMPARE(rows[11], (PortAvailabilityRow{11, 24, 0, std::nullopt, std::nullopt}));
    // A call still going on does not make its later minutes busy.
    QCOMPARE(rows[12].maxLinesInUse, 0);

    // With no records, every minute still gets a default row.
    const auto empty = computePortAvailability({}, 24);
    QCOMPARE(empty.size(), std::size_t(1440));
    for (int m = 0; m < 1440; ++m) {
        QCOMPARE(empty[m], (PortAvailabilityRow{m, 24, 0, std::nullopt, std::nullopt}));
    }
}

void TestReportTables::callTrafficCountsByType() {
    const std::vector<RawPortRecord> raw = {
        rawCall(1, 1, 10, 11), rawCall(2, 1, 10, 10), rawCall(3, 3, 10, 12),
        rawCall(1, 4, 10, 15), rawCall(1, 2, 11, 12), rawCall(2, 7, 12, 13),
    };
    // Only start minutes count. Minute 10 has types 1, 1, 3 and 4, giving 2 inbound, 1, 0 and 1.
    // Type 2 at minute 11 fills the fourth field, and type 7 at minute 12 fills none.
    const auto rows = computeCallTraffic(raw);
    QCOMPARE(rows.size(), std::size_t(1440));
    QCOMPARE(rows[10], (CallTrafficRow{10, 2, 1, 0, 1}));
    QCOMPARE(rows[11], (CallTrafficRow{11, 0, 0, 1, 0}));
    QCOMPARE(rows[12], (CallTrafficRow{12, 0, 0, 0, 0}));
    QCOMPARE(rows[1439], (CallTrafficRow{1439, 0, 0, 0, 0}));
}

void TestReportTables::callTrafficCountsPast16Bits() {
    // 40000 is above 32767, the largest signed 16-bit value, so the counters must be wider than
    // that.
    const std::vector<RawPortRecord> raw(40000, rawCall(1, 1, 720, 721));
    QCOMPARE(computeCallTraffic(raw)[720].inboundCalls, 40000);
    // The window {0, 1439} covers the whole day, and a port count of 1 leaves only Port A's row.
    QCOMPARE(computeCallDistribution(raw, {0, 1439}, 1, threePorts())[0].inboundCalls, 40000);
}

void TestReportTables::perPortWindow_data() {
    QTest::addColumn<int>("startMinute");
    QTest::addColumn<int>("endMinute");
    QTest::addColumn<int>("counted");
    // Window 480 .. 1020.
    QTest::newRow("start and end on the edges") << 480 << 1020 << 1;
    QTest::newRow("ends a minute after the window") << 480 << 1021 << 0;
    QTest::newRow("starts a minute before the window") << 479 << 500 << 0;
    QTest::newRow("inside") << 600 << 601 << 1;
    // The start and end are compared with the window edges separately: 1438 is at least 480 and 3
    // at most 1020, so the call counts, while a start of 300 falls below 480.
    QTest::newRow("crosses midnight, ends before the window end") << 1438 << 3 << 1;
    QTest::newRow("crosses midnight, starts before the window") << 300 << 3 << 0;
}

void TestReportTables::perPortWindow() {
    QFETCH(int, startMinute);
    QFETCH(int, endMinute);
    QFETCH(int, counted);
    // One inbound call on port 2 lasting 40 seconds, so row 1 (Port B) gets either one call and 40
    // seconds or nothing.
    const std::vector<RawPortRecord> raw = {rawCall(2, 1, startMinute, endMinute, 40)};
    const MinuteWindow window{480, 1020};
    const PortDictionary ports = threePorts();

    QCOMPARE(computeCallDistribution(raw, window, 3, ports)[1].inboundCalls, counted);
    const PortTimeUsageRow time = computePortTimeUsage(raw, window, 3, ports)[1];
    QCOMPARE(time.inboundCalls, counted);
    QCOMPARE(time.inboundCallSeconds, 40.0 * counted);
}

void TestReportTables::callDistributionRows() {
    const std::vector<RawPortRecord> raw = {
        rawCall(1, 1, 10, 11), rawCall(1, 3, 10, 11), rawCall(1, 3, 20, 21), rawCall(3, 2, 30, 31),
        rawCall(3, 4, 30, 31), rawCall(3, 7, 30, 31), rawCall(4, 1, 30, 31),
    };
    // Port 1 has one type-1 and two type-3 records, giving 1 and 2. Port 3's types 2 and 4 fill
    // the last two columns, and its type 7 fills none.
    const auto rows = computeCallDistribution(raw, {0, 1439}, 3, threePorts());
    QCOMPARE(rows.size(), std::size_t(3));
    QCOMPARE(rows[0], (CallDistributionRow{1, QStringLiteral("Port A"), 1, 2, 0, 0}));
    QCOMPARE(rows[1], (CallDistributionRow{2, QStringLiteral("Port B"), 0, 0, 0, 0}));
    QCOMPARE(rows[2], (CallDistributionRow{3, QStringLiteral("Port C"), 0, 0, 1, 1}));

    // A port count of 0 yields no rows at all.
    QVERIFY(computeCallDistribution(raw, {0, 1439}, 0, threePorts()).empty());
}

void TestReportTables::portTimeUsageSkipsNegativeSeconds() {
    const std::vector<RawPortRecord> raw = {
        rawCall(1, 1, 10, 11, 100), rawCall(1, 1, 10, 11, -1), rawCall(1, 1, 12, 12, 0),
        rawCall(2, 3, 10, 12, 70),  rawCall(2, 3, 10, 12, 5),  rawCall(2, 2, 10, 12, 8),
        rawCall(2, 4, 10, 12, 9),
    };
    // Port A drops the -1 second record from both its count and its seconds, but keeps the
    // zero-second one: 2 calls, 100 s. Port B's two type-3 calls sum to 70 + 5 = 75 s.
    const auto rows = computePortTimeUsage(raw, {0, 1439}, 3, threePorts());
    QCOMPARE(rows.size(), std::size_t(3));
    QCOMPARE(rows[0],
             (PortTimeUsageRow{1, QStringLiteral("Port A"), 2, 100.0, 0, 0.0, 0, 0.0, 0, 0.0}));
    QCOMPARE(rows[1],
             (PortTimeUsageRow{2, QStringLiteral("Port B"), 0, 0.0, 2, 75.0, 1, 8.0, 1, 9.0}));
    QCOMPARE(rows[2],
             (PortTimeUsageRow{3, QStringLiteral("Port C"), 0, 0.0, 0, 0.0, 0, 0.0, 0, 0.0}));
}

// The connection is named after the file path, which is why removeDatabase is later called with
// that same path.
QSqlDatabase TestReportTables::openTemplateCopy(const test::TestFolders& folders) {
    const QString path = folders.path(QStringLiteral("PortData.mdb"));
    QFile::copy(QDir(folders.installDir()).filePath(QStringLiteral("PortData_clean.mdb")), path);
    // The copied file gets owner read and write permissions so SQLite can write to it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
    db.setDatabaseName(path);
    return db;
}

void TestReportTables::tablesRoundTrip() {
    test::TestFolders folders;
    {
        QSqlDatabase db = openTemplateCopy(folders);
        QVERIFY(db.open());
        QString error;

        std::vector<PortAvailabilityRow> availability =
            computePortAvailability(std::vector<RawPortRecord>{rawCall(1, 1, 5, 6, 60, 9, 4)}, 12);
        QVERIFY2(writePortAvailability(db, availability, &error), qPrintable(error));
        QCOMPARE(readPortAvailability(db, &error), availability);
        // Minute 6 is only the call's end minute, so its empty last value stays empty after the
        // round trip.
        QCOMPARE(readPortAvailability(db)[6].lastMaxLinesInUse, std::nullopt);
        QCOMPARE(readPortAvailability(db)[5].lastMaxLinesInUse, 4);
        QCOMPARE(tableRowCount(db, QStringLiteral("PortAvailability")), 1440);

        // Written out of minute order and read back sorted by minute; 40000 survives storage.
        std::vector<CallTrafficRow> traffic = {{1, 40000, 2, 3, 4}, {0, 5, 6, 7, 8}};
        QVERIFY2(writeCallTraffic(db, traffic, &error), qPrintable(error));
        QCOMPARE(readCallTraffic(db, &error),
                 (std::vector<CallTrafficRow>{{0, 5, 6, 7, 8}, {1, 40000, 2, 3, 4}}));

        // A name containing single quotes round-trips, and the rows come back sorted by port.
        std::vector<CallDistributionRow> distribution = {
            {2, QStringLiteral("Port 'B'"), 1, 2, 3, 4}, {1, QStringLiteral("Port A"), 5, 0, 0, 0}};
        QVERIFY2(writeCallDistribution(db, distribution, &error), qPrintable(error));
        QCOMPARE(readCallDistribution(db, &error),
                 (std::vector<CallDistributionRow>{distribution[1], distribution[0]}));

        std::vector<PortTimeUsageRow> time = {
            {1, QStringLiteral("Port A"), 1, 12.0, 2, 30.5, 3, 4.0, 4, 1e7}};
        QVERIFY2(writePortTimeUsage(db, time, &error), qPrintable(error));
        QCOMPARE(readPortTimeUsage(db, &error), time);
        // The lowercase table name is still found.
        QCOMPARE(tableRowCount(db, QStringLiteral("porttimeusage")), 1);

        // Stored with the SQLite types the summaries and other tools read: a real stays
        // real, a name without text is NULL, an empty name is text.
        QVERIFY(writeCallDistribution(
            db, {{1, QString(), 1, 0, 0, 0}, {2, QStringLiteral(""), 0, 0, 0, 0}}));
        QSqlQuery types(db);
        QVERIFY(types.exec(QStringLiteral(
            "SELECT group_concat(t, ' ') FROM (SELECT typeof(PortName) || '/' || "
            "typeof(InboundCalls) AS t FROM CallDistribution ORDER BY Port)")));
        QVERIFY(types.next());
        QCOMPARE(types.value(0).toString(), QStringLiteral("null/integer text/integer"));
        QVERIFY(types.exec(QStringLiteral(
            "SELECT typeof(PortName), typeof(InboundCallSeconds), typeof(TRAPDialouts) "
            "FROM PortTimeUsage")));
        QVERIFY(types.next());
        QCOMPARE(types.value(0).toString() + types.value(1).toString() +
                     types.value(2).toString(),
                 QStringLiteral("textrealinteger"));
        // The query is released before closing so no statement remains active on the connection.
        types = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(folders.path(QStringLiteral("PortData.mdb")));
}

void TestReportTables::writerReplacesTheTable() {
    test::TestFolders folders;
    {
        QSqlDatabase db = openTemplateCopy(folders);
        QVERIFY(db.open());
        // Writing 1440 rows and then one leaves only that one row, so each write replaces the
        // table's contents.
        QVERIFY(writeCallTraffic(db, computeCallTraffic({})));
        QVERIFY(writeCallTraffic(db, {{7, 1, 1, 1, 1}}));
        QCOMPARE(readCallTraffic(db), (std::vector<CallTrafficRow>{{7, 1, 1, 1, 1}}));

        // A failing write leaves the previous rows in place.
        QVERIFY(run(db, QStringLiteral("DROP TABLE CallDistribution")));
        // With the CHECK on TRAPDialouts, the next write's second row fails after its first could
        // have gone in. The old row surviving shows the write is all or nothing.
        QVERIFY(run(db, QStringLiteral("CREATE TABLE CallDistribution (Port INTEGER NOT NULL, "
                                       "PortName TEXT, InboundCalls INTEGER, MWIDialouts "
                                       "INTEGER, NotificationDialouts INTEGER, TRAPDialouts "
                                       "INTEGER CHECK (TRAPDialouts >= 0))")));
        QVERIFY(writeCallDistribution(db, {{1, QStringLiteral("A"), 1, 1, 1, 1}}));
        QString error;
        QVERIFY(!writeCallDistribution(
            db, {{1, QStringLiteral("A"), 2, 2, 2, 2}, {2, QStringLiteral("B"), 0, 0, 0, -1}},
            &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(readCallDistribution(db),
                 (std::vector<CallDistributionRow>{{1, QStringLiteral("A"), 1, 1, 1, 1}}));
        db.close();
    }
    QSqlDatabase::removeDatabase(folders.path(QStringLiteral("PortData.mdb")));
}

void TestReportTables::rowCountOfUnknownTable() {
    test::TestFolders folders;
    {
        QSqlDatabase db = openTemplateCopy(folders);
        QVERIFY(db.open());
        // The fresh template's CallTraffic table is empty, which gives 0 and is kept apart from
        // the -1 of an unknown name.
        QCOMPARE(tableRowCount(db, QStringLiteral("CallTraffic")), 0);
        // A name that is not a plain table name gives -1, and the next line confirms RawPortData
        // still exists.
        QCOMPARE(tableRowCount(db, QStringLiteral("CallTraffic; DROP TABLE RawPortData")), -1);
        QCOMPARE(tableRowCount(db, QStringLiteral("RawPortData")), 0);
        db.close();
    }
    QSqlDatabase::removeDatabase(folders.path(QStringLiteral("PortData.mdb")));
}

QTEST_GUILESS_MAIN(TestReportTables)
#include "tst_reporttables.moc"
