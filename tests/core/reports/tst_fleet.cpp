/*
 * Exercises the fleet report end to end: parsing the fleet CSV and the password file, counting
 * simultaneous calls with BusySweep, and whole runs of runFleet over backups made for the test.
 * FleetFixture writes one backup per SiteSpec into its temporary directory, builds the matching
 * fleet CSV and parses it. run then turns the parsed sites into sources and runs one request over
 * them, so write must succeed before run is called. Each call list is padded by bracketed so the
 * day under test counts as complete. Results are checked both in the FleetOutcome structures and
 * in the CSV text from fleetCsvBytes.
 */
#include "core/reports/BusySweep.h"
#include "core/reports/Fleet.h"
#include "core/reports/FleetFile.h"
#include "core/reports/FleetReport.h"
#include "testlib/BackupFixture.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

#include <sys/stat.h>

using namespace tarvelin;
using namespace tarvelin::test;
using namespace Qt::StringLiterals;

namespace {

/** \a count calls on ports 1.. from \a startUtc to \a endUtc, their ids led by \a tag. */
std::vector<ActivityRow> calls(const QString& tag, int count, const QString& startUtc,
                               const QString& endUtc) {
    // Every row gets the same start and end, so all count calls overlap for their whole length.
    // For example, tag "a" with count 3 gives ids a-1, a-2 and a-3, each with the text of its
    // index as the last argument.
    std::vector<ActivityRow> rows;
    for (int i = 1; i <= count; ++i) {
        append(rows, call(QStringLiteral("%1-%2").arg(tag).arg(i), 1, startUtc, endUtc,
                          QString::number(i)));
    }
    return rows;
}

/** A backup whose data runs from well before to well after 2026-03-10 in any zone, so the
    day is complete where its calls are. */
std::vector<ActivityRow> bracketed(const QString& tag, std::vector<ActivityRow> rows) {
    // The two ten-second calls sit at 12:00 UTC two days before and two days after the day under
    // test. None of the zones used here moves them onto the days a run asks for, so they mark the
    // day complete without adding to any peak or busy hour.
    append(rows, call(tag + QStringLiteral("-early"), 1, QStringLiteral("2026-03-08 12:00:00"),
                      QStringLiteral("2026-03-08 12:00:10"), QStringLiteral("9")));
    append(rows, call(tag + QStringLiteral("-late"), 1, QStringLiteral("2026-03-12 12:00:00"),
                      QStringLiteral("2026-03-12 12:00:10"), QStringLiteral("9")));
    return rows;
}

// One site of the fleet file with the calls put in its backup. An empty pool leaves the pool cell
// blank, so the site is in no named pool, as site c in pools shows.
struct SiteSpec {
    QString name;
    QString zone;
    QString pool;
    std::vector<ActivityRow> rows;
};

// Owns the temporary directory, so backups and any kept directory live as long as the fixture.
// m_fleet holds the parse made by the last write.
class FleetFixture {
public:
    // Stops at the first backup that cannot be written, or at a parse error, which it logs. It
    // returns false in both cases, so QVERIFY(fx.write(...)) fails the test before run sees an
    // empty fleet.
    bool write(const std::vector<SiteSpec>& specs) {
        QByteArray csv = "site,source,time_zone,ports,pool\n";
        for (const SiteSpec& s : specs) {
            const QString file = s.name + QStringLiteral(".mdb");
            if (!writeBackup(m_dir.filePath(file), bracketed(s.name, s.rows))) {
                return false;
            }
            // Sources are bare file names, and the parser resolves them against the fleet file's
            // directory, as fleetFileColumnsByName shows, so they find the backups just written.
            // Every site gets 10 ports, which is why the two-site pool in pools reports 20.
            csv += QStringLiteral("%1,%2,%3,10,%4\n").arg(s.name, file, s.zone, s.pool).toUtf8();
        }
        // fleet.csv is never written to disk; the path only serves to resolve relative sources and
        // to lead error messages.
        m_fleet = parseFleetFile(csv, m_dir.filePath(QStringLiteral("fleet.csv")));
        if (!m_fleet.error.isEmpty()) {
            qWarning("%s", qPrintable(m_fleet.error));
            return false;
        }
        return true;
    }

