// The load over backups that go wrong in one way each, and over a generated busy backup that
// must give exactly the calls of the self-join that pairs each start with its hang-up.

#include "core/acquire/BackupCallReader.h"
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/RawDataBackup.h"
#include "core/data/LocalDatabase.h"
#include "core/data/SqlHelpers.h"
#include "core/reports/Session.h"
#include "core/support/ProgressSink.h"
#include "testlib/MalformedBackups.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"

#include "SampleDataGenerator.h"
#include "SampleDataWriter.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

using namespace tarvelin;
using namespace tarvelin::test;

// Tests loading one local day of calls from a backup file, from the outcome and warnings down to
// each record's fields. Each test writes a backup, either a malformed case or a generated sample,
// and opens it through Loaded. It may then force how rows are reached before calling loadDay or
// the reader directly, and compares the result with the case's expectations or with an SQL query
// on the same file. The fixture builds one generated backup and its reordered copies on the first
// call to storedVariant. That call also fills m_generated and m_crossed, so tests must call it
// before reading either. The metatype declarations let these types travel through QTest data
// columns.
Q_DECLARE_METATYPE(tarvelin::test::MalformedCase)
Q_DECLARE_METATYPE(tarvelin::BackupAccess)
Q_DECLARE_METATYPE(tarvelin::BackupCallReader::Access)

namespace {

/** A session over one backup file, in \a zone. */
struct Loaded {
    // Gives each instance its own name by counting serial up ('reader.local1', then
    // 'reader.local2'). ready is true only when the database prepares and the backup opens; if
    // prepare fails, the backup is not opened.
    Loaded(const QString& path, const QByteArray& zone)
        : db(folders.installDir(), folders.dataDir(),
             QStringLiteral("reader.local") + QString::number(++serial)),
          session(folders.installDir(), folders.dataDir(), db, prompt, LocalZone(QTimeZone(zone))) {
        ready = db.prepare(prompt) && session.source.openBackup(path);
        session.sourceText = localFileSourceText();
        buildPortDictionaryFromBackup(session.ports, session.source.database());
    }
    // One counter is shared by every Loaded in the run, so names never repeat, even for objects
    // that exist at the same time.
    static inline int serial = 0;
    // Members are built in declaration order, and the constructor relies on it: db needs the
    // folders, and session needs folders, db and prompt already built.
    TestFolders folders;
    ScriptedPrompt prompt;
    LocalDatabase db;
    Session session;
    bool ready = false;
};

}  // namespace

class TestBackupCallReader : public QObject {
    Q_OBJECT

private slots:
    // Every case through the index on the time and by a scan of the table: the way the rows
    // are reached changes nothing the load decides.
    void malformedBackups_data() {
        // Every case becomes three rows: the load left to choose, forced through the time index,
        // and forced to scan. Each row name gets its own suffix so QTest keeps the names distinct.
        QTest::addColumn<MalformedCase>("c");
        QTest::addColumn<BackupAccess>("access");
        for (const MalformedCase& c : malformedCases()) {
            QTest::newRow(qPrintable(c.name)) << c << BackupAccess::Choose;
            QTest::newRow(qPrintable(c.name + QStringLiteral(", by index")))
                << c << BackupAccess::TimeIndex;
            QTest::newRow(qPrintable(c.name + QStringLiteral(", by scan")))
                << c << BackupAccess::TableScan;
        }
    }

