// A day followed while it is written, over a real backup file that grows and over the stand-in
// server over ODBC: each refresh reads only the rows since the last, and what it leaves equals
// a load of the same rows.
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/LiveDay.h"
#include "core/acquire/OdbcConnection.h"
#include "core/acquire/RawDataBackup.h"
#include "core/acquire/RemoteConnection.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/ReportEngine.h"
#include "core/reports/Session.h"
#include "core/support/ProgressSink.h"
#include "testlib/BackupFixture.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/StandinServer.h"
#include "testlib/TestFolders.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// One fixed day for every case; at and stamp both build on it, so row times and refresh instants
// refer to the same date.
const QDate kDay(2030, 1, 15);
const QString kPort1 = QStringLiteral("Port 1");
const QString kPort2 = QStringLiteral("Port 2");

// Turns a clock time on kDay into WallSeconds, the form that refresh instants and startUtc are
// compared in.
WallSeconds at(const char* clock) {
    return toWallSeconds(kDay, QTime::fromString(QString::fromLatin1(clock), Qt::ISODate));
}

// Builds the row text as kDay's ISO date, a space, then the clock time as given, such as 08:00:00.
QString stamp(const char* clock) {
    return kDay.toString(Qt::ISODate) + QLatin1Char(' ') + QString::fromLatin1(clock);
}

// A start row. The trailing 10 and 1 fill the two line counts in the order the server insert lists
// them: lines available to take calls, then lines in use. Type defaults to 1.
ActivityRow start(const QString& guid, const char* clock, const QString& port, int type = 1) {
    return {guid, type, stamp(clock), port, 10, 1};
}

// A hang-up row has type 0 and drops lines in use to 0. It closes the start with the same guid on
// the same port.
ActivityRow hangup(const QString& guid, const char* clock, const QString& port) {
    return {guid, 0, stamp(clock), port, 10, 0};
}

/** A session over a backup file in UTC. */
struct BackupDay {
    // Members are built in declaration order, so folders and prompt exist before db and session
    // take them. The serial gives every BackupDay alive at once its own database name.
    BackupDay()
        : db(folders.installDir(), folders.dataDir(),
             QStringLiteral("live.") + QString::number(++serial)),
          session(folders.installDir(), folders.dataDir(), db, prompt,
                  LocalZone(QTimeZone::utc())) {
        // A constructor cannot report failure, so ready records whether prepare succeeded, and
        // tests check it before opening.
        ready = db.prepare(prompt);
    }
    // Returns false without touching the port dictionary if the backup fails to open. Otherwise
    // the dictionary is built from the same file the session reads.
    bool open(const QString& path) {
        if (!session.source.openBackup(path)) {
            return false;
        }
        buildPortDictionaryFromBackup(session.ports, session.source.database());
        return true;
    }
    // An inline static, so one counter is shared by every BackupDay in the process.
    static inline int serial = 0;
    TestFolders folders;
    ScriptedPrompt prompt;
    LocalDatabase db;
    Session session;
    bool ready = false;
};

