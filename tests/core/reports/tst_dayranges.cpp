// A range of days read in one scan, against the same days loaded one by one; the kept
// results; cancelling; the heat map's cells.

#include "core/acquire/CallDataLoad.h"
#include "core/acquire/RawDataBackup.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/DayResults.h"
#include "core/reports/KeptResults.h"
#include "core/reports/RangeJob.h"
#include "core/reports/ReportEngine.h"
#include "core/reports/Session.h"
#include "core/reports/Sizing.h"
#include "core/reports/TrendsChart.h"
#include "core/support/ProgressSink.h"
#include "testlib/BackupFixture.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <cmath>

// Checks that counting a range of local days in one pass over a call-activity backup gives the
// same result for each day as loading that day alone, across clock changes, stored row orders and
// one or two threads. It also checks that per-day results kept in a side database are reused only
// while the zone, port count, blocking target, counting rules and source content stay the same,
// and that they are pruned, set aside when damaged, and kept across a cancel. Trend charts, CSV
// rows, heat maps and the compared-day line must reflect each day's coverage. Most tests build a
// Fixture, write generated rows into a backup, build a RangeRequest and compare runRange's days
// against fx.alone or against a run with kept results turned off. The metatype declaration lets
// DayCover travel through QTest data columns.
Q_DECLARE_METATYPE(tarvelin::DayCover)

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// Port count passed to every range request and every single-day result. It is also the number of
// distinct "Port N" names the generated calls spread over, so busyStretch, portNames and the
// requests must all agree on it.
constexpr int kPorts = 12;
// Blocking target given to the range as blockingTarget and to dayResultOf and computeCapacity. A
// range day and a day loaded alone are therefore judged against the same figure, which lets their
// figures compare equal.
constexpr double kTarget = 0.01;

// Renders UTC wall seconds in the text form the backup rows are written with, so generated start
// and end times match what utc() parses back.
QString utcText(WallSeconds t) {
    return formatWallClock(t);
}

/**
 * Calls over the UTC stretch [from, to): one start every few minutes on a rotating port,
 * lengths from a second to two hours, so some cross local midnights; every server code
 * including hang-ups and the ones the program ignores; a duplicate start row; a hang-up
 * without its start. Rows are written out of time order, as a server may store them.
 */
std::vector<ActivityRow> busyStretch(WallSeconds from, WallSeconds to) {
    std::vector<ActivityRow> rows;
    // The seed is fixed, so every run generates the same rows. A failing day reproduces, and
    // call-count thresholds such as calls > 800 hold from run to run.
    quint32 seed = 12345;
    // One multiply-add step on 32-bit unsigned state, wrapping modulo 2^32. The low eight bits are
    // shifted away before reducing into 0..n-1; in this kind of generator those low bits repeat
    // with short periods.
    auto next = [&seed](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    // Code 1 fills three of the seven slots, so about three calls in seven take it. Code 0 is used
    // only by the orphan rows below.
    static const int codes[] = {1, 1, 1, 3, 4, 5, 2};
    int n = 0;
    // Starts are 30 to 629 seconds apart, about 330 on average. That gives roughly 86400 / 330 ≈
    // 262 starts a day, which is what the tests' thresholds of 500 and 800 calls over several days
    // rely on.
    for (WallSeconds t = from; t < to; t += 30 + WallSeconds(next(600))) {
        const int code = codes[next(7)];
        // Ordinary lengths run from 1 to 600 seconds.
        WallSeconds length = 1 + WallSeconds(next(600));
        // About one call in twenty is stretched to 3600..7199 seconds, so calls that start late in
        // a local day reach past its midnight.
        if (next(20) == 0) {
            length = 3600 + WallSeconds(next(3600));  // long enough to cross a midnight
        }
        // GUIDs run c1, c2, ... within one stretch, and the counter n also drives the duplicate
        // and orphan rules below.
        const QString guid = QStringLiteral("c%1").arg(++n);
        const QString port = QStringLiteral("Port %1").arg(1 + next(kPorts));
        append(rows, call(guid, code, utcText(t), utcText(t + length), port, int(next(kPorts + 1)),
                          int(next(kPorts))));
        // Every 97th call (c97, c194, ...) gets a second copy of its start row with the same GUID
        // and time.
        if (n % 97 == 0) {
            rows.push_back({guid, code, utcText(t), port, 5, 1});  // the same start again
        }
        // Every 131st call adds a code-0 row five seconds after the start, under a GUID that no
        // call owns.
        if (n % 131 == 0) {
            rows.push_back({QStringLiteral("orphan%1").arg(n), 0, utcText(t + 5), port, 5, 1});
        }
    }
    // Stored order is not time order.
    for (size_t i = 0; i + 7 < rows.size(); i += 7) {
        std::swap(rows[i], rows[i + 5]);
    }
    return rows;
}

// Port list written into the backup, "Port 1" to "Port 12". These are the same names busyStretch
// spreads its calls over.
QStringList portNames() {
    QStringList names;
    for (int p = 1; p <= kPorts; ++p) {
        names << QStringLiteral("Port %1").arg(p);
    }
    return names;
}

/** A backup with \a rows, its session (for loading days alone) and its source. */
struct Fixture {
    // Members are built in declaration order: folders and prompt come before db, and db comes
    // before session, which is handed db and prompt. Reordering the fields would pass unbuilt
    // objects along. The serial gives each fixture its own local database name: ranges.local.1,
    // ranges.local.2, and so on.
    explicit Fixture(const QTimeZone& zone)
        : db(folders.installDir(), folders.dataDir(),
             QStringLiteral("ranges.local.%1").arg(++serial)),
          session(folders.installDir(), folders.dataDir(), db, prompt, LocalZone(zone)) {
        // ready records whether the local database could be prepared. Each test checks it before
        // using the session.
        ready = db.prepare(prompt);
    }
    // Writes rows to backup.mdb in the test folder, opens that file as the session's source and
    // builds the port dictionary from it. Returns false as soon as writing or opening fails,
    // skipping the later steps.
    bool open(const std::vector<ActivityRow>& rows) {
        path = folders.path(QStringLiteral("backup.mdb"));
        if (!writeBackup(path, rows, portNames()) || !session.source.openBackup(path)) {
            return false;
        }
        session.sourceText = localFileSourceText();
        buildPortDictionaryFromBackup(session.ports, session.source.database());
        return true;
    }
    // Each call recomputes the source identity from the file as it is now, so a request built
    // after a change describes the changed file. With keep false the data folder is empty and
    // useKept is off, so the run neither reads nor writes kept results.
    RangeRequest request(QDate first, QDate last, bool keep = true) const {
        RangeRequest r;
        r.first = first;
        r.last = last;
        r.zone = session.zone;
        r.portCount = kPorts;
        r.blockingTarget = kTarget;
        r.source = backupIdentity(path);
        r.dataDir = keep ? folders.path(QStringLiteral("kept")) : QString();
        r.useKept = keep;
        return r;
    }
    // Runs the range over the session source's call connection. The default empty progress
    // callback asks for neither progress reports nor cancelling.
    RangeOutcome run(const RangeRequest& r, const std::function<bool(double)>& progress = {}) {
        return runRange(session.source.calls(), r, progress);
    }
    /** The day as a load of that day alone gives it. */
    DayResult alone(QDate day) {
        // Loads the one day through the session, derives its DayResult with the same port count
        // and target the range uses, then copies the session's coverage in. That lets == against a
        // range day compare like with like. A failed load only warns; the comparison that follows
        // shows the difference.
        NullProgress quiet;
        const LoadOutcome outcome = session.loadDay(day, quiet);
        if (outcome.status == LoadStatus::Failed) {
            qWarning("loading %s failed: %s", qPrintable(isoDayText(day)),
                     qPrintable(outcome.error));
        }
        // Adds up the midnight-crossing warnings of every day loaded alone. Tests use this to show
        // their data really held calls over a local midnight.
        crossedMidnight += session.day().warnings.crossedMidnight;
        DayResult r = dayResultOf(session.day().records, session.day().counters, session.zone, day,
                                  kPorts, kTarget);
        r.cover = session.day().cover;
        return r;
    }

    // Shared by every fixture in the process and never reset, so database names do not repeat
    // within one run of the test binary.
    static inline int serial = 0;
    TestFolders folders;
    ScriptedPrompt prompt;
    LocalDatabase db;
    Session session;
    QString path;
    bool ready = false;
    // Starts at zero and only grows, one day load at a time.
    qint64 crossedMidnight = 0;
};

// The text must be a valid wall-clock literal, since the parse result is dereferenced directly;
// callers pass only fixed strings.
WallSeconds utc(const char* text) {
    return *parseWallClock(QLatin1String(text));
}

/** Data from 10:00 on Sat 7 March to 18:52 on Mon 9 March 2026 in New York, over the change
    to summer time on the 8th: calls from 15:00 UTC, the last one hung up at 22:52 UTC. */
std::vector<ActivityRow> partialDays() {
    // In New York, 15:00 UTC on 7 March is 10:00 EST (UTC-5), and 22:52 UTC on 9 March is 18:52
    // EDT (UTC-4). Generated calls stop starting at 20:00 UTC and last under two hours, so they
    // end before 22:00. The extra call from 22:40 to 22:52 therefore holds the data's last record.
    std::vector<ActivityRow> rows =
        busyStretch(utc("2026-03-07 15:00:00"), utc("2026-03-09 20:00:00"));
    append(rows, call(QStringLiteral("last"), 1, QStringLiteral("2026-03-09 22:40:00"),
                      QStringLiteral("2026-03-09 22:52:00"), QStringLiteral("Port 1")));
    return rows;
}

// Builds the expected DayCover: coverage kind, first and last covered minute of the local day, and
// covered seconds.
DayCover cover(DayCoverage coverage, int first, int last, qint64 seconds) {
    return DayCover{coverage, first, last, seconds};
}

}  // namespace

// Each slot with a _data twin runs once for every row that twin adds.
class tst_DayRanges : public QObject {
    Q_OBJECT

private slots:
    void rangeEqualsDaysLoadedAlone_data();
    void rangeEqualsDaysLoadedAlone();
    void storedOrderChangesNoDay_data();
    void storedOrderChangesNoDay();
    void keptResultsAreUsed();
    void keptAnswerEqualsCountedAnswer_data();
    void keptAnswerEqualsCountedAnswer();
    void changedFileMakesKeptDaysStale();
    void changedDataIsCountedAgain_data();
    void changedDataIsCountedAgain();
    void unfinishedDaysAreNotKept();
    void daysWithoutCallsCostAByte();
    void dayKeptInAnOlderLayoutIsCountedAgain();
    void sizingFromKeptDaysEqualsCountedSizing();
    void keptDaysArePruned_data();
    void keptDaysArePruned();
    void damagedFileIsSetAside_data();
    void damagedFileIsSetAside();
    void readOnlySidecarsAreMadeWritable();
    void cancelKeepsFinishedDays_data();
    void cancelKeepsFinishedDays();
    void jobRunsInItsOwnThread();
    void daysCarryTheirCoverage();
    void daysWithoutAnyRecordAreNamed_data();
    void daysWithoutAnyRecordAreNamed();
    void keptPartialDayIsCountedAgainWhenTheDataGrows();
    void heatMapCellsOfAWeek();
    void heatMapByWeekdayAveragesTheSameWeekday();
    void heatMapAveragesOnlyDaysWithData_data();
    void heatMapAveragesOnlyDaysWithData();
    void comparisonNamesBothDays();
    void callTrafficComparisonFollowsTheShownTypes_data();
    void callTrafficComparisonFollowsTheShownTypes();
    void comparedLineStandsApart_data();
    void comparedLineStandsApart();
    void comparedDayHasItsOwnSpan_data();
    void comparedDayHasItsOwnSpan();
    void comparisonOffersAWholeDay_data();
    void comparisonOffersAWholeDay();
};