    void malformedBackups() {
        QFETCH(MalformedCase, c);
        QFETCH(BackupAccess, access);
        // Every row gets its own folder, so the file m.mdb never carries over from one row to the
        // next.
        TestFolders folders;
        const QString path = folders.path(QStringLiteral("m.mdb"));
        QVERIFY(writeMalformedBackup(path, c));
        Loaded l(path, c.zone);
        QVERIFY(l.ready);
        l.session.source.setBackupAccess(access);
        NullProgress progress;
        const LoadOutcome outcome = l.session.loadDay(c.day, progress);
        QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
        const LoadedDay& s = l.session.day();
        // The record count and the counters' total must both equal c.calls, so a row counted but
        // not kept (or kept but not counted) fails here.
        QCOMPARE(qint64(l.session.day().records.size()), qint64(c.calls));
        QCOMPARE(s.counters.total(), qint64(c.calls));
        // With no calls, either empty status is accepted, since the case does not say which kind
        // of empty the day is.
        if (c.calls > 0) {
            QCOMPARE(outcome.status, LoadStatus::Loaded);
        } else {
            QVERIFY(outcome.status == LoadStatus::NoPortUsage ||
                    outcome.status == LoadStatus::NoCallData);
        }
        QCOMPARE(s.warnings.skippedRows, c.unreadable);
        QCOMPARE(s.warnings.endBeforeStart, c.endBeforeStart);
        QCOMPARE(s.warnings.duplicateStarts, c.duplicateStarts);
        QCOMPARE(s.warnings.crossedMidnight, c.crossedMidnight);
        // An empty seconds list means the case does not check durations; otherwise the durations
        // must match in load order, not just as a set.
        if (!c.seconds.isEmpty()) {
            QList<qint64> seconds;
            for (const RawPortRecord& r : l.session.day().records) {
                seconds << r.seconds;
            }
            QCOMPARE(seconds, c.seconds);
        }
        // A negative distinctPorts leaves the port count unchecked.
        if (c.distinctPorts >= 0) {
            std::set<int> ports;
            for (const RawPortRecord& r : l.session.day().records) {
                ports.insert(r.port);
            }
            QCOMPARE(int(ports.size()), c.distinctPorts);
        }
        // Checked for every case: no record may have negative seconds or negative line counts,
        // whatever the input held.
        for (const RawPortRecord& r : l.session.day().records) {
            QVERIFY(r.seconds >= 0);
            QVERIFY(r.linesInUse >= 0 && r.linesAvailableToTakeCalls >= 0);
        }
        const QString message = setAsideText(s.warnings);
        // Words starting with "No " are not looked for in the set-aside text; every other word of
        // the case must appear in it.
        for (const QString& word : c.words) {
            if (!word.startsWith(QStringLiteral("No "))) {
                QVERIFY2(message.contains(word), qPrintable(message));
            }
        }
        // The message must be empty exactly when all four warning counts are zero; a case with one
        // unreadable row makes the sum 1 and so needs a non-empty message.
        QCOMPARE(message.isEmpty(),
                 c.unreadable + c.endBeforeStart + c.duplicateStarts + c.crossedMidnight == 0);
    }

    void fallBackCallKeepsLocalMinutes() {
        MalformedCase c;
        // Picks the case by its name; if several matched, the last would win.
        for (const MalformedCase& m : malformedCases()) {
            if (m.name == QLatin1String("call over the fall-back change")) {
                c = m;
            }
        }
        TestFolders folders;
        const QString path = folders.path(QStringLiteral("dst.mdb"));
        QVERIFY(writeMalformedBackup(path, c));
        Loaded l(path, c.zone);
        NullProgress progress;
        QCOMPARE(l.session.loadDay(c.day, progress).status, LoadStatus::Loaded);
        QCOMPARE(l.session.day().records.size(), size_t(1));
        // The minutes differ by 1 while seconds is 3700, so the minutes follow the local wall
        // clock across the repeated hour and the seconds follow the elapsed time.
        QCOMPARE(l.session.day().records[0].startMinute, 119);  // 01:59 daylight time
        QCOMPARE(l.session.day().records[0].endMinute, 120);    // 02:00 standard time
        QCOMPARE(l.session.day().records[0].seconds, 3700);
    }

    void portNamesKeepUndecodableBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        // Valid UTF-8 is decoded, even a four-byte sequence. Each byte that cannot be decoded
        // becomes \x with two upper-case hex digits. In "a\xc3" the 'a' is kept and only the
        // cut-off lead byte is escaped. Overlong and surrogate forms are escaped byte by byte.
        QTest::newRow("ascii") << QByteArray("Port 1") << QStringLiteral("Port 1");
        QTest::newRow("utf-8") << QByteArray("P\xc3\xb6rt") << QString::fromUtf8("P\xc3\xb6rt");
        QTest::newRow("ff") << QByteArray("\xff") << QStringLiteral("\\xFF");
        QTest::newRow("fe") << QByteArray("\xfe") << QStringLiteral("\\xFE");
        QTest::newRow("cut sequence") << QByteArray("a\xc3") << QStringLiteral("a\\xC3");
        QTest::newRow("overlong") << QByteArray("\xc0\xaf") << QStringLiteral("\\xC0\\xAF");
        QTest::newRow("surrogate")
            << QByteArray("\xed\xa0\x80") << QStringLiteral("\\xED\\xA0\\x80");
        QTest::newRow("four bytes")
            << QByteArray("\xf0\x9f\x93\x9e") << QString::fromUtf8("\xf0\x9f\x93\x9e");
    }

    void portNamesKeepUndecodableBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QCOMPARE(portNameFromBytes(std::string_view(bytes.constData(), size_t(bytes.size()))),
                 name);
    }

    // The server path reads values as the driver hands them over.
    void wholeNumbersOfEveryKind_data() {
        // intFromSql gives an optional int; -999 stands for an empty result in the comparison.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected");  // -999: not readable
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("int") << QVariant(7) << 7;
        QTest::newRow("int64 in range") << QVariant(qlonglong(-5)) << -5;
        // 2^40 and 2^63 lie beyond int, so they give no value rather than a wrapped one.
        QTest::newRow("int64 out of range") << QVariant(qlonglong(1) << 40) << -999;
        QTest::newRow("uint64 huge") << QVariant(qulonglong(1) << 63) << -999;
        // A double counts only when it is whole and fits in int: 3.0 gives 3, 2.5 is not whole,
        // and 3e9 exceeds the int maximum; inf and nan give nothing.
        QTest::newRow("double 3.0") << QVariant(3.0) << 3;
        QTest::newRow("double 2.5") << QVariant(2.5) << -999;
        QTest::newRow("double 3e9") << QVariant(3e9) << -999;
        QTest::newRow("double 1e300") << QVariant(1e300) << -999;
        QTest::newRow("double inf") << QVariant(inf) << -999;
        QTest::newRow("double nan") << QVariant(std::nan("")) << -999;
        // Text is trimmed and may carry a whole fraction: " 7 " and "7.0" both give 7, while
        // "3e9", "inf" and "x" give nothing.
        QTest::newRow("text 7") << QVariant(QStringLiteral(" 7 ")) << 7;
        QTest::newRow("text 7.0") << QVariant(QStringLiteral("7.0")) << 7;
        QTest::newRow("text 2.5") << QVariant(QStringLiteral("2.5")) << -999;
        QTest::newRow("text 3e9") << QVariant(QStringLiteral("3e9")) << -999;
        QTest::newRow("text inf") << QVariant(QStringLiteral("inf")) << -999;
        QTest::newRow("text word") << QVariant(QStringLiteral("x")) << -999;
        // A null QVariant of int type still counts as unreadable.
        QTest::newRow("null") << QVariant(QMetaType::fromType<int>()) << -999;
    }

    void wholeNumbersOfEveryKind() {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        QCOMPARE(intFromSql(value).value_or(-999), expected);
    }

    // A simulated busy backup with missing hang-ups and calls across every midnight, in a
    // zone with a change of offset inside the days: every call id is used once, so the load
    // gives exactly the pairs of the self-join over the day.
    void generatedDaysMatchTheSelfJoin() {
        TestFolders folders;
        sampledata::GeneratorOptions o;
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
        Loaded l(path, "America/New_York");
        QVERIFY(l.ready);
        qint64 crossed = 0;
        for (int i = 0; i < o.days; ++i) {
            const QDate day = o.firstDay.addDays(i);
            // The local day becomes a window on the stored clock, so a day with an offset change
            // has a window longer or shorter than 24 hours.
            const UtcWindow w = l.session.zone.dayWindow(day);
            QSqlQuery q(l.session.source.database());
            // The query pairs each start row (types 1, 3, 4 or 5) with the hang-up of type 0 that
            // has the same call id and port. It counts the pairs whose two rows both lie in the
            // window and sums their durations in seconds, or 0 if there are none.
            QVERIFY(q.prepare(QStringLiteral(
                "SELECT count(*), coalesce(sum(strftime('%s', h.CreatedDateTime) - "
                "strftime('%s', c.CreatedDateTime)), 0) FROM tbl_PortActivity c "
                "JOIN tbl_PortActivity h ON c.CallGUID = h.CallGUID AND c.PortID = h.PortID "
                "WHERE c.CallType IN (1, 3, 4, 5) AND h.CallType = 0 AND "
                "c.CreatedDateTime >= ? AND c.CreatedDateTime < ? AND "
                "h.CreatedDateTime >= ? AND h.CreatedDateTime < ?")));
            // The four placeholders are bound in the order they appear: start and end for the
            // start row, then start and end for the hang-up.
            for (const WallSeconds t : {w.start, w.end, w.start, w.end}) {
                q.addBindValue(formatWallClock(t));
            }
            QVERIFY(q.exec() && q.next());
            NullProgress progress;
            QCOMPARE(l.session.loadDay(day, progress).status, LoadStatus::Loaded);
            // The load must keep the same number of calls as the join and the same total seconds,
            // so dropping, doubling or stretching any call shows up here.
            QCOMPARE(qint64(l.session.day().records.size()), q.value(0).toLongLong());
            qint64 seconds = 0;
            for (const RawPortRecord& r : l.session.day().records) {
                seconds += r.seconds;
            }
            QCOMPARE(seconds, q.value(1).toLongLong());
            // Each call id is used once, so there must be no skipped rows, ends before starts or
            // duplicate starts. Only crossings of midnight may be reported, and they are summed
            // over the days.
            QCOMPARE(l.session.day().warnings.skippedRows +
                         l.session.day().warnings.endBeforeStart +
                         l.session.day().warnings.duplicateStarts,
                     0);
            crossed += l.session.day().warnings.crossedMidnight;
        }
        QVERIFY(crossed > 0);  // the generator puts calls across every local midnight
    }

    // One generated backup stored three ways: rows in time order, the same rows in shuffled
    // order, and shuffled without the index on the time. Its busy day holds most of the
    // file's rows, the day before a small part. Every way of reading gives the same calls
    // field by field, and a load left to choose scans for the busy day only.
    void storedOrderAndAccessGiveTheSameDay_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<BackupAccess>("access");
        QTest::addColumn<BackupAccess>("used");
        const BackupAccess choose = BackupAccess::Choose;
        const BackupAccess index = BackupAccess::TimeIndex;
        const BackupAccess scan = BackupAccess::TableScan;
        for (const QString& variant : {QStringLiteral("time order"), QStringLiteral("shuffled"),
                                       QStringLiteral("shuffled, no time index")}) {
            const bool indexed = !variant.contains(QStringLiteral("no time index"));
            // Builds a row named from variant, day and access, carrying the access to force and
            // the access lastBackupAccess must then report.
            const auto row = [&](const char* day, int offset, BackupAccess a, BackupAccess u) {
                QTest::newRow(qPrintable(variant + QStringLiteral(", ") + QLatin1String(day) +
                                         (a == choose  ? QStringLiteral(", chosen")
                                          : a == index ? QStringLiteral(", by index")
                                                       : QStringLiteral(", by scan"))))
                    << variant << offset << a << u;
            };
            // Left to choose, the busy day is always scanned. The quiet day goes through the time
            // index when the file still has one, and is scanned when it does not.
            row("busy day", 1, choose, scan);
            row("quiet day", 0, choose, indexed ? index : scan);
            // A forced access is used as given, whatever the day's size.
            row("busy day", 1, index, index);
            row("quiet day", 0, scan, scan);
        }
    }

    void storedOrderAndAccessGiveTheSameDay() {
        QFETCH(QString, variant);
        QFETCH(int, dayOffset);
        QFETCH(BackupAccess, access);
        QFETCH(BackupAccess, used);
        const QString path = storedVariant(variant);
        QVERIFY(!path.isEmpty());
        const QDate day = m_generated.firstDay.addDays(dayOffset);

        // The reference is the ordered file read through the index. More than 50 records are
        // required so the field-by-field comparison covers real data.
        const std::vector<RawPortRecord> expected =
            loadOf(m_orderedPath, day, BackupAccess::TimeIndex);
        QVERIFY2(expected.size() > 50, qPrintable(QString::number(expected.size())));
        Loaded l(path, "America/New_York");
        QVERIFY(l.ready);
        l.session.source.setBackupAccess(access);
        NullProgress progress;
        QCOMPARE(l.session.loadDay(day, progress).status, LoadStatus::Loaded);
        QCOMPARE(l.session.source.lastBackupAccess(), used);
        QCOMPARE(l.session.day().records.size(), expected.size());
        // Records are compared by position, so a shuffled file must still give them in the same
        // order as the ordered one.
        for (size_t i = 0; i < expected.size(); ++i) {
            const RawPortRecord& a = l.session.day().records[i];
            const RawPortRecord& b = expected[i];
            QCOMPARE(a.startUtc, b.startUtc);
            QCOMPARE(a.startTime, b.startTime);
            QCOMPARE(a.endTime, b.endTime);
            QCOMPARE(a.port, b.port);
            QCOMPARE(a.callType, b.callType);
            QCOMPARE(a.seconds, b.seconds);
            QCOMPARE(a.startMinute, b.startMinute);
            QCOMPARE(a.endMinute, b.endMinute);
            QCOMPARE(a.linesAvailableToTakeCalls, b.linesAvailableToTakeCalls);
            QCOMPARE(a.linesInUse, b.linesInUse);
        }
        // m_crossed holds the counts recorded by storedVariant from the ordered file for the same
        // day offset.
        QCOMPARE(l.session.day().warnings.crossedMidnight, m_crossed[dayOffset]);
    }

    // A day read in two parts at once gives the rows of one read, in its order: the parts
    // meet at noon through the index and at the middle row id in a scan.
    void splitReadGivesTheRowsOfOneRead_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<BackupCallReader::Access>("access");
        // Only the variants that keep the time index are used, so both forced accesses are
        // possible on each.
        for (const QString& variant : {QStringLiteral("time order"), QStringLiteral("shuffled")}) {
            QTest::newRow(qPrintable(variant + QStringLiteral(", by index")))
                << variant << BackupCallReader::Access::TimeIndex;
            QTest::newRow(qPrintable(variant + QStringLiteral(", by scan")))
                << variant << BackupCallReader::Access::TableScan;
        }
    }

    void splitReadGivesTheRowsOfOneRead() {
        QFETCH(QString, variant);
        QFETCH(BackupCallReader::Access, access);
        const QString path = storedVariant(variant);
        QVERIFY(!path.isEmpty());
        Loaded l(path, "America/New_York");
        QVERIFY(l.ready);
        // m_generated.busyDay is set only inside storedVariant, which the line above has already
        // called.
        const UtcWindow day = l.session.zone.dayWindow(m_generated.busyDay);
        // Renders one event as its six fields joined by '|', with '-' for each missing field, so
        // two reads can be compared as lists of text.
        const auto text = [](const ActivityEvent& e) {
            const auto number = [](const std::optional<qint64>& v) {
                return v ? QString::number(*v) : QStringLiteral("-");
            };
            const auto bytes = [](const std::optional<std::string_view>& v) {
                return v ? QString::fromUtf8(v->data(), qsizetype(v->size())) : QStringLiteral("-");
            };
            return QStringList{bytes(e.guid),
                               bytes(e.port),
                               number(e.callType),
                               number(e.time),
                               number(e.portsAvailable),
                               number(e.portsInUse)}
                .join(QLatin1Char('|'));
        };
        // Makes a callback that appends each event's text to the given list and returns true for
        // every event.
        const auto into = [&](QStringList& rows) {
            return [&rows, &text](const ActivityEvent& e) {
                rows << text(e);
                return true;
            };
        };
        QStringList whole;
        {
            // The whole-day read uses its own reader, which is destroyed at the end of the block,
            // before the split reader is made.
            BackupCallReader reader(BackupCallReader::handleOf(l.session.source.database()));
            reader.forceAccess(access);
            QCOMPARE(reader.readEvents(day, BackupCallReader::Order::Stored, into(whole)),
                     BackupCallReader::Result::Ok);
        }
        QStringList first;
        QStringList second;
        BackupCallReader reader(BackupCallReader::handleOf(l.session.source.database()));
        reader.forceAccess(access);
        // A day this quiet is read in one part, unless told otherwise.
        QCOMPARE(reader.readStoredInTwo(day, into(first), into(second)),
                 BackupCallReader::Result::Ok);
        QCOMPARE(first, whole);
        QVERIFY(second.isEmpty());
        first.clear();
        // splitFrom(0) makes the next read split in two; the two parts must be non-empty and,
        // joined first then second, equal the single read.
        reader.splitFrom(0);
        QCOMPARE(reader.readStoredInTwo(day, into(first), into(second)),
                 BackupCallReader::Result::Ok);
        QCOMPARE(reader.lastAccess(), access);
        // More than 1000 rows shows the busy day was read, so both parts can hold rows.
        QVERIFY(whole.size() > 1000);
        QVERIFY2(!first.isEmpty() && !second.isEmpty(),
                 qPrintable(QStringLiteral("%1 + %2").arg(first.size()).arg(second.size())));
        QCOMPARE(first + second, whole);
    }

