// The server's rows fetched in blocks and row by row, over real ODBC against the PostgreSQL
// stand-in: both give the same calls, and what blocks cannot read is refused, not misread.
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/OdbcBlockReader.h"
#include "core/acquire/OdbcConnection.h"
#include "core/acquire/RawDataBackup.h"
#include "core/acquire/RemoteConnection.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/Session.h"
#include "core/support/ProgressSink.h"
#include "testlib/BackupFixture.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

#include <algorithm>

#include <string>
#include <vector>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

/** One event as plain values, to compare reads. */
struct Row {
    // Every field is optional, so a NULL column read as nullopt compares equal only to another
    // NULL.
    std::optional<std::string> guid, port;
    std::optional<int> callType, available, inUse;
    std::optional<WallSeconds> time;
    // The defaulted == compares field by field, so two reads agree only if every event matches.
    bool operator==(const Row&) const = default;
};

// Copies the event's string_view fields into owned strings, so a Row does not rely on where the
// views point once the callback returns.
Row rowOf(const ActivityEvent& e) {
    auto text = [](const std::optional<std::string_view>& v) {
        return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
    };
    return {text(e.guid), text(e.port), e.callType, e.portsAvailable, e.portsInUse, e.time};
}

}  // namespace

class TestServerFetch : public QObject {
    Q_OBJECT

    ServerLogin login() const {
        // Fields in ServerLogin brace order (server, port, login, password), all taken from
        // environment variables.
        return {qEnvironmentVariable("TARVELIN_STANDIN_HOST"),
                qEnvironmentVariable("TARVELIN_STANDIN_PORT"),
                qEnvironmentVariable("TARVELIN_STANDIN_LOGIN"),
                qEnvironmentVariable("TARVELIN_STANDIN_PASSWORD")};
    }
    QString tmpl() const { return qEnvironmentVariable("TARVELIN_STANDIN_ODBC_TEMPLATE"); }

    // Members are set up in declaration order, so folders and prompt exist before db and session,
    // which are built from them.
    struct Server {
        TestFolders folders;
        ScriptedPrompt prompt;
        LocalDatabase db;
        Session session;
        // LocalZone(zone) gives the session the zone used to place the day's times.
        Server(const QTimeZone& zone)
            : db(folders.installDir(), folders.dataDir()),
              session(folders.installDir(), folders.dataDir(), db, prompt, LocalZone(zone)) {}
    };

    // Returns nullptr when the local database, the ODBC connection or the port list cannot be set
    // up; callers then fail their QVERIFY(s).
    std::unique_ptr<Server> open(
        const QTimeZone& zone =
            QTimeZone(qEnvironmentVariable("TARVELIN_STANDIN_TIME_ZONE").toLatin1())) {
        auto s = std::make_unique<Server>(zone);
        OdbcFailure failure;
        // failure is only filled by openServer, so when prepare fails the warning logs a
        // default-constructed description.
        if (!s->db.prepare(s->prompt) || !s->session.source.openServer(tmpl(), login(), &failure)) {
            qWarning() << failure.description;
            return nullptr;
        }
        // Shows the server's host name as the data source text.
        s->session.sourceText = login().server;
        // Loading a day needs the server's port list, so anything other than Built counts as
        // failure.
        if (s->session.source.calls()->readPortList(s->session.ports, s->prompt) !=
            PortListOutcome::Built) {
            return nullptr;
        }
        return s;
    }

    /** Every event \a sql gives, in blocks of \a rows; nullopt when refused. */
    std::optional<std::vector<Row>> readBlocks(Server& s, const QByteArray& sql, int rows,
                                               QString* why = nullptr) {
        // A null handle means the connection offers no ODBC handle; the read is then refused
        // without setting why.
        void* handle = OdbcBlockReader::handleOf(s.session.source.database());
        if (!handle) {
            return std::nullopt;
        }
        // rows sets how many rows each fetch asks for.
        OdbcBlockReader reader(handle, rows);
        std::vector<Row> out;
        // The callback returns true for every event, so the reader goes on to the last row.
        if (reader.read(sql, [&](const ActivityEvent& e) {
                out.push_back(rowOf(e));
                return true;
            }) != OdbcBlockReader::Result::Ok) {
            if (why) {
                *why = reader.lastError();
            }
            return std::nullopt;
        }
        return out;
    }

private slots:
    // A skip in initTestCase skips every test of this class.
    void initTestCase() {
        // An empty TARVELIN_STANDIN_PORT means no server is available to fetch from.
        if (qEnvironmentVariableIsEmpty("TARVELIN_STANDIN_PORT")) {
            QSKIP(
                "The stand-in server is not running (run the tests through "
                "scripts/with-services.sh).");
        }
    }

