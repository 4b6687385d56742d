/*
 * Runs the tarvelin-report executable on fleet files, which are CSV lists of sites that each name
 * a backup or a server, and checks the fleet report's rows, their order, the pool and "all"
 * totals, the run-out alerts, the exit statuses and the kept results. initTestCase writes two
 * eight-week backups and two fleet files into m_dir, and every test reads them from there. env()
 * gives each test a data folder of its own name under m_dir, so kept results of one test never
 * feed another. fleetArgs() fixes the same date range for every fleet run. The server test is
 * skipped unless the environment describes a server.
 */
#include "testlib/BackupFixture.h"
#include "testlib/RunProgram.h"
#include "testlib/StandinServer.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tarvelin::test;
using namespace Qt::StringLiterals;

namespace {

// What one run gave. Standard output stays as bytes because the CSV is compared exactly. Standard
// error is decoded from the locale's encoding so messages can be searched as text. exitCode stays
// -1 until a run fills it.
struct Result {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Every run goes through runProgram with the built executable and the given environment. Only
// standard error is converted, because the tests match words in it.
Result runReport(const QStringList& arguments, const QProcessEnvironment& env) {
    const ProgramRun ran = runProgram(QStringLiteral(TARVELIN_REPORT_EXE), arguments, env);
    return {ran.exitCode, ran.out, QString::fromLocal8Bit(ran.err)};
}

// Writes text as the file's whole content, then sets its mode. It is true only if the open, the
// full write, the flush and the chmod all succeed, in that order (&& stops at the first failure).
// chmod runs even when the file already existed, so a password file written again gets exactly the
// mode the row asks for, such as 0644 or 0602.
bool writeText(const QString& path, const QByteArray& text, mode_t mode = 0644) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size() &&
           f.flush() && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

/** The CSV row of \a site. */
QByteArray rowOf(const QByteArray& csv, const QByteArray& site) {
    // Splits on '\n' alone, so a returned row keeps any trailing '\r'. The match is on the site
    // name followed by a comma, so "flat" cannot match a row of a site called "flatter".
    for (const QByteArray& line : csv.split('\n')) {
        if (line.startsWith(site + ',')) {
            return line;
        }
    }
    // An empty result means no row starts with the site; callers test it with isEmpty() or
    // startsWith.
    return {};
}

/** A port on this machine that nothing listens on. */
QString silentPort() {
    // Lets the system pick a free port on the loopback address, then closes the listener so
    // nothing is there when the program connects.
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost)) {
        // If even listening fails, the fixed port "9" is used instead.
        return QStringLiteral("9");
    }
    const quint16 port = server.serverPort();
    // Closing before returning is what leaves the port without a listener for the "silent" site.
    server.close();
    return QString::number(port);
}

}  // namespace

// QTest runs the private slots in the order they are declared, after initTestCase has written the
// fixture files that all of them read.
class tst_FleetCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sitesSortedByRunOut();
    void keptRunEqualsNoCache();
    void runOutAlerts_data();
    void runOutAlerts();
    void refusedBeforeReading_data();
    void refusedBeforeReading();
    void pdfReport();
    void unreachableServersKeepTheRest();

private:
    // The system environment with XDG_DATA_HOME pointing at m_dir/<home>, which is where a run
    // keeps KeptResults.db. A test that passes a name of its own starts with no kept days.
    QProcessEnvironment env(const QString& home) const {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(home));
        return e;
    }
    // The fleet report over 2026-01-05 to 2026-03-01, which is exactly the eight Monday-based
    // weeks initTestCase fills. The fleet file name is resolved inside m_dir.
    QStringList fleetArgs(const QString& fleet) const {
        return {u"--fleet"_s, m_dir.filePath(fleet), u"--report"_s, u"fleet"_s,
                u"--day"_s,   u"2026-01-05"_s,       u"--to-day"_s, u"2026-03-01"_s};
    }
    // Holds the backups and the fleet files side by side. Fleet files name their sources by bare
    // file names such as flat.mdb.
    QTemporaryDir m_dir;
};

