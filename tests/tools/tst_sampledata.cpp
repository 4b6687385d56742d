/*
 * Tests the sample-data tool. generateSampleData builds calls and port events from
 * GeneratorOptions, writeBackupFile stores them as a SQLite file laid out like the server backup,
 * writePostgresCopyFiles emits COPY text, and readCommandLine turns arguments into options. Most
 * tests write into a TestFolders temporary folder, reopen the result read-only through Db and
 * compare rows. The invariants test replays the port log to check that each row's counts match the
 * calls still holding a port. Command-line cases run against a fixed clock, so options relative to
 * today give stable days.
 */
#include "SampleDataCommandLine.h"
#include "SampleDataGenerator.h"
#include "SampleDataWriter.h"
#include "testlib/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <limits>
#include <map>

using namespace tarvelin::sampledata;
using tarvelin::test::TestFolders;

namespace {

// The clean backup template the build places in its bin folder; writeBackupFile takes it as the
// starting layout.
QString templateFile() {
    return QDir(tarvelin::test::binDir()).filePath(QStringLiteral("RawServerData_clean.mdb"));
}

// The base every test changes. It uses a fixed seed so runs repeat, and one day of 600 calls over
// 12 ports. invariants treats the last 2 ports, Port 11 and Port 12, as the dial-out ones.
GeneratorOptions smallDay() {
    GeneratorOptions o;
    o.seed = 7;
    o.ports = 12;
    o.dialoutPorts = 2;
    o.firstDay = QDate(2024, 3, 5);  // a Tuesday
    o.days = 1;
    o.callsPerDay = 600;
    o.timeZone = QTimeZone("Europe/Berlin");
    return o;
}

/** Opens a SQLite file on its own connection for the life of the object. */
class Db {
public:
    // Each object takes a unique connection name from the counter, because QSqlDatabase
    // connections are global by name and several Db objects may be open at once. The read-only
    // option keeps the checks from changing the file they read.
    explicit Db(const QString& file) : m_name(QStringLiteral("tst_%1").arg(++s_counter)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        m_ok = db.open();
    }
    // The false argument fetches the connection without reopening it. Closing first means no open
    // connection remains under the name when it is removed.
    ~Db() {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool ok() const { return m_ok; }
    // Fetched by name without opening, so a failed open is not retried behind the caller's back.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    /** Every row of \a sql as tab-joined text. */
    QStringList rows(const QString& sql) const {
        QStringList out;
        QSqlQuery q(db());
        // A failing query becomes a single ERROR row instead of an empty list, so a comparison
        // shows the SQL error in its output.
        if (!q.exec(sql)) {
            out.append(QStringLiteral("ERROR ") + q.lastError().text());
            return out;
        }
        while (q.next()) {
            QStringList fields;
            // Fields are read by position, so the SELECT's column order fixes the order within
            // each joined row.
            for (int i = 0; i < q.record().count(); ++i) {
                fields.append(q.value(i).toString());
            }
            out.append(fields.join(QLatin1Char('\t')));
        }
        return out;
    }

private:
    static inline int s_counter = 0;
    QString m_name;
    bool m_ok = false;
};

// Returns an empty path when writing fails, after logging the writer's error text.
QString writeFile(const TestFolders& folders, const GeneratorOptions& o, const QString& name) {
    const QString file = folders.path(name);
    const WriteResult r = writeBackupFile(generateSampleData(o), file, templateFile());
    if (!r.ok) {
        qWarning() << r.error;
        return {};
    }
    return file;
}

// Concatenates the three tables in insertion order, so two files compare equal only when every row
// of each table matches in the same order.
QStringList dump(const QString& file) {
    Db db(file);
    return db.rows(QStringLiteral("SELECT * FROM tbl_PortActivity ORDER BY rowid")) +
           db.rows(QStringLiteral("SELECT * FROM tbl_CallActivity ORDER BY rowid")) +
           db.rows(QStringLiteral("SELECT * FROM tbl_MediaPort ORDER BY rowid"));
}

// Reads stored text as UTC wall time. The parse gives a local-time value, and setTimeZone relabels
// it as UTC without moving its fields. For example, any text ending in 00:00:00 gives a multiple
// of 86400 seconds.
qint64 utcSeconds(const QString& text) {
    QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    t.setTimeZone(QTimeZone::utc());
    return t.toSecsSinceEpoch();
}

// Converts stored UTC text into the simulation's zone, so date comparisons follow local days.
QDateTime local(const QString& utcText, const QTimeZone& zone) {
    return QDateTime::fromSecsSinceEpoch(utcSeconds(utcText), QTimeZone::utc()).toTimeZone(zone);
}

}  // namespace

// Registers the options type so QFETCH can carry whole GeneratorOptions through data rows.
Q_DECLARE_METATYPE(GeneratorOptions)

class TestSampleData : public QObject {
    Q_OBJECT

private slots:
    void sameSeedSameRows();
    void invariants_data();
    void invariants();
    void businessHoursProfile();
    void backupFileLayout_data();
    void backupFileLayout();
    void failedWriteKeepsTheOldFile();
    void postgresCopyFiles();
    void commandLine_data();
    void commandLine();
};

// Two writes with the same options must give identical rows, and a different seed must change
// them.
void TestSampleData::sameSeedSameRows() {
    TestFolders folders(false);
    GeneratorOptions o = smallDay();
    o.days = 2;
    const QStringList first = dump(writeFile(folders, o, QStringLiteral("a.mdb")));
    const QStringList again = dump(writeFile(folders, o, QStringLiteral("b.mdb")));
    // Two days of 600 calls give far more than 500 rows. A failed write would leave only ERROR
    // rows, so this keeps two failures from passing as equal.
    QVERIFY(first.size() > 500);
    QCOMPARE(again, first);

    // Only the seed differs, so any change in the rows comes from the random stream.
    o.seed = 8;
    const QStringList other = dump(writeFile(folders, o, QStringLiteral("c.mdb")));
    QVERIFY(other != first);
}

// Each row gives the options and whether the pool is expected to run full and drop calls;
// invariants compares that with droppedCalls.
void TestSampleData::invariants_data() {
    QTest::addColumn<GeneratorOptions>("options");
    QTest::addColumn<bool>("expectDrops");

    QTest::newRow("ordinary day") << smallDay() << false;

    // invariants expects oddities to produce missing hang-ups and a call that ends on a later
    // local day, without dropping calls.
    GeneratorOptions odd = smallDay();
    odd.days = 2;
    odd.oddities = true;
    QTest::newRow("oddities over two days") << odd << false;

    // Few ports for many calls: the pool runs full, calls are dropped, dial-outs overflow.
    GeneratorOptions tight = smallDay();
    tight.ports = 5;
    tight.dialoutPorts = 1;
    tight.callsPerDay = 3000;
    QTest::newRow("ports run full") << tight << true;

    // With no dial-out ports every port answers, so the dial-out set in invariants stays empty.
    GeneratorOptions noDialout = smallDay();
    noDialout.dialoutPorts = 0;
    QTest::newRow("no dial-out ports") << noDialout << false;

    // Two days, so calls on both sides of the clock change are replayed.
    GeneratorOptions spring = smallDay();
    spring.timeZone = QTimeZone("America/New_York");
    spring.firstDay = QDate(2024, 3, 10);  // a 23-hour day
    spring.days = 2;
    QTest::newRow("daylight saving starts") << spring << false;
}

// Checks every logged row against a replay of which calls hold which ports.
void TestSampleData::invariants() {
    QFETCH(GeneratorOptions, options);
    QFETCH(bool, expectDrops);
    TestFolders folders(false);
    const SampleData data = generateSampleData(options);
    const QString file = writeFile(folders, options, QStringLiteral("s.mdb"));
    QVERIFY(!file.isEmpty());
    // The data comes from a second generateSampleData call with the same options. Because
    // generation is seeded, it describes the same rows the file holds, which the row-count check
    // below relies on.
    QCOMPARE(data.stats.droppedCalls > 0, expectDrops);

    Db db(file);
    QVERIFY(db.ok());
    // Dial-out ports are the highest-numbered ones. With 12 ports and 2 dial-outs, that is Port 11
    // and Port 12, leaving 10 answering ports.
    const int answering = options.ports - options.dialoutPorts;
    QSet<QString> dialoutPorts;
    for (int p = answering + 1; p <= options.ports; ++p) {
        dialoutPorts.insert(QStringLiteral("Port %1").arg(p));
    }

    // Each call's true end comes from its duration, so calls whose hang-up row is missing
    // still count as busy until they end.
    QHash<QString, qint64> endOf;
    // Fields come back tab-joined in SELECT order: GUID, duration and start text.
    for (const QString& row : db.rows(QStringLiteral(
             "SELECT CallGUID, CallDuration, CreatedDateTime FROM tbl_CallActivity"))) {
        const QStringList f = row.split(QLatin1Char('\t'));
        // Every call lasts at least one second and appears once in the call-activity table.
        QVERIFY2(f[1].toLongLong() >= 1, qPrintable(row));
        QVERIFY2(!endOf.contains(f[0]), qPrintable(QStringLiteral("duplicate GUID ") + f[0]));
        // A call starting at second S with a duration of 95 ends at S+95. Hang-ups are later
        // checked to land exactly there.
        endOf.insert(f[0], utcSeconds(f[2]) + f[1].toLongLong());
    }

    // Replays the log. The server frees ports in (end, start order) order and logs each
    // row with the counts after its own event; calls whose hang-up row is missing still
    // hold their port until they end.
    struct Active {
        QString port;
        qint64 end;
        int order;
    };
    // active holds the calls still occupying a port. The other maps keep each call's start second,
    // port and start sequence for the hang-up checks, and hungUp guards against a second hang-up.
    QHash<QString, Active> active;  // by CallGUID
    QHash<QString, qint64> startOf;
    QHash<QString, QString> portOf;
    QHash<QString, int> orderOf;
    QSet<QString> hungUp;
    bool crossesMidnight = false;
    // Frees each active call that ends before end, or ends exactly then and started no later than
    // order. Calls ending in the same second are thus freed by start sequence. If calls with
    // orders 3 and 5 both end at T, the hang-up of call 3 frees only call 3, while that of call 5
    // frees both.
    auto releaseUpTo = [&](qint64 end, int order) {
        for (auto it = active.begin(); it != active.end();) {
            const bool done = it->end < end || (it->end == end && it->order <= order);
            // erase returns the following iterator, so the loop advances without touching an
            // erased entry.
            it = done ? active.erase(it) : std::next(it);
        }
    };

    const QStringList rows = db.rows(QStringLiteral(
        "SELECT CallGUID, CallType, CreatedDateTime, PhoneNumber, PortID, "
        "PortsAvailableToTakeCalls, PortsInUse FROM tbl_PortActivity ORDER BY rowid"));
    // One port-activity row per generated event.
    QCOMPARE(rows.size(), int(data.events.size()));
    for (const QString& row : rows) {
        const QStringList f = row.split(QLatin1Char('\t'));
        const QString& guid = f[0];
        const int type = f[1].toInt();
        const qint64 at = utcSeconds(f[2]);
        const QString& port = f[4];
        // A non-zero type starts a call; zero is a hang-up.
        if (type != 0) {
            // Before a start is checked, every call ending at or before its second is freed, so a
            // port released in that second can be taken again.
            releaseUpTo(at, std::numeric_limits<int>::max());
            QVERIFY2(QSet<int>({1, 3, 4, 5}).contains(type), qPrintable(row));
            QVERIFY2(!startOf.contains(guid), qPrintable(QStringLiteral("second start ") + row));
            QVERIFY2(endOf.contains(guid), qPrintable(QStringLiteral("no call activity ") + row));
            // Type 1 must never appear on a dial-out port.
            QVERIFY2(!(type == 1 && dialoutPorts.contains(port)), qPrintable(row));
            for (const Active& a : std::as_const(active)) {
                QVERIFY2(a.port != port, qPrintable(QStringLiteral("port already busy ") + row));
            }
            // The sequence is the number of starts seen so far, so the first start gets 0.
            const int order = int(orderOf.size());
            active.insert(guid, {port, endOf.value(guid), order});
            startOf.insert(guid, at);
            portOf.insert(guid, port);
            orderOf.insert(guid, order);
            // Set when any call's local start day differs from the local day of its computed end.
            crossesMidnight = crossesMidnight ||
                              local(f[2], options.timeZone).date() !=
                                  QDateTime::fromSecsSinceEpoch(endOf.value(guid), QTimeZone::utc())
                                      .toTimeZone(options.timeZone)
                                      .date();
        } else {
            // A hang-up must come after its call's start and only once. It must be on the same
            // port, strictly after the start and exactly at start plus duration.
            QVERIFY2(startOf.contains(guid), qPrintable(QStringLiteral("hang-up first ") + row));
            QVERIFY2(!hungUp.contains(guid), qPrintable(QStringLiteral("second hang-up ") + row));
            QCOMPARE(port, portOf.value(guid));
            QVERIFY(at > startOf.value(guid));
            QCOMPARE(at, endOf.value(guid));
            // Frees this call and any call ending earlier, or ending in the same second with an
            // earlier start.
            releaseUpTo(at, orderOf.value(guid));
            hungUp.insert(guid);
        }
        // PortsInUse counts every active call, dial-outs included, while PortsAvailableToTakeCalls
        // counts only the answering ports left free. For example, with 10 answering ports and 3
        // active calls, one of them on a dial-out port, the row must show 3 in use and 8
        // available.
        int answeringBusy = 0;
        for (const Active& a : std::as_const(active)) {
            answeringBusy += dialoutPorts.contains(a.port) ? 0 : 1;
        }
        QVERIFY2(f[6].toInt() == active.size(), qPrintable(row));
        QVERIFY2(f[5].toInt() == answering - answeringBusy, qPrintable(row));
    }
    // Each call has exactly one start row. Calls never hung up are the difference between starts
    // and hang-ups, which must match the generator's own count.
    QCOMPARE(startOf.size(), endOf.size());
    const int missingHangups = int(startOf.size() - hungUp.size());
    QCOMPARE(missingHangups, int(data.stats.missingHangups));
    // Oddities must show at least one missing hang-up and one call crossing a local midnight.
    // Without them, every call is hung up.
    if (options.oddities) {
        QVERIFY(missingHangups > 0);
        QVERIFY(crossesMidnight);
    } else {
        QCOMPARE(missingHangups, 0);
    }
}

// Counts inbound starts per local day and hour and checks the shape of the day. Mid-morning must
// be far busier than the small hours, noon must dip, and the weekend morning must be lighter than
// the weekday one.
void TestSampleData::businessHoursProfile() {
    GeneratorOptions o = smallDay();
    o.callsPerDay = 3000;
    o.ports = 48;
    o.dialoutPorts = 4;
    o.firstDay = QDate(2024, 3, 8);  // Friday, then Saturday
    o.days = 2;
    const SampleData data = generateSampleData(o);
    // An ordered map keyed by local date and hour.
    std::map<std::pair<QDate, int>, int> inbound;  // (local day, local hour)
    for (const SimulatedCall& call : data.calls) {
        if (call.type == Inbound) {
            const QDateTime t = QDateTime::fromSecsSinceEpoch(call.startUtc, QTimeZone::utc())
                                    .toTimeZone(o.timeZone);
            ++inbound[{t.date(), t.time().hour()}];
        }
    }
    const QDate friday = o.firstDay;
    const QDate saturday = friday.addDays(1);
    // operator[] inserts zero for an hour without calls. max(1, ...) keeps the first check from
    // comparing against zero.
    auto count = [&](QDate day, int hour) { return inbound[std::make_pair(day, hour)]; };
    QVERIFY(count(friday, 10) > 5 * std::max(1, count(friday, 3)));
    QVERIFY(count(friday, 12) < count(friday, 10));  // lunch dip
    QVERIFY(count(friday, 10) > 2 * count(saturday, 10));
}

// Runs once with the template and once with a path that does not exist, where the writer uses its
// built-in layout; both must give the same schema.
void TestSampleData::backupFileLayout_data() {
    QTest::addColumn<bool>("fromTemplate");
    QTest::newRow("template copied") << true;
    QTest::newRow("template missing: built-in layout") << false;
}

void TestSampleData::backupFileLayout() {
    QFETCH(bool, fromTemplate);
    TestFolders folders(false);
    // The out subfolder is not created here, so the writer has to create it.
    const QString file = folders.path(QStringLiteral("out/Sample.mdb"));
    const QString tmpl = fromTemplate ? templateFile() : folders.path(QStringLiteral("none.mdb"));
    const WriteResult r = writeBackupFile(generateSampleData(smallDay()), file, tmpl);
    QVERIFY2(r.ok, qPrintable(r.error));
    // No .tmp file may be left beside the target after a successful write.
    QVERIFY(!QFile::exists(file + QStringLiteral(".tmp")));

    Db db(file);
    QVERIFY(db.ok());
    // Lists tables and indexes by name, so any extra or missing object changes the list.
    QCOMPARE(db.rows(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type IN ('table', 'index') ORDER BY name")),
             QStringList({QStringLiteral("ix_PortActivity_CallGUID"),
                          QStringLiteral("ix_PortActivity_CreatedDateTime"),
                          QStringLiteral("tbl_CallActivity"), QStringLiteral("tbl_MediaPort"),
                          QStringLiteral("tbl_PortActivity")}));
    QStringList ports;
    // smallDay has 12 ports, named Port 1 to Port 12 in row order.
    for (int i = 1; i <= 12; ++i) {
        ports.append(QStringLiteral("Port %1").arg(i));
    }
    QCOMPARE(db.rows(QStringLiteral("SELECT DisplayName FROM tbl_MediaPort ORDER BY rowid")),
             ports);
    // Text and number columns hold values of those types, times as UTC text.
    QCOMPARE(db.rows(QStringLiteral("SELECT DISTINCT typeof(CallGUID) || typeof(CallType) || "
                                    "typeof(CreatedDateTime) || typeof(PhoneNumber) || "
                                    "typeof(PortID) || typeof(PortsAvailableToTakeCalls) || "
                                    "typeof(PortsInUse) FROM tbl_PortActivity")),
             QStringList(QStringLiteral("textintegertexttexttextintegerinteger")));
    // GLOB with character classes holds every time to the yyyy-MM-dd HH:mm:ss shape; a count of 0
    // means every row matches.
    QCOMPARE(db.rows(QStringLiteral("SELECT count(*) FROM tbl_PortActivity WHERE "
                                    "CreatedDateTime NOT GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-"
                                    "[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]'")),
             QStringList(QStringLiteral("0")));
}

// Writes a good file, then writes again with a template of 4096 'x' bytes, which is no SQLite
// database. The second write must fail with the expected message, leave no .tmp file and leave the
// earlier rows unchanged.
void TestSampleData::failedWriteKeepsTheOldFile() {
    TestFolders folders(false);
    const QString file = folders.path(QStringLiteral("Sample.mdb"));
    QVERIFY(writeBackupFile(generateSampleData(smallDay()), file, templateFile()).ok);
    const QStringList before = dump(file);

    const QString broken = folders.path(QStringLiteral("broken_clean.mdb"));
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    GeneratorOptions other = smallDay();
    // With a different seed, any new row reaching the file would change the dump.
    other.seed = 99;
    const WriteResult r = writeBackupFile(generateSampleData(other), file, broken);
    QVERIFY(!r.ok);
    QVERIFY2(r.error.startsWith(QStringLiteral("Could not write the sample data to ")),
             qPrintable(r.error));
    QVERIFY(!QFile::exists(file + QStringLiteral(".tmp")));
    QCOMPARE(dump(file), before);
}

// Checks the COPY text: each table gets a header line, one tab-separated line per row, then a line
// holding backslash-dot.
void TestSampleData::postgresCopyFiles() {
    TestFolders folders(false);
    const SampleData data = generateSampleData(smallDay());
    const QString dir = folders.path(QStringLiteral("pg"));
    const WriteResult r = writePostgresCopyFiles(data, dir);
    QVERIFY2(r.ok, qPrintable(r.error));

    QFile rpt(QDir(dir).filePath(QStringLiteral("rpt.sql")));
    QVERIFY(rpt.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = rpt.readAll().split('\n');
    const QByteArray portHeader =
        "COPY tbl_PortActivity (callguid, calltype, createddatetime, phonenumber, portid, "
        "portsavailabletotakecalls, portsinuse) FROM stdin;";
    const QByteArray callHeader =
        "COPY tbl_CallActivity (callguid, callduration, createddatetime) FROM stdin;";
    const qsizetype portAt = lines.indexOf(portHeader);
    const qsizetype callAt = lines.indexOf(callHeader);
    QVERIFY(portAt >= 0);
    QVERIFY(callAt > portAt);
    // Each block holds one line per row and ends with the end-of-data marker.
    QCOMPARE(lines.at(portAt + 1 + qsizetype(data.events.size())), QByteArray("\\."));
    QCOMPARE(lines.at(callAt + 1 + qsizetype(data.calls.size())), QByteArray("\\."));
    const QList<QByteArray> firstStart = lines.at(portAt + 1).split('\t');
    QCOMPARE(firstStart.size(), 7);
    QCOMPARE(firstStart.at(2).size(), 19);  // yyyy-MM-dd HH:mm:ss
    bool nullPhone = false;
    for (qsizetype i = portAt + 1; i < portAt + 1 + qsizetype(data.events.size()); ++i) {
        // \N is how COPY writes NULL, and at least one event must carry no phone number.
        nullPhone = nullPhone || lines.at(i).split('\t').at(3) == "\\N";
    }
    QVERIFY(nullPhone);

    QFile dirSql(QDir(dir).filePath(QStringLiteral("dir.sql")));
    QVERIFY(dirSql.open(QIODevice::ReadOnly));
    const QList<QByteArray> dirLines = dirSql.readAll().split('\n');
    const qsizetype mediaAt = dirLines.indexOf("COPY tbl_MediaPort (displayname) FROM stdin;");
    QVERIFY(mediaAt >= 0);
    // The 12 ports of smallDay: Port 1 right after the header, Port 12 twelve lines below it, then
    // the marker.
    QCOMPARE(dirLines.at(mediaAt + 1), QByteArray("Port 1"));
    QCOMPARE(dirLines.at(mediaAt + 12), QByteArray("Port 12"));
    QCOMPARE(dirLines.at(mediaAt + 13), QByteArray("\\."));
}

// Each row gives the arguments, the expected first day and day count, and the error text. The
// error is empty when reading should succeed, and only then are the days compared.
void TestSampleData::commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QDate>("firstDay");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("error");

    // Every row but one gives --out, since a run with nothing to write is itself an error.
    const QString out = QStringLiteral("--out=x.mdb");
    // The fixed clock reads 01:30 UTC. Yesterday in UTC is one day before that day, and four days
    // ending there start three days earlier still.
    QTest::newRow("days ending yesterday")
        << QStringList{out, QStringLiteral("--days-ending-yesterday=4")} << QDate(2024, 6, 11) << 4
        << QString();
    // At 01:30 UTC it is still the previous evening in Los Angeles. Yesterday there is one day
    // earlier, so the whole range moves back a day.
    QTest::newRow("yesterday in the chosen zone")
        << QStringList{out, QStringLiteral("--days-ending-yesterday=4"),
                       QStringLiteral("--time-zone=America/Los_Angeles")}
        << QDate(2024, 6, 10) << 4 << QString();
    // Three days ending on the end date start two days before it.
    QTest::newRow("end date and days")
        << QStringList{out, QStringLiteral("--end-date=2024-03-10"), QStringLiteral("--days=3")}
        << QDate(2024, 3, 8) << 3 << QString();
    // Both ends count, and the leap day lies between them, so the range holds three days.
    QTest::newRow("start and end date")
        << QStringList{out, QStringLiteral("--start-date=2024-02-28"),
                       QStringLiteral("--end-date=2024-03-01")}
        << QDate(2024, 2, 28) << 3 << QString();
    // A busy day alone makes a one-day run on that day.
    QTest::newRow("busy day alone")
        << QStringList{out, QStringLiteral("--busy-day=2024-03-05"),
                       QStringLiteral("--busy-calls=100000"), QStringLiteral("--ports=250")}
        << QDate(2024, 3, 5) << 1 << QString();
    // With only a start date the run is one day, so a later busy day lies outside it and is
    // refused.
    QTest::newRow("busy day outside the range")
        << QStringList{out, QStringLiteral("--start-date=2024-03-01"),
                       QStringLiteral("--busy-day=2024-03-05"), QStringLiteral("--busy-calls=9")}
        << QDate() << 0
        << QStringLiteral(
               "The busy day 2024-03-05 lies outside the days simulated (2024-03-01 "
               "to 2024-03-01).");
    QTest::newRow("nothing to write")
        << QStringList{QStringLiteral("--days=2")} << QDate() << 0
        << QStringLiteral("Nothing to write: give --out FILE, --pg-sql DIR or both.");
    QTest::newRow("bad number") << QStringList{out, QStringLiteral("--ports=many")} << QDate() << 0
                                << QStringLiteral(
                                       "The value of --ports must be a whole number; \"many\" "
                                       "was given.");
    QTest::newRow("bad date") << QStringList{out, QStringLiteral("--start-date=5.3.2024")}
                              << QDate() << 0
                              << QStringLiteral(
                                     "The value of --start-date must be a date written "
                                     "YYYY-MM-DD; \"5.3.2024\" was given.");
}

void TestSampleData::commandLine() {
    QFETCH(QStringList, args);
    QFETCH(QDate, firstDay);
    QFETCH(int, days);
    QFETCH(QString, error);
    QCommandLineParser parser;
    addCommandLineOptions(parser);
    // Parsing must succeed for every row; all the expected errors come from readCommandLine.
    QVERIFY(parser.parse(QStringList(QStringLiteral("tarvelin-sampledata")) + args));
    // A fixed clock makes options relative to today give the same days on every run.
    const QDateTime now(QDate(2024, 6, 15), QTime(1, 30), QTimeZone::utc());
    const ParsedCommandLine parsed = readCommandLine(parser, now, QStringLiteral("t.mdb"));
    QCOMPARE(parsed.error, error);
    if (error.isEmpty()) {
        QCOMPARE(parsed.commandLine.options.firstDay, firstDay);
        QCOMPARE(parsed.commandLine.options.days, days);
        QCOMPARE(parsed.commandLine.templateFile, QStringLiteral("t.mdb"));
    }
}

QTEST_GUILESS_MAIN(TestSampleData)
#include "tst_sampledata.moc"
