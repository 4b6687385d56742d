/*
 * Describes damaged backups for tests. `malformedCases` lists each case as SQL statements plus the
 * counts, durations, port numbers and message words that loading the case's day must yield.
 * `writeMalformedBackup` writes the three-call sample through `writeBackup`, then runs one case's
 * statements on that file. Statements run in list order; the first failure is logged with its SQL
 * and ends the run.
 */
#include "testlib/MalformedBackups.h"

#include "testlib/BackupFixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace tarvelin::test {

namespace {

// Short helper turning a UTF-8 literal into a QString, to keep the case table compact.
QString q(const char* s) {
    return QString::fromUtf8(s);
}

/** The start row of a call of the sample. */
QString start(const char* guid) {
    // Picks only the start row: each hang-up row from call has CallType 0, and the sample's start
    // rows have types 1, 3 and 4.
    return QStringLiteral("CallGUID = '%1' AND CallType <> 0").arg(q(guid));
}

}  // namespace

std::vector<MalformedCase> malformedCases() {
    const QString unreadable = q("could not be read");
    std::vector<MalformedCase> cases;
    // Each case gets MalformedCase's defaults for every field it leaves out, so a case names only
    // what differs: three calls, nothing unreadable, seconds and ports unchecked.
    auto add = [&cases](MalformedCase c) { cases.push_back(std::move(c)); };

    // The unchanged sample: a lasts 240 s, b 60 s and c 30 s, on two distinct ports because a and
    // c share Port 1.
    add({.name = q("valid sample"), .seconds = {240, 60, 30}, .distinctPorts = 2});

    // Numbers that are not whole numbers in range, whatever their storage class.
    const struct {
        const char* name;
        const char* column;
        const char* value;
    } numbers[] = {
        {"text 3e9 port count", "PortsInUse", "'3e9'"},
        {"real 1e300 call type", "CallType", "1e300"},
        {"real inf port count", "PortsAvailableToTakeCalls", "9e999"},
        {"real -inf call type", "CallType", "-9e999"},
        {"real 2.5 port count", "PortsInUse", "2.5"},
        {"text 2.5 port count", "PortsInUse", "'2.5'"},
        {"negative port count", "PortsInUse", "-5"},
        {"negative lines available", "PortsAvailableToTakeCalls", "-1"},
        {"blob call type", "CallType", "X'01'"},
        {"NULL port count", "PortsInUse", "NULL"},
    };
    // The value text is pasted into the SQL as it stands, so the quoted ones are stored as text.
    // Each case spoils a's start row, leaving b and c: two calls of 60 and 30 s and one unreadable
    // row.
    for (const auto& n : numbers) {
        add({.name = q(n.name),
             .sql = {QStringLiteral("UPDATE tbl_PortActivity SET %1 = %2 WHERE %3")
                         .arg(q(n.column), q(n.value), start("a"))},
             .calls = 2,
             .unreadable = 1,
             .seconds = {60, 30},
             .words = {unreadable}});
    }
    // 3.0 is a real with no fraction, so this case keeps every default: three calls, nothing
    // unreadable.
    add({.name = q("real 3.0 port count is a whole number"),
         .sql = {QStringLiteral("UPDATE tbl_PortActivity SET PortsInUse = 3.0 WHERE ") +
                 start("a")}});
    // Only a's start time is broken, so a drops out and counts as one unreadable row; its seconds
    // are left unchecked.
    add({.name = q("unreadable start time"),
         .sql = {QStringLiteral("UPDATE tbl_PortActivity SET CreatedDateTime = "
                                "'2026-12-04 10:xx:00' WHERE ") +
                 start("a")},
         .calls = 2,
         .unreadable = 1,
         .words = {unreadable}});
    // The hang-up row of a is chosen by CallType 0; 99 seconds is out of range.
    add({.name = q("unreadable hang-up time"),
         .sql = {q("UPDATE tbl_PortActivity SET CreatedDateTime = '2026-12-04 10:04:99' "
                   "WHERE CallGUID = 'a' AND CallType = 0")},
         .calls = 2,
         .unreadable = 1,
         .words = {unreadable}});

    // Order of events.
    add({.name = q("hang-up before its start"),
         .sql = {q("UPDATE tbl_PortActivity SET CreatedDateTime = '2026-12-04 09:56:00' "
                   "WHERE CallGUID = 'a' AND CallType = 0")},
         .calls = 2,
         .endBeforeStart = 1,
         .seconds = {60, 30},
         .words = {q("1 call(s) ended before they started")}});
    // The id a comes back on Port 1 an hour later. The expected seconds 240, 60, 60, 30 count both
    // pairs as separate calls, four in all.
    add({.name = q("call id used twice on one port"),
         .sql = {q("INSERT INTO tbl_PortActivity VALUES "
                   "('a', 1, '2026-12-04 11:00:00', '', 'Port 1', 10, 1), "
                   "('a', 0, '2026-12-04 11:01:00', '', 'Port 1', 11, 0)")},
         .calls = 4,
         .seconds = {240, 60, 60, 30}});
    // Copies a's start row, so one hang-up has two identical starts. The seconds stay 240, 60, 30,
    // so the copy must not add a call.
    add({.name = q("duplicate start row"),
         .sql = {QStringLiteral("INSERT INTO tbl_PortActivity SELECT * FROM tbl_PortActivity "
                                "WHERE ") +
                 start("a")},
         .duplicateStarts = 1,
         .seconds = {240, 60, 30},
         .words = {q("1 duplicate start row(s)")}});
    // m starts on the day and ends after it, n starts the day before and ends on it, and o has no
    // hang-up row, so only two crossings are expected while calls stays at three.
    add({.name = q("calls across both midnights"),
         .sql = {q("INSERT INTO tbl_PortActivity VALUES "
                   "('m', 1, '2026-12-04 23:59:50', '', 'Port 3', 10, 1), "
                   "('m', 0, '2026-12-05 00:00:20', '', 'Port 3', 11, 0), "
                   "('n', 1, '2026-12-03 23:59:00', '', 'Port 3', 10, 1), "
                   "('n', 0, '2026-12-04 00:01:00', '', 'Port 3', 11, 0), "
                   // never hung up: no crossing that anyone can tell
                   "('o', 1, '2026-12-04 23:00:00', '', 'Port 4', 10, 1)")},
         .crossedMidnight = 2,
         .words = {q("2 call(s) crossed midnight")}});
    // All three start rows get a negative port count, so no call is stored and the two messages
    // are expected in this order.
    add({.name = q("every row unreadable"),
         .sql = {q("UPDATE tbl_PortActivity SET PortsInUse = -1 WHERE CallType <> 0")},
         .calls = 0,
         .unreadable = 3,
         .words = {q("3 row(s) of call data could not be read"), q("No port usage data")}});
    // Leaves only one call, which ends after the day, so the day has no stored call at all.
    add({.name = q("only calls across midnight"),
         .sql = {q("DELETE FROM tbl_PortActivity"),
                 q("INSERT INTO tbl_PortActivity VALUES "
                   "('m', 1, '2026-12-04 23:59:50', '', 'Port 3', 10, 1), "
                   "('m', 0, '2026-12-05 00:00:20', '', 'Port 3', 11, 0)")},
         .calls = 0,
         .crossedMidnight = 1,
         .words = {q("1 call(s) crossed midnight"), q("No call data found")}});

    // Storage and text.
    add({.name = q("untyped table with numbers as text"),
         .sql = {q("CREATE TABLE t (CallGUID, CallType, CreatedDateTime, PhoneNumber, PortID, "
                   "PortsAvailableToTakeCalls, PortsInUse)"),
                 q("INSERT INTO t SELECT CallGUID, CAST(CallType AS TEXT), CreatedDateTime, "
                   "PhoneNumber, PortID, CAST(PortsAvailableToTakeCalls AS TEXT), "
                   "CAST(PortsInUse AS TEXT) FROM tbl_PortActivity"),
                 q("DROP TABLE tbl_PortActivity"), q("ALTER TABLE t RENAME TO tbl_PortActivity")},
         .seconds = {240, 60, 30}});
    // Raw bytes cast to text replace the port names of a and c. These two calls shared Port 1, so
    // the distinct ports rise from two to three.
    add({.name = q("port names that are not UTF-8"),
         .sql = {q("UPDATE tbl_PortActivity SET PortID = CAST(X'FF' AS TEXT) "
                   "WHERE CallGUID = 'a'"),
                 q("UPDATE tbl_PortActivity SET PortID = CAST(X'FE' AS TEXT) "
                   "WHERE CallGUID = 'c'")},
         .distinctPorts = 3});
    // Only the date part of each time changes, so the durations stay 240, 60 and 30 s.
    add({.name = q("last day of year 9999"),
         .sql = {q("UPDATE tbl_PortActivity SET CreatedDateTime = "
                   "replace(CreatedDateTime, '2026-12-04', '9999-12-31')")},
         .day = QDate(9999, 12, 31),
         .seconds = {240, 60, 30}});
    // 2026-11-01 in New York falls back at 06:00 UTC: 01:59 EDT is 05:59 UTC and 02:00:40
    // EST is 07:00:40 UTC, a call of 3,700 s.
    add({.name = q("call over the fall-back change"),
         .sql = {q("DELETE FROM tbl_PortActivity"),
                 q("INSERT INTO tbl_PortActivity VALUES "
                   "('d', 1, '2026-11-01 05:59:00', '', 'Port 1', 10, 1), "
                   "('d', 0, '2026-11-01 07:00:40', '', 'Port 1', 11, 0)")},
         .day = QDate(2026, 11, 1),
         .zone = "America/New_York",
         .calls = 1,
         .seconds = {3700}});
    return cases;
}