void tst_FleetCli::initTestCase() {
    // Every later path comes from m_dir, so a failed temporary folder would make every test fail
    // for a reason that has nothing to do with it.
    QVERIFY(m_dir.isValid());
    // Eight weeks from Monday 2026-01-05: every day of week k has k + 1 calls of an hour at
    // 10:00 UTC at "growth", so its busy hour grows by an erlang a week; "flat" has two such
    // calls every day. A call before and after makes every day complete.
    std::vector<ActivityRow> growth;
    // Two calls an hour long on every day, so flat's busy hour stays at 2 erlangs and never grows.
    std::vector<ActivityRow> flat;
    // Both backups get a ten-second call on 2026-01-03 and one on 2026-03-03, outside the range on
    // both sides. Because of them, the first and last days of the range lie inside the records and
    // are counted as complete.
    for (auto* rows : {&growth, &flat}) {
        append(*rows, call(u"before"_s, 1, u"2026-01-03 12:00:00"_s, u"2026-01-03 12:00:10"_s,
                           u"Port 9"_s));
        append(*rows, call(u"after"_s, 1, u"2026-03-03 12:00:00"_s, u"2026-03-03 12:00:10"_s,
                           u"Port 9"_s));
    }
    // d runs over the 56 days, and d / 7 is the week index k. The inner loop therefore writes k +
    // 1 overlapping calls: day 0 has 1, day 48 has 7 and day 49 has 8, each on its own port, "Port
    // 1" to "Port 8".
    for (int d = 0; d < 56; ++d) {
        const QString day = QDate(2026, 1, 5).addDays(d).toString(Qt::ISODate);
        for (int c = 0; c <= d / 7; ++c) {
            append(growth, call(u"w%1c%2"_s.arg(d).arg(c), 1, day + u" 10:00:00"_s,
                                day + u" 11:00:00"_s, u"Port %1"_s.arg(c + 1)));
        }
        // flat's calls run from 10:30 to 11:30, half an hour after growth's. The two sites
        // therefore overlap only from 10:30 to 11:00, which is what the pool row in
        // sitesSortedByRunOut relies on.
        for (int c = 0; c < 2; ++c) {
            append(flat, call(u"f%1c%2"_s.arg(d).arg(c), 1, day + u" 10:30:00"_s,
                              day + u" 11:30:00"_s, u"Port %1"_s.arg(c + 1)));
        }
    }
    // Names are given relative to m_dir because fleet.csv names them as flat.mdb and growth.mdb.
    QVERIFY(writeBackup(m_dir.filePath(u"growth.mdb"_s), growth));
    QVERIFY(writeBackup(m_dir.filePath(u"flat.mdb"_s), flat));
    // flat is listed before growth, so the growth-first order seen in sitesSortedByRunOut comes
    // from the program's sorting, not from the file. growth has 20 ports and flat 10, and both
    // share the pool west.
    QVERIFY(writeText(m_dir.filePath(u"fleet.csv"_s),
                      "site,source,time_zone,ports,pool\n"
                      "flat,flat.mdb,UTC,10,west\n"
                      "growth,growth.mdb,UTC,20,west\n"));
    // gone.mdb is never written, so the middle site cannot be opened while the sites on either
    // side of it still can.
    QVERIFY(writeText(m_dir.filePath(u"with-missing.csv"_s),
                      "site,source,time_zone,ports,pool\n"
                      "flat,flat.mdb,UTC,10,west\n"
                      "gone,gone.mdb,UTC,10,west\n"
                      "growth,growth.mdb,UTC,20,west\n"));
}

