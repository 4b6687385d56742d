// The backup reader against the load query it stands in for: same pairs, values and order.

#include "acquire/BackupCallReader.h"
#include "acquire/CallDataLoad.h"
#include "acquire/RawDataBackup.h"
#include "data/LocalDatabase.h"
#include "data/Session.h"
#include "data/SqlHelpers.h"
#include "support/BackupFixture.h"
#include "support/ProgressSink.h"
#include "support/ScriptedPrompt.h"
#include "support/TestFolders.h"

#include "SampleDataGenerator.h"
#include "SampleDataWriter.h"

#include <QSqlQuery>
#include <QTest>

#include <algorithm>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// Null is spelled out, so a missing value never compares equal to a number.
QString text(const std::optional<int>& v) {
    return v ? QString::number(*v) : QStringLiteral("null");
}

// The unused int only tells this overload apart from the int one; callers pass 0.
QString text(const std::optional<WallSeconds>& v, int) {
    return v ? formatWallClock(*v) : QStringLiteral("null");
}

/** A row as "guid|start|port" plus its values; the key alone decides the query's order. */
struct Described {
    // The pair key guid|start|port; rows are grouped on it for comparison.
    QString key;
    // Type, start, hang-up, available and in-use, joined by describeValues.
    QString values;
};

// Joins the five values with '|' in a fixed order. The query rows and the reader rows are both
// described through it, so their texts can be compared directly.
QString describeValues(const std::optional<int>& type, const std::optional<WallSeconds>& start,
                       const std::optional<WallSeconds>& hangup, const std::optional<int>& avail,
                       const std::optional<int>& inUse) {
    return text(type) + u'|' + text(start, 0) + u'|' + text(hangup, 0) + u'|' + text(avail) + u'|' +
           text(inUse);
}

/** Rows whose keys tie may come in any order (the query leaves it open): groups of equal
    keys are compared as sorted lists, the groups themselves in order. */
QStringList canonical(const std::vector<Described>& rows) {
    // Walks runs of adjacent equal keys: rows i to j-1 share a key, and their values are sorted
    // and joined. Example: keys a, a, b with values 2, 1, 3 give "a -> 1 ; 2" then "b -> 3". Equal
    // keys that are not adjacent form separate groups, so the order between keys still counts.
    QStringList out;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        QStringList group;
        while (j < rows.size() && rows[j].key == rows[i].key) {
            group.append(rows[j].values);
            ++j;
        }
        group.sort();
        out.append(rows[i].key + QStringLiteral(" -> ") + group.join(QStringLiteral(" ; ")));
        i = j;
    }
    return out;
}

// Runs the load query for a LocalFile source over the window and describes each row it returns.
std::vector<Described> viaQuery(QSqlDatabase db, const UtcWindow& w) {
    std::vector<Described> rows;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(loadQueryText(SourceDialect::LocalFile, w));
    // The query takes four parameters, bound as start, end, start, end in wall-clock text.
    for (const WallSeconds t : {w.start, w.end, w.start, w.end}) {
        q.addBindValue(formatWallClock(t));
    }
    // On failure the error is logged and no rows come back, so the comparison with the reader
    // fails.
    if (!q.exec()) {
        qWarning("%s", qPrintable(q.lastError().text()));
        return rows;
    }
    while (q.next()) {
        // The key comes from columns 0, 2 and 3; the values come from 1 (type), 2 (start), 6
        // (hang-up), and 4 and 5 (ports).
        rows.push_back(
            {q.value(0).toString() + u'|' + q.value(2).toString() + u'|' + q.value(3).toString(),
             describeValues(intFromSql(q.value(1)), wallClockFromSql(q.value(2)),
                            wallClockFromSql(q.value(6)), intFromSql(q.value(4)),
                            intFromSql(q.value(5)))});
    }
    return rows;
}