// The zones give a 23-hour day, a 25-hour day and a week of ordinary days, and each is run with
// one thread and with two.
void tst_DayRanges::rangeEqualsDaysLoadedAlone_data() {
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<RangeThreads>("threads");
    // 2026-03-08 in New York has 23 hours; 2026-04-05 in Sydney has 25.
    for (const auto& [threads, name] : {std::pair{RangeThreads::One, "one thread"},
                                        std::pair{RangeThreads::Two, "two threads"}}) {
        QTest::addRow("New York, spring forward, %s", name)
            << QByteArray("America/New_York") << QDate(2026, 3, 6) << QDate(2026, 3, 10) << threads;
        QTest::addRow("Sydney, clocks back, %s", name)
            << QByteArray("Australia/Sydney") << QDate(2026, 4, 3) << QDate(2026, 4, 7) << threads;
        QTest::addRow("an ordinary week, %s", name)
            << QByteArray("Europe/Berlin") << QDate(2026, 6, 1) << QDate(2026, 6, 7) << threads;
    }
}

void tst_DayRanges::rangeEqualsDaysLoadedAlone() {
    QFETCH(QByteArray, zone);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(RangeThreads, threads);
    // A fresh fixture per data row, so no kept results or database carry over between rows.
    Fixture fx{QTimeZone(zone)};
    QVERIFY(fx.ready);
    // Rows from a day before the range to a day after it: the edges must not leak in.
    const LocalZone& z = fx.session.zone;
    // Rows start 30 minutes into the day before the range and stop 30 minutes before the end of
    // the day after it. Calls near both range edges exist and must land only in their own local
    // days.
    std::vector<ActivityRow> rows = busyStretch(z.dayWindow(first.addDays(-1)).start + 1800,
                                                z.dayWindow(last.addDays(1)).end - 1800);
    // Calls starting and ending exactly on a local midnight inside the range.
    const WallSeconds midnight = z.dayWindow(first.addDays(1)).start;
    append(rows, call(QStringLiteral("at-midnight"), 1, utcText(midnight), utcText(midnight + 600),
                      QStringLiteral("Port 1")));
    append(rows, call(QStringLiteral("to-midnight"), 3, utcText(midnight - 600), utcText(midnight),
                      QStringLiteral("Port 2")));
    QVERIFY(fx.open(rows));

    // keep is false, so every day in the range is counted from the source rather than taken from
    // earlier runs.
    RangeRequest request = fx.request(first, last, false);
    request.threads = threads;
    const RangeOutcome range = fx.run(request);
    QVERIFY2(range.error.isEmpty(), qPrintable(range.error));
    QVERIFY(!range.cancelled);
    // One result per requested day, inclusive at both ends: 6 to 10 March gives daysTo = 4, plus
    // 1, so 5 days.
    QCOMPARE(qint64(range.days.size()), first.daysTo(last) + 1);
    qint64 calls = 0;
    for (const DayResult& got : range.days) {
        // fx.alone loads the same day through the session, which is the reference each range day
        // must equal.
        const DayResult want = fx.alone(got.day);
        // Field-by-field comparisons come first so that a mismatch names the part that differs
        // before the whole-day == check.
        QCOMPARE(got.calls.inbound, want.calls.inbound);
        QCOMPARE(got.calls.mwi, want.calls.mwi);
        QCOMPARE(got.calls.notification, want.calls.notification);
        QCOMPARE(got.calls.trap, want.calls.trap);
        QCOMPARE(got.figures, want.figures);
        QCOMPARE(got.hours, want.hours);
        QVERIFY2(got == want, qPrintable(isoDayText(got.day)));
        calls += got.calls.total();
    }
    // The fixture is worth its name: many calls, some of them over a midnight.
    QVERIFY(calls > 800);
    // Without calls over a midnight the test would not exercise the day-splitting it is meant to
    // cover.
    QVERIFY(fx.crossedMidnight > 0);
}

// A range is read a day at a time by the cheapest way the file allows: through the time
// index, by a run of the table, or by a scan without the index. Each gives the same days.
void tst_DayRanges::storedOrderChangesNoDay_data() {
    // Each tag selects one rearrangement of the same rows applied before the backup is written.
    QTest::addColumn<QString>("storage");
    QTest::newRow("time order") << QStringLiteral("time");
    QTest::newRow("shuffled within each day") << QStringLiteral("shuffled");
    QTest::newRow("last row first") << QStringLiteral("reversed");
    QTest::newRow("days interleaved") << QStringLiteral("interleaved");
    QTest::newRow("no index on the time") << QStringLiteral("no index");
}

void tst_DayRanges::storedOrderChangesNoDay() {
    QFETCH(QString, storage);
    // The New York week includes the 23-hour 8 March.
    Fixture fx{QTimeZone("America/New_York")};
    QVERIFY(fx.ready);
    std::vector<ActivityRow> rows =
        busyStretch(utc("2026-03-06 05:00:00"), utc("2026-03-11 03:00:00"));
    const auto timeOf = [](const ActivityRow& r) { return r.createdUtc; };
    // Sorting the timestamp text puts rows in time order because every value uses the same
    // fixed-width year-first layout.
    std::stable_sort(rows.begin(), rows.end(), [&](const ActivityRow& a, const ActivityRow& b) {
        return timeOf(a) < timeOf(b);
    });
    if (storage == QStringLiteral("shuffled")) {
        // Each UTC day's rows in a scrambled but fixed order, the days in turn.
        std::stable_sort(rows.begin(), rows.end(), [](const ActivityRow& a, const ActivityRow& b) {
            // The first ten characters are the UTC date, so rows stay grouped by UTC day.
            const QStringView dayA = QStringView(a.createdUtc).left(10);
            const QStringView dayB = QStringView(b.createdUtc).left(10);
            if (dayA != dayB) {
                return dayA < dayB;
            }
            // Within a day, rows are ordered by a hash bucket in 0..100 of the GUID. stable_sort
            // keeps time order among rows that share a bucket.
            return qHash(a.guid) % 101 < qHash(b.guid) % 101;
        });
    } else if (storage == QStringLiteral("reversed")) {
        // The newest row is stored first and the oldest last.
        std::reverse(rows.begin(), rows.end());
    } else if (storage == QStringLiteral("interleaved")) {
        // By the time of day first: every day's rows spread over the whole file.
        std::stable_sort(rows.begin(), rows.end(), [](const ActivityRow& a, const ActivityRow& b) {
            // From character 11 on the text is the time of day, so all days' 00:00 rows come
            // first, then later times. Each day's rows end up spread across the whole file.
            return QStringView(a.createdUtc).mid(11) < QStringView(b.createdUtc).mid(11);
        });
    }
    QVERIFY(fx.open(rows));
    if (storage == QStringLiteral("no index")) {
        // A separate named connection drops the time index straight in SQLite. The backup is then
        // reopened so the session's own connection works without the index.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("drop"));
        db.setDatabaseName(fx.path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("DROP INDEX ix2")));
        db.close();
        // The handle is cleared before removeDatabase because Qt keeps the connection, and warns,
        // while a QSqlDatabase copy is still alive.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("drop"));
        QVERIFY(fx.session.source.openBackup(fx.path));
    }

    const QDate first(2026, 3, 6);
    const QDate last(2026, 3, 10);
    RangeRequest request = fx.request(first, last, false);
    request.source = backupIdentity(fx.path);
    const RangeOutcome range = fx.run(request);
    QVERIFY2(range.error.isEmpty(), qPrintable(range.error));
    // 6 to 10 March inclusive, five days.
    QCOMPARE(qint64(range.days.size()), first.daysTo(last) + 1);
    qint64 calls = 0;
    for (const DayResult& got : range.days) {
        QVERIFY2(got == fx.alone(got.day), qPrintable(isoDayText(got.day)));
        calls += got.calls.total();
    }
    // About five days at roughly 262 starts a day, comfortably above 500.
    QVERIFY(calls > 500);
}

void tst_DayRanges::keptResultsAreUsed() {
    Fixture fx{QTimeZone("America/New_York")};
    QVERIFY(fx.ready);
    QVERIFY(fx.open(busyStretch(utc("2026-03-01 00:00:00"), utc("2026-03-12 00:00:00"))));
    const RangeRequest request = fx.request(QDate(2026, 3, 2), QDate(2026, 3, 10));

    // The first run finds nothing kept, so it reads rows and keeps all nine days, 2 to 10 March.
    const RangeOutcome first = fx.run(request);
    QVERIFY2(first.keepError.isEmpty(), qPrintable(first.keepError));
    QVERIFY(first.rowsRead > 0);
    QCOMPARE(first.keptDays, 0);

    // The same request again is answered entirely from kept days: 9 kept, 0 rows read, and the
    // same results.
    const RangeOutcome second = fx.run(request);
    QCOMPARE(second.rowsRead, 0);
    QCOMPARE(second.keptDays, 9);
    QVERIFY(second.days == first.days);

    // With no source to read at all, the kept days still answer.
    fx.session.source.close();
    // A null call source still gives results because every requested day is already kept.
    const RangeOutcome third = runRange(nullptr, request);
    QVERIFY(third.error.isEmpty());
    QCOMPARE(third.rowsRead, 0);
    QVERIFY(third.days == first.days);

    // A sub-range and a range reaching past the kept days: only the new day is read.
    QVERIFY(fx.session.source.openBackup(fx.path));
    // 4 to 6 March lies inside the kept days, so nothing is read and three days come back.
    const RangeOutcome part = fx.run(fx.request(QDate(2026, 3, 4), QDate(2026, 3, 6)));
    QCOMPARE(part.rowsRead, 0);
    QCOMPARE(part.days.size(), size_t(3));
    // Widening to the 11th reads rows for that one new day while the nine kept ones are reused.
    // The first nine results must match the first run exactly.
    const RangeOutcome wider = fx.run(fx.request(QDate(2026, 3, 2), QDate(2026, 3, 11)));
    QVERIFY(wider.rowsRead > 0);
    QCOMPARE(wider.keptDays, 9);
    QCOMPARE(wider.days.size(), size_t(10));
    QCOMPARE(wider.days.back().day, QDate(2026, 3, 11));
    QVERIFY(std::equal(first.days.begin(), first.days.end(), wider.days.begin()));

    // Other figures asked for are other kept days.
    RangeRequest otherPorts = request;
    // A different port count is a different set of kept days, so the source is read again.
    otherPorts.portCount = kPorts - 2;
    QVERIFY(fx.run(otherPorts).rowsRead > 0);

    // Clearing them all: the next look reads the source again.
    QString why;
    // Clears everything in the data folder; the same request that was fully kept above must read
    // rows again.
    QVERIFY2(clearKeptResults(request.dataDir, &why), qPrintable(why));
    QVERIFY(fx.run(request).rowsRead > 0);
}