/** Every call field and every report of two sessions' days, compared. */
void compareDays(Session& got, Session& want) {
    // Record counts are compared first. On failure QCOMPARE returns from this function, so the
    // index loop below never runs past the shorter list.
    QCOMPARE(got.day().records.size(), want.day().records.size());
    for (size_t i = 0; i < got.day().records.size(); ++i) {
        const RawPortRecord& a = got.day().records[i];
        const RawPortRecord& b = want.day().records[i];
        QCOMPARE(a.port, b.port);
        QCOMPARE(a.callType, b.callType);
        QCOMPARE(a.startTime, b.startTime);
        QCOMPARE(a.endTime, b.endTime);
        QCOMPARE(a.seconds, b.seconds);
        QCOMPARE(a.linesAvailableToTakeCalls, b.linesAvailableToTakeCalls);
        QCOMPARE(a.linesInUse, b.linesInUse);
        QCOMPARE(a.inProgress, b.inProgress);
    }
    // Beyond the records, the counters, both warning counts and five reports must match; each
    // report is run afresh on each session's current day.
    QCOMPARE(got.day().counters.total(), want.day().counters.total());
    QCOMPARE(got.day().warnings.duplicateStarts, want.day().warnings.duplicateStarts);
    QCOMPARE(got.day().warnings.endBeforeStart, want.day().warnings.endBeforeStart);
    QVERIFY(got.engine.run(ReportKind::PortAvailability).portAvailability ==
            want.engine.run(ReportKind::PortAvailability).portAvailability);
    QVERIFY(got.engine.run(ReportKind::CallTraffic).callTraffic ==
            want.engine.run(ReportKind::CallTraffic).callTraffic);
    QVERIFY(got.engine.run(ReportKind::CallDistribution).callDistribution ==
            want.engine.run(ReportKind::CallDistribution).callDistribution);
    QVERIFY(got.engine.run(ReportKind::PortTimeUse).portTimeUsage ==
            want.engine.run(ReportKind::PortTimeUse).portTimeUsage);
    QVERIFY(got.engine.run(ReportKind::Capacity).capacity ==
            want.engine.run(ReportKind::Capacity).capacity);
}

// Returns the first record whose UTC start equals the clock time on kDay, or null. Callers look it
// up again after each refresh instead of keeping an older pointer.
const RawPortRecord* recordStarting(const Session& s, const char* clock) {
    for (const RawPortRecord& r : s.day().records) {
        if (r.startUtc == at(clock)) {
            return &r;
        }
    }
    return nullptr;
}

}  // namespace

class TestLiveDay : public QObject {
    Q_OBJECT

    struct Server {
        TestFolders folders;
        ScriptedPrompt prompt;
        LocalDatabase db;
        Session session;
        // Members are built in declaration order, so folders and prompt exist before db and
        // session use them.
        Server()
            : db(folders.installDir(), folders.dataDir()),
              session(folders.installDir(), folders.dataDir(), db, prompt,
                      LocalZone(QTimeZone::utc())) {}
    };

    /** The stand-in server with a private, empty activity table for this connection. */
    std::unique_ptr<Server> openServer() {
        const auto standin = StandinServer::fromEnvironment();
        if (!standin) {
            return nullptr;
        }
        const ServerLogin login{standin->host, standin->port, standin->login, standin->password};
        auto s = std::make_unique<Server>();
        OdbcFailure failure;
        // prepare runs before openServer. If either fails, whatever failure.description holds is
        // logged and no server is returned.
        if (!s->db.prepare(s->prompt) ||
            !s->session.source.openServer(standin->odbcTemplate, login, &failure)) {
            qWarning() << failure.description;
            return nullptr;
        }
        // Fills session.ports from the server's port list; any outcome other than Built gives no
        // server.
        if (s->session.source.calls()->readPortList(s->session.ports, s->prompt) !=
            PortListOutcome::Built) {
            return nullptr;
        }
        // The query uses the session's own connection, so the temporary table is created on the
        // connection that later refreshes and loads read through. LIKE copies the seeded table's
        // columns, keeping inserts and range queries the same shape.
        QSqlQuery q(s->session.source.database());
        // A temporary table of the same name hides the seeded one for this connection only.
        if (!q.exec(QStringLiteral(
                "CREATE TEMP TABLE tbl_portactivity (LIKE public.tbl_portactivity)"))) {
            qWarning() << q.lastError().text();
            return nullptr;
        }
        return s;
    }

