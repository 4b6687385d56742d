// Runs the real tarvelin-report executable on fixture backups and compares its files with
// checked-in expected files. Set TARVELIN_WRITE_EXPECTED=1 to rewrite them after a
// deliberate change of the output (and review the diff).

#include "cli/CommandDrawing.h"
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/RawDataBackup.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/Session.h"
#include "core/support/ProgressSink.h"
#include "testlib/BackupFixture.h"
#include "testlib/MalformedBackups.h"
#include "testlib/RunProgram.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/StandinServer.h"
#include "testlib/TestFolders.h"
#include "ui/widgets/ReportChart.h"
#include "ui/windows/CallDistributionWindow.h"
#include "ui/windows/CallTrafficWindow.h"
#include "ui/windows/CapacityWindow.h"
#include "ui/windows/PortAvailabilityWindow.h"
#include "ui/windows/PortTimeUseWindow.h"
#include "ui/windows/ReportWindowManager.h"

#include <QApplication>
#include <QCheckBox>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// What one run gave. Standard output stays as bytes for comparison with the expected files.
// Standard error is decoded from the locale's encoding so messages can be searched.
struct Result {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Runs a program through runProgram with input sent to its standard input. The default is
// tarvelin-report with the system environment; tests pass another program to run a copy of it, sh
// or unshare.
Result runReport(const QStringList& arguments, const QByteArray& input = {},
                 const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                 const QString& program = QStringLiteral(TARVELIN_REPORT_EXE)) {
    const ProgramRun ran = runProgram(program, arguments, env, input);
    return {ran.exitCode, ran.out, QString::fromLocal8Bit(ran.err)};
}

// Returns empty bytes when the file cannot be opened, the same as for an empty file. Callers
// compare the result with expected content, so a missing file still fails.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Expected files live in TARVELIN_CLI_EXPECTED_DIR, named after the report and its form, as in
// call-traffic-summary.csv.
QString expectedPath(const QString& name) {
    return QDir(QStringLiteral(TARVELIN_CLI_EXPECTED_DIR)).filePath(name);
}

/** Compares \a actual with the expected file \a name, or rewrites that file on request. */
bool matchesExpected(const QByteArray& actual, const QString& name) {
    // In rewrite mode, the actual bytes become the expected file and the comparison passes. The
    // result is false only if the write fails, and WriteOnly truncates the old file first.
    if (qEnvironmentVariableIntValue("TARVELIN_WRITE_EXPECTED") == 1) {
        QFile f(expectedPath(name));
        return f.open(QIODevice::WriteOnly) && f.write(actual) == actual.size();
    }
    const QByteArray expected = readFile(expectedPath(name));
    // Both texts are printed in full when they differ, so the difference can be seen in the test
    // log.
    if (actual != expected) {
        qWarning("%s differs:\n--- actual\n%s\n--- expected\n%s", qPrintable(name),
                 actual.constData(), expected.constData());
        return false;
    }
    return true;
}

// Appends the rows of one call, as returned by call(), to the rows of a backup.
void add(std::vector<ActivityRow>& rows, const std::vector<ActivityRow>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
}

// The one day most day-report tests read, 2026-03-10, a Tuesday.
const QString kDay = QStringLiteral("2026-03-10");

/** A copy of a backup taken while a change to it was half written: the copy has a hot
    journal that only a writer may roll back. */
QString hotJournalBackup(const QString& folder) {
    // The backup itself, which ends up unchanged once the rollback below runs.
    const QString original = folder + QStringLiteral("/journal-original.mdb");
    const QString copyDir = folder + QStringLiteral("/journal-copy");
    QDir().mkpath(copyDir);
    writeBackup(original, call(QStringLiteral("j"), 1, QStringLiteral("2026-03-10 08:00:00"),
                               QStringLiteral("2026-03-10 08:01:00"), QStringLiteral("Port 1")));
    {
        // A named connection, so the test's own database handling is kept apart from the default
        // connection. The scope ends before removeDatabase, so no QSqlDatabase copy is still alive
        // when the connection is removed.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hj"));
        db.setDatabaseName(original);
        db.open();
        QSqlQuery q(db);
        // DELETE mode keeps the rollback journal in a separate "-journal" file beside the
        // database. The copy below depends on that file.
        q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        // 2000 rows of 200 characters each, about 400 KB, which is far larger than the one-page
        // cache set below.
        q.exec(QStringLiteral("CREATE TABLE big (x TEXT)"));
        q.exec(QStringLiteral("BEGIN"));
        // One transaction for all inserts makes them a single commit.
        for (int i = 0; i < 2000; ++i) {
            q.exec(QStringLiteral("INSERT INTO big VALUES (printf('%.200c', 'x'))"));
        }
        q.exec(QStringLiteral("COMMIT"));
        q.exec(QStringLiteral("PRAGMA cache_size=1"));  // the change spills into the file
        q.exec(QStringLiteral("BEGIN"));
        // The update stays inside an open transaction. The old pages sit in the journal while
        // changed pages reach the database file.
        q.exec(QStringLiteral("UPDATE big SET x = 'y'"));
        // Both files are copied while the change is half written, so the copy pairs a half-changed
        // database with its hot journal.
        QFile::copy(original, copyDir + QStringLiteral("/b.mdb"));
        QFile::copy(original + QStringLiteral("-journal"),
                    copyDir + QStringLiteral("/b.mdb-journal"));
        // Rolling back restores the original. Only the copy keeps the unfinished change.
        q.exec(QStringLiteral("ROLLBACK"));
        // The query is released before close, so the connection has no statement left open.
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hj"));
    // The path the "hot journal" failure row hands to --backup.
    return copyDir + QStringLiteral("/b.mdb");
}

}  // namespace

class tst_ReportCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void reportToStandardOutput_data();
    void reportToStandardOutput();
    void allWritesOneFilePerReport_data();
    void allWritesOneFilePerReport();
    void capacityFigures();
    void portCountSourceIsNamed_data();
    void portCountSourceIsNamed();
    void todayCountsCallsInProgress();
    void coverageOfDays_data();
    void coverageOfDays();
    void timeWindowOfPerPortReports();
    void dayOnDaylightSavingChange();
    void outputFileReplacedWhole();
    void failures_data();
    void failures();
    void chartFiles();
    void chartIsTheWindowsPicture_data();
    void chartIsTheWindowsPicture();
    void onlyDrawingLoadsPainting_data();
    void onlyDrawingLoadsPainting();
    void withoutTheDrawingModule();
    void drawingModuleIsChecked_data();
    void drawingModuleIsChecked();
    void dayReportPdf_data();
    void dayReportPdf();
    void alerts_data();
    void alerts();
    void malformedBackups_data();
    void malformedBackups();
    void textThatSpreadsheetsWouldRun();
    void fileNameNotInTheSystemEncoding();
    void standardOutputThatCannotBeWritten();
    void outputOntoDevicesAndFifos_data();
    void outputOntoDevicesAndFifos();
    void outputToStandardOutputByName();
    void replacedFileKeepsModeAndOwner();
    void outputOntoFolderIsRefused();
    void ownReadOnlyFileIsKept_data();
    void ownReadOnlyFileIsKept();
    void signalRemovesWorkingFolder_data();
    void signalRemovesWorkingFolder();
    void abandonedWorkingFoldersAreRemoved();
    void passwordFromStandardInput();
    void trendsOfARange();
    void trendsKeptEqualsNoCache_data();
    void trendsKeptEqualsNoCache();
    void trendsFromAServerAreKept();
    void trendsSayWhatTheDataCovers();
    void coverageFromAServer();
    void sizingOfARange_data();
    void sizingOfARange();
    void sizingRangeReport();
    void sizingNamesDaysWithoutRecords();
    void keptResultsThatCannotBeMade();
    void zoneFromTz_data();
    void zoneFromTz();
    void quietUnderCron_data();
    void quietUnderCron();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void outputsThatCollideAreRefused_data();
    void outputsThatCollideAreRefused();
    void standardOutputFileIsAppendedTo_data();
    void standardOutputFileIsAppendedTo();

private:
    // The options every day-report test starts with: the main backup, kDay and UTC, so times in
    // the expected files are UTC.
    QStringList base() const {
        return {QStringLiteral("--backup"),    m_backup,
                QStringLiteral("--day"),       kDay,
                QStringLiteral("--time-zone"), QStringLiteral("UTC")};
    }
    // Holds the backups shared by all tests, and the data folder initTestCase sets for kept
    // results.
    QTemporaryDir m_dir;
    // The main backup: eight rows around kDay on four named ports.
    QString m_backup;
    // Calls around the clock change in New York on 2026-03-08.
    QString m_dstBackup;
    // A backup whose only row is of a call type that no report counts.
    QString m_noUsageBackup;
    // Eight weeks whose busy hour rises by one erlang a week, read by the sizing tests.
    QString m_growthBackup;
};

void tst_ReportCli::initTestCase() {
    QVERIFY(m_dir.isValid());
    // A missing executable would otherwise show up as many unrelated failures.
    QVERIFY(QFile::exists(QStringLiteral(TARVELIN_REPORT_EXE)));
    // Whatever a run keeps stays in this test's folder, never in the user's.
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("home")).toLocal8Bit());
    // Port names sort as text: "Port 1", "Port 10", "Port 2", then the one with a comma and
    // quotes, which the table CSV must quote.
    const QStringList ports = {QStringLiteral("Port 1"), QStringLiteral("Port 2"),
                               QStringLiteral("Port 10"), QStringLiteral("Trunk \"7\", east")};
    std::vector<ActivityRow> rows;
    // g1 and g2 overlap from 08:01:00 to 08:02:30, 90 seconds on two ports. This is the first
    // stretch of "every port busy" when --port-count is 2.
    add(rows, call(QStringLiteral("g1"), 1, QStringLiteral("2026-03-10 08:00:10"),
                   QStringLiteral("2026-03-10 08:05:20"), QStringLiteral("Port 1"), 10, 1));
    add(rows, call(QStringLiteral("g2"), 3, QStringLiteral("2026-03-10 08:01:00"),
                   QStringLiteral("2026-03-10 08:02:30"), QStringLiteral("Port 2"), 9, 2));
    // g3 runs 13:30 to 13:45 and g5 runs 13:40 to 13:41, which overlap for 60 more seconds. 90 +
    // 60 gives the 150 seconds that capacityFigures checks.
    add(rows, call(QStringLiteral("g3"), 4, QStringLiteral("2026-03-10 13:30:00"),
                   QStringLiteral("2026-03-10 13:45:00"), QStringLiteral("Port 10"), 10, 1));
    // g4 ends at 23:58:59, one second before midnight, and is the day's last record in
    // coverageOfDays.
    add(rows, call(QStringLiteral("g4"), 5, QStringLiteral("2026-03-10 23:50:00"),
                   QStringLiteral("2026-03-10 23:58:59"), QStringLiteral("Port 2"), 10, 1));
    add(rows,
        call(QStringLiteral("g5"), 1, QStringLiteral("2026-03-10 13:40:00"),
             QStringLiteral("2026-03-10 13:41:00"), QStringLiteral("Trunk \"7\", east"), 8, 3));
    // The day before and the day after stay out.
    add(rows, call(QStringLiteral("g6"), 1, QStringLiteral("2026-03-09 23:59:00"),
                   QStringLiteral("2026-03-10 00:01:00"), QStringLiteral("Port 1")));
    // g7 starts exactly at midnight of the 11th, so it belongs to the 11th, not kDay.
    add(rows, call(QStringLiteral("g7"), 1, QStringLiteral("2026-03-11 00:00:00"),
                   QStringLiteral("2026-03-11 00:01:00"), QStringLiteral("Port 1")));
    // A call without a port name: counted, and reported as a warning.
    add(rows, call(QStringLiteral("g8"), 1, QStringLiteral("2026-03-10 09:00:00"),
                   QStringLiteral("2026-03-10 09:03:00"), QStringLiteral(""), 10, 1));
    m_backup = m_dir.filePath(QStringLiteral("fixture.mdb"));
    // The port list holds four names, which portCountSourceIsNamed reads as "the port list has 4".
    QVERIFY(writeBackup(m_backup, rows, ports));

    // 2026-03-08 in New York has 23 hours: 05:00 UTC to 04:00 UTC the next day.
    std::vector<ActivityRow> dst;
    add(dst,
        call(QStringLiteral("d1"), 1, QStringLiteral("2026-03-08 04:30:00"),
             QStringLiteral("2026-03-08 04:31:00"), QStringLiteral("Port 1")));  // 23:30 on 7th
    add(dst, call(QStringLiteral("d2"), 1, QStringLiteral("2026-03-08 05:30:00"),
                  QStringLiteral("2026-03-08 05:31:00"), QStringLiteral("Port 1")));  // 00:30 EST
    add(dst, call(QStringLiteral("d3"), 1, QStringLiteral("2026-03-09 03:30:00"),
                  QStringLiteral("2026-03-09 03:31:00"), QStringLiteral("Port 1")));  // 23:30 EDT
    add(dst,
        call(QStringLiteral("d4"), 1, QStringLiteral("2026-03-09 04:30:00"),
             QStringLiteral("2026-03-09 04:31:00"), QStringLiteral("Port 1")));  // 00:30 on 9th
    // Only Port 1 exists in this backup, so every call lands on one port.
    m_dstBackup = m_dir.filePath(QStringLiteral("dst.mdb"));
    QVERIFY(writeBackup(m_dstBackup, dst, {QStringLiteral("Port 1")}));

    // Eight weeks from Monday 2026-01-05, UTC: every day of week k (0 to 7) has k + 1 calls
    // from 10:00 to 11:00, so each day's busy hour is k + 1 erlangs, and so is its week's. A
    // hang-up before and after makes every day complete; 2026-03-02 is partial.
    std::vector<ActivityRow> growth;
    // Rows with a single time (no start and end pair) at 23:59 on the 4th and 00:00:30 on
    // 2026-03-02. They make 2026-01-05 start inside the data and leave 2026-03-02 with only its
    // first half minute, so that day is partial.
    growth.push_back({QStringLiteral("before"), 0, QStringLiteral("2026-01-04 23:59:00"),
                      QStringLiteral("Port 1"), 10, 1});
    growth.push_back({QStringLiteral("after"), 0, QStringLiteral("2026-03-02 00:00:30"),
                      QStringLiteral("Port 1"), 10, 1});
    // Eight ports, because week 7 has eight calls at the same time.
    QStringList growthPorts;
    for (int p = 1; p <= 8; ++p) {
        growthPorts << QStringLiteral("Port %1").arg(p);
    }
    for (int d = 0; d < 56; ++d) {
        const QString day = QDate(2026, 1, 5).addDays(d).toString(Qt::ISODate);
        // c goes from 0 to d / 7, so growthPorts[c] reaches index 7, "Port 8", only in the last
        // week.
        for (int c = 0; c <= d / 7; ++c) {
            add(growth,
                call(QStringLiteral("w%1c%2").arg(d).arg(c), 1, day + QStringLiteral(" 10:00:00"),
                     day + QStringLiteral(" 11:00:00"), growthPorts[c]));
        }
    }
    m_growthBackup = m_dir.filePath(QStringLiteral("growth.mdb"));
    // Passing growthPorts sets the port list's size to 8, independent of any --port-count a test
    // gives.
    QVERIFY(writeBackup(m_growthBackup, growth, growthPorts));

    // Rows come back, but no call type the program counts.
    m_noUsageBackup = m_dir.filePath(QStringLiteral("nousage.mdb"));
    // The call type 2 row is read but counted as no port usage, which leads to the "No port usage
    // data found" failure with status 1.
    QVERIFY(writeBackup(m_noUsageBackup,
                        call(QStringLiteral("n1"), 2, QStringLiteral("2026-03-10 10:00:00"),
                             QStringLiteral("2026-03-10 10:01:00"), QStringLiteral("Port 1")),
                        {QStringLiteral("Port 1")}));
}