void tst_FleetCli::sitesSortedByRunOut() {
    const Result r = runReport(fleetArgs(u"fleet.csv"_s), env(u"sorted"_s));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Split on '\n', each line still ends in its '\r'. The tests therefore check prefixes and
    // contained fields, never whole lines.
    const QList<QByteArray> lines = r.out.split('\n');
    QVERIFY(lines[0].startsWith("site,pool,status,"));
    // The site that runs out comes first, though its name sorts last.
    QVERIFY2(lines[1].startsWith("growth,west,ok,UTC,56,8,"), lines[1].constData());
    // The growth of one erlang a week reaches what 20 ports can carry in the week of 2026-03-30,
    // the same week runOutAlerts_data names.
    QVERIFY2(lines[1].contains(",2026-03-30,"), lines[1].constData());
    // flat follows with 2, and its name no longer decides the order.
    QVERIFY2(lines[2].startsWith("flat,west,ok,UTC,56,2,"), lines[2].constData());
    // Their busiest hours overlap by half an hour: 8 and 2 at once.
    QVERIFY2(lines[3].startsWith("pool:west,west,ok,UTC,,10,"), lines[3].constData());
    // With a single pool, the all-sites row repeats the pool's peak of 10.
    QVERIFY2(lines[4].startsWith("all,,ok,UTC,,10,"), lines[4].constData());
    QCOMPARE(lines.size(), 6);  // and the empty rest after the last line end
}

void tst_FleetCli::keptRunEqualsNoCache() {
    const QProcessEnvironment e = env(u"kept"_s);
    const Result first = runReport(fleetArgs(u"fleet.csv"_s), e);
    QCOMPARE(first.exitCode, 0);
    // The first run must create the kept results in its own data folder. Otherwise the second run
    // would prove nothing about reading them.
    QVERIFY(QFile::exists(m_dir.filePath(u"kept/Brevand/Tarvelin/KeptResults.db"_s)));
    // The second run counts from what the first kept (the core's test shows it reads no
    // calls); a run that keeps nothing gives the same bytes.
    const Result again = runReport(fleetArgs(u"fleet.csv"_s), e);
    QCOMPARE(again.out, first.out);

    // --no-cache in a separate data folder: equal bytes mean the kept path neither adds nor loses
    // anything.
    const Result fresh = runReport(fleetArgs(u"fleet.csv"_s) << u"--no-cache"_s, env(u"nocache"_s));
    QCOMPARE(fresh.exitCode, 0);
    QCOMPARE(fresh.out, first.out);
    // --no-cache must also leave nothing kept behind.
    QVERIFY(!QFile::exists(m_dir.filePath(u"nocache/Brevand/Tarvelin/KeptResults.db"_s)));
}

void tst_FleetCli::runOutAlerts_data() {
    QTest::addColumn<QString>("fleet");
    QTest::addColumn<QString>("weeks");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("alerts");
    // growth runs out on 20 ports in the week of 2026-03-30, five weeks after the last counted
    // week. The alert fires when that distance is at most the limit, so a limit of 5 fires and 4
    // does not.
    const QStringList growth = {
        u"alert: site growth: the 20 ports run out in the week of 2026-03-30, 5 weeks after the "
        u"last counted week (limit 5)"_s};
    // Exit status 5 marks an alert after a complete report. Status 0 means no alert.
    QTest::newRow("crossed") << u"fleet.csv"_s << u"5"_s << 5 << growth;
    QTest::newRow("not crossed") << u"fleet.csv"_s << u"4"_s << 0 << QStringList();
    // A site that could not be read outranks an alert.
    QTest::newRow("with a site unread") << u"with-missing.csv"_s << u"5"_s << 6 << growth;
}

// Every row shares the data folder "alerts", so later rows may run from the days that earlier rows
// kept. The expected output is the same either way.
void tst_FleetCli::runOutAlerts() {
    QFETCH(QString, fleet);
    QFETCH(QString, weeks);
    QFETCH(int, exitCode);
    QFETCH(QStringList, alerts);
    const Result r =
        runReport(fleetArgs(fleet) << u"--alert-runout-weeks"_s << weeks, env(u"alerts"_s));
    QCOMPARE(r.exitCode, exitCode);
    QStringList said;
    // Only the "alert: " lines are compared. Warnings and the reasons an unread site gives are
    // left out of the comparison.
    for (const QString& line : r.err.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("alert: "))) {
            said << line;
        }
    }
    QCOMPARE(said, alerts);
    // Both readable sites keep their rows, whether an alert fired or a site failed.
    QVERIFY(!rowOf(r.out, "growth").isEmpty());
    QVERIFY(!rowOf(r.out, "flat").isEmpty());
    // Status 6 means a site could not be read. It must then be named on standard error and still
    // get a CSV row marked unreachable, with the reason after it.
    if (exitCode == 6) {
        QVERIFY2(r.err.contains(u"site gone ("_s), qPrintable(r.err));
        QVERIFY(rowOf(r.out, "gone").startsWith("gone,west,unreachable: The file "));
    }
}