    // Inserts rows one at a time through a single prepared statement, with the time bound as text
    // and cast on the server. It stops at the first failed row, leaving earlier rows in place.
    static bool insert(Server& s, const std::vector<ActivityRow>& rows) {
        QSqlQuery q(s.session.source.database());
        if (!q.prepare(QStringLiteral(
                "INSERT INTO tbl_portactivity (callguid, calltype, createddatetime, portid, "
                "portsavailabletotakecalls, portsinuse) VALUES (?, ?, CAST(? AS timestamp), ?, "
                "?, ?)"))) {
            return false;
        }
        for (const ActivityRow& r : rows) {
            bindActivityRow(q, r);
            if (!q.exec()) {
                qWarning() << q.lastError().text();
                return false;
            }
        }
        return true;
    }

private slots:
    // Rows appended to a backup between refreshes appear in the next refresh, and the day it
    // leaves equals a load of the whole file once every call has hung up.
    void appendedBackupRowsEqualAFreshLoad() {
        TestFolders folders;
        const QString path = folders.path(QStringLiteral("growing.mdb"));
        QVERIFY(writeBackup(
            path,
            call(QStringLiteral("a"), 1, stamp("08:00:00"), stamp("08:04:00"), kPort1) +
                call(QStringLiteral("b"), 3, stamp("08:02:00"), stamp("08:03:30"), kPort2),
            {kPort1, kPort2}));
        BackupDay live;
        QVERIFY(live.ready);
        QVERIFY(live.open(path));
        // Follows kDay in the session's zone with a 120-second margin. As the later checks show,
        // each refresh rereads from two minutes before the last instant read.
        LiveDay day(live.session.zone, kDay, 120);
        // The first refresh reads up to 08:05:00 and finds calls a and b, both already hung up.
        QCOMPARE(live.session.refreshLive(day, at("08:05:00")).status, LoadStatus::Loaded);
        QCOMPARE(live.session.day().records.size(), size_t(2));

        QVERIFY(appendToBackup(
            path, call(QStringLiteral("c"), 4, stamp("08:06:00"), stamp("08:09:00"), kPort1) +
                      call(QStringLiteral("d"), 1, stamp("08:07:00"), stamp("08:07:40"), kPort2) +
                      call(QStringLiteral("e"), 5, stamp("08:10:00"), stamp("08:11:00"), kPort2)));
        QCOMPARE(live.session.refreshLive(day, at("08:12:00")).status, LoadStatus::Loaded);
        // Only the rows since the last instant read, less the margin.
        QCOMPARE(day.lastQuery().start, at("08:03:00"));
        QCOMPARE(day.lastRowCount(), qint64(8));  // two hang-ups inside the margin, six new rows
        // Calls a to e are each counted once, even though the hang-ups of a and b were read twice.
        QCOMPARE(live.session.day().counters.total(), qint64(5));
        // asOfUtc moves to the refresh instant. cover.lastMinute is 8*60+12 = 492, the minute of
        // 08:12.
        QCOMPARE(live.session.day().asOfUtc, std::optional<WallSeconds>(at("08:12:00")));
        QCOMPARE(live.session.day().cover.lastMinute, 8 * 60 + 12);

        // A second session loads the whole grown file in one go, and the live day must match it in
        // every field and report.
        BackupDay fresh;
        QVERIFY(fresh.ready);
        QVERIFY(fresh.open(path));
        NullProgress progress;
        QCOMPARE(fresh.session.loadDay(kDay, progress).status, LoadStatus::Loaded);
        compareDays(live.session, fresh.session);
    }