// Five reports in both forms, plus raw-port-data in table form only, because the failures rows
// show it has no summary.
void tst_ReportCli::reportToStandardOutput_data() {
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("form");
    for (const char* report :
         {"port-availability", "call-traffic", "call-distribution", "port-time-use", "capacity"}) {
        for (const char* form : {"summary", "table"}) {
            QTest::addRow("%s-%s", report, form)
                << QString::fromLatin1(report) << QString::fromLatin1(form);
        }
    }
    QTest::addRow("raw-port-data-table")
        << QStringLiteral("raw-port-data") << QStringLiteral("table");
}

void tst_ReportCli::reportToStandardOutput() {
    QFETCH(QString, report);
    QFETCH(QString, form);
    const Result r =
        runReport(base() << QStringLiteral("--report") << report << QStringLiteral("--") + form);
    QCOMPARE(r.exitCode, 0);
    // Expected names join report and form, for example capacity-table.csv.
    QVERIFY(matchesExpected(r.out, report + QLatin1Char('-') + form + QStringLiteral(".csv")));
    // The warning about g8's empty port name shows that the load reached that call on every
    // report.
    QVERIFY2(r.err.contains(QStringLiteral("warning: Invalid empty PortName value")),
             qPrintable(r.err));
}

// Summary writes one file per report. Table adds raw-port-data's file.
void tst_ReportCli::allWritesOneFilePerReport_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("reports");
    const QStringList four = {QStringLiteral("port-availability"), QStringLiteral("call-traffic"),
                              QStringLiteral("call-distribution"), QStringLiteral("port-time-use"),
                              QStringLiteral("capacity")};
    QTest::newRow("summary") << QStringLiteral("summary") << four;
    QTest::newRow("table") << QStringLiteral("table")
                           << (QStringList(four) << QStringLiteral("raw-port-data"));
}

void tst_ReportCli::allWritesOneFilePerReport() {
    QFETCH(QString, form);
    QFETCH(QStringList, reports);
    QTemporaryDir dir;
    // The two missing folder levels test that the command creates the whole path.
    const QString folder = dir.filePath(QStringLiteral("new/reports"));  // made by the command
    const Result r =
        runReport(base() << QStringLiteral("--report") << QStringLiteral("all")
                         << QStringLiteral("--") + form << QStringLiteral("--output") << folder);
    QCOMPARE(r.exitCode, 0);
    // With --output naming a folder, nothing goes to standard output.
    QVERIFY(r.out.isEmpty());
    // Sorted by name and compared with the sorted wanted list, so an extra or missing file also
    // fails.
    QStringList written = QDir(folder).entryList(QDir::Files, QDir::Name);
    QStringList wanted;
    for (const QString& report : reports) {
        wanted << report + QStringLiteral(".csv");
        // Each file written into the folder must equal what the same report and form write to
        // standard output.
        QVERIFY(matchesExpected(readFile(QDir(folder).filePath(report + QStringLiteral(".csv"))),
                                report + QLatin1Char('-') + form + QStringLiteral(".csv")));
    }
    wanted.sort();
    QCOMPARE(written, wanted);
}

/** The output of a poppler tool (pdftotext, pdfinfo) on \a pdf; empty when it is missing. */
QString popplerText(const QString& tool, const QStringList& arguments) {
    // Waits up to a minute. A tool that cannot start or does not finish gives empty text, and the
    // caller's checks then fail on the missing words.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(60000)) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

void tst_ReportCli::capacityFigures() {
    // Two ports and a 5% target: both are busy from 08:01:00 to 08:02:30 and from 13:40 to
    // 13:41, 150 seconds.
    QTemporaryDir dir;
    const QString figures = dir.filePath(QStringLiteral("figures.csv"));
    // A blocking target of 5 means 5 percent, as the failures row "--blocking-target '100'" shows
    // for the upper bound.
    const Result r = runReport(base() << QStringLiteral("--report") << QStringLiteral("capacity")
                                      << QStringLiteral("--port-count") << QStringLiteral("2")
                                      << QStringLiteral("--blocking-target") << QStringLiteral("5")
                                      << QStringLiteral("--figures") << figures);
    QCOMPARE(r.exitCode, 0);
    QVERIFY(matchesExpected(readFile(figures), QStringLiteral("capacity-figures.csv")));
    // 90 seconds at 08:01 plus 60 at 13:40 give 150 with two ports.
    QVERIFY(readFile(figures).contains("all_busy_seconds,150\r\n"));
    // The day's records span more than the day: it is complete.
    QVERIFY(
        readFile(figures).contains("data_first,2026-03-09 23:59:00\r\n"
                                   "data_last,2026-03-11 00:01:00\r\n"
                                   "coverage,complete\r\n"));
}

void tst_ReportCli::portCountSourceIsNamed_data() {
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QByteArray>("figuresLines");
    QTest::addColumn<QString>("titleValue");
    // The title page, the figures in words and the capacity chart's header.
    QTest::addColumn<int>("mentions");
    // The fixture's port list has four ports.
    QTest::newRow("port list") << QStringList() << QByteArray("port_count_source,port_list\r\n")
                               << QStringLiteral("Ports 4") << 0;
    // A count different from the list is written as port_count 20 and noted three times in the
    // PDF.
    QTest::newRow("set by hand") << QStringList{QStringLiteral("--port-count"),
                                                QStringLiteral("20")}
                                 << QByteArray("port_count,20\r\n")
                                 << QStringLiteral("Ports 20 (set by hand; the port list has 4)")
                                 << 3;
    // Even a count equal to the list's size is still marked as set by hand, with the list's size
    // given beside it.
    QTest::newRow("by hand, same as the list")
        << QStringList{QStringLiteral("--port-count"), QStringLiteral("4")}
        << QByteArray("port_count_source,set_by_hand\r\nport_list_size,4\r\n")
        << QStringLiteral("Ports 4 (set by hand; the port list has 4)") << 3;
}

void tst_ReportCli::portCountSourceIsNamed() {
    // A port count typed in for this run is never passed off as the server's own: the
    // figures and the day report's title page both say where it came from.
    QFETCH(QStringList, ports);
    QFETCH(QByteArray, figuresLines);
    QFETCH(QString, titleValue);
    QFETCH(int, mentions);
    // The PDF text is needed here, so the test is skipped when pdftotext is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext is not installed (Debian package poppler-utils)");
    }
    QTemporaryDir dir;
    const QString figures = dir.filePath(QStringLiteral("figures.csv"));
    const QString pdf = dir.filePath(QStringLiteral("day.pdf"));
    const Result r = runReport(base() << QStringLiteral("--report") << QStringLiteral("capacity")
                                      << ports << QStringLiteral("--figures") << figures
                                      << QStringLiteral("--pdf") << pdf);
    QCOMPARE(r.exitCode, 0);
    const QByteArray written = readFile(figures);
    QVERIFY2(written.contains(figuresLines), written.constData());
    // -layout keeps columns apart, and simplified() collapses the line breaks, so a phrase split
    // across lines is still found.
    const QString text = popplerText(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                             .simplified();
    QVERIFY2(text.contains(titleValue), qPrintable(text.left(1500)));
    // The exact count shows that the note appears in each of the three places and nowhere else.
    QCOMPARE(text.count(QStringLiteral("set by hand; the port list has 4")), mentions);
}

// Today is read up to now: a call without its hang-up yet is busy until now and named in the
// figures, so a run every few minutes alerts while the ports are busy; a run for the same day
// by date leaves it out as before.
void tst_ReportCli::todayCountsCallsInProgress() {
    // Taken before the backup is written, so as_of, the instant the run read up to, must not lie
    // before it.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime midnight(now.date(), QTime(0, 0), QTimeZone::utc());
    // Within two minutes after midnight UTC, calls that began earlier would fall on yesterday, so
    // the test is skipped.
    if (midnight.secsTo(now) < 120) {
        QSKIP("too close to midnight for calls of today that began a minute ago");
    }
    // Ten minutes ago, or midnight if that is later, so both calls stay on today's date.
    const QDateTime begun = std::max(midnight, now.addSecs(-600));
    const auto text = [](const QDateTime& t) {
        return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("today.mdb"));
    const QString p1 = QStringLiteral("Port 1");
    const QString p2 = QStringLiteral("Port 2");
    // "open" has only its start, a call with no hang-up yet. "done" runs 60 seconds on Port 2 from
    // the same instant, so both ports are busy at begun.
    QVERIFY(
        writeBackup(backup,
                    std::vector<ActivityRow>{{QStringLiteral("open"), 1, text(begun), p1}} +
                        call(QStringLiteral("done"), 1, text(begun), text(begun.addSecs(60)), p2),
                    {p1, p2}));
    const QString figures = dir.filePath(QStringLiteral("figures.csv"));
    const QStringList common{QStringLiteral("--backup"),          backup,
                             QStringLiteral("--time-zone"),       QStringLiteral("UTC"),
                             QStringLiteral("--port-count"),      QStringLiteral("2"),
                             QStringLiteral("--figures"),         figures,
                             QStringLiteral("--alert-peak-busy"), QStringLiteral("2")};

    // "today" reads up to now. The open call counts as busy until now, the peak reaches 2, and the
    // alert gives status 5.
    Result r = runReport(QStringList{QStringLiteral("--day"), QStringLiteral("today")} + common);
    QCOMPARE(r.exitCode, 5);
    QVERIFY2(r.err.contains(QStringLiteral("1 call(s) in progress")), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("alert: peak 2 of 2 ports busy")), qPrintable(r.err));
    const QByteArray live = readFile(figures);
    QVERIFY2(live.contains("peak_busy_ports,2\r\n"), live.constData());
    QVERIFY2(live.contains("calls_in_progress,1\r\n"), live.constData());
    // Captures the date and time that follow the as_of name.
    const QRegularExpression asOf(QStringLiteral("as_of,(\\S+ \\S+)\r\n"));
    const QRegularExpressionMatch m = asOf.match(QString::fromLatin1(live));
    QVERIFY2(m.hasMatch(), live.constData());
    QDateTime instant = QDateTime::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The figures give as_of in UTC here, because the run's zone is UTC.
    instant.setTimeZone(QTimeZone::utc());
    // The instant the run read up to: after the rows were written, not after the run ended.
    QVERIFY(instant >= now.addSecs(-1));
    QVERIFY(instant <= QDateTime::currentDateTimeUtc());

    // The same day given by date leaves the open call out. The peak is 1, no alert fires, and
    // as_of and calls_in_progress are absent.
    r = runReport(QStringList{QStringLiteral("--day"), now.date().toString(Qt::ISODate)} + common);
    QCOMPARE(r.exitCode, 0);
    const QByteArray byDate = readFile(figures);
    QVERIFY2(byDate.contains("peak_busy_ports,1\r\n"), byDate.constData());
    QVERIFY(!byDate.contains("as_of"));
    QVERIFY(!byDate.contains("calls_in_progress"));
}

void tst_ReportCli::coverageOfDays_data() {
    QTest::addColumn<QString>("backup");  // "dst" or the main fixture
    QTest::addColumn<QStringList>("range");
    QTest::addColumn<QByteArray>("expected");
    // The clock change of New York on the 8th lies inside the data: the 8th is complete at
    // 23 hours, the 7th and 9th partial, and each day's records are read in its own offset.
    QTest::newRow("clock change, New York")
        << QStringLiteral("dst")
        << QStringList{QStringLiteral("--day"),       QStringLiteral("2026-03-06"),
                       QStringLiteral("--to-day"),    QStringLiteral("2026-03-10"),
                       QStringLiteral("--time-zone"), QStringLiteral("America/New_York")}
        << QByteArray(
               "day,coverage,first_record,last_record,calls\r\n"
               ",,2026-03-07 23:30:00,2026-03-09 00:31:00,\r\n"
               "2026-03-06,none,,,0\r\n"
               "2026-03-07,partial,2026-03-07 23:30:00,2026-03-07 23:31:00,1\r\n"
               "2026-03-08,complete,2026-03-08 00:30:00,2026-03-08 23:31:00,2\r\n"
               "2026-03-09,partial,2026-03-09 00:30:00,2026-03-09 00:31:00,1\r\n"
               "2026-03-10,none,,,0\r\n");
    // The same records in UTC fall on other days.
    QTest::newRow("clock change, UTC")
        << QStringLiteral("dst")
        << QStringList{QStringLiteral("--day"),       QStringLiteral("2026-03-08"),
                       QStringLiteral("--to-day"),    QStringLiteral("2026-03-09"),
                       QStringLiteral("--time-zone"), QStringLiteral("UTC")}
        << QByteArray(
               "day,coverage,first_record,last_record,calls\r\n"
               ",,2026-03-08 04:30:00,2026-03-09 04:31:00,\r\n"
               "2026-03-08,partial,2026-03-08 04:30:00,2026-03-08 05:31:00,2\r\n"
               "2026-03-09,partial,2026-03-09 03:30:00,2026-03-09 04:31:00,2\r\n");
    // The day's first record ends a call that crossed midnight, which the load leaves out:
    // the record times speak of records, the calls of the calls the load counts.
    QTest::newRow("one day, no --to-day")
        << QString()
        << QStringList{QStringLiteral("--day"), QStringLiteral("2026-03-10"),
                       QStringLiteral("--time-zone"), QStringLiteral("UTC")}
        << QByteArray(
               "day,coverage,first_record,last_record,calls\r\n"
               ",,2026-03-09 23:59:00,2026-03-11 00:01:00,\r\n"
               "2026-03-10,complete,2026-03-10 00:01:00,2026-03-10 23:58:59,6\r\n");
    // Days before the data are "none" with 0 calls, while the span line still gives the whole
    // backup's first and last record.
    QTest::newRow("a range before the data")
        << QString() << QStringList{QStringLiteral("--day"),       QStringLiteral("2026-01-01"),
                                    QStringLiteral("--to-day"),    QStringLiteral("2026-01-02"),
                                    QStringLiteral("--time-zone"), QStringLiteral("UTC")}
        << QByteArray(
               "day,coverage,first_record,last_record,calls\r\n"
               ",,2026-03-09 23:59:00,2026-03-11 00:01:00,\r\n"
               "2026-01-01,none,,,0\r\n"
               "2026-01-02,none,,,0\r\n");
}

void tst_ReportCli::coverageOfDays() {
    QFETCH(QString, backup);
    QFETCH(QStringList, range);
    QFETCH(QByteArray, expected);
    // An empty backup name in a row selects the main backup. The name "dst" selects the
    // clock-change backup.
    const QStringList run =
        QStringList{QStringLiteral("--backup"), backup.isEmpty() ? m_backup : m_dstBackup,
                    QStringLiteral("--report"), QStringLiteral("coverage")} +
        range;
    const Result r = runReport(run);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Compared byte for byte, so the CRLF line ends and the empty cells are checked as well.
    QCOMPARE(r.out, expected);
    // Counted afresh, the calls are the same as from the kept days.
    const Result uncached = runReport(QStringList(run) << QStringLiteral("--no-cache"));
    QCOMPARE(uncached.exitCode, 0);
    QCOMPARE(uncached.out, expected);
}

void tst_ReportCli::timeWindowOfPerPortReports() {
    // 08:00 to 13:40: the calls of 08:00 and 08:01 and the one at 09:00 end inside; the
    // 13:30 call ends at 13:45 and the 13:40 call at 13:41, so both stay out.
    const Result r = runReport(
        base() << QStringLiteral("--report") << QStringLiteral("call-distribution")
               << QStringLiteral("--table") << QStringLiteral("--from") << QStringLiteral("08:00")
               << QStringLiteral("--to") << QStringLiteral("13:40"));
    QCOMPARE(r.exitCode, 0);
    // The expected file holds only the three calls that end inside 08:00 to 13:40.
    QVERIFY(matchesExpected(r.out, QStringLiteral("call-distribution-0800-1340.csv")));
}