void tst_DayRanges::keptAnswerEqualsCountedAnswer_data() {
    QTest::addColumn<QByteArray>("firstZone");
    QTest::addColumn<int>("firstPorts");
    QTest::addColumn<double>("firstTarget");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<int>("ports");
    QTest::addColumn<double>("target");
    QTest::addColumn<QString>("change");  // done to the file or the kept days in between
    QTest::addColumn<bool>("reused");
    const QByteArray ny("America/New_York");
    // The first six columns are the first run's zone, ports and target, then the second run's.
    // change names what is done between the runs, and reused says whether all three kept days
    // should be used.
    QTest::newRow("the same request") << ny << 12 << 0.01 << ny << 12 << 0.01 << "" << true;
    QTest::newRow("zone") << ny << 12 << 0.01 << QByteArray("UTC") << 12 << 0.01 << "" << false;
    QTest::newRow("port count") << ny << 12 << 0.01 << ny << 7 << 0.01 << "" << false;
    // The two targets differ by 1e-8 and must still be told apart.
    QTest::newRow("target in the 7th digit")
        << ny << 12 << 0.00501951 << ny << 12 << 0.0050195 << "" << false;
    // 1e-7 and 1e-9 are 0.1 and 0.001 parts per million. Both would round to 0 as whole ppm, yet
    // they must stay separate.
    QTest::newRow("targets below one per million")
        << ny << 12 << 1e-7 << ny << 12 << 1e-9 << "" << false;
    // A target this small must still count as different from 1e-9.
    QTest::newRow("target 1e-14") << ny << 12 << 1e-9 << ny << 12 << 1e-14 << "" << false;
    QTest::newRow("counting rules") << ny << 12 << 0.01 << ny << 12 << 0.01 << "rules" << false;
    QTest::newRow("file size") << ny << 12 << 0.01 << ny << 12 << 0.01 << "grow" << false;
    QTest::newRow("modification time") << ny << 12 << 0.01 << ny << 12 << 0.01 << "touch" << false;
}

void tst_DayRanges::keptAnswerEqualsCountedAnswer() {
    QFETCH(QByteArray, firstZone);
    QFETCH(int, firstPorts);
    QFETCH(double, firstTarget);
    QFETCH(QByteArray, zone);
    QFETCH(int, ports);
    QFETCH(double, target);
    QFETCH(QString, change);
    QFETCH(bool, reused);
    Fixture fx{QTimeZone(firstZone)};
    QVERIFY(fx.ready);
    // Heavy enough that the targets ask for different port counts.
    std::vector<ActivityRow> rows =
        busyStretch(utc("2026-03-01 00:00:00"), utc("2026-03-06 00:00:00"));
    // Sixty calls start 45 seconds apart from 15:00 UTC on the 3rd and last 900 seconds each. Up
    // to 900 / 45 = 20 overlap, spread round-robin over the 12 ports.
    for (int i = 0; i < 60; ++i) {
        const WallSeconds t = utc("2026-03-03 15:00:00") + i * 45;
        append(rows, call(QStringLiteral("burst%1").arg(i), 1, utcText(t), utcText(t + 900),
                          QStringLiteral("Port %1").arg(1 + i % kPorts)));
    }
    QVERIFY(fx.open(rows));
    RangeRequest request = fx.request(QDate(2026, 3, 2), QDate(2026, 3, 4));
    request.portCount = firstPorts;
    request.blockingTarget = firstTarget;
    // The first run keeps 2 to 4 March under the first zone, ports and target.
    QVERIFY(fx.run(request).rowsRead > 0);

    if (change == QLatin1String("rules")) {
        // As if the days had been counted by other rules.
        QSqlDatabase kept =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kept-rules"));
        kept.setDatabaseName(KeptResults::filePath(request.dataDir));
        QVERIFY(kept.open());
        // Bumps the rules number stored with every key, so each kept day looks counted by other
        // rules.
        QVERIFY(QSqlQuery(kept).exec(QStringLiteral("UPDATE Keys SET Rules = Rules + 1")));
        kept.close();
        kept = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("kept-rules"));
    } else if (change == QLatin1String("grow")) {
        QFile file(fx.path);
        QVERIFY(file.open(QIODevice::Append));
        // The file grows by 4096 zero bytes at its end while its rows stay the same; only the size
        // changes.
        QVERIFY(file.write(QByteArray(4096, '\0')) == 4096);  // a page more, never read
    } else if (change == QLatin1String("touch")) {
        QFile file(fx.path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Sets the modification time one day (86400 seconds) back while leaving the content
        // unchanged.
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-86400),
                                 QFileDevice::FileModificationTime));
    }

    // The second run's settings replace the first's, and the source identity is recomputed after
    // any change to the file.
    request.zone = LocalZone(QTimeZone(zone));
    request.portCount = ports;
    request.blockingTarget = target;
    request.source = backupIdentity(fx.path);
    const RangeOutcome kept = fx.run(request);
    QVERIFY2(kept.keepError.isEmpty(), qPrintable(kept.keepError));
    // Only "the same request" may reuse all three days; any changed setting, rule or file fact
    // must reuse none.
    QCOMPARE(kept.keptDays, reused ? 3 : 0);
    // Reference run with kept results fully off: no data folder and useKept false.
    RangeRequest uncounted = request;
    uncounted.useKept = false;
    uncounted.dataDir.clear();
    const RangeOutcome counted = fx.run(uncounted);
    QCOMPARE(kept.days.size(), counted.days.size());
    for (size_t i = 0; i < counted.days.size(); ++i) {
        // Whether days came from kept results or were counted, they must be equal, so reuse never
        // changes an answer.
        QCOMPARE(kept.days[i].figures, counted.days[i].figures);
        QVERIFY2(kept.days[i] == counted.days[i], qPrintable(isoDayText(counted.days[i].day)));
    }
}