QString utf8(std::string_view s) {
    // Uses the view's explicit size, so the bytes need no terminator.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

BackupCallReader::Result viaReader(QSqlDatabase db, const UtcWindow& w,
                                   std::vector<Described>& rows, int* starts = nullptr) {
    // collectHangups runs first, and its result decides whether readRows runs at all.
    BackupCallReader reader(BackupCallReader::handleOf(db));
    const auto r = reader.collectHangups(w);
    // The start count is handed back even when collection does not return Ok.
    if (starts) {
        *starts = reader.startEvents();
    }
    if (r != BackupCallReader::Result::Ok) {
        return r;
    }
    // The result of readRows is returned; the callback returns true for each row it records.
    return reader.readRows([&](const BackupCallRow& row) {
        // The key as the query's text: the start's CreatedDateTime is read back as text.
        rows.push_back({utf8(row.callGuid) + u'|' + QString() + u'|' + utf8(row.portId),
                        describeValues(row.serverCallType, row.startUtc, row.hangupUtc,
                                       row.portsAvailableToTakeCalls, row.portsInUse)});
        return true;
    });
}

/** The query's key with the start time taken from the described values (the reader hands
    over the parsed time, not the text). */
void alignKeys(std::vector<Described>& rows) {
    // Each key is rebuilt as guid, start from the described values, and port, so the query's start
    // text and the reader's parsed time produce the same key. Example: key "a||Port 1" with values
    // "1|S|..." becomes "a|S|Port 1".
    for (Described& d : rows) {
        const QStringList k = d.key.split(u'|');
        const QStringList v = d.values.split(u'|');
        d.key = k.value(0) + u'|' + v.value(1) + u'|' + k.value(2);
    }
}

UtcWindow utcDay(QDate day) {
    // Runs from midnight of the day to midnight of the next, both as wall-clock seconds.
    return {toWallSeconds(day, QTime(0, 0)), toWallSeconds(day.addDays(1), QTime(0, 0))};
}

// Counts the window's rows whose CallType is not 0, to compare with the reader's start count;
// gives -1 if the query fails.
int countStarts(QSqlDatabase db, const UtcWindow& w) {
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("SELECT COUNT(*) FROM tbl_PortActivity WHERE CreatedDateTime >= ? "
                       "AND CreatedDateTime < ? AND CallType <> 0"));
    q.addBindValue(formatWallClock(w.start));
    q.addBindValue(formatWallClock(w.end));
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// Builds one activity row from literal text; available defaults to 10 ports and in use to 1.
ActivityRow row(const char* guid, QVariant type, const char* at, const char* port,
                QVariant available = 10, QVariant inUse = 1) {
    return {QString::fromUtf8(guid), std::move(type),      QString::fromUtf8(at),
            QString::fromUtf8(port), std::move(available), std::move(inUse)};
}

}  // namespace