private:
    /** The generated backup in time order (made once), and its stored variants. */
    QString storedVariant(const QString& variant) {
        // The first call writes the generated file: 30 ports over two days, 300 calls on the first
        // and 6000 on the busy second day. It then loads each day once to record its midnight
        // crossings in m_crossed.
        if (m_orderedPath.isEmpty()) {
            m_generated.seed = 29;
            m_generated.ports = 30;
            m_generated.firstDay = QDate(2026, 3, 7);
            m_generated.days = 2;
            m_generated.callsPerDay = 300;
            m_generated.busyDay = m_generated.firstDay.addDays(1);
            m_generated.busyCalls = 6000;
            m_generated.timeZone = QTimeZone("America/New_York");
            m_generated.oddities = true;
            m_orderedPath = m_folders.path(QStringLiteral("ordered.mdb"));
            const auto written = sampledata::writeBackupFile(
                sampledata::generateSampleData(m_generated), m_orderedPath, QString());
            if (!written.ok) {
                qWarning() << written.error;
                return {};
            }
            // Offset 0 is the quiet first day and offset 1 the busy day, matching the dayOffset
            // values used in the rows.
            for (int offset = 0; offset < 2; ++offset) {
                Loaded l(m_orderedPath, "America/New_York");
                NullProgress progress;
                l.session.loadDay(m_generated.firstDay.addDays(offset), progress);
                m_crossed[offset] = l.session.day().warnings.crossedMidnight;
            }
        }
        if (variant == QLatin1String("time order")) {
            return m_orderedPath;
        }
        // Each copy is made once per file name and then reused by later rows, since the file stays
        // in m_folders.
        const bool dropIndex = variant.contains(QStringLiteral("no time index"));
        const QString path = m_folders.path(dropIndex ? QStringLiteral("noindex.mdb")
                                                      : QStringLiteral("shuffled.mdb"));
        if (QFile::exists(path)) {
            return path;
        }
        if (!QFile::copy(m_orderedPath, path)) {
            return {};
        }
        // Makes the copy readable and writable by its owner before its rows are rewritten.
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // A fresh connection name for each copy, counted up by m_serial.
        const QString name = QStringLiteral("shuffle.") + QString::number(m_serial++);
        bool ok = openSqliteFile(name, path);
        {
            // The query and the database handle live in this block, so both are gone before
            // closeConnection runs below.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            QSqlQuery q(db);
            // A fixed shuffle: rows ordered by a hash of their call id and time.
            QStringList steps{
                QStringLiteral("CREATE TEMP TABLE x AS SELECT * FROM tbl_PortActivity ORDER BY "
                               "(length(CallGUID) * 7919 + unicode(substr(CallGUID, -1)) * 104729 "
                               "+ CAST(strftime('%s', CreatedDateTime) AS INTEGER) * 15485863) "
                               "% 1000003"),
                QStringLiteral("DELETE FROM tbl_PortActivity"),
                QStringLiteral("INSERT INTO tbl_PortActivity SELECT * FROM x"),
                QStringLiteral("DROP TABLE x")};
            // For the variant without an index, every index on the table whose SQL mentions
            // CreatedDateTime gets a DROP step. These run after the shuffle.
            if (dropIndex) {
                QSqlQuery indexes(db);
                ok = ok && indexes.exec(QStringLiteral(
                               "SELECT name FROM sqlite_master WHERE type = 'index' AND "
                               "tbl_name = 'tbl_PortActivity' AND sql LIKE '%CreatedDateTime%'"));
                while (ok && indexes.next()) {
                    steps << QStringLiteral("DROP INDEX \"%1\"").arg(indexes.value(0).toString());
                }
            }
            // Once a step fails, ok stays false and the later steps are not run.
            for (const QString& step : steps) {
                ok = ok && q.exec(step);
            }
        }
        closeConnection(name);
        // An empty path tells the caller the copy could not be made.
        return ok ? path : QString();
    }

    // Loads one day through a fresh Loaded with the given access and returns a copy of its
    // records; the status is not checked here.
    std::vector<RawPortRecord> loadOf(const QString& path, QDate day, BackupAccess access) {
        Loaded l(path, "America/New_York");
        l.session.source.setBackupAccess(access);
        NullProgress progress;
        l.session.loadDay(day, progress);
        return l.session.day().records;
    }

    // The folder lives as long as the test object, so the generated file and its copies stay
    // available for every row.
    TestFolders m_folders;
    sampledata::GeneratorOptions m_generated;
    QString m_orderedPath;
    // Crossing counts for day offsets 0 and 1, filled on the first call to storedVariant.
    qint64 m_crossed[2] = {0, 0};
    int m_serial = 0;
};

// Runs the tests with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestBackupCallReader)
#include "tst_backupcallreader.moc"