void tst_DayRanges::changedFileMakesKeptDaysStale() {
    Fixture fx{QTimeZone::utc()};
    QVERIFY(fx.ready);
    QVERIFY(fx.open(busyStretch(utc("2026-05-01 00:00:00"), utc("2026-05-04 00:00:00"))));
    // Counts 1 to 3 May and keeps them.
    const RangeOutcome before = fx.run(fx.request(QDate(2026, 5, 1), QDate(2026, 5, 3)));
    QVERIFY(before.rowsRead > 0);

    // One more inbound call on the 2nd, written into the same file.
    QThread::msleep(20);
    {
        // The connection and query live in this scope so both are destroyed before removeDatabase
        // below; Qt warns if a connection is removed while still in use.
        QSqlDatabase writer =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        writer.setDatabaseName(fx.path);
        QVERIFY(writer.open());
        QSqlQuery q(writer);
        // call() gives the rows of one call, and each is inserted with a prepared statement and
        // positional binds.
        for (const ActivityRow& row :
             call(QStringLiteral("late"), 1, QStringLiteral("2026-05-02 12:00:00"),
                  QStringLiteral("2026-05-02 12:10:00"), QStringLiteral("Port 1"), 5, 1)) {
            q.prepare(QStringLiteral(
                "INSERT INTO tbl_PortActivity (CallGUID, CallType, CreatedDateTime, PortID, "
                "PortsAvailableToTakeCalls, PortsInUse) VALUES (?, ?, ?, ?, ?, ?)"));
            // Bind order must match the column list in the INSERT.
            for (const QVariant& v : {QVariant(row.guid), row.callType, QVariant(row.createdUtc),
                                      QVariant(row.portId), row.portsAvailable, row.portsInUse}) {
                q.addBindValue(v);
            }
            QVERIFY(q.exec());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    const RangeOutcome after = fx.run(fx.request(QDate(2026, 5, 1), QDate(2026, 5, 3)));
    QVERIFY(after.rowsRead > 0);
    // Writing changed the file, so none of the three kept days may be reused.
    QCOMPARE(after.keptDays, 0);
    // days[1] is 2 May, the day the extra inbound call was written into.
    QCOMPARE(after.days[1].calls.inbound, before.days[1].calls.inbound + 1);
    // 1 May is counted again yet comes out the same, since its rows did not change.
    QCOMPARE(after.days[0], before.days[0]);
}

void tst_DayRanges::changedDataIsCountedAgain_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("later");  // the runs look long after the change, not at once
    QTest::addColumn<bool>("reused");
    for (const bool later : {false, true}) {
        const char* when = later ? ", looked at later" : ", looked at at once";
        // "none" and "wal-none" must reuse the kept days; a copy of other content and rows added
        // through a WAL must not. Each case is looked at right away and again one hour later.
        QTest::addRow("unchanged%s", when) << "none" << later << true;
        QTest::addRow("copied over, same size and modification time%s", when)
            << "copy" << later << false;
        QTest::addRow("WAL held open, unchanged%s", when) << "wal-none" << later << true;
        QTest::addRow("rows changed in a WAL held open%s", when) << "wal" << later << false;
    }
}

void tst_DayRanges::changedDataIsCountedAgain() {
    QFETCH(QString, change);
    QFETCH(bool, later);
    QFETCH(bool, reused);
    Fixture fx{QTimeZone::utc()};
    QVERIFY(fx.ready);
    const std::vector<ActivityRow> rows =
        busyStretch(utc("2026-05-01 00:00:00"), utc("2026-05-04 00:00:00"));
    QVERIFY(fx.open(rows));
    // The same calls with two call types swapped: another file of the same size.
    std::vector<ActivityRow> swapped = rows;
    for (ActivityRow& row : swapped) {
        row.callType = row.callType == 3 ? 4 : row.callType == 4 ? 3 : row.callType;
    }
    const QString alt = fx.folders.path(QStringLiteral("alt.mdb"));
    QVERIFY(writeBackup(alt, swapped, portNames()));
    // The size check is what makes the copy case meaningful: size alone cannot tell the files
    // apart.
    QCOMPARE(QFileInfo(alt).size(), QFileInfo(fx.path).size());

    // Holds a connection that stays open across both runs in the WAL cases, and is empty
    // otherwise.
    std::optional<QSqlDatabase> writer;
    const auto insert = [&](const QString& guid, const char* start, const char* end) {
        QSqlQuery q(*writer);
        for (const ActivityRow& row :
             call(guid, 1, QLatin1String(start), QLatin1String(end), QStringLiteral("Port 1"))) {
            q.prepare(QStringLiteral(
                "INSERT INTO tbl_PortActivity (CallGUID, CallType, CreatedDateTime, PortID, "
                "PortsAvailableToTakeCalls, PortsInUse) VALUES (?, ?, ?, ?, ?, ?)"));
            for (const QVariant& v : {QVariant(row.guid), row.callType, QVariant(row.createdUtc),
                                      QVariant(row.portId), row.portsAvailable, row.portsInUse}) {
                q.addBindValue(v);
            }
            if (!q.exec()) {
                return false;
            }
        }
        return true;
    };
    // WAL mode with automatic checkpoints off keeps the inserted rows in the -wal file, leaving
    // the main file's bytes as they were.
    if (change.startsWith(QLatin1String("wal"))) {
        // Another program writes the file in WAL mode and holds its rows in the -wal file.
        writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        writer->setDatabaseName(fx.path);
        QVERIFY(writer->open());
        QSqlQuery q(*writer);
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
        QVERIFY(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
        // held1 is in place before the first run, so both runs see it; in "wal-none" nothing
        // changes after it.
        QVERIFY(insert(QStringLiteral("held1"), "2026-05-02 10:00:00", "2026-05-02 10:10:00"));
    }
    // "later" moves the look one hour ahead (3600 × 1000 ms), handed to backupIdentity as the
    // moment of looking.
    const qint64 lookOffset = later ? 3600 * 1000 : 0;
    const auto look = [&] {
        RangeRequest r = fx.request(QDate(2026, 5, 1), QDate(2026, 5, 3));
        r.source = backupIdentity(fx.path, QDateTime::currentMSecsSinceEpoch() + lookOffset);
        return r;
    };
    // Reads and keeps 1 to 3 May.
    const RangeOutcome first = fx.run(look());
    QVERIFY(first.rowsRead > 0);

    if (change == QLatin1String("copy")) {
        // cp -p w old; cp alt w; touch -r old w
        const QString old = fx.folders.path(QStringLiteral("old.mdb"));
        for (const QStringList& args :
             {QStringList{QStringLiteral("-p"), fx.path, old}, QStringList{alt, fx.path}}) {
            QCOMPARE(QProcess::execute(QStringLiteral("cp"), args), 0);
        }
        QCOMPARE(QProcess::execute(QStringLiteral("touch"), {QStringLiteral("-r"), old, fx.path}),
                 0);
        // Confirms that the modification time really was restored, so only the content tells the
        // files apart.
        QCOMPARE(QFileInfo(fx.path).lastModified(), QFileInfo(old).lastModified());
        // A program opening the file anew, as every run does; a connection kept open over
        // the copy would trust the pages it holds.
        fx.session.source.close();
        QVERIFY(fx.session.source.openBackup(fx.path));
    } else if (change == QLatin1String("wal")) {
        // held2 lands in the -wal file after the first run, on 3 May, while the main file stays as
        // it was.
        QVERIFY(insert(QStringLiteral("held2"), "2026-05-03 11:00:00", "2026-05-03 11:10:00"));
        QVERIFY(QFileInfo(fx.path + QStringLiteral("-wal")).size() > 0);
    }

    const RangeOutcome again = fx.run(look());
    // All three days are reused when nothing changed; none are when the content changed.
    QCOMPARE(again.keptDays, reused ? 3 : 0);
    RangeRequest uncounted = look();
    uncounted.useKept = false;
    uncounted.dataDir.clear();
    const RangeOutcome counted = fx.run(uncounted);
    // Reused or not, the answer must equal a fresh count.
    QVERIFY(again.days == counted.days);
    if (!reused) {
        // The changed cases must really change the results; otherwise the reuse check above would
        // prove nothing.
        QVERIFY(!(again.days == first.days));
    }
    // The writer is closed and its handle dropped before the connection name is removed, for the
    // same reason as with the other named connections.
    if (writer) {
        writer->close();
        writer.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    }
}

void tst_DayRanges::unfinishedDaysAreNotKept() {
    Fixture fx{QTimeZone::utc()};
    QVERIFY(fx.ready);
    QVERIFY(fx.open(busyStretch(utc("2026-05-01 00:00:00"), utc("2026-05-04 00:00:00"))));
    RangeRequest request = fx.request(QDate(2026, 5, 1), QDate(2026, 5, 3));
    // With "now" at 15:00 on the 2nd, only 1 May has ended.
    request.nowUtc = utc("2026-05-02 15:00:00");  // the 2nd and the 3rd are not over
    QVERIFY(fx.run(request).rowsRead > 0);
    const RangeOutcome again = fx.run(request);
    // Only the finished 1 May was kept; the 2nd and 3rd are read again.
    QCOMPARE(again.keptDays, 1);
    QVERIFY(again.rowsRead > 0);
}

namespace {

/** A query on the kept results of \a dataDir. */
QVariant keptValue(const QString& dataDir, const QString& sql) {
    // Stays an invalid QVariant if the file cannot be opened, the query fails or it returns no
    // row. toInt() then gives 0.
    QVariant value;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kept-look"));
        db.setDatabaseName(KeptResults::filePath(dataDir));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next()) {
                value = q.value(0);
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kept-look"));
    return value;
}

}  // namespace

void tst_DayRanges::daysWithoutCallsCostAByte() {
    Fixture fx{QTimeZone("America/New_York")};
    QVERIFY(fx.ready);
    // Calls on one day of a month; the month holds a change of clocks. A stray hang-up at
    // each end makes the data cover the whole month; those two days hold a record, and are
    // kept whole.
    std::vector<ActivityRow> rows =
        busyStretch(utc("2026-03-20 04:00:00"), utc("2026-03-21 04:00:00"));
    // 05:00 UTC on 1 March is 00:00 EST, the first minute of the month in New York.
    rows.push_back({QStringLiteral("stray1"), 0, QStringLiteral("2026-03-01 05:00:00"),
                    QStringLiteral("Port 1"), 5, 1});
    // 03:59 UTC on 1 April is 23:59 EDT on 31 March, the month's last minute.
    rows.push_back({QStringLiteral("stray2"), 0, QStringLiteral("2026-04-01 03:59:00"),
                    QStringLiteral("Port 1"), 5, 1});
    QVERIFY(fx.open(rows));
    const RangeRequest request = fx.request(QDate(2026, 3, 1), QDate(2026, 3, 31));
    const RangeOutcome first = fx.run(request);
    QCOMPARE(first.keptDays, 0);
    // Of 31 days, three hold records: the 1st, the 20th and the 31st. The other 28 must each be
    // stored as a one-byte result.
    QCOMPARE(keptValue(request.dataDir, QStringLiteral("SELECT count(*) FROM DayResults "
                                                       "WHERE length(Result) = 1"))
                 .toInt(),
             28);
    // The busy day is kept in well under the 17 KB its readings take unpacked.
    QVERIFY(keptValue(request.dataDir, QStringLiteral("SELECT max(length(Result)) FROM DayResults"))
                .toInt() < 6000);
    // Every day of the month, empty or not, is kept and reused.
    const RangeOutcome again = fx.run(request);
    QCOMPARE(again.keptDays, 31);
    QVERIFY(again.days == first.days);
}

void tst_DayRanges::dayKeptInAnOlderLayoutIsCountedAgain() {
    Fixture fx{QTimeZone("Europe/Berlin")};
    QVERIFY(fx.ready);
    QVERIFY(fx.open(busyStretch(utc("2026-05-01 00:00:00"), utc("2026-05-05 00:00:00"))));
    const RangeRequest request = fx.request(QDate(2026, 5, 2), QDate(2026, 5, 3));
    const RangeOutcome first = fx.run(request);
    QCOMPARE(first.keptDays, 0);

    // The 3rd as the layout before quarter hours were kept wrote it: the same leading
    // fields, no quarter hours. Read as today's layout it would put the coverage into them.
    DayResult older = first.days[1];
    // Takes the stored bytes of the 3rd and rewrites them in the shape of the older layout.
    QByteArray bytes = dayResultBytes(older);
    // Each quarter hour holds two 8-byte values.
    const qsizetype quarters = kQuarterHours * (8 + 8);
    // The last 4 + 4 + 4 + 8 = 20 bytes match DayCover's coverage, first minute, last minute and
    // seconds. The quarter hours sit directly before them.
    const qsizetype coverAt = bytes.size() - (4 + 4 + 4 + 8);
    bytes.remove(coverAt - quarters, quarters);
    // Layout tag written big-endian into the first four bytes in place of the current one.
    const quint32 olderLayout = 0x54524432;
    bytes[0] = char(olderLayout >> 24);
    bytes[1] = char(olderLayout >> 16);
    bytes[2] = char(olderLayout >> 8);
    bytes[3] = char(olderLayout);
    // The current reader must refuse these bytes rather than read the coverage as quarter hours.
    QVERIFY(!dayResultFromBytes(bytes, older.day));
    {
        QSqlDatabase kept =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kept-older"));
        kept.setDatabaseName(KeptResults::filePath(request.dataDir));
        QVERIFY(kept.open());
        QSqlQuery q(kept);
        QVERIFY(q.prepare(QStringLiteral("UPDATE DayResults SET Result = ? WHERE Day = ?")));
        // Compressed with qCompress, since the test writes it in the form the stored Result blobs
        // take.
        q.addBindValue(qCompress(bytes));
        // Days are stored by their Julian day number.
        q.addBindValue(older.day.toJulianDay());
        QVERIFY(q.exec());
        QCOMPARE(q.numRowsAffected(), 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kept-older"));

    const RangeOutcome again = fx.run(request);
    // The 2nd is still reused, while the 3rd is counted again from rows.
    QCOMPARE(again.keptDays, 1);
    QVERIFY(again.rowsRead > 0);
    QVERIFY(again.days == first.days);
    // After the recount the 3rd is stored in the current layout, so both days are reused.
    QCOMPARE(fx.run(request).keptDays, 2);  // and kept anew
}

void tst_DayRanges::sizingFromKeptDaysEqualsCountedSizing() {
    // Eight weeks over the change to summer time, the last day partial.
    Fixture fx{QTimeZone("America/New_York")};
    QVERIFY(fx.ready);
    // 00:00 UTC on 1 February is 19:00 EST on 31 January. 00:00 UTC on 30 March is 20:00 EDT on 29
    // March, so the 29th is partial.
    QVERIFY(fx.open(busyStretch(utc("2026-02-01 00:00:00"), utc("2026-03-30 00:00:00"))));
    // Monday 2 February to Sunday 29 March is 56 days, eight whole weeks.
    const RangeRequest request = fx.request(QDate(2026, 2, 2), QDate(2026, 3, 29));
    RangeRequest uncounted = request;
    uncounted.useKept = false;
    uncounted.dataDir.clear();
    // The first run keeps all 56 days; the second reads nothing.
    QVERIFY(fx.run(request).rowsRead > 0);
    const RangeOutcome kept = fx.run(request);
    QCOMPARE(kept.rowsRead, 0);
    QCOMPARE(kept.keptDays, 56);
    const RangeOutcome counted = fx.run(uncounted);
    QVERIFY(counted.rowsRead > 0);

    std::vector<SizingDay> alone;
    for (QDate d = request.first; d <= request.last; d = d.addDays(1)) {
        const DayResult r = fx.alone(d);
        // Only complete days take part in sizing; the partial 29 March is left out, leaving 55.
        if (r.cover.coverage == DayCoverage::Complete) {
            const CapacityResult capacity =
                computeCapacity(fx.session.day().records, fx.session.zone, d, kPorts, kTarget);
            alone.push_back({d, capacity.figures.busyHourErlangs, quarterTrafficOf(capacity)});
        }
    }
    QCOMPARE(alone.size(), size_t(55));

    // Port count, target, then 30 and 5 as the other sizing settings.
    const SizingOptions options{kPorts, kTarget, 30, 5};
    const SizingResult want = computeSizing(alone, options);
    QCOMPARE(want.weeks.size(), size_t(8));
    QVERIFY(want.tcbhStartMinute.has_value());
    // Sizing from kept days and from freshly counted days must match sizing from days loaded one
    // by one, figure by figure.
    for (const RangeOutcome* outcome : {&kept, &counted}) {
        const SizingResult got = computeSizing(countedSizingDays(outcome->days), options);
        QCOMPARE(got.countedDays, 55);
        QCOMPARE(got.busiestDay, want.busiestDay);
        QCOMPARE(got.busiestDayErlangs, want.busiestDayErlangs);
        QCOMPARE(got.tcbhStartMinute, want.tcbhStartMinute);
        QCOMPARE(got.tcbhErlangs, want.tcbhErlangs);
        QCOMPARE(got.normalLoadErlangs, want.normalLoadErlangs);
        QCOMPARE(got.highLoadErlangs, want.highLoadErlangs);
        QCOMPARE(got.offeredErlangs, want.offeredErlangs);
        QCOMPARE(got.weeks.size(), want.weeks.size());
        QCOMPARE(got.slope, want.slope);
        QCOMPARE(got.slopeLow, want.slopeLow);
        QCOMPARE(got.slopeHigh, want.slopeHigh);
        QCOMPARE(got.runoutWeek, want.runoutWeek);
    }
}

void tst_DayRanges::keptDaysArePruned_data() {
    QTest::addColumn<bool>("removeOther");  // the other backup's file is gone
    QTest::addColumn<int>("keepDays");
    QTest::addColumn<int>("otherDaysLeft");
    // The other backup's May days survive while its file exists and the days are within 400 days.
    // They go if the file is removed, or if the keep setting is 30 days, since May lies more than
    // 30 days before 10 July.
    QTest::newRow("both backups there, days young") << false << 400 << 3;
    QTest::newRow("other backup removed") << true << 400 << 0;
    QTest::newRow("days older than the setting") << false << 30 << 0;
}

void tst_DayRanges::keptDaysArePruned() {
    QFETCH(bool, removeOther);
    QFETCH(int, keepDays);
    QFETCH(int, otherDaysLeft);
    Fixture fx{QTimeZone::utc()};
    QVERIFY(fx.ready);
    QVERIFY(fx.open(busyStretch(utc("2026-05-01 00:00:00"), utc("2026-07-04 00:00:00"))));
    const QString other = fx.folders.path(QStringLiteral("other.mdb"));
    // A byte-identical copy under another path gives another source identity and its own kept
    // days.
    QVERIFY(QFile::copy(fx.path, other));
    // The other backup's May days, then this one's July days.
    RangeRequest old = fx.request(QDate(2026, 5, 1), QDate(2026, 5, 3));
    old.source = backupIdentity(other);
    // "Now" is 10 July, so the May days are all finished and can be kept.
    old.nowUtc = utc("2026-07-10 00:00:00");
    QVERIFY(fx.run(old).rowsRead > 0);
    if (removeOther) {
        QVERIFY(QFile::remove(other));
    }
    RangeRequest recent = fx.request(QDate(2026, 7, 1), QDate(2026, 7, 3));
    recent.nowUtc = old.nowUtc;
    // The pruning tried by this run follows keepDays.
    recent.keepDays = keepDays;
    const RangeOutcome outcome = fx.run(recent);
    QVERIFY2(outcome.keepError.isEmpty(), qPrintable(outcome.keepError));
    // Counts the kept days stored under the other backup's origin after the pruning run.
    QCOMPARE(keptValue(recent.dataDir,
                       QStringLiteral("SELECT count(*) FROM DayResults JOIN Keys ON Id = KeyId "
                                      "WHERE Origin = '%1'")
                           .arg(old.source.origin))
                 .toInt(),
             otherDaysLeft);
    // The July days were kept regardless of the pruning.
    QCOMPARE(fx.run(recent).keptDays, 3);
    // A range older than the setting is still kept while it is asked for.
    RangeRequest again = old;
    again.source = backupIdentity(fx.path);
    again.keepDays = 30;
    QVERIFY(fx.run(again).rowsRead > 0);
    QCOMPARE(fx.run(again).keptDays, 3);
}

void tst_DayRanges::damagedFileIsSetAside_data() {
    QTest::addColumn<QByteArray>("content");  // of KeptResults.db; empty: a database below
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("setAside");
    // 31 bytes repeated 200 times, 6200 bytes that are not a database.
    QTest::newRow("not a database")
        << QByteArray("these are not the kept results\n").repeated(200) << QString() << true;
    // Valid SQLite with tables named like the current ones but with other columns and another
    // user_version.
    QTest::newRow("tables of another shape")
        << QByteArray()
        << QStringLiteral(
               "PRAGMA user_version = 4;CREATE TABLE Keys (Id);"
               "CREATE TABLE DayResults (Day, Result)")
        << true;
    // A single table with the older column set is recognised and replaced in place, without being
    // set aside and without a notice.
    QTest::newRow("an older layout of ours")
        << QByteArray()
        << QStringLiteral(
               "CREATE TABLE DayResults (Origin TEXT, Version TEXT, Day TEXT, "
               "Zone TEXT, Rules INTEGER, PortCount INTEGER, TargetPpm INTEGER, "
               "Result BLOB)")
        << false;
}

void tst_DayRanges::damagedFileIsSetAside() {
    QFETCH(QByteArray, content);
    QFETCH(QString, sql);
    QFETCH(bool, setAside);
    Fixture fx{QTimeZone::utc()};
    QVERIFY(fx.ready);
    QVERIFY(fx.open(busyStretch(utc("2026-05-01 00:00:00"), utc("2026-05-04 00:00:00"))));
    const RangeRequest request = fx.request(QDate(2026, 5, 1), QDate(2026, 5, 3));
    QVERIFY(QDir().mkpath(request.dataDir));
    const QString path = KeptResults::filePath(request.dataDir);
    // With non-empty content, the bytes are written raw; otherwise the SQL builds a database
    // statement by statement.
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(content) == content.size());
    } else {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kept-shape"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            // Split on ';', each statement runs separately.
            for (const QString& statement : sql.split(QLatin1Char(';'))) {
                QVERIFY(QSqlQuery(db).exec(statement));
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("kept-shape"));
    }

    const RangeOutcome first = fx.run(request);
    QVERIFY2(first.keepError.isEmpty(), qPrintable(first.keepError));
    // A damaged file is renamed aside with a "damaged-" suffix rather than deleted.
    const QStringList aside =
        QDir(request.dataDir).entryList({QStringLiteral("KeptResults.db.damaged-*")});
    QCOMPARE(aside.size(), setAside ? 1 : 0);
    // A notice appears exactly when a file was set aside, and it names that file.
    QCOMPARE(first.keepNotice.isEmpty(), !setAside);
    if (setAside) {
        QVERIFY(first.keepNotice.contains(aside.front()));
        if (!content.isEmpty()) {
            QFile kept(QDir(request.dataDir).filePath(aside.front()));
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), content);  // set aside as it was
        }
    }
    // Made anew once: the next run uses the days and says nothing more.
    const RangeOutcome second = fx.run(request);
    QCOMPARE(second.keptDays, 3);
    QVERIFY(second.keepNotice.isEmpty());
    QVERIFY(second.keepError.isEmpty());
    QVERIFY(second.days == first.days);
}