void tst_ReportCli::dayOnDaylightSavingChange() {
    const Result r = runReport({QStringLiteral("--backup"), m_dstBackup, QStringLiteral("--day"),
                                QStringLiteral("2026-03-08"), QStringLiteral("--time-zone"),
                                QStringLiteral("America/New_York"), QStringLiteral("--report"),
                                QStringLiteral("raw-port-data"), QStringLiteral("--table")});
    QCOMPARE(r.exitCode, 0);
    // Split on '\n', the pieces still end in '\r'.
    const QList<QByteArray> lines = r.out.split('\n');
    QCOMPARE(lines.size(), 4);  // header, two calls, the empty rest after the last line end
    // Both calls are in New York local time: d2 at 00:30 EST and d3 at 23:30 EDT. d1 and d4 fall
    // on the 7th and the 9th.
    QVERIFY(lines.at(1).startsWith("1,1,2026-03-08 00:30:00,"));
    QVERIFY(lines.at(2).startsWith("1,1,2026-03-08 23:30:00,"));
}

void tst_ReportCli::outputFileReplacedWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traffic.csv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));  // longer than the report: no tail may remain
    }
    const QStringList args = base() << QStringLiteral("--report") << QStringLiteral("call-traffic")
                                    << QStringLiteral("--output");
    // Copies args so the same list can be reused for the missing-folder run.
    Result r = runReport(QStringList(args) << path);
    QCOMPARE(r.exitCode, 0);
    // The file must now be exactly the report, with no bytes left from the 100000 it held before.
    QVERIFY(matchesExpected(readFile(path), QStringLiteral("call-traffic-summary.csv")));

    // A folder that does not exist: nothing written, status 4, the reason named.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/traffic.csv"));
    r = runReport(QStringList(args) << missing);
    // Status 4 is the failure to write an output.
    QCOMPARE(r.exitCode, 4);
    QVERIFY2(r.err.contains(QStringLiteral("could not write")), qPrintable(r.err));
    QVERIFY(!QFile::exists(missing));
}

// Each row holds arguments, the exit status and words standard error must contain. Status 2 is a
// usage error, 3 a source that cannot be opened, 1 a source without the data asked for.
void tst_ReportCli::failures_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QString day = QStringLiteral("--day");
    const QString report = QStringLiteral("--report");
    const QString traffic = QStringLiteral("call-traffic");
    const QString backup = QStringLiteral("--backup");
    const QString utc = QStringLiteral("--time-zone=UTC");
    // A valid start that a row extends with one wrong or missing option.
    const QStringList good = {backup, m_backup, day, kDay, utc};

    // Neither --backup nor --server is given.
    QTest::newRow("no source") << QStringList{day, kDay, report, traffic} << 2
                               << QStringLiteral("give exactly one source");
    // --server alongside --backup makes two sources.
    QTest::newRow("two sources") << (QStringList(good) << QStringLiteral("--server")
                                                       << QStringLiteral("h") << report << traffic)
                                 << 2 << QStringLiteral("give exactly one source");
    QTest::newRow("unknown option")
        << (QStringList(good) << report << traffic << QStringLiteral("--bogus")) << 2
        << QStringLiteral("Unknown option 'bogus'");
    // "nope" is not one of the report names.
    QTest::newRow("bad report") << (QStringList(good) << report << QStringLiteral("nope")) << 2
                                << QStringLiteral("--report 'nope' is not a report");
    // The only day holds the last hang-up of the data, and no whole day to size.
    QTest::newRow("sizing without a complete day")
        << QStringList{backup, m_growthBackup,          day, QStringLiteral("2026-03-02"), utc,
                       report, QStringLiteral("sizing")}
        << 1 << QStringLiteral("No call data found on a whole day of 2026-03-02 to 2026-03-02");
    // February 30th does not exist, so the day is refused as a date.
    QTest::newRow("bad day") << QStringList{backup, m_backup, day, QStringLiteral("2026-02-30"),
                                            report, traffic}
                             << 2 << QStringLiteral("--day '2026-02-30'");
    // An end equal to the start is refused too, so the end must be strictly later.
    QTest::newRow("end before start")
        << (QStringList(good) << report << traffic << QStringLiteral("--from")
                              << QStringLiteral("12:00") << QStringLiteral("--to")
                              << QStringLiteral("12:00"))
        << 2
        << QStringLiteral(
               "The end time must be greater than the start time for a report to be generated!");
    // Hours stop at 23, so 25:00 is not a time.
    QTest::newRow("bad time") << (QStringList(good) << report << traffic << QStringLiteral("--to")
                                                    << QStringLiteral("25:00"))
                              << 2 << QStringLiteral("--to '25:00'");
    // A zone name missing from the IANA database is refused.
    QTest::newRow("bad zone") << QStringList{backup,
                                             m_backup,
                                             day,
                                             kDay,
                                             report,
                                             traffic,
                                             QStringLiteral("--time-zone"),
                                             QStringLiteral("Mars/Olympus")}
                              << 2 << QStringLiteral("--time-zone 'Mars/Olympus'");
    // A port count of 0 is refused.
    QTest::newRow("bad port count")
        << (QStringList(good) << report << QStringLiteral("capacity")
                              << QStringLiteral("--port-count") << QStringLiteral("0"))
        << 2 << QStringLiteral("--port-count '0'");
    QTest::newRow("day report with trends")
        << (QStringList(good) << report << QStringLiteral("trends") << QStringLiteral("--pdf")
                              << QStringLiteral("x.pdf"))
        << 2 << QStringLiteral("--pdf goes with a one-day report");
    // 100 percent is out of range for a target.
    QTest::newRow("bad blocking target")
        << (QStringList(good) << report << QStringLiteral("capacity")
                              << QStringLiteral("--blocking-target") << QStringLiteral("100"))
        << 2 << QStringLiteral("--blocking-target '100'");
    // Without --report, --pdf, --figures or any alert, the run has nothing to write.
    QTest::newRow("no report and nothing else")
        << QStringList(good) << 2 << QStringLiteral("--report NAME is required");
    QTest::newRow("output without report")
        << (QStringList(good) << QStringLiteral("--pdf") << QStringLiteral("d.pdf")
                              << QStringLiteral("--output") << QStringLiteral("x.csv"))
        << 2 << QStringLiteral("--output goes with --report NAME");
    // --paper only applies to the PDF.
    QTest::newRow("paper without pdf")
        << (QStringList(good) << report << traffic << QStringLiteral("--paper")
                              << QStringLiteral("a4"))
        << 2 << QStringLiteral("--paper goes with --pdf FILE");
    // a5 is not accepted. dayReportPdf shows that a4 and LETTER both are, in either case.
    QTest::newRow("bad paper") << (QStringList(good)
                                   << QStringLiteral("--pdf") << QStringLiteral("d.pdf")
                                   << QStringLiteral("--paper") << QStringLiteral("a5"))
                               << 2 << QStringLiteral("--paper 'a5' is not a paper size");
    // The alert limits are checked before anything is read: a peak limit of 0 ports is refused.
    QTest::newRow("bad peak alert")
        << (QStringList(good) << QStringLiteral("--alert-peak-busy") << QStringLiteral("0")) << 2
        << QStringLiteral("--alert-peak-busy '0'");
    // A negative number of seconds is refused.
    QTest::newRow("bad all-busy alert")
        << (QStringList(good) << QStringLiteral("--alert-all-busy-seconds") << QStringLiteral("-1"))
        << 2 << QStringLiteral("--alert-all-busy-seconds '-1'");
    // Blocking of 100 percent is refused.
    QTest::newRow("bad blocking alert")
        << (QStringList(good) << QStringLiteral("--alert-blocking") << QStringLiteral("100")) << 2
        << QStringLiteral("--alert-blocking '100'");
    QTest::newRow("raw summary") << (QStringList(good) << report << QStringLiteral("raw-port-data"))
                                 << 2 << QStringLiteral("raw-port-data has no summary");
    // "all" writes several files, so it needs a folder and cannot go to standard output.
    QTest::newRow("all to stdout") << (QStringList(good) << report << QStringLiteral("all")) << 2
                                   << QStringLiteral("add --output FOLDER");
    QTest::newRow("table and summary")
        << (QStringList(good) << report << traffic << QStringLiteral("--table")
                              << QStringLiteral("--summary"))
        << 2 << QStringLiteral("--table and --summary exclude each other");
    // Charts are written only as PNG, BMP or PDF, so a .gif name is refused.
    QTest::newRow("chart type") << (QStringList(good)
                                    << report << traffic << QStringLiteral("--chart")
                                    << QStringLiteral("x.gif"))
                                << 2 << QStringLiteral("must end in .png, .bmp or .pdf");
    // failures() removes TARVELIN_PASSWORD from the environment, so this run has no password from
    // any source.
    QTest::newRow("server without password")
        << QStringList{QStringLiteral("--server"),
                       QStringLiteral("127.0.0.1"),
                       QStringLiteral("--login"),
                       QStringLiteral("u"),
                       day,
                       kDay,
                       report,
                       traffic}
        << 2 << QStringLiteral("set TARVELIN_PASSWORD or use --password-stdin");

    // Status 3 comes from the source itself, not from the arguments.
    QTest::newRow("missing file")
        << QStringList{backup, m_dir.filePath(QStringLiteral("absent.mdb")), day, kDay, report,
                       traffic}
        << 3 << QStringLiteral("could not open the backup file");
    // A text file with the backup extension, which the database driver cannot open.
    const QString text = m_dir.filePath(QStringLiteral("notes.mdb"));
    {
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write("this is not a database\n");
    }
    QTest::newRow("not a database") << QStringList{backup, text, day, kDay, report, traffic} << 3
                                    << QStringLiteral("could not open the backup file");
    QTest::newRow("folder as backup")
        << QStringList{backup, m_dir.path(), day, kDay, report, traffic} << 3
        << QStringLiteral("is a folder, not a database file");
    // The FIFO is made while the rows are built, so it exists when the row runs.
    const QString fifo = m_dir.filePath(QStringLiteral("fifo.mdb"));
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    QTest::newRow("fifo as backup") << QStringList{backup, fifo, day, kDay, report, traffic} << 3
                                    << QStringLiteral("is not a regular file");
    // The copy holds an unfinished change that only a writer may roll back. The run must refuse it
    // rather than read it.
    QTest::newRow("hot journal") << QStringList{backup, hotJournalBackup(m_dir.path()),
                                                day,    kDay,
                                                report, traffic}
                                 << 3 << QStringLiteral("has an unfinished change");
    // 2026-03-01 lies outside the main backup's records.
    QTest::newRow("day without data")
        << QStringList{backup, m_backup, day, QStringLiteral("2026-03-01"), utc, report, traffic}
        << 1 << QStringLiteral("No call data found for 2026-03-01");
    const QString trends = QStringLiteral("trends");
    const QString toDay = QStringLiteral("--to-day");
    QTest::newRow("trends: last day before the first")
        << (QStringList(good) << report << trends << toDay << QStringLiteral("2026-03-01")) << 2
        << QStringLiteral("--to-day 2026-03-01 lies before --day 2026-03-10");
    // 2026-03-10 to 2027-03-11 counting both ends is 365 + 2 = 367 days, one more than the 366
    // allowed.
    QTest::newRow("trends: more than 366 days")
        << (QStringList(good) << report << trends << toDay << QStringLiteral("2027-03-11")) << 2
        << QStringLiteral("--day to --to-day is 367 days");
    // --to-day takes only ISO dates, so a day.month.year form is refused.
    QTest::newRow("trends: bad last day")
        << (QStringList(good) << report << trends << toDay << QStringLiteral("10.03.2026")) << 2
        << QStringLiteral("--to-day '10.03.2026' is not a date");
    QTest::newRow("trends: heat map without a picture format")
        << (QStringList(good) << report << trends << QStringLiteral("--heatmap")
                              << QStringLiteral("map.txt"))
        << 2 << QStringLiteral("--heatmap 'map.txt' must end in .png, .bmp or .pdf");
    // trends has a single form, so --table is refused.
    QTest::newRow("trends: a table")
        << (QStringList(good) << report << trends << QStringLiteral("--table")) << 2
        << QStringLiteral("--report trends has one form");
    // --to-day makes sense only for a range report.
    QTest::newRow("range options with a one-day report")
        << (QStringList(good) << report << traffic << toDay << QStringLiteral("2026-03-11")) << 2
        << QStringLiteral("--to-day belongs to --report trends");
    // Status 1: rows were read, but none of a type that counts.
    QTest::newRow("no port usage")
        << QStringList{backup, m_noUsageBackup, day, kDay, utc, report, traffic} << 1
        << QStringLiteral("No port usage data found in the logs parsed for ");
}

void tst_ReportCli::failures() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // TARVELIN_PASSWORD is removed so that a value set in the test's own environment cannot change
    // the server row's outcome.
    env.remove(QStringLiteral("TARVELIN_PASSWORD"));
    const Result r = runReport(arguments, {}, env);
    QCOMPARE(r.exitCode, exitCode);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // A failed run writes nothing to standard output, whatever the reason.
    QVERIFY(r.out.isEmpty());
    // Every usage error also points the user at --help.
    if (exitCode == 2) {
        QVERIFY2(r.err.contains(QStringLiteral("--help")), qPrintable(r.err));
    }
}

void tst_ReportCli::malformedBackups_data() {
    QTest::addColumn<int>("index");
    const std::vector<MalformedCase> cases = malformedCases();
    // A row carries only an index. malformedBackups builds the case again from malformedCases().
    for (size_t i = 0; i < cases.size(); ++i) {
        QTest::newRow(qPrintable(cases[i].name)) << int(i);
    }
}

void tst_ReportCli::malformedBackups() {
    QFETCH(int, index);
    const MalformedCase c = malformedCases().at(size_t(index));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.mdb"));
    QVERIFY(writeMalformedBackup(path, c));
    const Result r = runReport({QStringLiteral("--backup"), path, QStringLiteral("--day"),
                                c.day.toString(Qt::ISODate), QStringLiteral("--time-zone"),
                                QString::fromLatin1(c.zone), QStringLiteral("--report"),
                                QStringLiteral("raw-port-data"), QStringLiteral("--table")});
    // A case with calls succeeds with status 0. A case without any finds no data, status 1.
    QVERIFY2(r.exitCode == (c.calls > 0 ? 0 : 1), qPrintable(r.err));
    // Header and one line per call, or nothing at all.
    QCOMPARE(r.out.count("\r\n"), c.calls > 0 ? c.calls + 1 : 0);
    // Each word is searched for after the end of the previous match, so the words must appear in
    // the given order.
    qsizetype at = 0;
    for (const QString& word : c.words) {
        const qsizetype found = r.err.indexOf(word, at);
        QVERIFY2(found >= 0, qPrintable(word + QStringLiteral(" in: ") + r.err));
        at = found + word.size();
    }
    // A case that names no words expects standard error to stay empty.
    if (c.words.isEmpty()) {
        QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
    }
}