    // A start without its hang-up is busy up to the refresh instant and named in progress;
    // once its hang-up arrives it counts to the hang-up like any call.
    void callInProgressCountsToTheInstantThenToItsHangup() {
        TestFolders folders;
        const QString path = folders.path(QStringLiteral("open.mdb"));
        QVERIFY(writeBackup(path,
                            {start(QStringLiteral("open"), "10:00:00", kPort1),
                             start(QStringLiteral("done"), "10:01:00", kPort2),
                             hangup(QStringLiteral("done"), "10:02:00", kPort2)},
                            {kPort1, kPort2}));
        BackupDay live;
        QVERIFY(live.ready);
        QVERIFY(live.open(path));
        LiveDay day(live.session.zone, kDay, 120);
        // At 10:30 call open has no hang-up, so it counts 1800 seconds, from 10:00 to the instant,
        // and is flagged in progress. Call done is complete.
        QCOMPARE(live.session.refreshLive(day, at("10:30:00")).status, LoadStatus::Loaded);
        QCOMPARE(live.session.day().callsInProgress, qint64(1));
        const RawPortRecord* open = recordStarting(live.session, "10:00:00");
        QVERIFY(open);
        QVERIFY(open->inProgress);
        QCOMPARE(open->seconds, qint64(1800));
        CapacityResult capacity = live.session.engine.run(ReportKind::Capacity).capacity;
        // Minute index 629 is 10:29, the last whole minute before the instant, and shows one line
        // busy: the open call.
        QCOMPARE(capacity.minutes[10 * 60 + 29].highest, std::optional<int>(1));

        // A later refresh: the call runs on to the new instant, and a new start joins it.
        QVERIFY(appendToBackup(path, {start(QStringLiteral("later"), "10:33:00", kPort2)}));
        // Call later starts at 10:33 with no hang-up yet, making two calls in progress. Call open
        // now runs on to 2100 seconds at 10:35.
        QCOMPARE(live.session.refreshLive(day, at("10:35:00")).status, LoadStatus::Loaded);
        QCOMPARE(live.session.day().callsInProgress, qint64(2));
        QCOMPARE(recordStarting(live.session, "10:00:00")->seconds, qint64(2100));
        // This hang-up at 10:34 is stamped before the last instant of 10:35 but inside the
        // 120-second margin, so the next refresh still reads it.
        QVERIFY(appendToBackup(path, {hangup(QStringLiteral("later"), "10:34:00", kPort2)}));

        QVERIFY(appendToBackup(path, {hangup(QStringLiteral("open"), "10:40:00", kPort1)}));
        // With open's hang-up at 10:40 both calls are closed: open lasts 2400 seconds and nothing
        // is in progress.
        QCOMPARE(live.session.refreshLive(day, at("10:45:00")).status, LoadStatus::Loaded);
        QCOMPARE(live.session.day().callsInProgress, qint64(0));
        open = recordStarting(live.session, "10:00:00");
        QVERIFY(open);
        QVERIFY(!open->inProgress);
        QCOMPARE(open->seconds, qint64(2400));
        capacity = live.session.engine.run(ReportKind::Capacity).capacity;
        // The open call fills minute 10:39 and is gone by 10:40, its hang-up minute.
        QCOMPARE(capacity.minutes[10 * 60 + 39].highest, std::optional<int>(1));
        QCOMPARE(capacity.minutes[10 * 60 + 40].highest, std::optional<int>(0));

        // A load of the same day leaves a call in progress out, as it always has.
        BackupDay once;
        QVERIFY(once.ready);
        QVERIFY(once.open(path));
        NullProgress progress;
        QCOMPARE(once.session.loadDay(kDay, progress).status, LoadStatus::Loaded);
        compareDays(live.session, once.session);
    }

    // A call id used again on its port, hanging up and starting in one second: two calls,
    // refresh by refresh as in a load of the whole day.
    void callIdUsedAgainInTheSecondOfItsHangup() {
        TestFolders folders;
        const QString path = folders.path(QStringLiteral("reused.mdb"));
        const QString id = QStringLiteral("reused");
        QVERIFY(writeBackup(path, {start(id, "10:00:00", kPort1)}, {kPort1}));
        BackupDay live;
        QVERIFY(live.ready);
        QVERIFY(live.open(path));
        LiveDay day(live.session.zone, kDay, 120);
        // At 10:04 the lone start is one call in progress.
        QCOMPARE(live.session.refreshLive(day, at("10:04:00")).status, LoadStatus::Loaded);
        QCOMPARE(live.session.day().callsInProgress, qint64(1));

        // Both rows share the guid, port and second 10:05:00, listed hang-up first. The checks
        // below expect two records: the first closed at 300 seconds and the second still in
        // progress.
        QVERIFY(
            appendToBackup(path, {hangup(id, "10:05:00", kPort1), start(id, "10:05:00", kPort1)}));
        QCOMPARE(live.session.refreshLive(day, at("10:06:00")).status, LoadStatus::Loaded);
        QCOMPARE(live.session.day().records.size(), size_t(2));
        QCOMPARE(recordStarting(live.session, "10:00:00")->seconds, qint64(300));
        QVERIFY(recordStarting(live.session, "10:05:00")->inProgress);

        QVERIFY(appendToBackup(path, {hangup(id, "10:07:00", kPort1)}));
        QCOMPARE(live.session.refreshLive(day, at("10:10:00")).status, LoadStatus::Loaded);
        QCOMPARE(live.session.day().callsInProgress, qint64(0));
        QCOMPARE(recordStarting(live.session, "10:00:00")->seconds, qint64(300));
        // The second call ends at 10:07, 120 seconds after 10:05, while the first keeps its 300.
        QCOMPARE(recordStarting(live.session, "10:05:00")->seconds, qint64(120));

        BackupDay once;
        QVERIFY(once.ready);
        QVERIFY(once.open(path));
        NullProgress progress;
        QCOMPARE(once.session.loadDay(kDay, progress).status, LoadStatus::Loaded);
        compareDays(live.session, once.session);
    }