    // The default range is the single day under test. keptDir names the directory where a run
    // stores per-day results; keptRunEqualsFreshRun shows that a second run with the same
    // directory reads no call rows.
    FleetOutcome run(const QString& keptDir, QDate first = QDate(2026, 3, 10),
                     QDate last = QDate(2026, 3, 10)) const {
        std::vector<FleetSource> sources;
        for (const FleetSite& site : m_fleet.sites) {
            sources.push_back(fleetSourceOf(site, {}, {}, {}));
        }
        FleetRequest request;
        request.first = first;
        request.last = last;
        request.keptDir = keptDir;
        // Never set, so the run is not cancelled.
        const std::atomic<bool> cancel{false};
        return runFleet(m_fleet.sites, sources, request, {}, cancel);
    }

    const std::vector<FleetSite>& sites() const { return m_fleet.sites; }
    // Any path inside the temporary directory. It is used for kept directories and, in
    // brokenSiteKeepsTheOthers, to reach a site's backup by its file name.
    QString keptDir(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    FleetFile m_fleet;
};

// Falls back to the whole-fleet result when no pool has the name, so callers compare the returned
// name to catch a missing pool.
const FleetPoolResult& poolNamed(const FleetOutcome& outcome, const QString& name) {
    for (const FleetPoolResult& p : outcome.pools) {
        if (p.name == name) {
            return p;
        }
    }
    return outcome.all;
}

// Gives an empty string for a missing time, so it never equals an expected timestamp; otherwise
// gives the time in UTC to the second.
QString utcText(std::optional<WallSeconds> t) {
    return t ? QDateTime::fromSecsSinceEpoch(*t, QTimeZone::utc())
                   .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
             : QString();
}

}  // namespace

// Slots ending in _data feed the slot of the same name, which QtTest runs once per row.
class tst_Fleet : public QObject {
    Q_OBJECT

private slots:
    void fleetFileErrors_data();
    void fleetFileErrors();
    void fleetFileColumnsByName();
    void passwordFileLines_data();
    void passwordFileLines();
    void passwordFileMode_data();
    void passwordFileMode();
    void busySweep();
    void pools_data();
    void pools();
    void sitesInThreeZones();
    void keptRunEqualsFreshRun();
    void brokenSiteKeepsTheOthers();
};

void tst_Fleet::fleetFileErrors_data() {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("message");
    const QByteArray head = "site,source,time_zone\n";
    QTest::newRow("empty") << QByteArray() << QStringLiteral("line 1: the file is empty");
    QTest::newRow("header only") << head << QStringLiteral("line 1: no site follows the header");
    QTest::newRow("no zone column")
        << QByteArray("site,source\na,a.mdb\n") << QStringLiteral("there is no column time_zone");
    QTest::newRow("password column")
        << QByteArray("site,source,time_zone,password\na,a.mdb,UTC,secret\n")
        << QStringLiteral("a fleet file holds no passwords");
    // Column names clash regardless of case: Site repeats site.
    QTest::newRow("column twice") << QByteArray("site,source,time_zone,Site\n")
                                  << QStringLiteral("the column site is named twice");
    QTest::newRow("site twice") << head + "a,a.mdb,UTC\nb,b.mdb,UTC\na,c.mdb,UTC\n"
                                << QStringLiteral(
                                       "line 4, column 1 (site): the site a is named "
                                       "on line 2 already");
    QTest::newRow("no name") << head + "a,a.mdb,UTC\n,b.mdb,UTC\n"
                             << QStringLiteral("line 3, column 1 (site): the site has no name");
    QTest::newRow("bad zone") << head + "a,a.mdb,Mars/Olympus\n"
                              << QStringLiteral("line 2, column 3 (time_zone): 'Mars/Olympus'");
    // The ports column may stand anywhere; here it is second, so errors name column 2. Zero is
    // refused as well as text.
    QTest::newRow("ports zero") << QByteArray("site,ports,source,time_zone\na,0,a.mdb,UTC\n")
                                << QStringLiteral(
                                       "line 2, column 2 (ports): '0' is not a number of ports");
    QTest::newRow("ports text") << QByteArray("site,ports,source,time_zone\na,many,a.mdb,UTC\n")
                                << QStringLiteral(
                                       "line 2, column 2 (ports): 'many' is not a number of ports");
    QTest::newRow("empty source") << head + "a,,UTC\n"
                                  << QStringLiteral(
                                         "line 2, column 2 (source): the source is empty");
    // A source starting with server: names a host and port, as in fleetFileColumnsByName. 99999
    // lies above the largest TCP port, 65535.
    QTest::newRow("server without host") << head + "a,server:,UTC\n"
                                         << QStringLiteral("'server:' names no server");
    QTest::newRow("server port") << head + "a,server:db1:99999,UTC\n"
                                 << QStringLiteral("'99999' is not a port number");
    QTest::newRow("open quote") << head + "a,\"a.mdb,UTC\n"
                                << QStringLiteral("line 2: a quote is opened and not closed");
}

// Every failure must lead with the file's path and leave the site list empty.
void tst_Fleet::fleetFileErrors() {
    QFETCH(QByteArray, csv);
    QFETCH(QString, message);
    const FleetFile fleet = parseFleetFile(csv, QStringLiteral("/srv/fleet.csv"));
    QVERIFY2(fleet.error.contains(message), qPrintable(fleet.error));
    QVERIFY(fleet.error.startsWith(QStringLiteral("/srv/fleet.csv")));
    QVERIFY(fleet.sites.empty());
    // A password given anyway is never repeated.
    QVERIFY(!fleet.error.contains(QStringLiteral("secret")));
}

// Columns are found by header name, not position, and the extra note column does not disturb
// parsing. Lines may end in CRLF or LF, quoted cells may hold commas, and a doubled quote inside
// quotes stands for one quote, giving kolkata "main". The relative source sub/a.mdb is joined to
// the fleet file's directory, while /abs/c.mdb stays as given. A server source splits into host
// and port.
void tst_Fleet::fleetFileColumnsByName() {
    const FleetFile fleet = parseFleetFile(
        "note,time_zone,login,source,site,pool\r\n"
        "x,Europe/Berlin,,sub/a.mdb,berlin,east\r\n"
        "\"y, z\",Asia/Kolkata,report,server:db.example:1433,\"kolkata \"\"main\"\"\",\r\n"
        "y,UTC,,/abs/c.mdb,tokyo,\n",
        QStringLiteral("/srv/fleets/fleet.csv"));
    QVERIFY2(fleet.error.isEmpty(), qPrintable(fleet.error));
    QCOMPARE(fleet.sites.size(), size_t(3));
    const FleetSite& berlin = fleet.sites[0];
    QCOMPARE(berlin.name, QStringLiteral("berlin"));
    QCOMPARE(berlin.backupPath, QStringLiteral("/srv/fleets/sub/a.mdb"));
    QCOMPARE(berlin.zone.id(), QByteArray("Europe/Berlin"));
    QCOMPARE(berlin.pool, QStringLiteral("east"));
    QVERIFY(!berlin.isServer());
    // There is no ports column, so ports stays empty.
    QVERIFY(!berlin.ports);
    const FleetSite& kolkata = fleet.sites[1];
    QCOMPARE(kolkata.name, QStringLiteral("kolkata \"main\""));
    QCOMPARE(kolkata.host, QStringLiteral("db.example"));
    QCOMPARE(kolkata.port, QStringLiteral("1433"));
    QCOMPARE(kolkata.login, QStringLiteral("report"));
    QCOMPARE(fleet.sites[2].backupPath, QStringLiteral("/abs/c.mdb"));
    QCOMPARE(fleet.sites[2].line, 4);
}

// Lines are host:port:login:password, with * matching any value. The first matching line wins, a
// backslash escapes a colon or a backslash, lines starting with # and blank lines are skipped, and
// the last line needs no newline.
void tst_Fleet::passwordFileLines_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");  // empty: none matches
    QTest::newRow("exact") << QByteArray("db1:1433:report:s3cret\n") << u"db1"_s << u"1433"_s
                           << u"report"_s << u"s3cret"_s;
    QTest::newRow("first match wins") << QByteArray("db1:*:report:first\n*:*:*:second\n")
                                      << u"db1"_s << u"5432"_s << u"report"_s << u"first"_s;
    QTest::newRow("wildcard") << QByteArray("db1:1433:other:x\n*:*:*:any\n") << u"db9"_s << u"1"_s
                              << u"report"_s << u"any"_s;
    QTest::newRow("escapes") << QByteArray("db1:1433:report:a\\:b\\\\c\n") << u"db1"_s << u"1433"_s
                             << u"report"_s << u"a:b\\c"_s;
    QTest::newRow("comment and blank") << QByteArray("# db1:1433:report:no\n\ndb1:1433:report:yes")
                                       << u"db1"_s << u"1433"_s << u"report"_s << u"yes"_s;
    QTest::newRow("no match") << QByteArray("db1:1433:report:x\n") << u"db2"_s << u"1433"_s
                              << u"report"_s << u""_s;
    // A line with fewer than four fields matches nothing and still causes no error, since
    // passwordFileLines requires an empty error.
    QTest::newRow("short line ignored")
        << QByteArray("db1:1433:report\n") << u"db1"_s << u"1433"_s << u"report"_s << u""_s;
}