namespace {

/** A private character device node (major 1: 3 is null, 7 is full); false unless root. */
bool makeDevice(const QString& path, unsigned minor) {
    // Returns false at once when not root. Mode 0666 lets the run open the node for writing.
    return ::geteuid() == 0 &&
           ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    // lstat does not follow a link, so the type seen is the node's own. 0 on failure matches
    // neither S_ISFIFO nor S_ISCHR.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

}  // namespace

void tst_ReportCli::textThatSpreadsheetsWouldRun() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("formulas.mdb"));
    // Port names starting with =, +, -, @, a tab or a CR, which spreadsheets would read as
    // formulas or control text, and one name with a NUL inside.
    const QStringList names = {QStringLiteral("=HYPERLINK(\"http://x.example\",\"a\")"),
                               QStringLiteral("+1"),
                               QStringLiteral("-2"),
                               QStringLiteral("@sum"),
                               QStringLiteral("\tTab"),
                               QStringLiteral("\rCR"),
                               QStringLiteral("Nul") + QChar(0) + QStringLiteral("name")};
    std::vector<ActivityRow> rows;
    for (qsizetype i = 0; i < names.size(); ++i) {
        add(rows, call(QStringLiteral("f%1").arg(i), 1, QStringLiteral("2026-03-10 08:00:00"),
                       QStringLiteral("2026-03-10 08:01:00"), names[i]));
    }
    QVERIFY(writeBackup(path, rows));
    // Two per-port reports, so port names appear as cells in both.
    for (const char* report : {"call-distribution", "port-time-use"}) {
        const Result r = runReport({QStringLiteral("--backup"), path, QStringLiteral("--day"), kDay,
                                    QStringLiteral("--time-zone"), QStringLiteral("UTC"),
                                    QStringLiteral("--report"), QString::fromLatin1(report),
                                    QStringLiteral("--table")});
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // The NUL is dropped, not passed into the CSV.
        QVERIFY(!r.out.contains('\0'));
        const QList<QByteArray> lines = r.out.split('\n');
        // The = cell gets a leading apostrophe. Because it holds quotes and commas, the whole cell
        // is quoted, with its inner quotes doubled.
        QVERIFY(r.out.contains(",\"'=HYPERLINK(\"\"http://x.example\"\",\"\"a\"\")\","));
        for (const char* cell :
             {",'+1,", ",'-2,", ",'@sum,", ",'\tTab,", ",\"'\rCR\",", ",Nulname,"}) {
            QVERIFY2(r.out.contains(cell), cell);
        }
        // Numbers stay numbers: each data line starts with its port number.
        for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
            QVERIFY2(lines[i].at(0) >= '0' && lines[i].at(0) <= '9', lines[i].constData());
        }
    }
}

void tst_ReportCli::fileNameNotInTheSystemEncoding() {
    // Only a shell can hand over a name that is not UTF-8.
    QProcess process;
    // "$0" is the executable given after the script. printf turns \377 into the byte 0xFF, which
    // is not valid UTF-8. exec makes the program's exit status the shell's.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("exec \"$0\" --backup \"$(printf 'bad\\377.mdb')\" --day %1 "
                                  "--report call-traffic")
                       .arg(kDay),
                   QStringLiteral(TARVELIN_REPORT_EXE)});
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 2);
    // The message shows the byte escaped as \xFF instead of writing it raw.
    QVERIFY2(err.contains(QStringLiteral("'bad\\xFF.mdb' is not valid in the system's file-name "
                                         "encoding")),
             qPrintable(err));
}

void tst_ReportCli::standardOutputThatCannotBeWritten() {
    QTemporaryDir dir;
    const QString full = dir.filePath(QStringLiteral("full"));
    // Minor 7 gives a device on which every write fails for lack of space.
    if (!makeDevice(full, 7)) {
        QSKIP("making a device node needs root");
    }
    QProcess process;
    // Standard output goes to that device, so only the final write of the report fails.
    process.setStandardOutputFile(full);
    process.start(QStringLiteral(TARVELIN_REPORT_EXE),
                  base() << QStringLiteral("--report") << QStringLiteral("call-traffic"));
    QVERIFY(process.waitForFinished(120000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    // Status 4, the same as for a file that cannot be written.
    QCOMPARE(process.exitCode(), 4);
    QVERIFY2(err.contains(QStringLiteral("could not write to standard output")), qPrintable(err));
}

void tst_ReportCli::outputOntoDevicesAndFifos_data() {
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<bool>("chart");
    QTest::newRow("device as --output") << false << false;
    QTest::newRow("device as --chart") << false << true;
    QTest::newRow("fifo as --output") << true << false;
    QTest::newRow("fifo as --chart") << true << true;
}

void tst_ReportCli::outputOntoDevicesAndFifos() {
    QFETCH(bool, fifo);
    QFETCH(bool, chart);
    QTemporaryDir dir;
    // The chart rows end the node's name in .png, because --chart requires a picture extension.
    const QString node = dir.filePath(chart ? QStringLiteral("node.png") : QStringLiteral("node"));
    QProcess reader;
    // cat starts reading first, so the run's writes into the FIFO have somewhere to go.
    if (fifo) {
        QVERIFY(::mkfifo(QFile::encodeName(node).constData(), 0600) == 0);
        reader.start(QStringLiteral("cat"), {node});
        QVERIFY(reader.waitForStarted());
    } else if (!makeDevice(node, 3)) {
        QSKIP("making a device node needs root");
    }
    const Result r = runReport(
        base() << QStringLiteral("--report") << QStringLiteral("call-traffic")
               << (chart ? QStringLiteral("--chart") : QStringLiteral("--output")) << node);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Had the run replaced the node with a new regular file, this type check would fail.
    QVERIFY(fifo ? S_ISFIFO(modeOf(node)) : S_ISCHR(modeOf(node)));  // still what it was
    if (fifo) {
        // cat ends only when the run closes the FIFO, so it must have finished by now.
        QVERIFY(reader.waitForFinished(30000));
        const QByteArray got = reader.readAllStandardOutput();
        if (chart) {
            // Every PNG starts with the byte 0x89 followed by "PNG".
            QVERIFY(got.startsWith("\x89PNG"));
        } else {
            // The CSV passed through the FIFO must equal what goes to standard output.
            QVERIFY(matchesExpected(got, QStringLiteral("call-traffic-summary.csv")));
        }
    }
}

void tst_ReportCli::outputToStandardOutputByName() {
    const Result r =
        runReport(base() << QStringLiteral("--report") << QStringLiteral("call-traffic")
                         << QStringLiteral("--output") << QStringLiteral("/dev/stdout"));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // Naming /dev/stdout gives the same bytes as writing to standard output with no --output.
    QVERIFY(matchesExpected(r.out, QStringLiteral("call-traffic-summary.csv")));
}

void tst_ReportCli::replacedFileKeepsModeAndOwner() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traffic.csv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    const QByteArray name = QFile::encodeName(path);
    // As root: a read-only file of another user, which root may replace.
    const bool root = ::geteuid() == 0;
    // As root, the old file is read-only and belongs to another user id, so replacing it must
    // still keep that mode and owner.
    const mode_t mode = root ? 0444 : 0640;
    QVERIFY(::chmod(name.constData(), mode) == 0);
    if (root) {
        QVERIFY(::chown(name.constData(), 65534, 65534) == 0);
    }
    struct stat before {};
    // The owner and group are recorded before the run, so the comparison afterwards does not
    // depend on the user running the test.
    QVERIFY(::stat(name.constData(), &before) == 0);
    const Result r =
        runReport(base() << QStringLiteral("--report") << QStringLiteral("call-traffic")
                         << QStringLiteral("--output") << path);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(matchesExpected(readFile(path), QStringLiteral("call-traffic-summary.csv")));
    struct stat after {};
    QVERIFY(::stat(name.constData(), &after) == 0);
    // Masking with 07777 compares only the permission and special bits, not the file type bits.
    QCOMPARE(after.st_mode & 07777, mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
}

void tst_ReportCli::outputOntoFolderIsRefused() {
    QTemporaryDir dir;
    const Result r =
        runReport(base() << QStringLiteral("--report") << QStringLiteral("call-traffic")
                         << QStringLiteral("--output") << dir.path());
    // Status 4: a folder is not an output file.
    QCOMPARE(r.exitCode, 4);
    QVERIFY2(r.err.contains(QStringLiteral("is a folder")), qPrintable(r.err));
    // The folder must still be there and still be a folder.
    QVERIFY(QFileInfo(dir.path()).isDir());
}

void tst_ReportCli::ownReadOnlyFileIsKept_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("name");
    QTest::newRow("output") << "--output"
                            << "traffic.csv";
    QTest::newRow("chart") << "--chart"
                           << "traffic.png";
    // --pdf without --report writes the day report, the third kind of output the rule covers.
    QTest::newRow("day report") << "--pdf"
                                << "day.pdf";
}

void tst_ReportCli::ownReadOnlyFileIsKept() {
    // A file its owner made read-only is refused, even where the folder would let a new
    // file take its place (and for root, whom no mode stops).
    QFETCH(QString, option);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("kept");
    }
    // Owner and group may read and nobody may write, while the folder itself stays writable.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const Result r = runReport(base() << QStringLiteral("--report")
                                      << QStringLiteral("call-traffic") << option << path);
    QCOMPARE(r.exitCode, 4);
    QVERIFY2(r.err.contains(QStringLiteral("read-only")), qPrintable(r.err));
    // The old content must still be there, unchanged.
    QCOMPARE(readFile(path), QByteArray("kept"));
}

void tst_ReportCli::signalRemovesWorkingFolder_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<QStringList>("arguments");
    // What the run has made in its folder when it waits for the FIFO's reader.
    QTest::addColumn<QString>("made");
    const QString report = QStringLiteral("--report");
    // The FIFO name is a placeholder that signalRemovesWorkingFolder replaces with a real FIFO
    // path.
    const QStringList csv = {report, QStringLiteral("call-traffic"), QStringLiteral("--output"),
                             QStringLiteral("FIFO.csv")};
    const QStringList chart = {report, QStringLiteral("call-traffic"), QStringLiteral("--chart"),
                               QStringLiteral("FIFO.png")};
    const QStringList trends = {report, QStringLiteral("trends"), QStringLiteral("--heatmap"),
                                QStringLiteral("FIFO.pdf")};
    // Each signal is tried at three points: while writing a CSV, after drawing a chart, and after
    // drawing a heat map.
    for (const auto& [name, signal] :
         {std::pair{"SIGINT", SIGINT}, std::pair{"SIGTERM", SIGTERM}}) {
        QTest::addRow("%s, CSV", name) << signal << csv << QStringLiteral("PortData.mdb");
        QTest::addRow("%s, chart drawn", name) << signal << chart << QStringLiteral("chart.png");
        QTest::addRow("%s, heat map drawn", name)
            << signal << trends << QStringLiteral("drawing.pdf");
    }
}

void tst_ReportCli::signalRemovesWorkingFolder() {
    QFETCH(int, signal);
    QFETCH(QStringList, arguments);
    QFETCH(QString, made);
    QTemporaryDir tmp;
    // A FIFO without a reader holds the run after the load, its working folder in place.
    const QString fifo =
        tmp.filePath(QStringLiteral("out.") + arguments.constLast().section(QLatin1Char('.'), -1));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    // The FIFO path takes the place of the placeholder as the option's value.
    arguments.last() = fifo;
    const QString scratch = tmp.filePath(QStringLiteral("scratch"));
    QVERIFY(QDir().mkpath(scratch));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // TMPDIR sends the run's working folder into scratch, where the test can watch for it and
    // check that it is gone afterwards.
    env.insert(QStringLiteral("TMPDIR"), scratch);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp.path());  // painting's folder elsewhere
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TARVELIN_REPORT_EXE), base() << arguments);
    QVERIFY(process.waitForStarted());
    // True once scratch holds exactly one folder and that folder contains the file this row names.
    const auto madeIt = [&] {
        const QStringList folders = QDir(scratch).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return folders.size() == 1 && QFile::exists(scratch + QLatin1Char('/') + folders.front() +
                                                    QLatin1Char('/') + made);
    };
    // Polls for up to 30 seconds until the run has reached that point.
    QTRY_VERIFY_WITH_TIMEOUT(madeIt(), 30000);
    QThread::msleep(200);  // the run now waits for a reader
    QVERIFY(::kill(static_cast<pid_t>(process.processId()), signal) == 0);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);  // ended by the signal, as asked
    // Hidden entries are listed too, so nothing the run made may be left behind in scratch.
    QCOMPARE(QDir(scratch).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void tst_ReportCli::abandonedWorkingFoldersAreRemoved() {
    QTemporaryDir tmp;
    // A process run to its end supplies a PID whose process has finished. 999999 is used when
    // QProcess reports no PID.
    QProcess gone;
    gone.start(QStringLiteral("true"));
    QVERIFY(gone.waitForFinished());
    const qint64 deadPid = gone.processId() > 0 ? gone.processId() : 999999;
    // Named like a run's working folder, for the finished PID.
    const QString dead = tmp.filePath(QStringLiteral("tarvelin-report-%1-AbC123").arg(deadPid));
    // The test's own PID, which is alive, so this folder must stay.
    const QString alive = tmp.filePath(QStringLiteral("tarvelin-report-%1-XyZ789").arg(::getpid()));
    // A name that holds no PID, which the run must leave alone.
    const QString other = tmp.filePath(QStringLiteral("tarvelin-report-notes"));
    for (const QString& d : {dead, alive, other}) {
        QVERIFY(QDir().mkpath(d));
        QFile f(d + QStringLiteral("/PortData.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1000, 'x'));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    const Result r =
        runReport(base() << QStringLiteral("--report") << QStringLiteral("call-traffic"), {}, env);
    QCOMPARE(r.exitCode, 0);
    // Only the folder of the finished process is removed.
    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(QFileInfo::exists(alive));
    QVERIFY(QFileInfo::exists(other));
}

void tst_ReportCli::chartFiles() {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("traffic.png"));
    Result r = runReport(base() << QStringLiteral("--report") << QStringLiteral("call-traffic")
                                << QStringLiteral("--chart") << png);
    QCOMPARE(r.exitCode, 0);
    // --chart adds a picture and leaves the CSV on standard output unchanged.
    QVERIFY(matchesExpected(r.out, QStringLiteral("call-traffic-summary.csv")));
    const QImage image(png);
    QVERIFY(!image.isNull());
    // A lower bound on the size, to show that a real chart was drawn.
    QVERIFY(image.width() > 300 && image.height() > 200);

    const QString charts = dir.filePath(QStringLiteral("charts"));
    // With "all", --chart names a folder, which receives one PNG for each report.
    r = runReport(base() << QStringLiteral("--report") << QStringLiteral("all")
                         << QStringLiteral("--output") << dir.filePath(QStringLiteral("csv"))
                         << QStringLiteral("--chart") << charts);
    QCOMPARE(r.exitCode, 0);
    for (const char* name :
         {"port-availability", "call-traffic", "call-distribution", "port-time-use"}) {
        const QString path =
            QDir(charts).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    }
}

void tst_ReportCli::chartIsTheWindowsPicture_data() {
    QTest::addColumn<QString>("report");
    QTest::newRow("port availability") << QStringLiteral("port-availability");
    QTest::newRow("call traffic") << QStringLiteral("call-traffic");
    QTest::newRow("call distribution") << QStringLiteral("call-distribution");
    QTest::newRow("port time use") << QStringLiteral("port-time-use");
    QTest::newRow("capacity") << QStringLiteral("capacity");
}

void tst_ReportCli::chartIsTheWindowsPicture() {
    // The headless chart is the window's chart at "no Zoom" with every series shown.
    QFETCH(QString, report);
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("chart.png"));
    const Result r = runReport(base() << QStringLiteral("--report") << report
                                      << QStringLiteral("--chart") << png);
    QCOMPARE(r.exitCode, 0);
    // Converted to RGB32, so pixels can be compared whatever format the file was saved in.
    const QImage headless = QImage(png).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!headless.isNull());

    // Builds the same day in this process: folders, a local database, a prompt answered by script,
    // and a session in UTC, as the run uses with --time-zone UTC.
    TestFolders folders;
    ScriptedPrompt prompt;
    LocalDatabase db(folders.installDir(), folders.dataDir());
    QVERIFY(db.prepare(prompt));
    Session session(folders.installDir(), folders.dataDir(), db, prompt,
                    LocalZone(QTimeZone::utc()));
    QVERIFY(session.source.openBackup(m_backup));
    // The ports come from the backup's own list, as the command takes them.
    buildPortDictionaryFromBackup(session.ports, session.source.database());
    NullProgress progress;
    // The day must load, otherwise the windows below would have nothing to draw.
    QCOMPARE(session.loadDay(QDate::fromString(kDay, Qt::ISODate), progress).status,
             LoadStatus::Loaded);
    // The per-port windows take a time range, here the whole day from 00:00 to 23:59.
    const TimeRangeSource wholeDay = [] { return std::pair{QTime(0, 0), QTime(23, 59)}; };
    std::unique_ptr<ReportWindow> window;
    if (report == QLatin1String("port-availability")) {
        window = std::make_unique<PortAvailabilityWindow>(session, progress, nullptr);
    } else if (report == QLatin1String("call-traffic")) {
        window = std::make_unique<CallTrafficWindow>(session, progress, nullptr);
    } else if (report == QLatin1String("capacity")) {
        window = std::make_unique<CapacityWindow>(session, progress, nullptr);
    } else if (report == QLatin1String("call-distribution")) {
        window = std::make_unique<CallDistributionWindow>(session, progress, nullptr, wholeDay);
    } else {
        window = std::make_unique<PortTimeUseWindow>(session, progress, nullptr, wholeDay);
    }
    // Fills the window's chart from the loaded day.
    window->load();
    // Time charts are zoomed to level 0 and port charts show every port, matching the headless
    // chart's view.
    if (auto* time = dynamic_cast<TimeAxisReportWindow*>(window.get())) {
        time->zoomTo(0);
    } else if (auto* ports = dynamic_cast<PortAxisReportWindow*>(window.get())) {
        ports->showAllPorts();
    }
    // Every series box is checked, so no series is hidden in the window's picture.
    for (const auto& [box, check] : window->seriesBoxes()) {
        check->setChecked(true);
    }
    // Rendered at the headless picture's size, so the two can be compared pixel by pixel.
    const QImage shown =
        window->chart()->image(headless.size()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), headless.size());
    QVERIFY(shown == headless);
}

