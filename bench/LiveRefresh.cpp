// A live refresh of a busy day against a full reload of it. A generated backup holds the day
// up to 23:30 (about 300,000 calls; TARVELIN_BENCH_CUT=HH:MM and TARVELIN_BENCH_CALLS change
// the instant and the day's calls); each step adds the next 1,000 rows to it and refreshes,
// timing the refresh, its read of the backup apart, and the reports the windows show after
// it; then a full load of the same day. Prints medians in milliseconds.
#include "BenchSupport.h"
#include "SampleDataGenerator.h"
#include "SampleDataWriter.h"
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/LiveDay.h"
#include "core/acquire/RawDataBackup.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/ReportEngine.h"
#include "core/reports/Session.h"
#include "core/support/ProgressSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

using namespace tarvelin;

namespace {

// The one day that is generated, refreshed and reloaded. Every wall-clock instant below is built
// on it.
const QDate kDay(2024, 3, 5);

/** CPU time of this thread in milliseconds: less sensitive than wall time to the other work on
    a shared machine. */
double threadCpuMs() {
    // Seconds and nanoseconds are combined into milliseconds, e.g. 2 s and 500,000 ns give 2000.5
    // ms. Only the difference of two readings is used, so the clock's origin does not matter.
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Sorts a copy and returns the value at index size/2. Seven values give index 3, the exact middle;
// an even count gives the upper middle value; an empty list gives 0.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Runs one statement on the given connection. On failure it prints the statement and the driver's
// error to standard error and returns false, leaving the caller to decide whether to stop.
bool exec(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        QTextStream(stderr) << sql << ": " << q.lastError().text() << '\n';
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The busy day's calls are raised to at least 10,000. Text that atoi cannot read gives 0,
    // which the floor also lifts to 10,000.
    const int calls = std::getenv("TARVELIN_BENCH_CALLS")
                          ? std::max(10000, std::atoi(std::getenv("TARVELIN_BENCH_CALLS")))
                          : 312000;
    // An odd number of steps, so median() picks the middle refresh rather than one of two.
    const int steps = 7;
    const int rowsPerStep = 1000;
    QTemporaryDir dir;
    sampledata::GeneratorOptions o;
    // A fixed seed makes the generated day the same on every run, so timings from separate runs
    // compare.
    o.seed = 20240305;
    o.ports = 250;
    o.firstDay = kDay;
    o.busyDay = kDay;
    o.busyCalls = calls;
    o.timeZone = QTimeZone::utc();
    const QString backup = QDir(dir.path()).filePath(QStringLiteral("today.mdb"));
    const auto written =
        sampledata::writeBackupFile(sampledata::generateSampleData(o), backup, QString());
    if (!written.ok) {
        qFatal("cannot write the backup: %s", qPrintable(written.error));
    }
    // The rows after 23:30 wait in a table of their own, to be added step by step.
    const QTime cutTime =
        std::getenv("TARVELIN_BENCH_CUT")
            ? QTime::fromString(QString::fromLatin1(std::getenv("TARVELIN_BENCH_CUT")),
                                QStringLiteral("HH:mm"))
            : QTime(23, 30);
    // The cut as text in the backup's date-time form, e.g. 2024-03-05 23:30:00. The SQL compares
    // it with CreatedDateTime as strings, and that order holds because both are zero-padded and
    // year first.
    const QString cut = kDay.toString(Qt::ISODate) + cutTime.toString(QStringLiteral(" HH:mm:00"));
    {
        // A separate connection named w plays the server writing to the backup. The block ends
        // only this local handle; the connection is fetched again by name below.
        QSqlDatabase w = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("w"));
        w.setDatabaseName(backup);
        // Rows from the cut on are copied into later and then removed from tbl_PortActivity, so
        // the first refresh sees the day only up to the cut. Any failure ends the run with 1.
        if (!w.open() ||
            !exec(w, QStringLiteral("CREATE TABLE later AS SELECT * FROM tbl_PortActivity WHERE "
                                    "CreatedDateTime >= '%1' ORDER BY CreatedDateTime")
                         .arg(cut)) ||
            !exec(w, QStringLiteral("DELETE FROM tbl_PortActivity WHERE CreatedDateTime >= '%1'")
                         .arg(cut))) {
            return 1;
        }
    }
    // The same named connection, still open, is used for every step's writes.
    QSqlDatabase writer = QSqlDatabase::database(QStringLiteral("w"));

    bench::StderrPrompt prompt;
    const QString data = QDir(dir.path()).filePath(QStringLiteral("data"));
    LocalDatabase localDb(QCoreApplication::applicationDirPath(), data);
    if (!localDb.prepare(prompt)) {
        qFatal("cannot prepare the local database");
    }
    // The session uses the generator's zone, so the day's window matches the instants written to
    // the backup.
    Session session(QCoreApplication::applicationDirPath(), data, localDb, prompt,
                    LocalZone(o.timeZone));
    QString error;
    if (!session.source.openBackup(backup, &error)) {
        qFatal("cannot open the backup: %s", qPrintable(error));
    }
    buildPortDictionaryFromBackup(session.ports, session.source.database());
    session.engine.setStoreResultTables(false);

    LiveDay live(session.zone, kDay);
    WallSeconds instant = toWallSeconds(kDay, cutTime);
    QElapsedTimer t;
    t.start();
    // The first refresh reads the whole day up to the cut and is timed apart from the steps.
    session.refreshLive(live, instant);
    const double firstMs = t.nsecsElapsed() / 1e6;
    // Taken before the steps, for the first line of the output.
    const qint64 callsSoFar = session.day().counters.total();
    const qint64 inProgressSoFar = session.day().callsInProgress;

    std::vector<double> refreshMs, readMs, ownMs, reportsMs, loadMs, cpuMs, loadCpuMs;
    for (int step = 0; step < steps; ++step) {
        // The next 1,000 rows, as the server would have written them by now.
        QSqlQuery last(writer);
        // The latest CreatedDateTime among the next 1,000 rows of later in time order: the instant
        // this step's refresh must reach.
        last.exec(QStringLiteral("SELECT MAX(CreatedDateTime) FROM (SELECT CreatedDateTime FROM "
                                 "later ORDER BY CreatedDateTime LIMIT %1)")
                      .arg(rowsPerStep));
        last.next();
        const QString upTo = last.value(0).toString();
        // The query is released before BEGIN, so none of its statements stays open on the
        // connection during the transaction.
        last = QSqlQuery();
        // The move is one transaction, so a reader of the backup finds each row either in later or
        // in tbl_PortActivity.
        exec(writer, QStringLiteral("BEGIN"));
        // The step's rowids are picked once into a temp table, so the insert and the delete act on
        // exactly the same rows. Rows sharing a CreatedDateTime could order differently between
        // two LIMIT queries.
        exec(writer, QStringLiteral("CREATE TEMP TABLE step AS SELECT rowid AS r FROM later "
                                    "ORDER BY CreatedDateTime LIMIT %1")
                         .arg(rowsPerStep));
        exec(writer, QStringLiteral("INSERT INTO tbl_PortActivity SELECT * FROM later WHERE rowid "
                                    "IN (SELECT r FROM step)"));
        exec(writer, QStringLiteral("DELETE FROM later WHERE rowid IN (SELECT r FROM step)"));
        exec(writer, QStringLiteral("DROP TABLE step"));
        exec(writer, QStringLiteral("COMMIT"));
        // One second past the last added row, e.g. 23:31:07 gives 23:31:08, so that second's rows
        // lie before the instant.
        instant = *parseWallClock(upTo) + 1;

        t.restart();
        // The backup is read inside this process, so this thread's CPU time includes the reading.
        const double cpu = threadCpuMs();
        session.refreshLive(live, instant);
        cpuMs.push_back(threadCpuMs() - cpu);
        const double total = t.nsecsElapsed() / 1e6;
        refreshMs.push_back(total);
        readMs.push_back(live.lastReadNanoseconds() / 1e6);
        // The program's own share is the wall time minus the read time that the LiveDay reports
        // for this refresh.
        ownMs.push_back(total - live.lastReadNanoseconds() / 1e6);
        t.restart();
        // The three reports the windows show, run after each refresh and timed together.
        for (const ReportKind kind :
             {ReportKind::PortAvailability, ReportKind::CallTraffic, ReportKind::Capacity}) {
            session.engine.run(kind);
        }
        reportsMs.push_back(t.nsecsElapsed() / 1e6);
    }
    // Taken after the last step and before the full loads.
    const qint64 liveCalls = session.day().counters.total();
    const qint64 liveInProgress = session.day().callsInProgress;
    // Three full loads of the same day, which by now holds every added row, give the comparison's
    // median.
    for (int i = 0; i < 3; ++i) {
        NullProgress progress;
        t.restart();
        const double cpu = threadCpuMs();
        session.loadDay(kDay, progress);
        loadCpuMs.push_back(threadCpuMs() - cpu);
        loadMs.push_back(t.nsecsElapsed() / 1e6);
    }

    QTextStream out(stdout);
    out << "day so far (to " << cutTime.toString(QStringLiteral("HH:mm")) << "): " << callsSoFar
        << " calls (" << inProgressSoFar << " in progress), " << live.heldRows()
        << " rows held; after " << steps << " steps of " << rowsPerStep << " rows: " << liveCalls
        << " calls (" << liveInProgress << " in progress)\n";
    out << "first refresh (the whole day so far): " << firstMs << " ms\n";
    out << "refresh of " << rowsPerStep << " new rows, median of " << steps << ": total "
        << median(refreshMs) << " ms, of which reading the source " << median(readMs)
        << " ms; the program's own " << median(ownMs)
        << " ms\n  CPU time of the whole refresh (reading the backup, which SQLite does in this "
           "process, included): "
        << median(cpuMs) << " ms\n";
    out << "then the reports the windows show (port availability, call traffic, capacity): "
        << median(reportsMs) << " ms\n";
    out << "full load of the same day (loadDay), median of 3: " << median(loadMs)
        << " ms (CPU time " << median(loadCpuMs) << " ms)\n";
    return 0;
}