// An empty expected password means no line matched: the optional is empty and value_or gives an
// empty string.
void tst_Fleet::passwordFileLines() {
    QFETCH(QByteArray, text);
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, login);
    QFETCH(QString, password);
    const PasswordFile file = parsePasswordFile(text);
    QVERIFY(file.error.isEmpty());
    const std::optional<QString> found = file.passwordFor(host, port, login);
    QCOMPARE(found.value_or(QString()), password);
}

// Only modes with no group or other bits pass; 0602 fails on the single write bit for others.
void tst_Fleet::passwordFileMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0600") << 0600 << true;
    QTest::newRow("0400") << 0400 << true;
    QTest::newRow("0644") << 0644 << false;
    QTest::newRow("0640") << 0640 << false;
    QTest::newRow("0602") << 0602 << false;
}

void tst_Fleet::passwordFileMode() {
    QFETCH(int, mode);
    QFETCH(bool, accepted);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("passwords"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("db1:1433:report:s3cret\n");
    f.close();
    // The mode is set after writing, since the file was created with whatever the process umask
    // allows. encodeName gives the path in the local file system encoding.
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
    const PasswordFile file = readPasswordFile(path);
    // A refused file keeps no entries, and its error tells the user to run chmod 600 without
    // quoting the file's contents.
    QCOMPARE(file.error.isEmpty(), accepted);
    QCOMPARE(file.entries.empty(), !accepted);
    QVERIFY(!file.error.contains(QStringLiteral("s3cret")));
    if (!accepted) {
        QVERIFY2(file.error.contains(QStringLiteral("chmod 600")), qPrintable(file.error));
    }
}

void tst_Fleet::busySweep() {
    // Calls on [start, hang-up): one ending as another starts is never busy with it.
    const WallSeconds day =
        QDateTime(QDate(2026, 3, 10), QTime(0, 0), QTimeZone::utc()).toSecsSinceEpoch();
    // The sweep covers one UTC day from midnight, with times in seconds since the epoch.
    BusySweep sweep(day, day + 86400);
    sweep.add(day + 36000, day + 36300);  // 10:00:00-10:05:00
    sweep.add(day + 36300, day + 36420);  // 10:05:00-10:07:00
    sweep.add(day + 36100, day + 36400);  // 10:01:40-10:06:40
    sweep.add(day + 36350, day + 36360);  // 10:05:50-10:06:00
    sweep.add(day + 36100, day + 36100);  // no length: never busy
    const BusySweep::Result r = sweep.result();
    // At 10:05:50 three calls are up: 10:05:00-10:07:00, 10:01:40-10:06:40 and 10:05:50-10:06:00.
    // The first call ended at 10:05:00 and the zero-length one never counts, so no moment holds
    // four.
    QCOMPARE(r.peak, 3);
    QCOMPARE(utcText(r.peakUtc), QStringLiteral("2026-03-10 10:05:50"));
    // The busy hour: the first quarter hour start whose 60 minutes hold the most.
    const auto hour = BusySweep::busyHour(r.quarterSeconds);
    QVERIFY(hour);
    // These are the busy seconds of the four calls with length: 300 + 120 + 300 + 10 = 730. All
    // lie between 10:00 and 10:07, so every hour starting at 09:15, 09:30, 09:45 or 10:00 holds
    // all of them.
    QCOMPARE(hour->second, qint64(300 + 120 + 300 + 10));
    // Quarter hours count from midnight: 9 * 4 + 1 = 37.
    QCOMPARE(hour->first, 37);  // 09:15, the earliest of the equal windows 09:15..10:00
}

// Site a has five calls from 10:00 to 11:00 in pool east, site b five more at the row's time in
// east, and site c two calls from 10:00 to 10:30 in no pool. The fleet peak adds c: 5 + 5 + 2 = 12
// when a and b share the hour, and 5 + 2 = 7 when b is at 14:00. It is 10 when b starts at 10:30,
// since c has ended by then.
void tst_Fleet::pools_data() {
    QTest::addColumn<QString>("secondStart");
    QTest::addColumn<QString>("secondEnd");
    QTest::addColumn<int>("coincidentPeak");
    QTest::addColumn<int>("pooledPorts");
    QTest::addColumn<QString>("busyHourStart");
    QTest::addColumn<int>("fleetPeak");
    // Five calls of an hour each: 5 erlangs, 11 ports at 1 %; two such sites in the same hour
    // are 10 erlangs together, 18 ports.
    QTest::newRow("same hour") << u"2026-03-10 10:00:00"_s << u"2026-03-10 11:00:00"_s << 10 << 18
                               << u"2026-03-10 10:00:00"_s << 12;
    QTest::newRow("different hours") << u"2026-03-10 14:00:00"_s << u"2026-03-10 15:00:00"_s << 5
                                     << 11 << u"2026-03-10 10:00:00"_s << 7;
    // Half an hour apart: 7.5 erlangs in each hour from 10:00 to 10:30, the earliest counts.
    QTest::newRow("overlapping") << u"2026-03-10 10:30:00"_s << u"2026-03-10 11:30:00"_s << 10 << 15
                                 << u"2026-03-10 10:00:00"_s << 10;
}

void tst_Fleet::pools() {
    QFETCH(QString, secondStart);
    QFETCH(QString, secondEnd);
    QFETCH(int, coincidentPeak);
    QFETCH(int, pooledPorts);
    QFETCH(QString, busyHourStart);
    QFETCH(int, fleetPeak);
    FleetFixture fx;
    QVERIFY(fx.write({{u"a"_s, u"UTC"_s, u"east"_s,
                       calls(u"a"_s, 5, u"2026-03-10 10:00:00"_s, u"2026-03-10 11:00:00"_s)},
                      {u"b"_s, u"UTC"_s, u"east"_s, calls(u"b"_s, 5, secondStart, secondEnd)},
                      {u"c"_s, u"UTC"_s, u""_s,
                       calls(u"c"_s, 2, u"2026-03-10 10:00:00"_s, u"2026-03-10 10:30:00"_s)}}));
    const FleetOutcome outcome = fx.run(fx.keptDir(QStringLiteral("kept")));
    // Sites a and b each hold five one-hour calls alone, so each has 5 erlangs and 11 ports
    // whatever the row.
    for (int i = 0; i < 2; ++i) {
        const FleetSiteResult& site = outcome.sites[size_t(i)];
        QCOMPARE(site.status, FleetSiteResult::Status::Ok);
        QCOMPARE(site.busy.peak, 5);
        QCOMPARE(site.busy.busyHourErlangs, 5.0);
        QCOMPARE(site.busy.portsNeeded, 11);
    }
    const FleetPoolResult& east = poolNamed(outcome, QStringLiteral("east"));
    QCOMPARE(east.name, QStringLiteral("east"));
    // Members are site indices in fleet order; c has no pool and is left out.
    QCOMPARE(east.members, (std::vector<int>{0, 1}));
    QCOMPARE(east.busy.peak, coincidentPeak);
    // The sum of peaks ignores timing: 5 + 5 = 10, and separate ports are 11 + 11 = 22. The pool's
    // own peak and ports needed depend on how the hours overlap. Ports 20 is the fixture's 10 per
    // site, twice.
    QCOMPARE(east.sumOfPeaks, 10);
    QCOMPARE(east.separatePortsNeeded, 22);
    QCOMPARE(east.busy.portsNeeded, pooledPorts);
    QCOMPARE(east.busy.ports, 20);
    QCOMPARE(utcText(east.busy.busyHourStartUtc), busyHourStart);
    // The whole fleet has the third site too.
    QCOMPARE(outcome.all.sumOfPeaks, 12);
    QCOMPARE(outcome.all.busy.peak, fleetPeak);

    // The CSV says the same, the pool after its sites and the fleet last.
    const QList<QByteArray> lines = fleetCsvBytes(fx.sites(), outcome).split('\n');
    QVERIFY(
        lines[0].startsWith("site,pool,status,time_zone,days_complete,peak_busy_ports,"
                            "peak_time,busy_hour_erlangs,ports,ports_needed,"
                            "blocking_at_ports,tcbh_erlangs,normal_load_erlangs,"
                            "high_load_erlangs,growth_erlangs_per_week,runout_week,"
                            "sum_of_peaks,separate_ports_needed"));
    // The pool row's site cell is pool:east and its days_complete cell is empty; its peak follows.
    QVERIFY2(lines[4].startsWith(
                 QStringLiteral("pool:east,east,ok,UTC,,%1,").arg(coincidentPeak).toUtf8()),
             lines[4].constData());
    // ports_needed is followed by blocking_at_ports, a fraction starting with 0.
    QVERIFY2(lines[4].contains(QStringLiteral(",%1,0.").arg(pooledPorts).toUtf8()),
             lines[4].constData());
    QVERIFY(lines[4].contains(",10,22,"));
    QVERIFY(lines[5].startsWith("all,,ok,UTC,"));
}

void tst_Fleet::sitesInThreeZones() {
    // One call at the same UTC half hour at each site, inside each site's own day; Kolkata's
    // four calls at 20:00 UTC fall on its next local day and are outside the range.
    const QString at = QStringLiteral("2026-03-10 12:00:00");
    const QString to = QStringLiteral("2026-03-10 12:30:00");
    FleetFixture fx;
    QVERIFY(fx.write({{u"berlin"_s, u"Europe/Berlin"_s, u""_s, calls(u"b"_s, 1, at, to)},
                      {u"kolkata"_s, u"Asia/Kolkata"_s, u""_s,
                       calls(u"k"_s, 1, at, to) +
                           calls(u"late"_s, 4, u"2026-03-10 20:00:00"_s, u"2026-03-10 20:30:00"_s)},
                      {u"newyork"_s, u"America/New_York"_s, u""_s, calls(u"n"_s, 1, at, to)}}));
    const FleetOutcome outcome = fx.run(fx.keptDir(QStringLiteral("kept")));
    for (const FleetSiteResult& site : outcome.sites) {
        QCOMPARE(site.status, FleetSiteResult::Status::Ok);
        QCOMPARE(site.busy.peak, 1);
    }
    // The three calls overlap in UTC even though each falls at a different local hour, so the
    // fleet peaks at 3.
    QCOMPARE(outcome.all.busy.peak, 3);
    QCOMPARE(utcText(outcome.all.busy.peakUtc), at);
    // The fleet's days run from Kolkata's first local midnight to New York's last.
    QCOMPARE(outcome.firstUtcDay, QDate(2026, 3, 9));
    QCOMPARE(outcome.all.busy.dayPeaks, (std::vector<int>{0, 3, 0}));

    const QByteArray csv = fleetCsvBytes(fx.sites(), outcome);
    // A site's peak in its own time, the fleet's in UTC.
    QVERIFY2(csv.contains("\nberlin,,ok,Europe/Berlin,1,1,2026-03-10 13:00:00,"), csv.constData());
    QVERIFY2(csv.contains("\nkolkata,,ok,Asia/Kolkata,1,1,2026-03-10 17:30:00,"), csv.constData());
    QVERIFY2(csv.contains("\nnewyork,,ok,America/New_York,1,1,2026-03-10 08:00:00,"),
             csv.constData());
    QVERIFY2(csv.contains("\nall,,ok,UTC,,3,2026-03-10 12:00:00,"), csv.constData());
}

// Site a has three overlapping calls on one day and site b two on the next, over a three-day
// range. The first run reads rows and stores each day in kept. A second run over the same
// directory must read none and write identical CSV bytes, and a run with an unused directory must
// also give the same bytes.
void tst_Fleet::keptRunEqualsFreshRun() {
    FleetFixture fx;
    QVERIFY(fx.write({{u"a"_s, u"Europe/Berlin"_s, u"p"_s,
                       calls(u"a"_s, 3, u"2026-03-10 09:00:00"_s, u"2026-03-10 09:40:00"_s)},
                      {u"b"_s, u"Asia/Kolkata"_s, u"p"_s,
                       calls(u"b"_s, 2, u"2026-03-11 09:20:00"_s, u"2026-03-11 10:40:00"_s)}}));
    const QString kept = fx.keptDir(QStringLiteral("kept"));
    const QDate first(2026, 3, 9);
    const QDate last(2026, 3, 11);
    const FleetOutcome fresh = fx.run(kept, first, last);
    QVERIFY(fresh.sites[0].rowsRead > 0);
    const FleetOutcome again = fx.run(kept, first, last);
    // The second run reads no call data: its days and their calls' spans are kept.
    QCOMPARE(again.sites[0].rowsRead, qint64(0));
    QCOMPARE(again.sites[1].rowsRead, qint64(0));
    QCOMPARE(fleetCsvBytes(fx.sites(), again), fleetCsvBytes(fx.sites(), fresh));
    const FleetOutcome elsewhere = fx.run(fx.keptDir(QStringLiteral("other")), first, last);
    QCOMPARE(fleetCsvBytes(fx.sites(), elsewhere), fleetCsvBytes(fx.sites(), fresh));
    // The peak is site a's three calls; b's two fall on another day.
    QCOMPARE(again.all.busy.peak, 3);
}

void tst_Fleet::brokenSiteKeepsTheOthers() {
    FleetFixture fx;
    QVERIFY(fx.write({{u"a"_s, u"UTC"_s, u"p"_s,
                       calls(u"a"_s, 3, u"2026-03-10 09:00:00"_s, u"2026-03-10 09:40:00"_s)},
                      {u"broken"_s, u"UTC"_s, u"p"_s,
                       calls(u"b"_s, 2, u"2026-03-10 09:00:00"_s, u"2026-03-10 09:40:00"_s)}}));
    // write made a valid file here, and it is overwritten only after the fleet was parsed. Parsing
    // therefore succeeds, and the failure shows only when the run reads the site.
    QFile broken(fx.keptDir(QStringLiteral("broken.mdb")));
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("this is no backup file");
    broken.close();
    const FleetOutcome outcome = fx.run(fx.keptDir(QStringLiteral("kept")));
    QCOMPARE(outcome.sites[0].status, FleetSiteResult::Status::Ok);
    // The unreadable site is marked Unreachable with a reason, while the other site is still read.
    QCOMPARE(outcome.sites[1].status, FleetSiteResult::Status::Unreachable);
    QVERIFY(!outcome.sites[1].reason.isEmpty());
    const FleetPoolResult& p = poolNamed(outcome, QStringLiteral("p"));
    // Only a was read, so the pool counts one read member and has a's peak of 3.
    QCOMPARE(p.readMembers, 1);
    QCOMPARE(p.busy.peak, 3);
    const QByteArray csv = fleetCsvBytes(fx.sites(), outcome);
    // The status cell of a failed site holds unreachable: followed by the reason, in quotes.
    QVERIFY2(csv.contains("\nbroken,p,\"unreachable: "), csv.constData());
    QVERIFY2(csv.contains("\na,p,ok,"), csv.constData());
}

QTEST_GUILESS_MAIN(tst_Fleet)
#include "tst_fleet.moc"