void tst_DayRanges::readOnlySidecarsAreMadeWritable() {
    Fixture fx{QTimeZone::utc()};
    QVERIFY(fx.ready);
    QVERIFY(fx.open(busyStretch(utc("2026-05-01 00:00:00"), utc("2026-05-04 00:00:00"))));
    const RangeRequest request = fx.request(QDate(2026, 5, 1), QDate(2026, 5, 3));
    QVERIFY(fx.run(request).rowsRead > 0);
    const QString path = KeptResults::filePath(request.dataDir);
    // Left behind by a read-only spell.
    for (const char* suffix : {"-shm", "-wal"}) {
        QFile sidecar(path + QLatin1String(suffix));
        QVERIFY(sidecar.open(QIODevice::Append));
        sidecar.close();
        QVERIFY(sidecar.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ReadOther));
    }
    {
        // Opening KeptResults must give both sidecars the main file's permissions again.
        KeptResults kept(request.dataDir);
        QVERIFY(kept.isOpen());
        for (const char* suffix : {"-shm", "-wal"}) {
            QCOMPARE(QFileInfo(path + QLatin1String(suffix)).permissions(),
                     QFileInfo(path).permissions());
        }
    }
    // A new port count forces new rows to be written, which would fail if the sidecars were still
    // read-only.
    RangeRequest later = request;
    later.portCount = kPorts - 1;
    const RangeOutcome outcome = fx.run(later);
    QVERIFY2(outcome.keepError.isEmpty(), qPrintable(outcome.keepError));
    QCOMPARE(fx.run(later).keptDays, 3);
}

void tst_DayRanges::cancelKeepsFinishedDays_data() {
    QTest::addColumn<RangeThreads>("threads");
    QTest::newRow("one thread") << RangeThreads::One;
    QTest::newRow("two threads") << RangeThreads::Two;
}

void tst_DayRanges::cancelKeepsFinishedDays() {
    QFETCH(RangeThreads, threads);
    Fixture fx{QTimeZone::utc()};
    QVERIFY(fx.ready);
    QVERIFY(fx.open(busyStretch(utc("2026-05-01 00:00:00"), utc("2026-05-11 00:00:00"))));
    RangeRequest request = fx.request(QDate(2026, 5, 1), QDate(2026, 5, 10));
    request.threads = threads;
    // Reference run over all ten days with kept results off.
    const RangeOutcome whole = fx.run(fx.request(QDate(2026, 5, 1), QDate(2026, 5, 10), false));

    double last = 0;
    // The callback records each fraction reported and returns false once it reaches 0.45, asking
    // the run to stop.
    const RangeOutcome cut = fx.run(request, [&last](double done) {
        last = done;
        return done < 0.45;  // Cancel pressed a little before half way
    });
    QVERIFY(cut.cancelled);
    QVERIFY(cut.error.isEmpty());
    // Cancelling took effect only after the callback had seen 0.45 or more.
    QVERIFY(last >= 0.45);
    QVERIFY(!cut.days.empty());
    QVERIFY(cut.days.size() < whole.days.size());
    // The days finished before the cancel are the range's leading days, each equal to the full
    // run's.
    QVERIFY(std::equal(cut.days.begin(), cut.days.end(), whole.days.begin()));

    // The finished days were kept: the next look reads only the rest, passing over them.
    const RangeOutcome rest = fx.run(request);
    // Exactly the days returned by the cancelled run were kept, and the rest are read now.
    // Combined, the answer equals the full run.
    QCOMPARE(rest.keptDays, int(cut.days.size()));
    QVERIFY(rest.days == whole.days);
}

void tst_DayRanges::jobRunsInItsOwnThread() {
    Fixture fx{QTimeZone("Australia/Sydney")};
    QVERIFY(fx.ready);
    QVERIFY(fx.open(busyStretch(utc("2026-04-01 00:00:00"), utc("2026-04-08 00:00:00"))));
    const RangeRequest request = fx.request(QDate(2026, 4, 2), QDate(2026, 4, 6));
    const RangeOutcome direct = fx.run(fx.request(QDate(2026, 4, 2), QDate(2026, 4, 6), false));

    // The job gets the call connection's address and the request, and runs once start() is called.
    RangeJob job(fx.session.source.calls()->address(), request);
    QSignalSpy finished(&job, &RangeJob::finished);
    QSignalSpy progress(&job, &RangeJob::progress);
    job.start();
    // Waits up to 20 seconds for finished.
    QVERIFY(finished.wait(20000));
    QVERIFY2(job.outcome().error.isEmpty(), qPrintable(job.outcome().error));
    QVERIFY(job.outcome().days == direct.days);
    QVERIFY(!progress.isEmpty());
    // The last progress signal carries 1000 when the job completes.
    QCOMPARE(progress.last().at(0).toInt(), 1000);

    // The window's own connection is still usable after the job's thread is gone.
    QVERIFY(fx.run(request).rowsRead == 0);

    // Cancelled at once: it ends, and what it gives is a prefix of the range.
    clearKeptResults(request.dataDir);
    // The kept days were cleared first, so this job has to read rows and there is something to
    // cancel.
    RangeJob cancelled(fx.session.source.calls()->address(), request);
    QSignalSpy cancelledFinished(&cancelled, &RangeJob::finished);
    cancelled.start();
    // Cancelled right after start, so it may finish any number of days from none to all.
    cancelled.cancel();
    QVERIFY(cancelledFinished.wait(20000));
    // Whatever it returns must be a leading run of the full days, possibly empty.
    QVERIFY(cancelled.outcome().days.size() <= direct.days.size());
    QVERIFY(std::equal(cancelled.outcome().days.begin(), cancelled.outcome().days.end(),
                       direct.days.begin()));
}