    // Each seeded day (one of them with a change of offset) loaded both ways: same calls,
    // field by field, and the same counts of what was set aside.
    void blocksAndRowByRowGiveTheSameDay_data() {
        // One data row per seeded day. If TARVELIN_STANDIN_DAYS is unset or zero there are no
        // rows, so the test does not run.
        QTest::addColumn<int>("offset");
        const int days = qEnvironmentVariableIntValue("TARVELIN_STANDIN_DAYS");
        for (int i = 0; i < days; ++i) {
            QTest::newRow(qPrintable(QStringLiteral("day %1").arg(i + 1))) << i;
        }
    }

    void blocksAndRowByRowGiveTheSameDay() {
        QFETCH(int, offset);
        auto s = open();
        QVERIFY(s);
        const QDate day =
            QDate::fromString(qEnvironmentVariable("TARVELIN_STANDIN_FIRST_DAY"), Qt::ISODate)
                .addDays(offset);
        NullProgress progress;
        // The first load must take the block path by default.
        QCOMPARE(s->session.loadDay(day, progress).status, LoadStatus::Loaded);
        QCOMPARE(s->session.source.lastServerFetch(), ServerFetch::Blocks);
        // A copy, because the second loadDay replaces session.day(); rows below is only a
        // reference to the new result.
        const std::vector<RawPortRecord> blocks = s->session.day().records;
        const LoadedDay blockLoad = s->session.day();

        // Forces the row-by-row path for the same day, over the same connection.
        s->session.source.setServerFetch(ServerFetch::RowByRow);
        QCOMPARE(s->session.loadDay(day, progress).status, LoadStatus::Loaded);
        QCOMPARE(s->session.source.lastServerFetch(), ServerFetch::RowByRow);
        const std::vector<RawPortRecord>& rows = s->session.day().records;
        // More than 20 records keeps the field-by-field comparison from passing on a near-empty
        // day.
        QVERIFY(rows.size() > 20);
        QCOMPARE(blocks.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(blocks[i].startUtc, rows[i].startUtc);
            QCOMPARE(blocks[i].startTime, rows[i].startTime);
            QCOMPARE(blocks[i].endTime, rows[i].endTime);
            QCOMPARE(blocks[i].port, rows[i].port);
            QCOMPARE(blocks[i].callType, rows[i].callType);
            QCOMPARE(blocks[i].seconds, rows[i].seconds);
            QCOMPARE(blocks[i].linesAvailableToTakeCalls, rows[i].linesAvailableToTakeCalls);
            QCOMPARE(blocks[i].linesInUse, rows[i].linesInUse);
        }
        // The counts of rows set aside must match too, so the two paths drop the same rows for the
        // same reasons.
        QCOMPARE(blockLoad.warnings.skippedRows, s->session.day().warnings.skippedRows);
        QCOMPARE(blockLoad.warnings.endBeforeStart, s->session.day().warnings.endBeforeStart);
        QCOMPARE(blockLoad.warnings.duplicateStarts, s->session.day().warnings.duplicateStarts);
        QCOMPARE(blockLoad.warnings.crossedMidnight, s->session.day().warnings.crossedMidnight);
    }