class TestBackupCallReader : public QObject {
    Q_OBJECT

private slots:
    void pairsAsTheQueryDoes_data() {
        QTest::addColumn<std::vector<ActivityRow>>("rows");
        // A call with one start and two later hang-ups on the same port.
        QTest::newRow("two hang-ups for one call")
            << std::vector<ActivityRow>{row("a", 1, "2026-12-04 10:00:00", "Port 1"),
                                        row("a", 0, "2026-12-04 10:01:00", "Port 1"),
                                        row("a", 0, "2026-12-04 10:02:00", "Port 1")};
        // Two starts with different port counts before a single hang-up.
        QTest::newRow("two starts for one hang-up")
            << std::vector<ActivityRow>{row("a", 1, "2026-12-04 10:00:00", "Port 1", 5, 2),
                                        row("a", 3, "2026-12-04 10:00:30", "Port 1", 4, 3),
                                        row("a", 0, "2026-12-04 10:02:00", "Port 1")};
        // Hang-ups that should not pair: on another port, on the next day, and earlier than their
        // start.
        QTest::newRow("hang-up on another port or day, or before the start")
            << std::vector<ActivityRow>{row("a", 1, "2026-12-04 10:00:00", "Port 1"),
                                        row("a", 0, "2026-12-04 10:01:00", "Port 2"),
                                        row("b", 1, "2026-12-04 23:59:00", "Port 1"),
                                        row("b", 0, "2026-12-05 00:01:00", "Port 1"),
                                        row("c", 1, "2026-12-04 11:00:00", "Port 3"),
                                        row("c", 0, "2026-12-04 09:00:00", "Port 3")};
        // Five calls start in the same second on ports that differ in case, digit count and a
        // non-ASCII letter, so the two sides must agree on the order of port and call.
        QTest::newRow("one second, many ports: byte order of port, then call")
            << (call(QStringLiteral("z"), 1, QStringLiteral("2026-12-04 08:00:00"),
                     QStringLiteral("2026-12-04 08:00:05"), QStringLiteral("Port 2")) +
                call(QStringLiteral("y"), 1, QStringLiteral("2026-12-04 08:00:00"),
                     QStringLiteral("2026-12-04 08:00:09"), QStringLiteral("Port 10")) +
                call(QStringLiteral("b"), 4, QStringLiteral("2026-12-04 08:00:00"),
                     QStringLiteral("2026-12-04 08:00:07"), QStringLiteral("Port 10")) +
                call(QStringLiteral("a"), 5, QStringLiteral("2026-12-04 08:00:00"),
                     QStringLiteral("2026-12-04 08:00:03"), QStringLiteral("port 10")) +
                call(QStringLiteral("x"), 1, QStringLiteral("2026-12-04 08:00:00"),
                     QStringLiteral("2026-12-04 08:00:01"), QString::fromUtf8("Pört 1")));
        // Empty GUID and port texts, and a NULL type on a start in one call and on a hang-up in
        // another.
        QTest::newRow("NULL and empty keys and types")
            << std::vector<ActivityRow>{row("", 1, "2026-12-04 10:00:00", ""),
                                        row("", 0, "2026-12-04 10:01:00", ""),
                                        row("n", QVariant(), "2026-12-04 10:00:00", "Port 1"),
                                        row("n", 0, "2026-12-04 10:01:00", "Port 1"),
                                        row("m", 1, "2026-12-04 10:00:00", "Port 1"),
                                        row("m", QVariant(), "2026-12-04 10:01:00", "Port 1")};
        // Types and counts stored as text, reals, bytes, negative and out-of-int values, and start
        // times with a fraction, extra trailing characters, a 'T' separator and an hour of 25.
        QTest::newRow("values of every kind") << std::vector<ActivityRow>{
            row("t", QStringLiteral("1"), "2026-12-04 10:00:00", "Port 1", QStringLiteral("7.0"),
                QStringLiteral("x")),
            row("t", 0, "2026-12-04 10:01:00.250", "Port 1"),
            row("u", 1.5, "2026-12-04 10:00:00 ", "Port 1", 3.0, 1e12),
            row("u", 0, "2026-12-04T10:01:00", "Port 1"),
            row("v", 3, "2026-12-04 10:00:00", "Port 1", QByteArray("4"), QVariant()),
            row("v", 0, "2026-12-04 10:01:00\xc2\xa0", "Port 1"),
            row("w", 4, "2026-12-04 10:00:00", "Port 1", -2, 2147483648LL),
            row("w", 0, "2026-12-04 25:01:00", "Port 1")};
    }