void tst_ReportCli::onlyDrawingLoadsPainting_data() {
    // A run that writes tables starts without Qt Gui and its libraries (fonts, X11, OpenGL,
    // D-Bus), nor the keyring: the module that draws links painting, and nothing links widgets,
    // so the command can never open a window.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("linksNot");
    // The executable must link Core and Sql and neither Gui nor Widgets.
    const QString exe = QStringLiteral(TARVELIN_REPORT_EXE);
    // The keyring (over D-Bus) gives a fleet's server sites the logins the desktop saved.
    QTest::newRow("executable") << exe
                                << QStringList{QStringLiteral("libQt6Core"),
                                               QStringLiteral("libQt6Sql")}
                                << QStringList{QStringLiteral("libQt6Gui"),
                                               QStringLiteral("libQt6Widgets")};
    // The drawing module may link Gui, but neither Widgets nor the keychain library.
    QTest::newRow("drawing module")
        << QStringLiteral(TARVELIN_DRAWING_MODULE) << QStringList{QStringLiteral("libQt6Gui")}
        << QStringList{QStringLiteral("libQt6Widgets"), QStringLiteral("keychain")};
}

void tst_ReportCli::onlyDrawingLoadsPainting() {
    QFETCH(QString, file);
    QFETCH(QStringList, links);
    QFETCH(QStringList, linksNot);
    QVERIFY2(QFile::exists(file), qPrintable(file));
    QProcess ldd;
    // ldd lists the shared libraries a file needs. The test is skipped where ldd is not installed.
    ldd.start(QStringLiteral("ldd"), {file});
    if (!ldd.waitForStarted()) {
        QSKIP("ldd is not available");
    }
    QVERIFY(ldd.waitForFinished());
    const QString libraries = QString::fromLocal8Bit(ldd.readAllStandardOutput());
    // Library names are matched as substrings of ldd's output, so version suffixes do not matter.
    for (const QString& library : links) {
        QVERIFY2(libraries.contains(library), qPrintable(library + QLatin1Char('\n') + libraries));
    }
    for (const QString& library : linksNot) {
        QVERIFY2(!libraries.contains(library), qPrintable(library + QLatin1Char('\n') + libraries));
    }
}

void tst_ReportCli::withoutTheDrawingModule() {
    // The executable copied alone, with its templates but not the module: tables are written
    // as ever; a drawing is refused at once with what to do, before anything is written.
    QTemporaryDir dir;
    const QFileInfo exe(QStringLiteral(TARVELIN_REPORT_EXE));
    const QString copy = dir.filePath(exe.fileName());
    QVERIFY(QFile::copy(exe.filePath(), copy));
    // The *_clean.mdb files beside the executable are copied along with it, because the copy still
    // needs them.
    for (const QFileInfo& file :
         exe.dir().entryInfoList({QStringLiteral("*_clean.mdb")}, QDir::Files)) {
        QVERIFY(QFile::copy(file.filePath(), dir.filePath(file.fileName())));
    }
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();

    // Runs the copy, which has no drawing module beside it.
    Result r = runReport(base() << QStringLiteral("--report") << QStringLiteral("call-traffic"), {},
                         env, copy);
    QCOMPARE(r.exitCode, 0);
    QVERIFY(matchesExpected(r.out, QStringLiteral("call-traffic-summary.csv")));

    const QString csv = dir.filePath(QStringLiteral("traffic.csv"));
    const QString png = dir.filePath(QStringLiteral("traffic.png"));
    // Asking for a chart as well is refused before the CSV is written. The message names the
    // copy's folder.
    r = runReport(base() << QStringLiteral("--report") << QStringLiteral("call-traffic")
                         << QStringLiteral("--output") << csv << QStringLiteral("--chart") << png,
                  {}, env, copy);
    QCOMPARE(r.exitCode, 4);
    QVERIFY2(r.err.contains(QStringLiteral("tarvelin-report-drawing.so was not found in ") +
                            QDir::toNativeSeparators(dir.path())),
             qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("Reinstall Tarvelin, or run without --chart")),
             qPrintable(r.err));
    // Neither the CSV nor the picture may exist after the refusal.
    QVERIFY(!QFile::exists(csv));
    QVERIFY(!QFile::exists(png));
}

void tst_ReportCli::drawingModuleIsChecked_data() {
    // The candidates are tried in turn; the first that loads and belongs to this version wins.
    QTest::addColumn<QStringList>("candidates");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QString>("why");
    const QString real = QStringLiteral(TARVELIN_DRAWING_MODULE);
    const QString other = QStringLiteral(TARVELIN_OTHER_VERSION_DRAWING);
    // A text file with the module's name.
    const QString notModule = m_dir.filePath(QStringLiteral("text/tarvelin-report-drawing.so"));
    // A folder that is never made, so the module cannot be found there.
    const QString missing = m_dir.filePath(QStringLiteral("nowhere/tarvelin-report-drawing.so"));
    QTest::newRow("this version's module") << QStringList{real} << true << QString();
    QTest::newRow("after a missing one") << QStringList{missing, real} << true << QString();
    QTest::newRow("after another version's") << QStringList{other, real} << true << QString();
    // A module built for another version names both versions in its refusal.
    QTest::newRow("another version's")
        << QStringList{other} << false
        << QStringLiteral("belongs to Tarvelin 0.0.1, not to this Tarvelin %1")
               .arg(QString::fromLatin1(commandDrawingVersion()));
    QTest::newRow("not a module") << QStringList{notModule} << false
                                  << QDir::toNativeSeparators(notModule);
    // Checked before it is mapped: a cut file would fault, a FIFO block, another library run.
    const QString cut = m_dir.filePath(QStringLiteral("cut/tarvelin-report-drawing.so"));
    const QString fifo = m_dir.filePath(QStringLiteral("fifo/tarvelin-report-drawing.so"));
    const QString folder = m_dir.filePath(QStringLiteral("folder/tarvelin-report-drawing.so"));
    const QString library = m_dir.filePath(QStringLiteral("library/tarvelin-report-drawing.so"));
    // Half of the real module's file.
    QTest::newRow("cut short") << QStringList{cut} << false << QStringLiteral("is cut short");
    QTest::newRow("after a cut one") << QStringList{cut, real} << true << QString();
    QTest::newRow("a FIFO") << QStringList{fifo} << false
                            << QStringLiteral("is not a regular file");
    QTest::newRow("after a FIFO") << QStringList{fifo, real} << true << QString();
    QTest::newRow("a folder") << QStringList{folder} << false
                              << QStringLiteral("is not a regular file");
    QTest::newRow("another library")
        << QStringList{library} << false
        << QStringLiteral("is another library, not the drawing part of Tarvelin");
    QTest::newRow("after another library") << QStringList{library, real} << true << QString();
    // When every candidate is missing, the reason names the folder that was searched.
    QTest::newRow("none there") << QStringList{missing} << false
                                << QStringLiteral("tarvelin-report-drawing.so was not found in ") +
                                       QDir::toNativeSeparators(QFileInfo(missing).absolutePath());
}

void tst_ReportCli::drawingModuleIsChecked() {
    QFETCH(QStringList, candidates);
    QFETCH(bool, loads);
    QFETCH(QString, why);
    // The text file is written again for every row, so it always exists when a row names it.
    QDir(m_dir.path()).mkpath(QStringLiteral("text"));
    QFile text(m_dir.filePath(QStringLiteral("text/tarvelin-report-drawing.so")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a module\n");
    text.close();
    const QString real = QStringLiteral(TARVELIN_DRAWING_MODULE);
    // "folder/tarvelin-report-drawing.so" is made as a folder, so that candidate path is a
    // directory, not a file.
    for (const char* folder : {"cut", "fifo", "folder/tarvelin-report-drawing.so", "library"}) {
        QDir(m_dir.path()).mkpath(QString::fromLatin1(folder));
    }
    const QString cut = m_dir.filePath(QStringLiteral("cut/tarvelin-report-drawing.so"));
    // The cut copy is made once and reused by the later rows.
    if (!QFile::exists(cut)) {
        const QByteArray whole = readFile(real);
        QFile part(cut);
        QVERIFY(part.open(QIODevice::WriteOnly));
        // Half the file's length, which falls inside its loaded segments.
        part.write(whole.left(whole.size() / 2));  // inside its loaded segments
    }
    const QByteArray fifo =
        QFile::encodeName(m_dir.filePath(QStringLiteral("fifo/tarvelin-report-drawing.so")));
    // The FIFO is made only if it does not exist yet, because mkfifo fails on an existing path.
    QVERIFY(QFileInfo::exists(QFile::decodeName(fifo)) || ::mkfifo(fifo.constData(), 0600) == 0);
    // Any library of the system, such as the one whose functions tests call.
    const QString library = m_dir.filePath(QStringLiteral("library/tarvelin-report-drawing.so"));
    if (!QFile::exists(library)) {
        // A real library of the system under the module's name, which loads but is not the drawing
        // part.
        QVERIFY(QFile::copy(QStringLiteral(TARVELIN_OTHER_LIBRARY), library));
    }

    QString reason;
    // Candidates are tried in the given order. On failure, reason explains why.
    const CommandDrawing* drawing =
        loadCommandDrawing(std::vector<QString>(candidates.begin(), candidates.end()), &reason);
    QCOMPARE(drawing != nullptr, loads);
    if (loads) {
        // A loaded module must report this build's version.
        QCOMPARE(QString::fromLatin1(drawing->version),
                 QString::fromLatin1(commandDrawingVersion()));
        // Both entry points the run calls must be present.
        QVERIFY(drawing->saveChart != nullptr && drawing->dayReportPdf != nullptr);
    } else {
        QVERIFY2(reason.contains(why), qPrintable(reason));
    }
}

void tst_ReportCli::dayReportPdf_data() {
    QTest::addColumn<QStringList>("paper");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("pageSize");
    // --paper takes precedence over the locale: A4 under a US locale and Letter under a British
    // one.
    QTest::newRow("A4 by name") << QStringList{QStringLiteral("--paper"), QStringLiteral("a4")}
                                << QStringLiteral("en_US.UTF-8") << QStringLiteral("595 x 842");
    QTest::newRow("Letter by name")
        << QStringList{QStringLiteral("--paper"), QStringLiteral("LETTER")}
        << QStringLiteral("en_GB.UTF-8") << QStringLiteral("612 x 792");
    // Without --paper, the US locale gives Letter.
    QTest::newRow("US locale") << QStringList() << QStringLiteral("en_US.UTF-8")
                               << QStringLiteral("612 x 792");
    QTest::newRow("British locale")
        << QStringList() << QStringLiteral("en_GB.UTF-8") << QStringLiteral("595 x 842");
    // German words or decimal commas would not be English.
    QTest::newRow("German locale")
        << QStringList() << QStringLiteral("de_DE.UTF-8") << QStringLiteral("595 x 842");
}

void tst_ReportCli::dayReportPdf() {
    QFETCH(QStringList, paper);
    QFETCH(QString, locale);
    QFETCH(QString, pageSize);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext is not installed (Debian package poppler-utils)");
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("day.pdf"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides every locale variable the run inherits.
    env.insert(QStringLiteral("LC_ALL"), locale);
    // Without --report: the document alone, written through the same safe writer.
    const Result r = runReport(base() << QStringLiteral("--pdf") << pdf << paper
                                      << QStringLiteral("--port-count") << QStringLiteral("2"),
                               {}, env);
    QCOMPARE(r.exitCode, 0);
    // Only the PDF is written, and standard output stays empty.
    QVERIFY(r.out.isEmpty());

    const QString info = popplerText(QStringLiteral("pdfinfo"), {pdf});
    // A title page, then one page per report: four ports fit beside each chart.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+6\\n"))), qPrintable(info));
    // The spaces after "Page size:" match pdfinfo's column layout.
    QVERIFY2(info.contains(QStringLiteral("Page size:       ") + pageSize), qPrintable(info));

    // Form feeds between pages become line breaks, so no expected line runs across a page break.
    const QString text = popplerText(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                             .replace(QLatin1Char('\f'), QLatin1Char('\n'));
    // The command writes one English whatever the environment's language: the title block
    // and every chart name the day alike.
    const QString day = QStringLiteral("Tuesday, 10 March 2026");
    const QStringList expected = {
        // The title block.
        QStringLiteral("Port usage report"),
        QStringLiteral("Backup file fixture.mdb"),
        QStringLiteral("Time zone"),
        QStringLiteral("UTC (UTC+00:00)"),
        QStringLiteral("Tarvelin %1.%2.%3")
            .arg(TARVELIN_VERSION_MAJOR)
            .arg(TARVELIN_VERSION_MINOR)
            .arg(TARVELIN_VERSION_PATCH),
        // The figures in words, for the port count asked for.
        QStringLiteral("Peak 2 of 2 ports busy at 8:01:00."),
        QStringLiteral("Every port busy for 150 s."),
        // Each report: its heading, its chart's header and its summary.
        QStringLiteral("1. Port Availability"),
        QStringLiteral("Port Availability Report for ") + day,
        QStringLiteral("Port Availability Summary Information"),
        QStringLiteral("2. Call Traffic"),
        QStringLiteral("Call Traffic Summary"),
        QStringLiteral("3. Call Distribution"),
        QStringLiteral("Call Distribution Report for ") + day,
        QStringLiteral("Call Distribution Summary"),
        QStringLiteral("4. Port Time Use"),
        QStringLiteral("Port Time Use Summary"),
        QStringLiteral("5. Capacity"),
        QStringLiteral("Capacity Report for ") + day,
        QStringLiteral("Capacity Summary"),
        QStringLiteral("Trunk \"7\", east"),
        QStringLiteral("Page 1 of 6"),
        QStringLiteral("Page 6 of 6"),
    };
    for (const QString& line : expected) {
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" missing in:\n") + text));
    }
    // The header repeats on every page.
    QCOMPARE(text.count(QStringLiteral("Port usage report \u00b7 ") + day), 6);
}

void tst_ReportCli::alerts_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");
    // With two ports: peak 2 at 08:01:00, both busy for 150 s, blocking 2.73% at the busy
    // hour's 0.27 erlangs.
    const auto opt = [](const char* name, const char* value) {
        return QStringList{QString::fromLatin1(name), QString::fromLatin1(value)};
    };
    // A limit of 2 fires at a peak of 2, so reaching the limit is enough.
    const QString peak = QStringLiteral("alert: peak 2 of 2 ports busy at 08:01:00 (limit 2)");
    // 150 seconds against a limit of 149 fires. The row with a limit of 150 does not, so "every
    // port busy" must exceed its limit.
    const QString allBusy =
        QStringLiteral("alert: every one of 2 ports busy for 150 s (limit 149 s)");
    const QString blocking = QStringLiteral(
        "alert: blocking 2.73% on 2 ports at 0.3 erlangs in the busy hour 12:45-13:45 (limit "
        "2.7%)");
    // A peak of 2 against a limit of 3 stays silent.
    QTest::newRow("peak reached") << opt("--alert-peak-busy", "2") << 5 << QStringList{peak};
    QTest::newRow("peak below") << opt("--alert-peak-busy", "3") << 0 << QStringList();
    QTest::newRow("every port busy longer")
        << opt("--alert-all-busy-seconds", "149") << 5 << QStringList{allBusy};
    QTest::newRow("every port busy as long")
        << opt("--alert-all-busy-seconds", "150") << 0 << QStringList();
    // 2.73 percent is above 2.7 and below 2.75.
    QTest::newRow("blocking above") << opt("--alert-blocking", "2.7") << 5 << QStringList{blocking};
    QTest::newRow("blocking below") << opt("--alert-blocking", "2.75") << 0 << QStringList();
    // Arguments given in another order still print the lines as peak, every port busy, blocking.
    QTest::newRow("all three, one line each")
        << (opt("--alert-blocking", "2.7") + opt("--alert-peak-busy", "2") +
            opt("--alert-all-busy-seconds", "149"))
        << 5 << QStringList{peak, allBusy, blocking};
    // The capacity summary is written first, then the alert. Status 5 still comes with the written
    // report.
    QTest::newRow("with a report: written, then the alert")
        << (opt("--alert-peak-busy", "2") + opt("--report", "capacity")) << 5 << QStringList{peak};
    // A failed output outranks the alert, which is still told.
    QTest::newRow("alert and a failed output")
        << (opt("--alert-peak-busy", "2") + opt("--report", "capacity") + opt("--output", "/")) << 4
        << QStringList{peak};
}

