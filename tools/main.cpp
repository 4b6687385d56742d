// tarvelin-sampledata: simulates a voice-messaging server's port activity and writes it
// as a raw server data backup and, on request, as PostgreSQL COPY data.

#include "SampleDataCommandLine.h"
#include "SampleDataGenerator.h"
#include "SampleDataWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

using namespace tarvelin::sampledata;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvelin-sampledata"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVELIN_SAMPLEDATA_VERSION));

    QTextStream err(stderr);
    QTextStream out(stdout);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulates the port activity of a voice-messaging server: inbound calls with a "
        "business-hours profile, MWI, notification and TRAP dial-outs, each placed on a free "
        "port (calls that find none are dropped). Writes a raw server data backup file "
        "(tables tbl_PortActivity, tbl_CallActivity, tbl_MediaPort; UTC times) and, with "
        "--pg-sql, COPY data for a PostgreSQL stand-in server.\n\n"
        "Examples:\n"
        "  tarvelin-sampledata --out Sample.mdb --days-ending-yesterday 4\n"
        "  tarvelin-sampledata --out Busy.mdb --ports 250 --busy-day 2024-03-05 "
        "--busy-calls 500000\n"
        "  tarvelin-sampledata --out Week.mdb --start-date 2024-03-04 --days 7 "
        "--time-zone Europe/Berlin --pg-sql pg/"));
    parser.addHelpOption();
    parser.addVersionOption();
    addCommandLineOptions(parser);
    parser.process(app);  // ends the program for --help, --version and unknown options

    // Options are all the tool takes, so any leftover word ends the run with exit code 2 before
    // anything is simulated. That is the same code an option error gets below.
    if (!parser.positionalArguments().isEmpty()) {
        err << "tarvelin-sampledata: unexpected argument \"" << parser.positionalArguments().first()
            << "\". Run tarvelin-sampledata --help for the options.\n";
        return 2;
    }
    // The default template is RawServerData_clean.mdb beside the executable. readCommandLine gets
    // it together with one reading of the UTC clock, and any problem it finds comes back as text
    // in parsed.error rather than ending the program.
    const QString defaultTemplate = QDir(QCoreApplication::applicationDirPath())
                                        .filePath(QStringLiteral("RawServerData_clean.mdb"));
    const ParsedCommandLine parsed =
        readCommandLine(parser, QDateTime::currentDateTimeUtc(), defaultTemplate);
    if (!parsed.error.isEmpty()) {
        err << "tarvelin-sampledata: " << parsed.error
            << "\nRun tarvelin-sampledata --help for the options.\n";
        return 2;
    }
    const CommandLine& cl = parsed.commandLine;
    const GeneratorOptions& o = cl.options;

    // The timer keeps running after the simulation: simulated holds only generateSampleData's
    // time, while the total on the final line also covers the file writing.
    QElapsedTimer timer;
    timer.start();
    const SampleData data = generateSampleData(o);
    const qint64 simulated = timer.elapsed();

    // Each output is written only when its option gave a path, and the backup file comes first. A
    // failure of either ends the run with exit code 1, so a failed backup leaves the COPY files
    // unwritten.
    if (!cl.outFile.isEmpty()) {
        const WriteResult written = writeBackupFile(data, cl.outFile, cl.templateFile);
        if (!written.ok) {
            err << "tarvelin-sampledata: " << written.error << '\n';
            return 1;
        }
    }
    if (!cl.pgSqlDir.isEmpty()) {
        const WriteResult written = writePostgresCopyFiles(data, cl.pgSqlDir);
        if (!written.ok) {
            err << "tarvelin-sampledata: " << written.error << '\n';
            return 1;
        }
    }

    const GeneratorStats& st = data.stats;
    // The last day is firstDay plus days minus one: a start of 2024-03-04 with 7 days prints
    // 2024-03-10.
    out << "Simulated " << o.days << " day(s) from " << o.firstDay.toString(Qt::ISODate) << " to "
        << o.firstDay.addDays(o.days - 1).toString(Qt::ISODate) << " ("
        << QString::fromLatin1(o.timeZone.id()) << ") on " << o.ports << " ports ("
        << o.dialoutPorts << " dial-out only), seed " << o.seed << ".\n"
        << "Calls recorded: " << data.calls.size() << " (inbound " << st.callsByType[Inbound]
        << ", MWI " << st.callsByType[MwiDialout] << ", notification "
        << st.callsByType[NotificationDialout] << ", TRAP " << st.callsByType[TrapDialout]
        << "); dropped for want of a free port: " << st.droppedCalls
        << "; port activity rows: " << data.events.size();
    // Hang-ups left out appear only when at least one was, so an ordinary run's line ends after
    // the row count.
    if (st.missingHangups > 0) {
        out << "; hang-ups left out: " << st.missingHangups;
    }
    out << ".\n";
    // A scale below 1.0 means the busiest day's call lengths were shortened to fit the ports. It
    // is printed with three decimals, e.g. 0.850.
    if (st.durationScale < 1.0) {
        out << "Call lengths were scaled by " << QString::number(st.durationScale, 'f', 3)
            << " on the busiest day so that its calls fit the ports.\n";
    }
    if (!cl.outFile.isEmpty()) {
        out << "Backup file: " << QDir::toNativeSeparators(cl.outFile) << '\n';
    }
    if (!cl.pgSqlDir.isEmpty()) {
        // The two paths shown are the folder plus rpt.sql and dir.sql, the file names
        // writePostgresCopyFiles writes.
        out << "PostgreSQL data: "
            << QDir::toNativeSeparators(QDir(cl.pgSqlDir).filePath(QStringLiteral("rpt.sql")))
            << " and "
            << QDir::toNativeSeparators(QDir(cl.pgSqlDir).filePath(QStringLiteral("dir.sql")))
            << '\n';
    }
    out << "Took " << timer.elapsed() << " ms (simulation " << simulated << " ms).\n";
    return 0;
}