    // Blocks of any size, a last block left short, and NULLs and odd values where the
    // columns allow them: the same events in the same order.
    void blockSizesGiveTheSameRows_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("1 per fetch") << 1;
        QTest::newRow("7 per fetch") << 7;
        // A block of 7 usually leaves a short last block. A block of 1000 can read a small table
        // in one fetch.
        QTest::newRow("1000 per fetch") << 1000;
    }

    void blockSizesGiveTheSameRows() {
        QFETCH(int, rows);
        auto s = open();
        QVERIFY(s);
        // Seeded rows, plus one all-NULL row, plus one row with non-ASCII text, a large call type,
        // a fractional timestamp, an empty port and a negative count. ORDER BY column positions
        // fixes the order, so reads compare element by element.
        const QByteArray sql =
            "SELECT callguid, calltype, createddatetime, portid, portsavailabletotakecalls, "
            "portsinuse FROM tbl_portactivity UNION ALL "
            "SELECT NULL, NULL, NULL, NULL, NULL, NULL UNION ALL "
            "SELECT 'P' || chr(246) || 'rt ' || chr(128222), 1500000000, "
            "TIMESTAMP '2026-03-08 02:30:00.75', '', -1, 0 "
            "ORDER BY 3, 1, 4, 2, 5, 6";
        QString why;
        // why carries the reader's error into the failure message if this block size is refused.
        const auto blocks = readBlocks(*s, sql, rows, &why);
        QVERIFY2(blocks, qPrintable(why));
        // A read with one row per fetch is the reference each other size must match.
        const auto single = readBlocks(*s, sql, 1);
        QVERIFY(single);
        QCOMPARE(blocks->size(), single->size());
        QVERIFY(*blocks == *single);
        // The only row with an empty port is the odd row built in the query.
        const Row& odd = *std::find_if(blocks->begin(), blocks->end(),
                                       [](const Row& r) { return r.port && r.port->empty(); });
        QCOMPARE(*odd.guid, std::string("P\xc3\xb6rt \xf0\x9f\x93\x9e"));
        QCOMPARE(*odd.callType, 1500000000);
        // The stored wall-clock reading, fraction dropped, never moved by a local zone.
        QCOMPARE(*odd.time, toWallSeconds(QDate(2026, 3, 8), QTime(2, 30)));
        // The negative value comes back as it is, not clamped.
        QCOMPARE(*odd.available, -1);
        // The all-NULL row is still read as an event with nothing set.
        QVERIFY(std::any_of(blocks->begin(), blocks->end(),
                            [](const Row& r) { return !r.guid && !r.time && !r.callType; }));
    }

    // The search just outside the day is read in windows growing away from midnight. Halves
    // of calls in the first window, at the start of the second, in the middle ones and in the
    // last, after the day and before it, give what a backup of the same rows gives, where the
    // search is one ordered read.
    void outsideTheDayInSteps() {
        const QString p1 = QStringLiteral("Port 1");
        const QString p2 = QStringLiteral("Port 2");
        // n1 lies inside the day. a1 to a4 start on the day and end on the next day, at growing
        // distances past midnight. b1 and b2 start the day before and end on the day. x1 and x2
        // lie wholly after and before it.
        std::vector<ActivityRow> rows;
        append(rows, call(QStringLiteral("n1"), 1, QStringLiteral("2030-01-15 10:00:00"),
                          QStringLiteral("2030-01-15 10:05:00"), p1));
        append(rows, call(QStringLiteral("a1"), 1, QStringLiteral("2030-01-15 23:50:00"),
                          QStringLiteral("2030-01-16 00:05:00"), p1));
        append(rows, call(QStringLiteral("a2"), 3, QStringLiteral("2030-01-15 23:55:00"),
                          QStringLiteral("2030-01-16 00:10:00"), p2));
        append(rows, call(QStringLiteral("a3"), 1, QStringLiteral("2030-01-15 23:56:00"),
                          QStringLiteral("2030-01-16 03:00:00"), p1));
        append(rows, call(QStringLiteral("a4"), 4, QStringLiteral("2030-01-15 23:57:00"),
                          QStringLiteral("2030-01-16 11:59:59"), p2));
        // b2 starts about eleven hours before midnight, so only a search reaching back that far
        // finds it.
        append(rows, call(QStringLiteral("b1"), 1, QStringLiteral("2030-01-14 23:58:00"),
                          QStringLiteral("2030-01-15 00:01:00"), p1));
        append(rows, call(QStringLiteral("b2"), 1, QStringLiteral("2030-01-14 13:00:00"),
                          QStringLiteral("2030-01-15 00:30:00"), p2));
        // x1 and x2 cross no midnight, so they must not be counted.
        append(rows, call(QStringLiteral("x1"), 1, QStringLiteral("2030-01-16 00:01:00"),
                          QStringLiteral("2030-01-16 00:02:00"), p2));
        append(rows, call(QStringLiteral("x2"), 1, QStringLiteral("2030-01-14 23:00:00"),
                          QStringLiteral("2030-01-14 23:10:00"), p1));

        // UTC keeps every seeded time where it is written, so server and backup read the same
        // wall-clock times.
        auto server = open(QTimeZone::utc());
        QVERIFY(server);
        {
            // A temporary table of the same name hides the seeded one for this connection only.
            QSqlQuery q(server->session.source.database());
            // LIKE copies the columns of the seeded table, so the inserts and the load's query see
            // the same layout.
            QVERIFY2(q.exec(QStringLiteral(
                         "CREATE TEMP TABLE tbl_portactivity (LIKE public.tbl_portactivity)")),
                     qPrintable(q.lastError().text()));
            // The CAST lets each timestamp be bound as text.
            QVERIFY(q.prepare(QStringLiteral(
                "INSERT INTO tbl_portactivity (callguid, calltype, createddatetime, portid, "
                "portsavailabletotakecalls, portsinuse) VALUES (?, ?, CAST(? AS timestamp), ?, "
                "?, ?)")));
            // bindActivityRow binds a row's six values in the order of the placeholders.
            for (const ActivityRow& r : rows) {
                bindActivityRow(q, r);
                QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            }
        }
        NullProgress progress;
        const QDate date(2030, 1, 15);
        // The load must use the block path so the stepped search is what gets tested.
        QCOMPARE(server->session.loadDay(date, progress).status, LoadStatus::Loaded);
        QCOMPARE(server->session.source.lastServerFetch(), ServerFetch::Blocks);
        const LoadedDay fromServer = server->session.day();
        const std::vector<RawPortRecord> serverRaw = server->session.day().records;
        // fromServer and serverRaw are copies, so they outlive the server's session.
        server.reset();  // one data source at a time: the backup's takes its connection name

        TestFolders folders;
        const QString path = folders.dataDir() + QStringLiteral("/steps.mdb");
        // The backup holds the same rows and the two ports, so any difference comes from how each
        // source searches.
        QVERIFY(writeBackup(path, rows, {p1, p2}));
        Server backup(QTimeZone::utc());
        QVERIFY(backup.db.prepare(backup.prompt));
        QVERIFY(backup.session.source.openBackup(path));
        // The port dictionary comes from the backup itself, since no server is open.
        buildPortDictionaryFromBackup(backup.session.ports, backup.session.source.database());
        QCOMPARE(backup.session.loadDay(date, progress).status, LoadStatus::Loaded);

        // Six calls cross a midnight of the day: a1 to a4 after it and b1, b2 before it. Both
        // sources must count all six.
        QCOMPARE(fromServer.warnings.crossedMidnight, 6);
        QCOMPARE(backup.session.day().warnings.crossedMidnight, 6);
        // Only n1 becomes a record of the day, and its times must match between the two sources.
        QCOMPARE(serverRaw.size(), size_t(1));
        QCOMPARE(backup.session.day().records.size(), size_t(1));
        QCOMPARE(serverRaw[0].startTime, backup.session.day().records[0].startTime);
        QCOMPARE(serverRaw[0].endTime, backup.session.day().records[0].endTime);
    }

    // What blocks cannot read as the row-by-row path would is refused, so the load reads
    // those rows the other way.
    void unreadableColumnsAreRefused_data() {
        // Each row breaks one thing the block reader expects: a number read as text, a time read
        // as text, a fraction where a whole number belongs, a key too long, five columns instead
        // of six, and a table that does not exist.
        QTest::addColumn<QByteArray>("sql");
        QTest::newRow("number as text") << QByteArray(
            "SELECT callguid, calltype::text, createddatetime, portid, 1, 1 "
            "FROM tbl_portactivity");
        QTest::newRow("time as text") << QByteArray(
            "SELECT callguid, calltype, createddatetime::text, portid, 1, 1 "
            "FROM tbl_portactivity");
        QTest::newRow("fractional number") << QByteArray(
            "SELECT callguid, calltype, createddatetime, portid, 1.5, 1 "
            "FROM tbl_portactivity");
        QTest::newRow("key longer than its buffer") << QByteArray(
            "SELECT repeat('x', 300), calltype, createddatetime, portid, 1, 1 "
            "FROM tbl_portactivity");
        QTest::newRow("five columns") << QByteArray(
            "SELECT callguid, calltype, createddatetime, portid, 1 "
            "FROM tbl_portactivity");
        QTest::newRow("no such table") << QByteArray("SELECT * FROM no_such_table");
    }

    // Each query must be refused at block size 1000, with a reason.
    void unreadableColumnsAreRefused() {
        QFETCH(QByteArray, sql);
        auto s = open();
        QVERIFY(s);
        QString why;
        QVERIFY(!readBlocks(*s, sql, 1000, &why));
        // A non-empty reason shows the refusal came from the reader itself and not from a missing
        // handle, which leaves why empty.
        QVERIFY(!why.isEmpty());
    }
};

// Runs without a GUI; the moc include is needed for the Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(TestServerFetch)
#include "tst_serverfetch.moc"