void tst_DayRanges::daysCarryTheirCoverage() {
    Fixture fx{QTimeZone("America/New_York")};
    QVERIFY(fx.ready);
    QVERIFY(fx.open(partialDays()));
    // A range running past the data at both ends.
    const RangeOutcome range = fx.run(fx.request(QDate(2026, 3, 6), QDate(2026, 3, 11), false));
    QVERIFY2(range.error.isEmpty(), qPrintable(range.error));
    QCOMPARE(range.days.size(), size_t(6));
    // A default DayCover stands for a day with no data at all.
    const DayCover none;
    // 6 March has no data. The 7th runs from 10:00 (600) to 23:59, 14 h = 50400 s. The 8th is
    // complete at 23 h = 82800 s. The 9th runs from 00:00 to 18:52 (1132); 18 h 53 min = 67980 s
    // counts through the end of minute 18:52. The 10th and 11th have no data.
    const std::vector<DayCover> want = {
        none,
        cover(DayCoverage::Partial, 10 * 60, 1439, 14 * 3600),
        cover(DayCoverage::Complete, 0, 1439, 23 * 3600),  // 23 hours: summer time begins
        cover(DayCoverage::Partial, 0, 18 * 60 + 52, 18 * 3600 + 53 * 60),
        none,
        none};
    for (size_t i = 0; i < want.size(); ++i) {
        QVERIFY2(range.days[i].cover == want[i], qPrintable(isoDayText(range.days[i].day)));
    }
    // The partial days hold what the data holds: the same as a day's load.
    for (const int i : {1, 3}) {
        const DayResult alone = fx.alone(range.days[i].day);
        QCOMPARE(range.days[i].calls.total(), alone.calls.total());
        QVERIFY(alone.calls.total() > 0);
        QCOMPARE(range.days[i].figures, alone.figures);
    }

    // Days without data are gaps, not zeros; partial days are starred.
    for (const ChartModel& chart :
         {trendsPeakChart(range.days, {}), trendsCallsChart(range.days, {})}) {
        // Gaps are half-open index ranges: {0,1} is the 6th, and {4,6} is the 10th and 11th.
        QCOMPARE(chart.noData, (std::vector<ChartGap>{{0, 1}, {4, 6}}));
        // A partial day's label gets a trailing '*'; the footnote then explains it.
        QCOMPARE(chart.names,
                 (QStringList{QStringLiteral("Fri 6 Mar"), QStringLiteral("Sat 7 Mar*"),
                              QStringLiteral("Sun 8 Mar"), QStringLiteral("Mon 9 Mar*"),
                              QStringLiteral("Tue 10 Mar"), QStringLiteral("Wed 11 Mar")}));
        QVERIFY(!chart.footnote.isEmpty());
    }

    // The CSV: a day without data has its day and coverage, and no figures.
    const QList<QByteArray> lines = trendsCsvBytes(range.days).split('\n');
    // Lines are split on '\n', so each keeps its '\r': rows end in CRLF.
    QVERIFY(lines.front().endsWith(",ports_needed,coverage,covered_seconds\r"));
    // A day without data has its date and "none,0" with every figure column left empty.
    QCOMPARE(lines[1], QByteArray("2026-03-06,,,,,,,,,,,,,,none,0\r"));
    // The covered seconds match the covers above: 50400, 82800, 67980.
    QVERIFY2(lines[2].endsWith(",partial,50400\r"), lines[2].constData());
    QVERIFY2(lines[3].endsWith(",complete,82800\r"), lines[3].constData());
    QVERIFY2(lines[4].endsWith(",partial,67980\r"), lines[4].constData());
    QCOMPARE(lines[5], QByteArray("2026-03-10,,,,,,,,,,,,,,none,0\r"));
    // The partial 7th must show its real figures, not zeros.
    QVERIFY(!lines[2].startsWith("2026-03-07,0,"));
    // The note gives the covered local span; a complete day gets no note.
    QVERIFY(trendsCoverageNote(range.days[1]).contains(QStringLiteral("10:00 to 23:59")));
    QVERIFY(trendsCoverageNote(range.days[2]).isEmpty());

    // The heat map of the days: hours outside the data are empty and say so.
    const HeatMap map = heatMapOf(range.days, HeatMeasure::BusyPorts, {});
    // Six days are drawn one row per day, not folded into weekdays.
    QVERIFY(!map.weekdays);
    QCOMPARE(map.rows.at(1), QStringLiteral("Sat 7 Mar*"));
    // Row 0 is the 6th with no data at all: the cell is NaN and its count 0.
    QVERIFY(std::isnan(map.cells[0][12]));
    QCOMPARE(map.counts[0][12], 0);
    // Row 1 is the 7th: 9:00 is before the data begins, while 10:00 counts as data.
    QVERIFY(std::isnan(map.cells[1][9]));
    QCOMPARE(map.counts[1][9], 0);
    QCOMPARE(map.counts[1][10], 1);
    // A count of -1 marks an hour missing from the local day, here 2:00 on the spring-forward 8th.
    QCOMPARE(map.counts[2][2], -1);  // 2:00 does not exist on the 8th
    QCOMPARE(map.counts[3][18], 1);  // 18:00 to 18:52 is data
    QCOMPARE(map.counts[3][19], 0);
}

void tst_DayRanges::daysWithoutAnyRecordAreNamed_data() {
    QTest::addColumn<RangeThreads>("threads");
    QTest::newRow("one thread") << RangeThreads::One;
    QTest::newRow("two threads") << RangeThreads::Two;
}

void tst_DayRanges::daysWithoutAnyRecordAreNamed() {
    QFETCH(RangeThreads, threads);
    Fixture fx{QTimeZone::utc()};
    QVERIFY(fx.ready);
    // Calls to the evening of 3 May, nothing on the 4th to the 6th, a lone hang-up on the
    // 7th, and calls again from the 8th: the 4th to the 6th hold no record at all; the 7th
    // holds one, though no call.
    std::vector<ActivityRow> rows =
        busyStretch(utc("2026-05-01 00:00:00"), utc("2026-05-03 20:00:00"));
    // A lone code-0 row on the 7th gives that day a record without a call.
    rows.push_back({QStringLiteral("lone"), 0, QStringLiteral("2026-05-07 12:00:00"),
                    QStringLiteral("Port 1"), 5, 1});
    // The second stretch runs from 8 to 11 May; together with the first, records span the whole
    // range.
    append(rows, busyStretch(utc("2026-05-08 00:00:00"), utc("2026-05-11 00:00:00")));
    QVERIFY(fx.open(rows));
    RangeRequest request = fx.request(QDate(2026, 5, 1), QDate(2026, 5, 10));
    request.threads = threads;
    // The first run counts and keeps all ten days; the second takes them all from the kept
    // results.
    const RangeOutcome counted = fx.run(request);
    const RangeOutcome kept = fx.run(request);
    QCOMPARE(kept.keptDays, 10);
    for (const RangeOutcome* outcome : {&counted, &kept}) {
        QCOMPARE(outcome->days.size(), size_t(10));
        for (const DayResult& d : outcome->days) {
            // 4 to 6 May hold no record, yet they lie inside the data's span, so their coverage is
            // still complete.
            const bool silent = d.day >= QDate(2026, 5, 4) && d.day <= QDate(2026, 5, 6);
            QVERIFY2(d.hasRecords == !silent, qPrintable(isoDayText(d.day)));
            QCOMPARE(d.cover.coverage, DayCoverage::Complete);
        }
        // days[6] is 7 May, holding the lone hang-up and no calls.
        QVERIFY(outcome->days[6].calls.total() == 0);
        // Counted as quiet days, and named.
        const SizingResult sizing =
            computeSizing(countedSizingDays(outcome->days), {kPorts, kTarget});
        QCOMPARE(sizing.countedDays, 10);
        // The three record-less days are reported as one stretch, 4 to 6 May.
        QCOMPARE(sizing.withoutRecords,
                 (std::vector<DayStretch>{{QDate(2026, 5, 4), QDate(2026, 5, 6)}}));
    }
}

void tst_DayRanges::keptPartialDayIsCountedAgainWhenTheDataGrows() {
    Fixture fx{QTimeZone("America/New_York")};
    QVERIFY(fx.ready);
    QVERIFY(fx.open(partialDays()));
    // A source that keeps its name as it grows, as a server does: only the coverage can tell
    // a kept day from the day as it is now.
    RangeRequest request = fx.request(QDate(2026, 3, 7), QDate(2026, 3, 9));
    // A fixed identity that stays the same when the file changes, so only the days' coverage can
    // show that a kept day is out of date.
    request.source =
        SourceIdentity{QStringLiteral("server:growing/db"), QStringLiteral("as first read")};
    // "Now" is 1 April, so all three days are over and can be kept.
    request.nowUtc = utc("2026-04-01 00:00:00");
    const RangeOutcome before = fx.run(request);
    QCOMPARE(before.keptDays, 0);
    QCOMPARE(before.days.back().cover.coverage, DayCoverage::Partial);
    const RangeOutcome kept = fx.run(request);
    QCOMPARE(kept.keptDays, 3);
    QCOMPARE(kept.rowsRead, 0);
    QVERIFY(kept.days == before.days);

    // The rest of the 9th arrives (a call at 22:00 local), and the early hours of the 10th.
    QVERIFY(appendToBackup(
        fx.path, call(QStringLiteral("evening"), 1, QStringLiteral("2026-03-10 02:00:00"),
                      QStringLiteral("2026-03-10 02:30:00"), QStringLiteral("Port 2")) +
                     call(QStringLiteral("next"), 1, QStringLiteral("2026-03-10 09:00:00"),
                          QStringLiteral("2026-03-10 09:05:00"), QStringLiteral("Port 3"))));
    const RangeOutcome after = fx.run(request);
    // The 7th and 8th are reused; the 9th is read again because its data now reaches further.
    QCOMPARE(after.keptDays, 2);  // the 7th is as partial as it was
    QVERIFY(after.rowsRead > 0);
    QCOMPARE(after.days[0], before.days[0]);
    QCOMPARE(after.days[1], before.days[1]);
    const DayResult& ninth = after.days[2];
    // 02:00 UTC on 10 March is 22:00 EDT on the 9th, and the 10th has a record at 05:00 local. The
    // 9th is therefore complete, a full 24 hours since the clock change was on the 8th.
    QCOMPARE(ninth.cover, cover(DayCoverage::Complete, 0, 1439, 24 * 3600));
    QCOMPARE(ninth.calls.inbound, before.days[2].calls.inbound + 1);
    RangeRequest uncounted = request;
    uncounted.useKept = false;
    uncounted.dataDir.clear();
    // The recount must equal a fresh count with kept results off.
    QVERIFY(fx.run(uncounted).days == after.days);
    // Counted afresh, it is kept afresh.
    QCOMPARE(fx.run(request).keptDays, 3);
}

