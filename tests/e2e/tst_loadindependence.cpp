// The same day gives the same reports whatever was loaded before it.
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/RawDataBackup.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/ReportTables.h"
#include "core/reports/Session.h"
#include "core/support/ProgressSink.h"
#include "testlib/BackupFixture.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"

#include <QTest>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// One separate run of the application: its own temporary folders, prompt, local database and
// session over a shared backup file. Members are built in declaration order, so folders and prompt
// exist before db and session are built from them.
struct Run {
    Run(const QString& backup, const QString& name)
        : db(folders.installDir(), folders.dataDir(), name),
          session(folders.installDir(), folders.dataDir(), db, prompt,
                  LocalZone(QTimeZone::utc())) {
        // Prepares the database, opens the backup as the source, and numbers the ports from the
        // backup's own data.
        db.prepare(prompt);
        session.source.openBackup(backup);
        session.sourceText = localFileSourceText();
        buildPortDictionaryFromBackup(session.ports, session.source.database());
    }
    /** What the report windows would show for \a day. */
    void load(QDate day) {
        NullProgress progress;
        // Only the status of the load outcome is kept.
        status = session.loadDay(day, progress).status;
        availability =
            computePortAvailability(session.day().records, session.day().maxLinesAvailable);
        distribution = computeCallDistribution(session.day().records, MinuteWindow{},
                                               session.day().maxPortId, session.ports);
    }
    TestFolders folders;
    ScriptedPrompt prompt;
    LocalDatabase db;
    Session session;
    LoadStatus status = LoadStatus::Failed;
    std::vector<PortAvailabilityRow> availability;
    std::vector<CallDistributionRow> distribution;
};

}  // namespace

class TestLoadIndependence : public QObject {
    Q_OBJECT

private slots:
    // A busy day with 60 lines available is loaded before a quiet day with 5; the quiet day's
    // tables must equal those of a run that never loaded the busy day.
    void quietDayAfterBusyDayEqualsFreshRun() {
        TestFolders files;
        std::vector<ActivityRow> rows;
        // Forty overlapping half-hour calls, one per port, each reporting 60 lines available.
        for (int p = 1; p <= 40; ++p) {  // busy day: 40 ports, up to 60 available
            append(rows,
                   call(QStringLiteral("b%1").arg(p), 1, QStringLiteral("2026-12-04 10:00:00"),
                        QStringLiteral("2026-12-04 10:30:00"), QStringLiteral("Port %1").arg(p), 60,
                        p));
        }
        // The quiet day's two calls report 5 and 4 lines available, so its maximum is 5.
        append(rows, call(QStringLiteral("q1"), 1, QStringLiteral("2026-12-05 09:00:00"),
                          QStringLiteral("2026-12-05 09:05:00"), QStringLiteral("Port 1"), 5, 1));
        append(rows, call(QStringLiteral("q2"), 3, QStringLiteral("2026-12-05 09:02:00"),
                          QStringLiteral("2026-12-05 09:03:00"), QStringLiteral("Port 1"), 4, 2));
        const QString backup = files.path(QStringLiteral("b.mdb"));
        QVERIFY(writeBackup(backup, rows));

        Run afterBusy(backup, QStringLiteral("a"));
        afterBusy.load(QDate(2026, 12, 4));
        QCOMPARE(afterBusy.status, LoadStatus::Loaded);
        afterBusy.load(QDate(2026, 12, 5));
        // Closes the first run's source before the second run opens the same backup.
        afterBusy.session.source.close();

        // A different database name keeps this run's local data apart from the first run's.
        Run fresh(backup, QStringLiteral("f"));
        fresh.load(QDate(2026, 12, 5));
        QCOMPARE(fresh.status, LoadStatus::Loaded);

        // 5 and not 60: the busy day's maximum did not carry over.
        QCOMPARE(afterBusy.session.day().maxLinesAvailable, 5);
        QVERIFY(afterBusy.availability == fresh.availability);
        // A minute with no calls shows the day's maximum of 5.
        QCOMPARE(afterBusy.availability[0].minLinesAvailableToTakeCalls, 5);  // an empty minute
        // The sizes are compared first, so a length mismatch is reported as a count.
        QCOMPARE(afterBusy.distribution.size(), fresh.distribution.size());
        QVERIFY(afterBusy.distribution == fresh.distribution);
    }
};

QTEST_GUILESS_MAIN(TestLoadIndependence)
#include "tst_loadindependence.moc"