void tst_FleetCli::refusedBeforeReading_data() {
    QTest::addColumn<QByteArray>("fleetText");
    // The mode given to the password file written before the run; 0 means the run gets no
    // --password-file.
    QTest::addColumn<int>("passwordMode");  // 0: no password file
    QTest::addColumn<QString>("message");
    // A fleet file with nothing wrong in it. In the first two rows, only the password file's mode
    // can cause the refusal.
    const QByteArray good = "site,source,time_zone\na,flat.mdb,UTC\n";
    // Mode 0644 lets group and others read the file, and the message must quote that mode.
    QTest::newRow("password file others read")
        << good << 0644 << u"may be read or changed by others (mode 0644)"_s;
    // Mode 0602 lets others write, and the message must tell the user to run chmod 600.
    QTest::newRow("password file others write") << good << 0602 << u"chmod 600"_s;
    QTest::newRow("bad line")
        << QByteArray("site,source,time_zone\na,flat.mdb,UTC\nb,flat.mdb,Nowhere/Land\n") << 0
        << u"line 3, column 3 (time_zone): 'Nowhere/Land' is not a known IANA time zone"_s;
    // The password column's value is also the one that refusedBeforeReading makes sure standard
    // error never repeats.
    QTest::newRow("password column")
        << QByteArray("site,source,time_zone,password\na,flat.mdb,UTC,hunter2\n") << 0
        << u"a fleet file holds no passwords"_s;
}

void tst_FleetCli::refusedBeforeReading() {
    QFETCH(QByteArray, fleetText);
    QFETCH(int, passwordMode);
    QFETCH(QString, message);
    const QString fleet = m_dir.filePath(u"refused.csv"_s);
    // refused.csv is written again for every row, so each row runs on its own fleet text.
    QVERIFY(writeText(fleet, fleetText));
    QStringList arguments = fleetArgs(u"refused.csv"_s);
    if (passwordMode != 0) {
        const QString passwords = m_dir.filePath(u"passwords"_s);
        // The password file holds one entry, with the same password value as the password column
        // row, so the check on standard error covers both ways a password can be given.
        QVERIFY(writeText(passwords, "*:*:report:hunter2\n", mode_t(passwordMode)));
        arguments << u"--password-file"_s << passwords;
    }
    const QString output = m_dir.filePath(u"refused-out.csv"_s);
    // --output names a file, so the test can prove that a refused run creates none.
    const Result r = runReport(arguments << u"--output"_s << output, env(u"refused"_s));
    // Status 2 is the usage refusal, given before any source or kept result is touched.
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(!r.err.contains(u"hunter2"_s));
    // Refused before reading: no CSV is written.
    QVERIFY(!QFile::exists(output));
    // Refused before reading: no kept-results database is made in the run's data folder either.
    QVERIFY(!QFile::exists(m_dir.filePath(u"refused/Brevand/Tarvelin/KeptResults.db"_s)));
}

void tst_FleetCli::pdfReport() {
    const QString pdf = m_dir.filePath(u"fleet.pdf"_s);
    // The CSV goes to a file, so the PDF run is checked without standard output in the way.
    const Result r = runReport(fleetArgs(u"fleet.csv"_s) << u"--pdf"_s << pdf << u"--output"_s
                                                         << m_dir.filePath(u"fleet-out.csv"_s),
                               env(u"pdf"_s));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Every PDF file begins with the bytes "%PDF-". Checking them shows the file holds a document
    // rather than an error text.
    QVERIFY(f.readAll().startsWith("%PDF-"));
}