void tst_DayRanges::heatMapCellsOfAWeek() {
    Fixture fx{QTimeZone("America/New_York")};
    QVERIFY(fx.ready);
    // Thursday 5 March is EST (UTC-5), so 15:00 UTC is 10:00 local. Monday 9 March is EDT (UTC-4),
    // so 13:00 UTC is 09:00.
    std::vector<ActivityRow> rows;
    // Thu 5 March (EST, UTC-5): two calls overlapping from 10:15 to 10:30 local.
    append(rows, call(QStringLiteral("a"), 1, QStringLiteral("2026-03-05 15:00:00"),
                      QStringLiteral("2026-03-05 15:30:00"), QStringLiteral("Port 1")));
    append(rows, call(QStringLiteral("b"), 3, QStringLiteral("2026-03-05 15:15:00"),
                      QStringLiteral("2026-03-05 15:45:00"), QStringLiteral("Port 2")));
    // ... and one at 14:00 for the whole hour.
    append(rows, call(QStringLiteral("c"), 1, QStringLiteral("2026-03-05 19:00:00"),
                      QStringLiteral("2026-03-05 20:00:00"), QStringLiteral("Port 3")));
    // Mon 9 March (EDT, UTC-4): three calls at 09:00 for six minutes.
    for (int i = 0; i < 3; ++i) {
        append(rows,
               call(QStringLiteral("m%1").arg(i), 4, QStringLiteral("2026-03-09 13:00:00"),
                    QStringLiteral("2026-03-09 13:06:00"), QStringLiteral("Port %1").arg(i + 1)));
    }
    // The data covers the whole week: a stray hang-up at each end.
    rows.push_back({QStringLiteral("stray1"), 0, QStringLiteral("2026-03-05 05:00:00"),
                    QStringLiteral("Port 1"), 5, 1});
    // 03:59 UTC on 12 March is 23:59 EDT on the 11th, closing the week's data.
    rows.push_back({QStringLiteral("stray2"), 0, QStringLiteral("2026-03-12 03:59:00"),
                    QStringLiteral("Port 1"), 5, 1});
    QVERIFY(fx.open(rows));
    // Seven days, 5 to 11 March, so rows 0 to 6 run Thursday to Wednesday.
    const RangeOutcome week = fx.run(fx.request(QDate(2026, 3, 5), QDate(2026, 3, 11), false));
    QCOMPARE(week.days.size(), size_t(7));

    const HeatMap ports = heatMapOf(week.days, HeatMeasure::BusyPorts, {});
    QVERIFY(!ports.weekdays);
    QCOMPARE(ports.rows.size(), 7);
    QCOMPARE(ports.rows.front(), QStringLiteral("Thu 5 Mar"));
    // Calls a and b overlap from 10:15 to 10:30, so the highest busy count in hour 10 is 2.
    QCOMPARE(ports.cells[0][10], 2.0);
    QCOMPARE(ports.cells[0][14], 1.0);
    QCOMPARE(ports.cells[0][9], 0.0);
    QCOMPARE(ports.busiestHour[0], 10);
    QCOMPARE(ports.cells[4][9], 3.0);  // Monday
    QCOMPARE(ports.busiestHour[4], 9);
    // A day with data but no calls gets no busiest hour, marked -1.
    QCOMPARE(ports.busiestHour[1], -1);      // a day without calls outlines nothing
    // Row 3 is Sunday 8 March, where local 2:00 is skipped.
    QVERIFY(std::isnan(ports.cells[3][2]));  // 2:00 does not exist on Sunday 8 March
    QCOMPARE(ports.cells[3][3], 0.0);
    QCOMPARE(ports.maxValue, 3.0);

    const HeatMap erlangs = heatMapOf(week.days, HeatMeasure::Erlangs, {});
    // Call a gives 30 minutes in hour 10 and call b gives 30 (10:15 to 10:45): 60 call-minutes /
    // 60 = 1.0 erlang. Call c gives 60 minutes in hour 14, also 1.0.
    QCOMPARE(erlangs.cells[0][10], 1.0);  // 30 + 30 call-minutes in the hour
    QCOMPARE(erlangs.cells[0][14], 1.0);
    // Hours 10 and 14 tie at 1.0, and the earlier one is chosen.
    QCOMPARE(erlangs.busiestHour[0], 10);  // the first of equal hours
    // Three calls of six minutes make 18 call-minutes / 60 = 0.3.
    QCOMPARE(erlangs.cells[4][9], 0.3);    // 18 call-minutes
    // Erlangs are shown with one decimal and busy ports as a whole number here.
    QCOMPARE(heatValueText(erlangs, erlangs.cells[4][9]), QStringLiteral("0.3"));
    QCOMPARE(heatValueText(ports, ports.cells[4][9]), QStringLiteral("3"));
}

void tst_DayRanges::heatMapByWeekdayAveragesTheSameWeekday() {
    // Six weeks of made-up days: every Monday at 08:00 has 2, 4, 6, ... busy ports.
    std::vector<DayResult> days;
    // 5 January 2026 is a Monday, so i = 0, 7, 14, ... are the Mondays.
    const QDate monday(2026, 1, 5);
    for (int i = 0; i < 42; ++i) {
        DayResult d;
        d.day = monday.addDays(i);
        d.calls.inbound = 1;
        // Every day is complete, so each takes part in the weekday means.
        d.cover = DayCover{DayCoverage::Complete, 0, 1439, 86400};  // every day has data
        d.hours.resize(24);
        for (int h = 0; h < 24; ++h) {
            d.hours[h].hour = h;
            d.hours[h].seconds = 3600;
        }
        // The Monday of week k (i / 7 = k) gets 2(k + 1) busy ports at 08:00: 2, 4, ..., 12 over
        // six weeks.
        if (d.day.dayOfWeek() == 1) {
            d.hours[8].highestBusy = 2 * (i / 7 + 1);
            d.hours[8].carried = 1.5;
        }
        days.push_back(d);
    }
    const HeatMap map = heatMapOf(days, HeatMeasure::BusyPorts, {});
    QVERIFY(map.weekdays);
    QCOMPARE(map.rows.size(), 7);
    QCOMPARE(map.rows.front(), QStringLiteral("Monday"));
    // 42 / 6 = 7.0. Forty-two days are folded into seven weekday rows.
    QCOMPARE(map.cells[0][8], 7.0);  // (2 + 4 + ... + 12) / 6
    QCOMPARE(map.busiestHour[0], 8);
    QCOMPARE(map.cells[1][8], 0.0);
    QCOMPARE(heatValueText(map, map.cells[0][8]), QStringLiteral("7.0"));
}

void tst_DayRanges::heatMapAveragesOnlyDaysWithData_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("rangeDays");
    QTest::addColumn<QDate>("dataFirst");
    QTest::addColumn<int>("dataDays");
    // 1 January to 31 December with data from Monday 2 March for 60 days. The partial day is 1 May
    // and the quiet day 2 May.
    QTest::newRow("60 days of data in a year")
        << QDate(2026, 1, 1) << 365 << QDate(2026, 3, 2) << 60;
    // Six weeks from Monday 5 January with one week of data. The partial day is Monday 12 January
    // and the quiet day Tuesday 13 January.
    QTest::newRow("data at both ends of six weeks")
        << QDate(2026, 1, 5) << 42 << QDate(2026, 1, 5) << 7;
}

void tst_DayRanges::heatMapAveragesOnlyDaysWithData() {
    QFETCH(QDate, first);
    QFETCH(int, rangeDays);
    QFETCH(QDate, dataFirst);
    QFETCH(int, dataDays);
    // Each day with data: 10 busy ports on Mondays at 08:00, 4 every other day at 14:00.
    std::vector<DayResult> days;
    for (int i = 0; i < rangeDays; ++i) {
        DayResult d;
        d.day = first.addDays(i);
        d.hours.resize(24);
        for (int h = 0; h < 24; ++h) {
            d.hours[h].hour = h;
            d.hours[h].seconds = 3600;
        }
        // Position relative to the first data day: 0..dataDays-1 is data, dataDays is the partial
        // day, and dataDays+1 is the quiet day.
        const qint64 offset = dataFirst.daysTo(d.day);
        if (offset >= 0 && offset < dataDays) {
            d.cover = DayCover{DayCoverage::Complete, 0, 1439, 86400};
            d.calls.inbound = 20;
            d.hours[14].highestBusy = 4;
            if (d.day.dayOfWeek() == 1) {
                d.hours[8].highestBusy = 10;
            }
        }
        // The day after the data: partial, and busier than any whole day. Its mean of a
        // morning would be no mean of the weekday.
        if (offset == dataDays) {
            // Covers 00:00 to 16:00 (minute 960), 16 h 1 min = 57660 seconds.
            d.cover = DayCover{DayCoverage::Partial, 0, 16 * 60, 16 * 3600 + 60};
            d.calls.inbound = 50;
            d.hours[14].highestBusy = 30;
        }
        // A whole day without calls is a quiet day, and counts.
        if (offset == dataDays + 1) {
            // Complete with no calls and every busy count left at 0.
            d.cover = DayCover{DayCoverage::Complete, 0, 1439, 86400};
        }
        days.push_back(d);
    }
    const HeatMap map = heatMapOf(days, HeatMeasure::BusyPorts, {});
    QVERIFY(map.weekdays);
    QCOMPARE(map.cells[0][8], 10.0);
    // dayOfWeek runs 1 to 7 from Monday; the rows run 0 to 6.
    const int quiet = dataFirst.addDays(dataDays + 1).dayOfWeek() - 1;
    int counted = 0;
    for (int w = 0; w < 7; ++w) {
        QCOMPARE(map.cells[w][3], 0.0);
        counted += map.counts[w][14];
        if (w == quiet) {
            // (4 * n + 0) / (n + 1) for the weekday with one quiet day
            const int n = map.counts[w][14] - 1;
            QCOMPARE(map.cells[w][14], 4.0 * n / (n + 1));
        } else {
            QCOMPARE(map.cells[w][14], 4.0);
        }
    }
    // Every data day plus the quiet day is counted at 14:00; the partial day and days with no
    // coverage are not.
    QCOMPARE(counted, dataDays + 1);
    // The partial day's 30 does not reach the map, so the highest value is the Mondays' 10.
    QCOMPARE(map.maxValue, 10.0);
}

void tst_DayRanges::comparisonNamesBothDays() {
    DayResult other;
    other.day = QDate(2026, 3, 3);
    // One value per minute of the compared day.
    other.minuteHighestBusy.assign(1440, 0);
    other.minuteHighestBusy[600] = 4;
    // A -1 minute is drawn as 0 on the compared line.
    other.minuteHighestBusy[120] = -1;  // no such minute that day
    CapacityResult loaded;
    for (int m = 0; m < 1440; ++m) {
        // A flat loaded day, minute by minute, so the chart has series of its own to compare
        // against.
        loaded.minutes.push_back(CapacityMinute{m, 1, 0, 0.5, 0});
    }
    loaded.hours.resize(24);
    ChartContext context;
    context.day = QDate(2026, 3, 10);
    ChartModel model = capacityChart(loaded, context);
    const size_t before = model.series.size();
    // Adds one line for the other day, and both the loaded series and the new line name their
    // days.
    addComparison(model, ReportKind::Capacity, context.day, other);
    QCOMPARE(model.series.size(), before + 1);
    QCOMPARE(model.series.front().name, QStringLiteral("Highest busy ports, Tue 10 Mar"));
    const ChartSeries& line = model.series.back();
    QCOMPARE(line.name, QStringLiteral("Highest busy ports, Tue 3 Mar"));
    QCOMPARE(line.style, SeriesStyle::Line);
    QCOMPARE(line.values.size(), size_t(1440));
    QCOMPARE(line.values[600], 4.0);
    QCOMPARE(line.values[120], 0.0);
}

