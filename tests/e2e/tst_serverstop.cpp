// A server that stops while tarvelin-report reads a day from it over ODBC: the run ends with
// exit status 3 and a message that names the day and the lost connection, the files an
// earlier run wrote keep their bytes, and no working folder stays behind. The test runs a
// stand-in server of its own, so stopping it disturbs no other test.
#include "testlib/RunProgram.h"
#include "testlib/StandinServer.h"
#include "testlib/TestFolders.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tarvelin::test;

namespace {

/** A port no one listens on now, chosen by the system. */
QString freePort() {
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? QString::number(probe.serverPort()) : QString();
}

/** A stand-in server in a folder of its own, wiped with the object. */
class PrivateStandin {
public:
    explicit PrivateStandin(const QString& folder) {
        m_env.insert(QStringLiteral("TARVELIN_STANDIN_DIR"), folder);
        m_env.insert(QStringLiteral("TARVELIN_STANDIN_PORT"), freePort());
        m_env.insert(QStringLiteral("TARVELIN_SAMPLEDATA"),
                     QDir(binDir()).filePath(QStringLiteral("tarvelin-sampledata")));
    }
    ~PrivateStandin() {
        if (m_started) {
            script({QStringLiteral("wipe")});
        }
    }

    QString port() const { return m_env.value(QStringLiteral("TARVELIN_STANDIN_PORT")); }

    ProgramRun start() {
        m_started = true;
        return script({QStringLiteral("start")});
    }
    /** Stops the server at once: its sessions end without a word to their clients. */
    ProgramRun halt() { return script({QStringLiteral("halt")}); }
    /** psql on the reporting database as the superuser. */
    ProgramRun sql(const QStringList& arguments, const QByteArray& input = {}) {
        return script(QStringList{QStringLiteral("psql"), QStringLiteral("HalcyraRptDB"),
                                  QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"),
                                  QStringLiteral("-t"), QStringLiteral("-v"),
                                  QStringLiteral("ON_ERROR_STOP=1")} +
                          arguments,
                      input);
    }

private:
    ProgramRun script(const QStringList& arguments, const QByteArray& input = {}) {
        return runProgram(QDir(sourceDir()).filePath(QStringLiteral("scripts/standin-server.sh")),
                          arguments, m_env, input);
    }

    QProcessEnvironment m_env = QProcessEnvironment::systemEnvironment();
    bool m_started = false;
};

const QString kDay = QStringLiteral("2026-03-20");
const QString kZone = QStringLiteral("America/New_York");

/**
 * Holds the server's answer to the day's query half-way: the port activity table becomes a
 * view whose rows after local noon wait in the server. The rows before noon (megabytes of
 * them) have gone out to the driver, so the stop always lands in the middle of a result,
 * however fast the machine.
 */
const QByteArray kHoldAtNoon = R"(
ALTER TABLE tbl_portactivity RENAME TO tbl_portactivity_rows;
CREATE FUNCTION held_here() RETURNS boolean LANGUAGE plpgsql VOLATILE
    AS $$BEGIN PERFORM pg_sleep(3600); RETURN true; END$$;
CREATE VIEW tbl_portactivity AS SELECT * FROM tbl_portactivity_rows
    WHERE createddatetime < '2026-03-20 16:00:00' OR held_here();
GRANT SELECT ON tbl_portactivity TO PUBLIC;
)";

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

class TestServerStop : public QObject {
    Q_OBJECT

private slots:
    void serverStoppedDuringLoad_data();
    void serverStoppedDuringLoad();
};

void TestServerStop::serverStoppedDuringLoad_data() {
    // The day alone, and the day as a range of trends: each ends with what to check.
    QTest::addColumn<QString>("report");
    QTest::newRow("day") << QStringLiteral("call-traffic");
    QTest::newRow("trends") << QStringLiteral("trends");
}