void tst_ReportCli::alerts() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    // Two ports make the fixture's overlaps reach these limits.
    const Result r =
        runReport(base() << QStringLiteral("--port-count") << QStringLiteral("2") << arguments);
    QCOMPARE(r.exitCode, exitCode);
    QStringList alertLines;
    for (const QString& line : r.err.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("alert: "))) {
            alertLines << line;
        }
    }
    QCOMPARE(alertLines, lines);
    // When a report was asked for and written, standard output holds the capacity summary's
    // header.
    if (arguments.contains(QStringLiteral("--report")) && exitCode == 5) {
        QVERIFY(r.out.startsWith("Hour, Highest busy ports"));
    }
}

void tst_ReportCli::passwordFromStandardInput() {
    const std::optional<StandinServer> standin = StandinServer::fromEnvironment();
    if (!standin) {
        QSKIP(kNoStandin);
    }
    const QString day =
        qEnvironmentVariable("TARVELIN_STANDIN_FIRST_DAY", QStringLiteral("2026-03-07"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without TARVELIN_PASSWORD, standard input is the only place the password can come from.
    env.remove(QStringLiteral("TARVELIN_PASSWORD"));
    QStringList args = {QStringLiteral("--server"),        standin->host,
                        QStringLiteral("--port"),          standin->port,
                        QStringLiteral("--login"),         standin->login,
                        QStringLiteral("--day"),           day,
                        QStringLiteral("--time-zone"),     QStringLiteral("America/New_York"),
                        QStringLiteral("--report"),        QStringLiteral("call-traffic"),
                        QStringLiteral("--password-stdin")};
    if (!standin->odbcTemplate.isEmpty()) {
        args << QStringLiteral("--odbc-template") << standin->odbcTemplate;
    }
    // The password is sent followed by a newline, as a user would type it.
    Result r = runReport(args, standin->password.toUtf8() + '\n', env);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY(r.out.startsWith("Hour, Inbound Calls"));
    QCOMPARE(r.out.count("\r\n"), 25);

    // A wrong password: the source cannot be opened.
    r = runReport(args, "wrong-password\n", env);
    QCOMPARE(r.exitCode, 3);
    QVERIFY(!r.err.isEmpty());
    // The wrong password must not be echoed in the message.
    QVERIFY(!r.err.contains(QStringLiteral("wrong-password")));
}

void tst_ReportCli::trendsOfARange() {
    // Kept results go to the data folder of a user of our own.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = m_dir.filePath(QStringLiteral("trends-home"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    // Kept results go into this file under the test's own data folder.
    const QString kept = home + QStringLiteral("/Brevand/Tarvelin/KeptResults.db");
    const QString chart = m_dir.filePath(QStringLiteral("trends.png"));
    const QString heatmap = m_dir.filePath(QStringLiteral("heatmap.pdf"));
    // Three days around kDay, so the 9th and the 11th are only partly covered by the main backup.
    const QStringList range = {QStringLiteral("--backup"),     m_backup,
                               QStringLiteral("--day"),        QStringLiteral("2026-03-09"),
                               QStringLiteral("--to-day"),     QStringLiteral("2026-03-11"),
                               QStringLiteral("--time-zone"),  QStringLiteral("UTC"),
                               QStringLiteral("--report"),     QStringLiteral("trends"),
                               QStringLiteral("--port-count"), QStringLiteral("4")};

    const Result first = runReport(QStringList(range) << QStringLiteral("--chart") << chart
                                                      << QStringLiteral("--heatmap") << heatmap,
                                   {}, env);
    QCOMPARE(first.exitCode, 0);
    QVERIFY(matchesExpected(first.out, QStringLiteral("trends.csv")));
    QVERIFY(QFile::exists(kept));
    const QImage picture(chart);
    QVERIFY(!picture.isNull());
    QVERIFY(picture.height() > picture.width());  // the daily peaks above the calls per day
    // A PDF heat map starts with the "%PDF" signature.
    QVERIFY(readFile(heatmap).startsWith("%PDF"));

    // The second run answers from the kept days, with the same bytes.
    const Result second = runReport(range, {}, env);
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(second.out, first.out);

    // A damaged file is set aside with one message, and kept results start anew.
    QFile damaged(kept);
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(damaged.write(QByteArray(8192, 'x')) == 8192);
    damaged.close();
    const Result setAside = runReport(range, {}, env);
    QCOMPARE(setAside.exitCode, 0);
    QCOMPARE(setAside.out, first.out);
    // The damage is reported exactly once, and the figures are counted again from the backup.
    QCOMPARE(setAside.err.count(QStringLiteral("set aside")), 1);
    // After the damaged file has been set aside, a run finds a working file and has nothing to
    // say.
    const Result afterwards = runReport(range, {}, env);
    QCOMPARE(afterwards.err, QString());
    QCOMPARE(afterwards.out, first.out);

    // Without the kept results: the same figures, and nothing kept.
    QProcessEnvironment elsewhere = env;
    const QString other = m_dir.filePath(QStringLiteral("no-cache-home"));
    elsewhere.insert(QStringLiteral("XDG_DATA_HOME"), other);
    const Result uncached =
        runReport(QStringList(range) << QStringLiteral("--no-cache"), {}, elsewhere);
    QCOMPARE(uncached.exitCode, 0);
    QCOMPARE(uncached.out, first.out);
    QVERIFY(!QFile::exists(other + QStringLiteral("/Brevand/Tarvelin/KeptResults.db")));
}

void tst_ReportCli::sizingOfARange_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("figures");  // name,value lines that must be among them
    QTest::addColumn<QString>("alert");        // the alert line, if any
    // Splits on spaces, so a value cannot contain a space. "offered_erlangs," stands for a figure
    // with an empty value.
    const auto opts = [](const char* text) {
        return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    };
    // 56 counted days: the mean of 1 to 8 erlangs at 10:00 is the TCBH; the 30 busiest days
    // are weeks 4 to 7 (28 days) and two of 4 erlangs, 190 / 30; the 5 busiest are 8. The
    // weeks lie on a line rising one erlang a week, without scatter. On 20 ports at 1 %,
    // 12 erlangs fit (B = 0.98 %) and 13 do not (1.81 %): week 12, 2026-03-30, 5 weeks after
    // the last counted one. 8 erlangs lose B(20, 8) = 0.016 % on 20 ports: 8 / (1 - B) are
    // offered, within half a percent of what was carried.
    const QStringList common = opts(
        "counted_days,56 port_count,20 busiest_day,2026-02-23 busiest_day_erlangs,8.0000 "
        "tcbh_start,10:00 tcbh_erlangs,4.5000 normal_load_days,30 normal_load_erlangs,6.3333 "
        "high_load_days,5 high_load_erlangs,8.0000 ports_needed_busiest_day,15 "
        "ports_needed_tcbh,11 ports_needed_normal_load,13 ports_needed_high_load,15 "
        "growth_weeks,8 growth_erlangs_per_week,1.0000 growth_low,1.0000 growth_high,1.0000");
    const QString fiveWeeks = QStringLiteral(
        "alert: the 20 ports run out in the week of 2026-03-30, 5 weeks after the last counted "
        "week (limit 5)");
    // Without an alert limit, the run reports the run-out week and exits 0.
    QTest::newRow("runs out in 5 weeks")
        << opts("--port-count 20") << 0
        << common + opts(
                        "offered_erlangs,8.0013 offered_state,same-as-carried "
                        "growth_state,runs-out runout_week,2026-03-30 "
                        "runout_earliest,2026-03-30 runout_latest,2026-03-30")
        << QString();
    // The same run-out at 5 weeks reaches a limit of 5, so status 5. A limit of 4 stays silent.
    QTest::newRow("alert at 5 weeks")
        << opts("--port-count 20 --alert-runout-weeks 5") << 5 << common << fiveWeeks;
    QTest::newRow("no alert at 4 weeks")
        << opts("--port-count 20 --alert-runout-weeks 4") << 0 << common << QString();
    // Five ports cannot carry 8 erlangs, so offered traffic cannot be estimated. They are already
    // out in 2026-03-02, the week after the last counted one.
    QTest::newRow("saturated, out the week after")
        << opts("--port-count 5 --alert-runout-weeks 1") << 5
        << opts(
               "offered_erlangs, offered_state,saturated runout_week,2026-03-02 "
               "high_load_erlangs,8.0000")
        << QStringLiteral(
               "alert: the 5 ports run out in the week of 2026-03-02, 1 week after the last "
               "counted week (limit 1)");
    // The 7 busiest days are all of week 7, at 8 erlangs. A request for 60 days is cut to the 56
    // counted, whose mean (1 + 2 + ... + 8) × 7 / 56 = 4.5 equals the TCBH and needs 11 ports.
    QTest::newRow("days counted as asked")
        << opts("--port-count 20 --normal-days 7 --high-days 60") << 0
        << opts(
               "normal_load_days,7 normal_load_erlangs,8.0000 high_load_days,56 "
               "high_load_erlangs,4.5000 ports_needed_high_load,11")
        << QString();
    // Five weeks are too few for a line; the partial day after them is not counted.
    QTest::newRow("too few weeks")
        << opts("--port-count 20 --to-day 2026-03-02 --day 2026-01-26 --alert-runout-weeks 104")
        << 0
        << opts(
               "counted_days,35 growth_weeks,5 growth_erlangs_per_week, growth_state,"
               "not-enough-weeks runout_week, busiest_day,2026-02-23")
        << QString();
}

void tst_ReportCli::sizingOfARange() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, figures);
    QFETCH(QString, alert);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The data folder is named after the row, so each row starts with no kept days.
    env.insert(QStringLiteral("XDG_DATA_HOME"),
               m_dir.filePath(
                   QStringLiteral("sizing-%1").arg(QString::fromUtf8(QTest::currentDataTag()))));
    QStringList range = {QStringLiteral("--backup"),    m_growthBackup,
                         QStringLiteral("--time-zone"), QStringLiteral("UTC"),
                         QStringLiteral("--report"),    QStringLiteral("sizing")};
    // The whole eight weeks and the partial 2026-03-02, unless the row gives its own --day.
    if (!arguments.contains(QStringLiteral("--day"))) {
        range << QStringLiteral("--day") << QStringLiteral("2026-01-05")
              << QStringLiteral("--to-day") << QStringLiteral("2026-03-02");
    }
    const QString weeks = m_dir.filePath(
        QStringLiteral("weeks-%1.csv").arg(QString::fromUtf8(QTest::currentDataTag())));
    // --output receives the weekly table, while the figures go to standard output.
    const Result first =
        runReport(range + arguments << QStringLiteral("--output") << weeks, {}, env);
    QVERIFY2(first.exitCode == exitCode, qPrintable(first.err));
    // The figures are split on CRLF, so each line is "name,value" with no '\r' left.
    const QStringList lines = QString::fromUtf8(first.out).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.front(), QStringLiteral("Name,Value"));
    for (const QString& line : figures) {
        QVERIFY2(lines.contains(line),
                 qPrintable(line + QStringLiteral(" not in\n") + QString::fromUtf8(first.out)));
    }
    QStringList alerts;
    for (const QString& line : first.err.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("alert: "))) {
            alerts << line;
        }
    }
    // Either no alert line, or exactly the row's one line.
    QCOMPARE(alerts, alert.isEmpty() ? QStringList() : QStringList{alert});
    const QByteArray table = readFile(weeks);
    QVERIFY(table.startsWith(
        "week,counted_days,week_high_erlangs,line_erlangs,band_low_erlangs,band_high_erlangs\r\n"));
    // With all eight weeks counted, each week has 7 days and lies on the line. The first and last
    // week rows are checked exactly.
    if (figures.contains(QStringLiteral("growth_weeks,8"))) {
        QVERIFY(table.contains("\r\n2026-01-05,7,1.0000,1.0000,1.0000,1.0000\r\n"));
        QVERIFY(table.endsWith("\r\n2026-02-23,7,8.0000,8.0000,8.0000,8.0000\r\n"));
    }

    // From the kept days, and counted afresh: the same bytes.
    const Result kept = runReport(range + arguments, {}, env);
    QCOMPARE(kept.exitCode, exitCode);
    QCOMPARE(kept.out, first.out);
    const Result counted = runReport(range + arguments << QStringLiteral("--no-cache"), {}, env);
    QCOMPARE(counted.exitCode, exitCode);
    QCOMPARE(counted.out, first.out);
}