    // A row written late, stamped before the last instant read: inside the margin it is read
    // and counted once, with every row read twice counted once too; before the margin the
    // refresh does not reach back to it.
    void lateRows_data() {
        QTest::addColumn<QString>("lateStart");
        QTest::addColumn<qint64>("calls");
        // The previous instant is 09:05:00 and the margin 120 seconds, so the next refresh reads
        // from 09:03:00. A late start at 09:04:30, or exactly at 09:03:00, is read and makes 4
        // calls. One at 09:02:59 is a second too early and the count stays at 3.
        QTest::newRow("inside the margin") << stamp("09:04:30") << qint64(4);
        QTest::newRow("at the margin's start") << stamp("09:03:00") << qint64(4);
        QTest::newRow("before the margin") << stamp("09:02:59") << qint64(3);
    }

    void lateRows() {
        QFETCH(QString, lateStart);
        QFETCH(qint64, calls);
        TestFolders folders;
        const QString path = folders.path(QStringLiteral("late.mdb"));
        QVERIFY(writeBackup(
            path,
            call(QStringLiteral("a"), 1, stamp("09:00:00"), stamp("09:01:00"), kPort1) +
                call(QStringLiteral("b"), 1, stamp("09:03:30"), stamp("09:04:00"), kPort2) +
                call(QStringLiteral("c"), 1, stamp("09:04:10"), stamp("09:04:50"), kPort1),
            {kPort1, kPort2}));
        BackupDay live;
        QVERIFY(live.ready);
        QVERIFY(live.open(path));
        LiveDay day(live.session.zone, kDay, 120);
        QCOMPARE(live.session.refreshLive(day, at("09:05:00")).status, LoadStatus::Loaded);
        QCOMPARE(live.session.day().counters.total(), qint64(3));

        // The late call lasts 20 seconds. In the before-the-margin row its hang-up at 09:03:19
        // falls inside the reread window while its start does not, and the checks below expect
        // that lone hang-up to add no call and no warning.
        const QString lateEnd =
            QDateTime::fromString(lateStart, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                .addSecs(20)
                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(appendToBackup(path, call(QStringLiteral("late"), 1, lateStart, lateEnd, kPort2)));
        QCOMPARE(live.session.refreshLive(day, at("09:06:00")).status, LoadStatus::Loaded);
        // Calls b and c start inside the reread window and are read twice. They must not be
        // counted twice or raise duplicate-start warnings.
        QCOMPARE(live.session.day().counters.total(), calls);
        QCOMPARE(live.session.day().warnings.duplicateStarts, qint64(0));
        QCOMPARE(live.session.day().warnings.endBeforeStart, qint64(0));
        QCOMPARE(live.session.day().records.size(), size_t(calls));
    }

    // The same through the stand-in server over ODBC: rows inserted between refreshes appear
    // in the next, one range query each, and the day equals a load of the same rows.
    void serverRowsBetweenRefreshes() {
        // Checked before openServer, which also returns null on failure, so a missing environment
        // skips while a failed open fails.
        if (!StandinServer::fromEnvironment()) {
            QSKIP(kNoStandin);
        }
        auto server = openServer();
        QVERIFY(server);
        QVERIFY(insert(
            *server,
            call(QStringLiteral("s1"), 1, stamp("07:00:00"), stamp("07:05:00"), kPort1) +
                std::vector<ActivityRow>{start(QStringLiteral("s2"), "07:10:00", kPort2, 3)}));
        // A 60-second margin here, so the second refresh reads from 07:19:00, one minute before
        // the 07:20:00 instant.
        LiveDay day(server->session.zone, kDay, 60);
        QCOMPARE(server->session.refreshLive(day, at("07:20:00")).status, LoadStatus::Loaded);
        // Call s2 started at 07:10 with no hang-up, so at 07:20 it is in progress at 600 seconds.
        QCOMPARE(server->session.day().callsInProgress, qint64(1));
        QCOMPARE(recordStarting(server->session, "07:10:00")->seconds, qint64(600));
        // queries counts the range queries LiveDay has issued; the next refresh must add exactly
        // one.
        const int queriesBefore = day.queries();

        // Call s3 starts at 07:19:30, before the last instant but inside the margin, so the single
        // range query still finds it.
        QVERIFY(insert(
            *server,
            std::vector<ActivityRow>{hangup(QStringLiteral("s2"), "07:25:00", kPort2)} +
                call(QStringLiteral("s3"), 4, stamp("07:19:30"), stamp("07:21:00"), kPort1) +
                call(QStringLiteral("s4"), 1, stamp("07:22:00"), stamp("07:23:00"), kPort2)));
        QCOMPARE(server->session.refreshLive(day, at("07:26:00")).status, LoadStatus::Loaded);
        QCOMPARE(day.queries(), queriesBefore + 1);
        QCOMPARE(day.lastQuery().start, at("07:19:00"));
        // The range ends one second past the 07:26:00 instant.
        QCOMPARE(day.lastQuery().end, at("07:26:01"));
        QCOMPARE(server->session.day().callsInProgress, qint64(0));
        // Calls s1 to s4 make four. Call s2 now closes at 07:25 for 900 seconds.
        QCOMPARE(server->session.day().counters.total(), qint64(4));
        QCOMPARE(recordStarting(server->session, "07:10:00")->seconds, qint64(900));
        // Copies are taken because loadDay below replaces this same session's day.
        const std::vector<RawPortRecord> liveRaw = server->session.day().records;
        const std::vector<PortAvailabilityRow> liveMinutes =
            server->session.engine.run(ReportKind::PortAvailability).portAvailability;
        const CapacityResult liveCapacity =
            server->session.engine.run(ReportKind::Capacity).capacity;

        NullProgress progress;
        // The same session loads the whole day over the same connection, where the temporary table
        // still hides the seeded one, so both paths read identical rows.
        QCOMPARE(server->session.loadDay(kDay, progress).status, LoadStatus::Loaded);
        QCOMPARE(server->session.day().records.size(), liveRaw.size());
        for (size_t i = 0; i < liveRaw.size(); ++i) {
            QCOMPARE(server->session.day().records[i].startTime, liveRaw[i].startTime);
            QCOMPARE(server->session.day().records[i].endTime, liveRaw[i].endTime);
            QCOMPARE(server->session.day().records[i].port, liveRaw[i].port);
            QCOMPARE(server->session.day().records[i].callType, liveRaw[i].callType);
        }
        QVERIFY(server->session.engine.run(ReportKind::PortAvailability).portAvailability ==
                liveMinutes);
        QVERIFY(server->session.engine.run(ReportKind::Capacity).capacity == liveCapacity);
    }
};

// QTEST_GUILESS_MAIN builds a core application only, with no GUI.
QTEST_GUILESS_MAIN(TestLiveDay)
#include "tst_liveday.moc"