void tst_DayRanges::callTrafficComparisonFollowsTheShownTypes_data() {
    // Series of the call traffic chart: TRAP, inbound, notification, MWI.
    QTest::addColumn<std::vector<bool>>("shown");
    QTest::addColumn<QString>("name");  // empty: no line
    QTest::addColumn<double>("at600");
    // Flags run in the chart's series order: TRAP, inbound, notification, MWI. At minute 600 the
    // other day holds inbound 1, notification 2, MWI 3 and TRAP 4.
    QTest::newRow("every type") << std::vector<bool>{true, true, true, true}
                                << QStringLiteral("All calls, Tue 3 Mar") << 1.0 + 2 + 3 + 4;
    // An empty flag list counts every type, 10.
    QTest::newRow("nothing said") << std::vector<bool>{} << QStringLiteral("All calls, Tue 3 Mar")
                                  << 10.0;
    QTest::newRow("inbound alone") << std::vector<bool>{false, true, false, false}
                                   << QStringLiteral("Inbound Calls, Tue 3 Mar") << 1.0;
    // Inbound plus MWI is 1 + 3 = 4, and the name lists both shown types.
    QTest::newRow("inbound and MWI")
        << std::vector<bool>{false, true, false, true}
        << QStringLiteral("Inbound Calls + MWI Dialouts, Tue 3 Mar") << 1.0 + 3;
    // With no type shown, no compared line is added.
    QTest::newRow("none") << std::vector<bool>{false, false, false, false} << QString() << 0.0;
}

void tst_DayRanges::callTrafficComparisonFollowsTheShownTypes() {
    // The compared line counts the other day's calls of the types the columns show: a line of
    // all calls over inbound columns alone would read as a busier day.
    QFETCH(std::vector<bool>, shown);
    QFETCH(QString, name);
    QFETCH(double, at600);
    DayResult other;
    other.day = QDate(2026, 3, 3);
    for (std::vector<int>& calls : other.minuteCallsOfType) {
        calls.assign(1440, 0);
    }
    // The call-type constants are 1-based, hence the -1 to index minuteCallsOfType.
    other.minuteCallsOfType[CallTypeInbound - 1][600] = 1;
    other.minuteCallsOfType[CallTypeNotification - 1][600] = 2;
    other.minuteCallsOfType[CallTypeMWI - 1][600] = 3;
    other.minuteCallsOfType[CallTypeTRAP - 1][600] = 4;
    std::vector<CallTrafficRow> rows;
    for (int m = 0; m < 1440; ++m) {
        // Every minute of the loaded day has one call of each type.
        rows.push_back(CallTrafficRow{m, 1, 1, 1, 1});
    }
    ChartContext context;
    context.day = QDate(2026, 3, 10);
    ReportTable table;
    table.kind = ReportKind::CallTraffic;
    table.callTraffic = rows;
    ChartModel model = chartModel(table, context);
    const size_t before = model.series.size();
    // shown is passed so that the line sums only the visible types.
    addComparison(model, ReportKind::CallTraffic, context.day, other, shown);
    if (name.isEmpty()) {
        QCOMPARE(model.series.size(), before);
        return;
    }
    QCOMPARE(model.series.size(), before + 1);
    QCOMPARE(model.series.back().name, name);
    QCOMPARE(model.series.back().values[600], at600);
    // Only minute 600 was filled, so the next minute is 0.
    QCOMPARE(model.series.back().values[601], 0.0);
}

void tst_DayRanges::comparedLineStandsApart_data() {
    QTest::addColumn<ReportKind>("kind");
    QTest::newRow("port availability") << ReportKind::PortAvailability;
    QTest::newRow("call traffic") << ReportKind::CallTraffic;
    QTest::newRow("capacity") << ReportKind::Capacity;
}

void tst_DayRanges::comparedLineStandsApart() {
    // The other day's line is dashed and has a colour none of the day's own series has.
    QFETCH(ReportKind, kind);
    ReportTable table;
    table.kind = kind;
    // Each table is filled, so whichever kind is charted has data to draw.
    for (int m = 0; m < 1440; ++m) {
        table.portAvailability.push_back({m, 5, 1, 5, 1});
        table.callTraffic.push_back({m, 1, 1, 1, 1});
        table.capacity.minutes.push_back(CapacityMinute{m, 1, 0, 0.5, 0});
    }
    table.capacity.hours.resize(24);
    ChartContext context;
    context.day = QDate(2026, 3, 10);
    ChartModel model = chartModel(table, context);
    const std::vector<ChartSeries> own = model.series;
    QVERIFY(!own.empty());
    DayResult other;
    other.day = QDate(2026, 3, 3);
    for (std::vector<int>& calls : other.minuteCallsOfType) {
        // Every value of the other day is 2, so each kind's comparison has a line to draw.
        calls.assign(1440, 2);
    }
    other.minuteHighestBusy.assign(1440, 2);
    other.minutePortsInUse.assign(1440, 2);
    addComparison(model, kind, context.day, other);
    QCOMPARE(model.series.size(), own.size() + 1);
    const ChartSeries& line = model.series.back();
    QVERIFY(line.dashed);
    for (const ChartSeries& series : own) {
        QVERIFY2(!series.dashed, qPrintable(series.name));
        // The compared line must differ in colour from every one of the day's own series, and only
        // it is dashed.
        QVERIFY2(series.rgb != line.rgb, qPrintable(series.name));
    }
}

void tst_DayRanges::comparedDayHasItsOwnSpan_data() {
    QTest::addColumn<DayCover>("cover");
    QTest::addColumn<int>("first");  // the line's categories, first .. last excluded
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("note");
    // first and last give the line's own half-open minute range. 372 = 6 × 60 + 12. 1132 = 18 × 60
    // + 52, so last is 1133. A day with no record gets the empty range 0..0.
    QTest::newRow("a whole day") << DayCover::wholeDay() << 0 << 1440 << QString();
    QTest::newRow("records from 6:12 on")
        << DayCover{DayCoverage::Partial, 372, 1439, 0} << 372 << 1440
        << QStringLiteral(" (data from 6:12 to 23:59 only)");
    QTest::newRow("records up to 18:52") << DayCover{DayCoverage::Partial, 0, 1132, 0} << 0 << 1133
                                         << QStringLiteral(" (data from 0:00 to 18:52 only)");
    QTest::newRow("no record") << DayCover{} << 0 << 0 << QStringLiteral(" (no data for that day)");
}

void tst_DayRanges::comparedDayHasItsOwnSpan() {
    // The other day is drawn where its records reach, not as zero before they begin, and
    // not hidden where only the loaded day has no data (here before 10:00); the header says
    // how much of it there is.
    QFETCH(DayCover, cover);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, note);
    DayResult other;
    other.day = QDate(2026, 3, 3);
    other.cover = cover;
    other.minuteHighestBusy.assign(1440, 3);
    CapacityResult loaded;
    for (int m = 0; m < 1440; ++m) {
        loaded.minutes.push_back(CapacityMinute{m, 1, 0, 0.5, 0});
    }
    loaded.hours.resize(24);
    ChartContext context;
    context.day = QDate(2026, 3, 10);
    // The loaded day's data begins at 10:00, minute 600.
    context.coveredFrom = 600;
    ChartModel model = capacityChart(loaded, context);
    // Marks the loaded day's series as having no data before minute 600.
    markCoverage(model, context);
    addComparison(model, ReportKind::Capacity, context.day, other);
    const int line = int(model.series.size()) - 1;
    // The line's own data range follows the other day's cover, not the loaded day's.
    QCOMPARE(model.series[line].ownData, (std::optional<std::pair<int, int>>{{first, last}}));
    // Probes both edges of every range in the data rows: 371/372, 599/600, 1132/1133, and the
    // day's first and last minute.
    for (const int minute : {0, 371, 372, 599, 600, 1132, 1133, 1439}) {
        QCOMPARE(model.seriesHasData(line, minute), minute >= first && minute < last);
    }
    // Series 0 still follows the loaded day's coverage and has no data before 10:00.
    QVERIFY(!model.seriesHasData(0, 599));  // the loaded day's own columns
    // The header's last line names the other day in the locale's long date form, followed by the
    // note on its coverage.
    QCOMPARE(
        model.header.last(),
        QStringLiteral("Compared with %1").arg(QLocale().toString(other.day, QLocale::LongFormat)) +
            note);
}

void tst_DayRanges::comparisonOffersAWholeDay_data() {
    // Records from 3 March 6:12 to 20 March 18:52 (UTC): 3 and 20 March are partial.
    QTest::addColumn<QDate>("loaded");
    QTest::addColumn<QDate>("offered");
    // From the 15th the week before, the 8th, is whole. From the 10th the week before is the
    // partial 3rd, so the day before, the 9th, is chosen. From the 6th the week before has no
    // data, so the 5th. From the 4th both the week before and the 3rd fail, so the day after, the
    // 5th. From the 20th the week before, the 13th, is whole. From the 30th none of these has
    // data, so the last whole day, the 19th.
    QTest::newRow("a week before is whole") << QDate(2026, 3, 15) << QDate(2026, 3, 8);
    QTest::newRow("a week before is partial: the day before")
        << QDate(2026, 3, 10) << QDate(2026, 3, 9);
    QTest::newRow("a week before has no data: the day before")
        << QDate(2026, 3, 6) << QDate(2026, 3, 5);
    QTest::newRow("the first whole day: the day after") << QDate(2026, 3, 4) << QDate(2026, 3, 5);
    QTest::newRow("the last, partial day") << QDate(2026, 3, 20) << QDate(2026, 3, 13);
    QTest::newRow("after the data: its last whole day") << QDate(2026, 3, 30) << QDate(2026, 3, 19);
}

void tst_DayRanges::comparisonOffersAWholeDay() {
    QFETCH(QDate, loaded);
    QFETCH(QDate, offered);
    // Records from 3 March 06:12 to 20 March 18:52 UTC, so the 3rd and the 20th are partial.
    const DataSpan span{toWallSeconds(QDate(2026, 3, 3), QTime(6, 12)),
                        toWallSeconds(QDate(2026, 3, 20), QTime(18, 52))};
    const LocalZone utc{QTimeZone::utc()};
    QCOMPARE(comparedDayOffer(loaded, span, utc), offered);
    // A source that cannot tell its span: the week before.
    QCOMPARE(comparedDayOffer(loaded, std::nullopt, utc), loaded.addDays(-7));
    // A source whose every day is partial: the week before, inside its days.
    const DataSpan hours{toWallSeconds(QDate(2026, 3, 3), QTime(6, 12)),
                         toWallSeconds(QDate(2026, 3, 4), QTime(18, 52))};
    // From the 4th the week before, 25 February, lies outside the data. The offer falls back to
    // the 3rd, which is partial like every day of this span.
    QCOMPARE(comparedDayOffer(QDate(2026, 3, 4), hours, utc), QDate(2026, 3, 3));
}

// Runs the test object without creating a GUI application.
QTEST_GUILESS_MAIN(tst_DayRanges)
#include "tst_dayranges.moc"