void tst_FleetCli::unreachableServersKeepTheRest() {
    // The server is described by the environment. Without it the test cannot run and is skipped.
    const std::optional<StandinServer> standin = StandinServer::fromEnvironment();
    if (!standin) {
        QSKIP(kNoStandin);
    }
    // The first day of the server's data, 2026-03-07 unless the environment says otherwise.
    const QString day =
        qEnvironmentVariable("TARVELIN_STANDIN_FIRST_DAY", QStringLiteral("2026-03-07"));
    // A source of the form server:<host>:<port>, as the fleet file's source column takes it.
    const QString server = u"server:%1:%2"_s.arg(standin->host, standin->port);
    // Four sites: good reads the server with its login. silent points at a loopback port where
    // nothing listens. wrong reaches the right server with a login whose password is wrong. backup
    // reads flat.mdb with an empty login.
    const QByteArray fleet = (u"site,source,time_zone,login\n"
                              "good,%1,America/New_York,%2\n"
                              "silent,server:127.0.0.1:%3,UTC,%2\n"
                              "wrong,%1,UTC,intruder\n"
                              "backup,flat.mdb,UTC,\n"_s)
                                 .arg(server, standin->login, silentPort())
                                 .toUtf8();
    // The fleet file is written under m_dir, beside flat.mdb, which the backup site names.
    QVERIFY(writeText(m_dir.filePath(u"servers.csv"_s), fleet));
    const QString passwords = m_dir.filePath(u"server-passwords"_s);
    // Entries read host:port:login:password. The first serves good. The second gives any host and
    // port a wrong password for wrong's login. The third gives the loopback host the real
    // password, so silent fails only for want of a listener. Mode 0600 passes the check that
    // refusedBeforeReading exercises.
    QVERIFY(writeText(passwords,
                      (u"%1:%2:%3:%4\n*:*:intruder:not-the-password\n127.0.0.1:*:*:%4\n"_s)
                          .arg(standin->host, standin->port, standin->login, standin->password)
                          .toUtf8(),
                      0600));
    QStringList arguments = {u"--fleet"_s,         m_dir.filePath(u"servers.csv"_s),
                             u"--report"_s,        u"fleet"_s,
                             u"--day"_s,           day,
                             u"--password-file"_s, passwords};
    // The ODBC template is passed only when the environment provides one.
    if (!standin->odbcTemplate.isEmpty()) {
        arguments << u"--odbc-template"_s << standin->odbcTemplate;
    }
    const Result r = runReport(arguments, env(u"servers"_s));
    // Status 6: two sites could not be read, but the run still finished and wrote every row.
    QCOMPARE(r.exitCode, 6);
    // The stand-in's first day starts inside it: partial, but read.
    QVERIFY2(rowOf(r.out, "good").startsWith("good,,partial,America/New_York,0,10,"),
             rowOf(r.out, "good").constData());
    // The backup site is read as usual beside the server sites.
    QVERIFY(rowOf(r.out, "backup").startsWith("backup,,"));
    // Here the unreachable reason starts with a quote, so the CSV has quoted that cell.
    QVERIFY(rowOf(r.out, "silent").startsWith("silent,,\"unreachable: "));
    QVERIFY(rowOf(r.out, "wrong").startsWith("wrong,,\"unreachable: "));
    QVERIFY2(r.err.contains(u"site silent ("_s), qPrintable(r.err));
    QVERIFY2(r.err.contains(u"site wrong ("_s), qPrintable(r.err));
    // A site that was read must not be named among the failures.
    QVERIFY(!r.err.contains(u"site good"_s));
    // No password is ever repeated.
    for (const QString& secret : {standin->password, u"not-the-password"_s}) {
        QVERIFY(!r.err.contains(secret));
        QVERIFY(!r.out.contains(secret.toUtf8()));
    }
}

// The tests only start the executable and read files, so no GUI application object is created.
QTEST_GUILESS_MAIN(tst_FleetCli)
#include "tst_fleetcli.moc"