// Both sample ports are written to tbl_MediaPort, so a case that renames a port leaves a name with
// no media port row.
bool writeMalformedBackup(const QString& path, const MalformedCase& c) {
    const std::vector<ActivityRow> sample =
        call(QStringLiteral("a"), 1, QStringLiteral("2026-12-04 10:00:00"),
             QStringLiteral("2026-12-04 10:04:00"), QStringLiteral("Port 1")) +
        call(QStringLiteral("b"), 3, QStringLiteral("2026-12-04 11:00:00"),
             QStringLiteral("2026-12-04 11:01:00"), QStringLiteral("Port 2")) +
        call(QStringLiteral("c"), 4, QStringLiteral("2026-12-04 12:00:00"),
             QStringLiteral("2026-12-04 12:00:30"), QStringLiteral("Port 1"));
    if (!writeBackup(path, sample, {QStringLiteral("Port 1"), QStringLiteral("Port 2")})) {
        return false;
    }
    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery query(db);
        // After the first failed statement ok stays false, so the later statements are skipped and
        // only that error is logged.
        for (const QString& statement : c.sql) {
            if (ok && !query.exec(statement)) {
                qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
                ok = false;
            }
        }
        // The query is released and the block ends before removeDatabase, so no object still
        // refers to the connection when it is removed.
        query = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

}  // namespace tarvelin::test