void tst_ReportCli::sizingRangeReport() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext is not installed (Debian package poppler-utils)");
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("range.pdf"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home")));
    const Result r = runReport(
        {QStringLiteral("--backup"), m_growthBackup, QStringLiteral("--time-zone"),
         QStringLiteral("UTC"), QStringLiteral("--report"), QStringLiteral("sizing"),
         QStringLiteral("--day"), QStringLiteral("2026-01-05"), QStringLiteral("--to-day"),
         QStringLiteral("2026-03-02"), QStringLiteral("--port-count"), QStringLiteral("20"),
         QStringLiteral("--pdf"), pdf, QStringLiteral("--paper"), QStringLiteral("a4"),
         QStringLiteral("--alert-runout-weeks"), QStringLiteral("5")},
        {}, env);
    // Written, then the alert.
    QCOMPARE(r.exitCode, 5);
    QVERIFY(r.out.startsWith("Name,Value"));

    const QString info = popplerText(QStringLiteral("pdfinfo"), {pdf});
    // pdfinfo shows the document's title, which names the range in words.
    QVERIFY2(info.contains(QStringLiteral("Range report for Monday, 5 January 2026 to Monday, 2 "
                                          "March 2026")),
             qPrintable(info));
    // The page width is checked for --paper a4.
    QVERIFY2(info.contains(QStringLiteral("Page size:       595")), qPrintable(info));
    const QString text = popplerText(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                             .replace(QLatin1Char('\f'), QLatin1Char('\n'));
    // The figures are written in words in the PDF, and must match what the run prints to standard
    // output.
    const QStringList expected = {
        // The title page: the sizing in words, with the figures the command prints.
        QStringLiteral("Range report"),
        QStringLiteral("Backup file growth.mdb"),
        QStringLiteral("The sizing in words"),
        QStringLiteral("Busiest day: 8.00 erlangs on"),
        QStringLiteral("Time-consistent busy hour: 4.50 erlangs from 10:00 to 11:00; needs 11 "
                       "ports at 1%"),
        QStringLiteral("High load: 8.00 erlangs; needs 15 ports at 1%"),
        QStringLiteral("The 20 ports run out in the week of Monday, 30 March 2026."),
        // Each part in turn, the partial last day starred among the days.
        QStringLiteral("1. Sizing"),
        QStringLiteral("Sizing: weekly high values and growth"),
        QStringLiteral("2. Daily Peaks"),
        QStringLiteral("3. Calls per Day"),
        QStringLiteral("4. Heat Map"),
        QStringLiteral("5. Days"),
        QStringLiteral("Mon 2 Mar*"),
    };
    for (const QString& line : expected) {
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" not in\n") + text));
    }
}

void tst_ReportCli::sizingNamesDaysWithoutRecords() {
    // A call each day of three weeks from Monday 2026-01-05, UTC, but none and no other row
    // on the 12th to the 14th or on the 20th: those days count as quiet, and are named.
    QTemporaryDir dir;
    std::vector<ActivityRow> rows;
    for (int d = 0; d < 21; ++d) {
        const QDate day = QDate(2026, 1, 5).addDays(d);
        // The 12th to the 14th and the 20th get no rows at all.
        if ((day >= QDate(2026, 1, 12) && day <= QDate(2026, 1, 14)) || day == QDate(2026, 1, 20)) {
            continue;
        }
        const QString text = day.toString(Qt::ISODate);
        add(rows, call(QStringLiteral("c%1").arg(d), 1, text + QStringLiteral(" 10:00:00"),
                       text + QStringLiteral(" 11:00:00"), QStringLiteral("Port 1")));
    }
    const QString backup = dir.filePath(QStringLiteral("gaps.mdb"));
    QVERIFY(writeBackup(backup, rows, {QStringLiteral("Port 1")}));
    const QString pdf = dir.filePath(QStringLiteral("range.pdf"));
    // 2026-01-06 to 2026-01-24, with calls on the 5th and the 25th around it, so every day in the
    // range is whole.
    const Result r = runReport(
        {QStringLiteral("--backup"), backup, QStringLiteral("--time-zone"), QStringLiteral("UTC"),
         QStringLiteral("--report"), QStringLiteral("sizing"), QStringLiteral("--day"),
         QStringLiteral("2026-01-06"), QStringLiteral("--to-day"), QStringLiteral("2026-01-24"),
         QStringLiteral("--no-cache"), QStringLiteral("--pdf"), pdf});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    // The figures as they always were, then the three lines added.
    QVERIFY2(r.out.contains("\r\ncounted_days,19\r\n"), r.out.constData());
    // Two stretches: the 12th to the 14th (3 days) and the 20th alone (1 day), 4 days in all. Each
    // stretch is written as first/last.
    QVERIFY2(r.out.endsWith("\r\nrunout_latest,\r\n"
                            "stretches_without_records,2\r\n"
                            "days_without_records,4\r\n"
                            "without_records,2026-01-12/2026-01-14 2026-01-20/2026-01-20\r\n"),
             r.out.constData());
    // The CSV checks come first, so they still run where pdftotext is missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext is not installed (Debian package poppler-utils)");
    }
    const QString text =
        popplerText(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    const QString words = QStringLiteral(
        "2 stretches of whole days without any record (4 days), possibly outages: 12 Jan 2026 "
        "\u2013 14 Jan 2026, 20 Jan 2026");
    QVERIFY2(text.contains(words), qPrintable(text));
}

void tst_ReportCli::trendsKeptEqualsNoCache_data() {
    QTest::addColumn<QStringList>("before");  // a run that leaves kept days
    QTest::addColumn<QStringList>("after");
    // Each row runs once with the "before" settings to leave kept days, then with "after", which
    // differs in one setting.
    const auto opts = [](const char* zone, const char* ports, const char* target) {
        return QStringList{QStringLiteral("--time-zone"),       QString::fromLatin1(zone),
                           QStringLiteral("--port-count"),      QString::fromLatin1(ports),
                           QStringLiteral("--blocking-target"), QString::fromLatin1(target)};
    };
    QTest::newRow("zone") << opts("America/New_York", "4", "1") << opts("UTC", "4", "1");
    QTest::newRow("port count") << opts("UTC", "4", "1") << opts("UTC", "3", "1");
    // The two targets differ only in their seventh significant digit.
    QTest::newRow("target in the 7th digit")
        << opts("UTC", "4", "0.501951") << opts("UTC", "4", "0.50195");
    QTest::newRow("targets below one per million")
        << opts("UTC", "4", "0.00001") << opts("UTC", "4", "0.0000001");
    // The smallest target here, 1e-12, written in exponent form.
    QTest::newRow("target 1e-12") << opts("UTC", "4", "0.0000001") << opts("UTC", "4", "1e-12");
}

void tst_ReportCli::trendsKeptEqualsNoCache() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(
        QStringLiteral("XDG_DATA_HOME"),
        m_dir.filePath(QStringLiteral("kept-%1").arg(QString::fromUtf8(QTest::currentDataTag()))));
    const QStringList range = {QStringLiteral("--backup"), m_backup,
                               QStringLiteral("--day"),    QStringLiteral("2026-03-09"),
                               QStringLiteral("--to-day"), QStringLiteral("2026-03-11"),
                               QStringLiteral("--report"), QStringLiteral("trends")};
    // The first run leaves days kept under the "before" settings.
    QCOMPARE(runReport(range + before, {}, env).exitCode, 0);
    const Result kept = runReport(range + after, {}, env);
    QVERIFY2(kept.exitCode == 0, qPrintable(kept.err));
    const Result counted = runReport(range + after << QStringLiteral("--no-cache"), {}, env);
    QCOMPARE(counted.exitCode, 0);
    // Kept days made with other settings must not change the result: it equals a fresh count.
    QCOMPARE(kept.out, counted.out);

    // blocking_target reads back as the target asked for.
    const QList<QByteArray> lines = kept.out.split('\n');
    // The blocking_target column is found by its name in the header.
    const int column = int(lines.front().trimmed().split(',').indexOf("blocking_target"));
    QVERIFY(column >= 0);
    // The option is given in percent, while the CSV holds a fraction: 0.50195 percent reads back
    // as 0.0050195.
    const double asked =
        after.at(after.indexOf(QStringLiteral("--blocking-target")) + 1).toDouble() / 100;
    // QCOMPARE compares doubles with a relative tolerance, not exactly.
    QCOMPARE(lines.at(1).split(',').at(column).toDouble(), asked);
}

void tst_ReportCli::coverageFromAServer() {
    const std::optional<StandinServer> standin = StandinServer::fromEnvironment();
    if (!standin) {
        QSKIP(kNoStandin);
    }
    const QDate day = QDate::fromString(
        qEnvironmentVariable("TARVELIN_STANDIN_FIRST_DAY", QStringLiteral("2026-03-07")),
        Qt::ISODate);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TARVELIN_PASSWORD"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("server-coverage")));
    // From the day before the server's first day to two days after it: four days.
    QStringList args = {QStringLiteral("--server"),        standin->host,
                        QStringLiteral("--port"),          standin->port,
                        QStringLiteral("--login"),         standin->login,
                        QStringLiteral("--day"),           day.addDays(-1).toString(Qt::ISODate),
                        QStringLiteral("--to-day"),        day.addDays(2).toString(Qt::ISODate),
                        QStringLiteral("--time-zone"),     QStringLiteral("America/New_York"),
                        QStringLiteral("--report"),        QStringLiteral("coverage"),
                        QStringLiteral("--password-stdin")};
    if (!standin->odbcTemplate.isEmpty()) {
        args << QStringLiteral("--odbc-template") << standin->odbcTemplate;
    }
    const QByteArray password = standin->password.toUtf8() + '\n';
    const Result r = runReport(args, password, env);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QList<QByteArray> lines = r.out.split('\n');
    QCOMPARE(lines.size(), 7);  // header, span, four days, and the empty end
    QCOMPARE(lines.at(0), QByteArray("day,coverage,first_record,last_record,calls\r"));
    const QList<QByteArray> span = lines.at(1).trimmed().split(',');
    QCOMPARE(span.size(), 5);
    // Times in "yyyy-MM-dd HH:mm:ss" form sort as text in time order, so the byte comparisons
    // order them.
    QVERIFY2(!span.at(2).isEmpty() && span.at(2) <= span.at(3), lines.at(1).constData());
    qint64 calls = 0;
    for (int i = 2; i < 6; ++i) {
        const QList<QByteArray> f = lines.at(i).trimmed().split(',');
        // Rows 2 to 5 are the four days from the day before the first day.
        QCOMPARE(f.at(0), day.addDays(i - 3).toString(Qt::ISODate).toLatin1());
        // A day's records lie inside the source's span; a day without any has no times.
        if (f.at(1) == "none") {
            QVERIFY2(f.at(2).isEmpty() && f.at(3).isEmpty(), lines.at(i).constData());
        } else {
            QVERIFY2(f.at(2) >= span.at(2) && f.at(3) <= span.at(3) && f.at(2) <= f.at(3),
                     lines.at(i).constData());
        }
        calls += f.at(4).toLongLong();
    }
    // The server's data must yield some calls in the range.
    QVERIFY(calls > 0);
    // A fresh count must give the same bytes as the kept days.
    const Result uncounted = runReport(args << QStringLiteral("--no-cache"), password, env);
    QCOMPARE(uncounted.out, r.out);
}

void tst_ReportCli::trendsFromAServerAreKept() {
    const std::optional<StandinServer> standin = StandinServer::fromEnvironment();
    if (!standin) {
        QSKIP(kNoStandin);
    }
    const QDate day = QDate::fromString(
        qEnvironmentVariable("TARVELIN_STANDIN_FIRST_DAY", QStringLiteral("2026-03-07")),
        Qt::ISODate);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TARVELIN_PASSWORD"));
    const QString home = m_dir.filePath(QStringLiteral("server-trends-home"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    QStringList args = {QStringLiteral("--server"),        standin->host,
                        QStringLiteral("--port"),          standin->port,
                        QStringLiteral("--login"),         standin->login,
                        QStringLiteral("--day"),           day.toString(Qt::ISODate),
                        QStringLiteral("--to-day"),        day.addDays(2).toString(Qt::ISODate),
                        QStringLiteral("--time-zone"),     QStringLiteral("America/New_York"),
                        QStringLiteral("--report"),        QStringLiteral("trends"),
                        QStringLiteral("--password-stdin")};
    if (!standin->odbcTemplate.isEmpty()) {
        args << QStringLiteral("--odbc-template") << standin->odbcTemplate;
    }
    const QByteArray password = standin->password.toUtf8() + '\n';
    const Result first = runReport(args, password, env);
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    // Neither the first run nor the later one may print anything to standard error.
    QCOMPARE(first.err, QString());
    const Result second = runReport(args, password, env);
    QCOMPARE(second.exitCode, 0);
    QCOMPARE(second.err, QString());
    QCOMPARE(second.out, first.out);
    const Result uncounted = runReport(args << QStringLiteral("--no-cache"), password, env);
    QCOMPARE(uncounted.out, first.out);

    // The days were kept under the server's name.
    {
        // Opens the kept results directly, under a connection name of its own.
        QSqlDatabase kept =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("server-kept"));
        kept.setDatabaseName(home + QStringLiteral("/Brevand/Tarvelin/KeptResults.db"));
        QVERIFY(kept.open());
        QSqlQuery q(kept);
        // Kept days are filed under an origin that starts with "server:". There are three: the
        // first day and the two after it.
        QVERIFY(
            q.exec(QStringLiteral("SELECT count(*) FROM DayResults JOIN Keys ON Id = KeyId "
                                  "WHERE Origin LIKE 'server:%'")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 3);
    }
    // Removed after the scope, when the database object no longer exists.
    QSqlDatabase::removeDatabase(QStringLiteral("server-kept"));
}

void tst_ReportCli::trendsSayWhatTheDataCovers() {
    // Data from 10:00 on Sat 7 March to 18:52 on Mon 9 March in New York, over the change to
    // summer time on the 8th; the range runs past it at both ends.
    const QString backup = m_dir.filePath(QStringLiteral("partial-days.mdb"));
    std::vector<ActivityRow> rows;
    // 15:00 UTC is 10:00 EST on the 7th.
    add(rows, call(QStringLiteral("p1"), 1, QStringLiteral("2026-03-07 15:00:00"),
                   QStringLiteral("2026-03-07 15:10:00"), QStringLiteral("Port 1")));
    add(rows, call(QStringLiteral("p2"), 3, QStringLiteral("2026-03-08 17:00:00"),
                   QStringLiteral("2026-03-08 17:20:00"), QStringLiteral("Port 2")));
    add(rows, call(QStringLiteral("p3"), 1, QStringLiteral("2026-03-09 14:00:00"),
                   QStringLiteral("2026-03-09 14:05:00"), QStringLiteral("Port 1")));
    // 22:52 UTC is 18:52 EDT on the 9th.
    add(rows, call(QStringLiteral("p4"), 1, QStringLiteral("2026-03-09 22:40:00"),
                   QStringLiteral("2026-03-09 22:52:00"), QStringLiteral("Port 2")));
    QVERIFY(writeBackup(backup, rows, {QStringLiteral("Port 1"), QStringLiteral("Port 2")}));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("coverage-home")));
    const QStringList range = {QStringLiteral("--backup"),     backup,
                               QStringLiteral("--day"),        QStringLiteral("2026-03-06"),
                               QStringLiteral("--to-day"),     QStringLiteral("2026-03-10"),
                               QStringLiteral("--time-zone"),  QStringLiteral("America/New_York"),
                               QStringLiteral("--report"),     QStringLiteral("trends"),
                               QStringLiteral("--port-count"), QStringLiteral("4")};
    const Result first = runReport(range, {}, env);
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    const QList<QByteArray> lines = first.out.split('\n');
    // The header, the 6th to the 10th, and the empty piece after the last line end.
    QCOMPARE(lines.size(), 7);
    QVERIFY(lines[0].endsWith(",ports_needed,coverage,covered_seconds\r"));
    // A day outside the data has only its coverage, "none", and 0 seconds. Every other column is
    // empty.
    QCOMPARE(lines[1], QByteArray("2026-03-06,,,,,,,,,,,,,,none,0\r"));
    // day, total calls, coverage and covered seconds of a row
    const auto brief = [](const QByteArray& line) {
        const QList<QByteArray> f = line.trimmed().split(',');
        return f.size() == 16 ? f[0] + ' ' + f[5] + ' ' + f[14] + ' ' + f[15] : line;
    };
    // The 7th is covered from 10:00 to midnight: 14 hours, 50400 seconds.
    QCOMPARE(brief(lines[2]), QByteArray("2026-03-07 1 partial 50400"));
    QVERIFY(lines[2].startsWith("2026-03-07,1,0,0,0,1,1,10:00:00,"));
    // The 8th has 23 hours because of the clock change: 82800 seconds, complete.
    QCOMPARE(brief(lines[3]), QByteArray("2026-03-08 1 complete 82800"));
    QCOMPARE(brief(lines[4]), QByteArray("2026-03-09 2 partial 67980"));
    QCOMPARE(lines[5], QByteArray("2026-03-10,,,,,,,,,,,,,,none,0\r"));
    // The second run reads from the kept days and must give the same bytes.
    QCOMPARE(runReport(range, {}, env).out, first.out);

    // The rest of the 9th arrives, and the 10th begins: the 9th is whole now and counted
    // afresh, the kept 7th and 8th stay as they were.
    QVERIFY(appendToBackup(
        backup, call(QStringLiteral("p5"), 1, QStringLiteral("2026-03-10 02:00:00"),
                     QStringLiteral("2026-03-10 02:30:00"), QStringLiteral("Port 1")) +
                    call(QStringLiteral("p6"), 1, QStringLiteral("2026-03-10 13:00:00"),
                         QStringLiteral("2026-03-10 13:05:00"), QStringLiteral("Port 1"))));
    const Result grown = runReport(range, {}, env);
    QVERIFY2(grown.exitCode == 0, qPrintable(grown.err));
    const QList<QByteArray> now = grown.out.split('\n');
    // The header, the 6th, the 7th and the 8th are unchanged.
    QCOMPARE(now.mid(0, 4), lines.mid(0, 4));
    // The 9th gains p5, has 3 calls, and is now whole: 86400 seconds.
    QCOMPARE(brief(now[4]), QByteArray("2026-03-09 3 complete 86400"));
    QCOMPARE(brief(now[5]), QByteArray("2026-03-10 1 partial 32760"));  // to 09:05
    // A fresh count gives the same output as the mix of kept and newly counted days.
    QCOMPARE(runReport(QStringList(range) << QStringLiteral("--no-cache"), {}, env).out, grown.out);
}