    void pairsAsTheQueryDoes() {
        QFETCH(std::vector<ActivityRow>, rows);
        TestFolders folders;
        const QString path = folders.path(QStringLiteral("b.mdb"));
        QVERIFY(writeBackup(path, rows));
        // Each case is written as a backup file and opened under its own connection name.
        QVERIFY(openSqliteFile(QStringLiteral("reader.src"), path, nullptr, true));
        {
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("reader.src"));
            // Both the rows' day and the next day are read, so pairs that cross midnight are
            // checked from both windows.
            for (const QDate day : {QDate(2026, 12, 4), QDate(2026, 12, 5)}) {
                const UtcWindow w = utcDay(day);
                std::vector<Described> fromQuery = viaQuery(db, w);
                std::vector<Described> fromReader;
                int starts = -1;
                QCOMPARE(viaReader(db, w, fromReader, &starts), BackupCallReader::Result::Ok);
                // The reader's start count must equal the count of rows in the window whose
                // CallType is not 0.
                QCOMPARE(starts, countStarts(db, w));
                alignKeys(fromQuery);
                alignKeys(fromReader);
                // Compared after key alignment and grouping, so ties in the query's order do not
                // count as differences.
                QCOMPARE(canonical(fromReader), canonical(fromQuery));
            }
        }
        // The QSqlDatabase copy has gone out of scope at the block's end, so no handle to the
        // connection is still held when it is closed.
        closeConnection(QStringLiteral("reader.src"));
    }

    // A simulated busy backup with missing hang-ups and calls across midnight, in a zone
    // with a change of offset inside the days.
    void generatedDaysMatchTheQuery() {
        TestFolders folders;
        sampledata::GeneratorOptions o;
        // A fixed seed makes the generated data the same on every run.
        o.seed = 11;
        o.ports = 40;
        o.firstDay = QDate(2026, 3, 7);
        o.days = 3;
        o.callsPerDay = 4000;
        o.timeZone = QTimeZone("America/New_York");
        o.oddities = true;
        const QString path = folders.path(QStringLiteral("gen.mdb"));
        const auto written =
            sampledata::writeBackupFile(sampledata::generateSampleData(o), path, QString());
        QVERIFY2(written.ok, qPrintable(written.error));
        QVERIFY(openSqliteFile(QStringLiteral("reader.gen"), path, nullptr, true));
        {
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("reader.gen"));
            const LocalZone zone(o.timeZone);
            // Runs from the day before the first to the day after the last; each window comes from
            // the zone, so the day with the offset change has its own length.
            for (int i = -1; i <= o.days; ++i) {
                const UtcWindow w = zone.dayWindow(o.firstDay.addDays(i));
                std::vector<Described> fromQuery = viaQuery(db, w);
                std::vector<Described> fromReader;
                QCOMPARE(viaReader(db, w, fromReader), BackupCallReader::Result::Ok);
                alignKeys(fromQuery);
                alignKeys(fromReader);
                // Sizes are compared first, so a difference in count shows plainly before the full
                // text comparison.
                QCOMPARE(fromReader.size(), fromQuery.size());
                QCOMPARE(canonical(fromReader), canonical(fromQuery));
            }
        }
        closeConnection(QStringLiteral("reader.gen"));
    }

    // Keys stored as numbers compare by value in SQL (5 = 5.0): the load leaves those to
    // the query and gives the same calls.
    void numericKeysAreLeftToTheQuery() {
        TestFolders folders;
        const QString path = folders.path(QStringLiteral("n.mdb"));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader.num"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // Columns with no declared type keep numbers as stored, so 5 and 5.0, and 1 and 1.0,
            // stay numeric keys that SQL treats as equal.
            QVERIFY(q.exec(QStringLiteral(
                "CREATE TABLE tbl_PortActivity (CallGUID, CallType INTEGER, CreatedDateTime "
                "TEXT, PhoneNumber TEXT, PortID, PortsAvailableToTakeCalls INTEGER, "
                "PortsInUse INTEGER)")));
            QVERIFY(
                q.exec(QStringLiteral("INSERT INTO tbl_PortActivity VALUES "
                                      "(5, 1, '2026-12-04 10:00:00', '', 'Port 1', 9, 1), "
                                      "(5.0, 0, '2026-12-04 10:01:00', '', 'Port 1', 10, 0), "
                                      "('g', 1, '2026-12-04 11:00:00', '', 1, 9, 1), "
                                      "('g', 0, '2026-12-04 11:03:00', '', 1.0, 10, 0)")));
            std::vector<Described> fromReader;
            // The reader declines numeric keys with NeedsQuery instead of pairing them itself,
            // while the query still finds both calls.
            QCOMPARE(viaReader(db, utcDay(QDate(2026, 12, 4)), fromReader),
                     BackupCallReader::Result::NeedsQuery);
            QCOMPARE(viaQuery(db, utcDay(QDate(2026, 12, 4))).size(), size_t(2));
        }
        closeConnection(QStringLiteral("reader.num"));

        // Then a full day load through a session over the same backup must give both calls.
        ScriptedPrompt prompt;
        LocalDatabase localDb(folders.installDir(), folders.dataDir(), QStringLiteral("num.local"));
        QVERIFY(localDb.prepare(prompt));
        Session session(folders.installDir(), folders.dataDir(), localDb, prompt,
                        LocalZone(QTimeZone::utc()));
        QVERIFY(session.source.openBackup(path));
        session.sourceText = localFileSourceText();
        buildPortDictionaryFromBackup(session.ports, session.source.database());
        NullProgress progress;
        QCOMPARE(loadDay(session, QDate(2026, 12, 4), progress).status, LoadStatus::Loaded);
        QCOMPARE(session.load.counters.inbound, 2);
        QCOMPARE(session.raw.size(), size_t(2));
        // Call 5 runs from 10:00 to 10:01, which is 60 seconds; call g runs from 11:00 to 11:03,
        // which is 180 seconds.
        QCOMPARE(session.raw[0].seconds, 60);
        QCOMPARE(session.raw[1].seconds, 180);
    }
};

QTEST_GUILESS_MAIN(TestBackupCallReader)
#include "tst_backupcallreader.moc"