void TestServerStop::serverStoppedDuringLoad() {
    QFETCH(QString, report);
    const std::optional<StandinServer> login = StandinServer::fromEnvironment();
    if (!login) {
        QSKIP(kNoStandin);
    }
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // The server runs as its own user when the test runs as root: it must reach its folder.
    QVERIFY(::chmod(QFile::encodeName(root.path()).constData(), 0755) == 0);

    PrivateStandin server(root.filePath(QStringLiteral("standin")));
    QVERIFY(!server.port().isEmpty());
    const ProgramRun started = server.start();
    QVERIFY2(started.exitCode == 0, started.err.constData());

    // A busy day, far from the stand-in's own days: about 115,000 rows.
    const QString generated = root.filePath(QStringLiteral("generated"));
    const ProgramRun generator = runProgram(
        QDir(binDir()).filePath(QStringLiteral("tarvelin-sampledata")),
        {QStringLiteral("--pg-sql"), generated, QStringLiteral("--seed"), QStringLiteral("17"),
         QStringLiteral("--ports"), QStringLiteral("12"), QStringLiteral("--start-date"), kDay,
         QStringLiteral("--days"), QStringLiteral("1"), QStringLiteral("--busy-day"), kDay,
         QStringLiteral("--busy-calls"), QStringLiteral("60000"), QStringLiteral("--time-zone"),
         kZone},
        QProcessEnvironment::systemEnvironment());
    QVERIFY2(generator.exitCode == 0, generator.err.constData());
    ProgramRun seeded = server.sql({QStringLiteral("-f"), generated + QStringLiteral("/rpt.sql")});
    QVERIFY2(seeded.exitCode == 0, seeded.err.constData());
    seeded = server.sql({}, kHoldAtNoon);
    QVERIFY2(seeded.exitCode == 0, seeded.err.constData());

    // What an earlier run left: a summary and a chart that must survive the failed run.
    const QString output = root.filePath(QStringLiteral("call-traffic.csv"));
    const QString chart = root.filePath(QStringLiteral("call-traffic.png"));
    const QByteArray previousOutput = "Hour, Inbound Calls\r\n00:00, 7\r\n";
    const QByteArray previousChart = "an earlier chart\n";
    QVERIFY(writeFile(output, previousOutput));
    QVERIFY(writeFile(chart, previousChart));
    const QString scratch = root.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(scratch));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARVELIN_PASSWORD"), login->password);
    env.insert(QStringLiteral("TMPDIR"), scratch);
    env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("home")));
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(TARVELIN_REPORT_EXE),
              {QStringLiteral("--server"), login->host, QStringLiteral("--port"), server.port(),
               QStringLiteral("--login"), login->login, QStringLiteral("--odbc-template"),
               login->odbcTemplate, QStringLiteral("--day"), kDay, QStringLiteral("--time-zone"),
               kZone, QStringLiteral("--report"), report, QStringLiteral("--output"), output,
               QStringLiteral("--chart"), chart});
    QVERIFY(run.waitForStarted());

    // The run's query waits in the server, half its rows sent: now the server goes.
    const QString waiting = QStringLiteral(
                                "SELECT count(*) FROM pg_stat_activity WHERE usename = '%1' "
                                "AND wait_event = 'PgSleep' AND query ILIKE '%tbl_portactivity%'")
                                .arg(login->login);
    bool held = false;
    for (QDeadlineTimer patience(90000); !held && !patience.hasExpired();) {
        if (run.state() == QProcess::NotRunning) {
            break;
        }
        held = server.sql({QStringLiteral("-c"), waiting}).out.trimmed() == "1";
        if (!held) {
            run.waitForFinished(100);
        }
    }
    QVERIFY2(held, qPrintable(QStringLiteral("the load never reached the held rows; exit %1: %2")
                                  .arg(run.exitCode())
                                  .arg(QString::fromLocal8Bit(run.readAllStandardError()))));
    const ProgramRun halted = server.halt();
    QVERIFY2(halted.exitCode == 0, halted.err.constData());

    QVERIFY(run.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(run.readAllStandardError());
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);  // no crash in the driver
    QVERIFY2(run.exitCode() == 3, qPrintable(err));
    for (const QString& words :
         {QStringLiteral("The call data of 2026-03-20 could not be read from the source"),
          QStringLiteral("connection"),
          QStringLiteral("Check that the server is running and can be reached")}) {
        QVERIFY2(err.contains(words, Qt::CaseInsensitive), qPrintable(err));
    }
    QVERIFY(run.readAllStandardOutput().isEmpty());
    QCOMPARE(readFile(output), previousOutput);
    QCOMPARE(readFile(chart), previousChart);
    // Nothing half-written beside them either.
    QCOMPARE(QDir(root.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("call-traffic.csv"), QStringLiteral("call-traffic.png")}));
    // (Qt may put its runtime folder there too when XDG_RUNTIME_DIR is unset.)
    const QStringList left = QDir(scratch).entryList({QStringLiteral("tarvelin-report-*")},
                                                     QDir::AllEntries | QDir::Hidden);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' ')) + QLatin1Char('\n') + err));
}

QTEST_GUILESS_MAIN(TestServerStop)
#include "tst_serverstop.moc"