namespace {

/** The command run with \a dir a private tmpfs of its own (a mount namespace of the run's
    alone), filled up but for \a oldFile, which holds "old". Standard output is what
    \a oldFile holds afterwards, a line "--", then the files in \a dir. */
Result runOnFullDisk(const QString& dir, const QString& oldFile, const QStringList& arguments) {
    // Mounts a 256 KB tmpfs over $d, writes "old" into the old file, and fills the rest with zeros
    // until dd stops. It then runs the program with standard output discarded, prints the old
    // file, "--" and a listing, and exits with the program's status. 90 and 91 report a failed
    // setup.
    static const QString script = QStringLiteral(
        "d=$1; old=$2; shift 2\n"
        "mount -t tmpfs -o size=256k tarvelin-full \"$d\" || exit 90\n"
        "mkdir -p \"$d/all\" && printf old > \"$d/$old\" || exit 91\n"
        "dd if=/dev/zero of=\"$d/fill\" bs=4096 2>/dev/null\n"
        "\"$@\" >/dev/null; rc=$?\n"
        "cat \"$d/$old\"; echo; echo --; ls -A \"$d\" \"$d/all\"\n"
        "exit $rc\n");
    // unshare -m gives a private mount namespace, so the tmpfs is seen by this run alone. sh gets
    // $0 "sh", $1 dir and $2 oldFile, and after shift 2 the executable and its arguments remain in
    // "$@".
    return runReport(
        QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                    QStringLiteral("sh"), dir, oldFile, QStringLiteral(TARVELIN_REPORT_EXE)} +
            arguments,
        {}, QProcessEnvironment::systemEnvironment(), QStringLiteral("unshare"));
}

}  // namespace

void tst_ReportCli::keptResultsThatCannotBeMade() {
    // The data folder's parent is a file: the kept results cannot be made, the days are right.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("not-a-folder"));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A regular file as XDG_DATA_HOME, so no folder can be made beneath it.
    env.insert(QStringLiteral("XDG_DATA_HOME"), file);
    const Result r =
        runReport(base() << QStringLiteral("--report") << QStringLiteral("trends"), {}, env);
    // Status 0: losing the kept results does not fail the run.
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.err.contains(QStringLiteral("; the days were counted from the source and are "
                                           "right, but the next run will count them again.")),
             qPrintable(r.err));
    // The reason and the note are joined without a full stop before the semicolon.
    QVERIFY2(!r.err.contains(QStringLiteral(".;")), qPrintable(r.err));
}

void tst_ReportCli::zoneFromTz_data() {
    QTest::addColumn<QString>("tz");
    // The zone name alone, with a leading colon, as a path, and as a path with a leading colon.
    for (const char* tz : {"Asia/Tokyo", ":Asia/Tokyo", "/usr/share/zoneinfo/Asia/Tokyo",
                           ":/usr/share/zoneinfo/Asia/Tokyo"}) {
        QTest::newRow(tz) << QString::fromLatin1(tz);
    }
}

void tst_ReportCli::zoneFromTz() {
    QFETCH(QString, tz);
    // The figures go to /dev/stdout, so their peak_time reflects the zone.
    const QStringList day = {QStringLiteral("--backup"),  m_backup,
                             QStringLiteral("--day"),     kDay,
                             QStringLiteral("--figures"), QStringLiteral("/dev/stdout")};
    const Result named = runReport(QStringList(day) << QStringLiteral("--time-zone")
                                                    << QStringLiteral("Asia/Tokyo"));
    QCOMPARE(named.exitCode, 0);
    // The figures include a peak time that depends on the zone, so a wrong zone would change the
    // output.
    QVERIFY(named.out.contains("peak_time,"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), tz);
    // Without --time-zone, TZ must select the same zone as the name given explicitly.
    const Result fromTz = runReport(day, {}, env);
    QCOMPARE(fromTz.exitCode, 0);
    QCOMPARE(fromTz.out, named.out);
}

void tst_ReportCli::quietUnderCron_data() {
    QTest::addColumn<QStringList>("arguments");
    const QString report = QStringLiteral("--report");
    QTest::newRow("table") << QStringList{report, QStringLiteral("capacity"),
                                          QStringLiteral("--table"), QStringLiteral("--output"),
                                          QStringLiteral("DIR/c.csv")};
    QTest::newRow("chart") << QStringList{report,
                                          QStringLiteral("call-traffic"),
                                          QStringLiteral("--output"),
                                          QStringLiteral("DIR/c.csv"),
                                          QStringLiteral("--chart"),
                                          QStringLiteral("DIR/c.png")};
    QTest::newRow("day report") << QStringList{QStringLiteral("--pdf"),
                                               QStringLiteral("DIR/d.pdf")};
    QTest::newRow("heat map") << QStringList{report,
                                             QStringLiteral("trends"),
                                             QStringLiteral("--output"),
                                             QStringLiteral("DIR/t.csv"),
                                             QStringLiteral("--heatmap"),
                                             QStringLiteral("DIR/h.png")};
}

void tst_ReportCli::quietUnderCron() {
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    // Cron's environment: no session, no runtime folder, no display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These variables are removed to match cron's environment: no session bus, no runtime folder
    // and no display.
    for (const char* name : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                             "DBUS_SESSION_BUS_ADDRESS"}) {
        env.remove(QString::fromLatin1(name));
    }
    // TMPDIR points inside the test's folder, so any fallback folder would show up there.
    env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("tmp"))));
    const Result r = runReport(base() << arguments, {}, env);
    QCOMPARE(r.exitCode, 0);
    // Only the fixture's own warnings about its calls: nothing from the libraries beneath.
    for (const QString& line : r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Every line must be one of the run's own warnings; no library may write to standard
        // error.
        QVERIFY2(line.startsWith(QStringLiteral("tarvelin-report: warning: ")), qPrintable(line));
    }
    // A fallback runtime folder named runtime-root must not appear under TMPDIR.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("tmp/runtime-root"))));
}

void tst_ReportCli::fullDiskKeepsTheOldFile_data() {
    QTest::addColumn<QStringList>("arguments");
    // The file, relative to the tmpfs, that already holds "old" and that the run would replace.
    QTest::addColumn<QString>("oldFile");
    const QString report = QStringLiteral("--report");
    const QString output = QStringLiteral("--output");
    const QString file = QStringLiteral("DIR/out.csv");
    // Small outputs fit the first buffer and fail only when it is flushed.
    QTest::newRow("summary CSV") << QStringList{report, QStringLiteral("call-traffic"), output,
                                                file}
                                 << QStringLiteral("out.csv");
    QTest::newRow("figures") << QStringList{QStringLiteral("--figures"), file}
                             << QStringLiteral("out.csv");
    // For "all", the old file lies inside the all folder the script makes.
    QTest::newRow("all") << QStringList{report, QStringLiteral("all"), output,
                                        QStringLiteral("DIR/all")}
                         << QStringLiteral("all/call-traffic.csv");
    QTest::newRow("trends") << QStringList{report, QStringLiteral("trends"), output, file}
                            << QStringLiteral("out.csv");
    // A table large enough to fail while it is still being written, not only at the final flush.
    QTest::newRow("large table") << QStringList{report, QStringLiteral("capacity"),
                                                QStringLiteral("--table"), output, file}
                                 << QStringLiteral("out.csv");
    QTest::newRow("chart") << QStringList{report, QStringLiteral("call-traffic"),
                                          QStringLiteral("--chart"), QStringLiteral("DIR/out.png")}
                           << QStringLiteral("out.png");
    QTest::newRow("day report") << QStringList{QStringLiteral("--pdf"),
                                               QStringLiteral("DIR/out.pdf")}
                                << QStringLiteral("out.pdf");
}

void tst_ReportCli::fullDiskKeepsTheOldFile() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, oldFile);
    // Mounting a tmpfs needs root, and a private namespace needs unshare.
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty()) {
        QSKIP("a private tmpfs needs root and unshare");
    }
    QTemporaryDir dir;
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    const Result r = runOnFullDisk(dir.path(), oldFile, base() << arguments);
    // Standard output is added to the message, so a failed setup (90 or 91) shows the listing.
    QVERIFY2(r.exitCode == 4, qPrintable(r.err + QString::fromUtf8(r.out)));
    QVERIFY2(r.err.contains(QStringLiteral("No space left on device")), qPrintable(r.err));
    // The earlier file is whole, and no temporary file is left beside it.
    const QList<QByteArray> parts = r.out.split('\n');
    // The first line is the old file's content after the run. It must still read "old".
    QCOMPARE(parts.value(0), QByteArray("old"));
    const QByteArray listing = r.out.mid(r.out.indexOf("--\n") + 3);
    // The kept files out.* and call-traffic.csv do not contain these strings, so any match is a
    // leftover file beside them.
    QVERIFY2(!listing.contains(".out") && !listing.contains(".call-traffic"), listing.constData());
}

void tst_ReportCli::outputsThatCollideAreRefused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString report = QStringLiteral("--report");
    const QString traffic = QStringLiteral("call-traffic");
    // The check goes by the file itself, not the path: a link, another spelling and a hard link
    // all count as the backup.
    const QString named = QStringLiteral("is the backup file itself");
    const QString same = QStringLiteral("name the same file");
    QTest::newRow("pdf is the backup")
        << QStringList{QStringLiteral("--pdf"), QStringLiteral("DIR/b.mdb")} << named;
    QTest::newRow("figures through a link to the backup")
        << QStringList{QStringLiteral("--figures"), QStringLiteral("DIR/link.csv")} << named;
    QTest::newRow("output as another spelling of the backup")
        << QStringList{report, traffic, QStringLiteral("--output"),
                       QStringLiteral("DIR/sub/../b.mdb")}
        << named;
    QTest::newRow("output a hard link of the backup")
        << QStringList{report, traffic, QStringLiteral("--output"), QStringLiteral("DIR/hard.mdb")}
        << named;
    // "x" and "./x" are one path, and the file does not exist yet.
    QTest::newRow("pdf and output one new file")
        << QStringList{report,
                       traffic,
                       QStringLiteral("--output"),
                       QStringLiteral("DIR/x"),
                       QStringLiteral("--pdf"),
                       QStringLiteral("DIR/./x")}
        << QStringLiteral("--output and --pdf name the same file");
    QTest::newRow("chart and heat map one file")
        << QStringList{report,
                       QStringLiteral("trends"),
                       QStringLiteral("--chart"),
                       QStringLiteral("DIR/p.png"),
                       QStringLiteral("--heatmap"),
                       QStringLiteral("DIR/p.png")}
        << QStringLiteral("--chart and --heatmap name the same file");
    // "all" writes capacity.csv into sub, which --figures names as well.
    QTest::newRow("figures onto a file of all")
        << QStringList{report,
                       QStringLiteral("all"),
                       QStringLiteral("--output"),
                       QStringLiteral("DIR/sub"),
                       QStringLiteral("--figures"),
                       QStringLiteral("DIR/sub/capacity.csv")}
        << same;
}

void tst_ReportCli::outputsThatCollideAreRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString backup = dir.filePath(QStringLiteral("b.mdb"));
    // A copy, so a failed refusal can only harm the copy, not the shared backup.
    QVERIFY(QFile::copy(m_backup, backup));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("sub"))));
    QVERIFY(QFile::link(backup, dir.filePath(QStringLiteral("link.csv"))));
    // A hard link shares the backup's inode and is a second name for the same file.
    QVERIFY(::link(QFile::encodeName(backup).constData(),
                   QFile::encodeName(dir.filePath(QStringLiteral("hard.mdb"))).constData()) == 0);
    // The bytes before the run, to prove afterwards that nothing was written into the backup.
    const QByteArray before = readFile(backup);
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    const Result r =
        runReport(QStringList{QStringLiteral("--backup"), backup, QStringLiteral("--day"), kDay,
                              QStringLiteral("--time-zone"), QStringLiteral("UTC")} +
                  arguments);
    // Status 2: the clash is found while the arguments are checked, before anything is read.
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY2(r.err.contains(QStringLiteral("--help")), qPrintable(r.err));
    QCOMPARE(readFile(backup), before);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("p.png"))));
    // sub must still hold no files at all.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files), QStringList());
}

void tst_ReportCli::standardOutputFileIsAppendedTo_data() {
    QTest::addColumn<QString>("name");
    // Three names for file descriptor 1.
    QTest::newRow("/dev/stdout") << QStringLiteral("/dev/stdout");
    QTest::newRow("/proc/self/fd/1") << QStringLiteral("/proc/self/fd/1");
    QTest::newRow("/dev/fd/1") << QStringLiteral("/dev/fd/1");
}

void tst_ReportCli::standardOutputFileIsAppendedTo() {
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("log"));
    {
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("earlier line\n");
    }
    // As a shell runs it from cron: standard output appended to a log.
    const QStringList run = QStringList{QStringLiteral(TARVELIN_REPORT_EXE)}
                            << base() << QStringLiteral("--figures") << name;
    // "$0" is the log and "$@" is the command. ">>" opens the log for appending, as a cron line
    // that collects output would.
    const Result r =
        runReport(QStringList{QStringLiteral("-c"), QStringLiteral("\"$@\" >> \"$0\""), log} << run,
                  {}, QProcessEnvironment::systemEnvironment(), QStringLiteral("/bin/sh"));
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    const QByteArray got = readFile(log);
    // The earlier line is still first, followed by the figures. Naming standard output added to
    // the log instead of truncating it.
    QVERIFY2(got.startsWith("earlier line\nName,Value\r\nport_count,"), got.constData());
}

// Starts a full QApplication, because chartIsTheWindowsPicture builds report windows and
// checkboxes in this process.
QTEST_MAIN(tst_ReportCli)
#include "tst_reportcli.moc"
