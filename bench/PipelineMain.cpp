// tarvelin-bench-pipeline: what `tarvelin-report --report all --table` does, for timing
// while that command is not built: opens a backup, loads one local day, computes the four
// result tables, writes them to PortData.mdb and as CSV files into the output folder.

#include "BenchSupport.h"

#include "acquire/CallDataLoad.h"
#include "acquire/RawDataBackup.h"
#include "data/LocalDatabase.h"
#include "data/Session.h"
#include "reports/ReportTables.h"
#include "support/ProgressSink.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvelin;

namespace {

// Builds the whole file in memory: the header, then one line per row from the line callback, each
// ending in CRLF. QSaveFile replaces the target only on commit, so a failed open or write leaves
// any earlier file at that path untouched. commit also reports write errors.
template <typename Row, typename Line>
bool writeCsv(const QString& path, const QByteArray& header, const std::vector<Row>& rows,
              Line line) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QByteArray text = header + "\r\n";
    for (const Row& r : rows) {
        text += line(r);
        text += "\r\n";
    }
    file.write(text);
    return file.commit();
}

// Decimal text for every integer field of the CSV files.
QByteArray num(qint64 v) {
    return QByteArray::number(v);
}

// An absent value becomes an empty field, so the column count stays fixed: a row with both last
// values absent ends in ",,".
QByteArray opt(const std::optional<int>& v) {
    return v ? QByteArray::number(*v) : QByteArray();
}

}  // namespace

// Exits with 2 on bad arguments, 1 on any failure and 0 after both the database tables and the CSV
// files are written.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("backup"), QStringLiteral("Backup file."), QStringLiteral("FILE")},
         {QStringLiteral("day"), QStringLiteral("Local day."), QStringLiteral("YYYY-MM-DD")},
         {QStringLiteral("output"), QStringLiteral("Folder for the CSV files."),
          QStringLiteral("DIR")}});
    parser.process(app);
    QTextStream err(stderr);
    const QDate day = QDate::fromString(parser.value(QStringLiteral("day")), Qt::ISODate);
    const QString outDir = parser.value(QStringLiteral("output"));
    // All three options are required; a day that does not parse as ISO gives an invalid QDate and
    // the usage text.
    if (!day.isValid() || outDir.isEmpty() || parser.value(QStringLiteral("backup")).isEmpty()) {
        err << "usage: tarvelin-bench-pipeline --backup FILE --day YYYY-MM-DD --output DIR\n";
        return 2;
    }
    // The mkpath result is not checked; a folder that cannot be made surfaces later as a CSV write
    // failure.
    QDir().mkpath(outDir);

    // The local database lives in a temporary folder that is removed when main returns, so each
    // run starts from empty data.
    QTemporaryDir dataDir;
    bench::StderrPrompt prompt;
    LocalDatabase localDb(QCoreApplication::applicationDirPath(), dataDir.path());
    if (!localDb.prepare(prompt)) {
        return 1;
    }
    Session session(QCoreApplication::applicationDirPath(), dataDir.path(), localDb, prompt);
    QString error;
    if (!session.source.openBackup(parser.value(QStringLiteral("backup")), &error)) {
        err << error << '\n';
        return 1;
    }
    // The port dictionary is filled before the load, since the distribution and time usage tables
    // take port names from session.ports.
    buildPortDictionaryFromBackup(session.ports, session.source.database());
    session.sourceText = localFileSourceText();

    NullProgress progress;
    const LoadOutcome outcome = loadDay(session, day, progress);
    // Every status other than Loaded counts as a failure.
    if (outcome.status != LoadStatus::Loaded) {
        err << "load failed: " << outcome.error << '\n';
        return 1;
    }
    const LoadState& load = session.load;
    QSqlDatabase db = localDb.database();
    // A default-constructed MinuteWindow, passed to both per-port computations.
    const MinuteWindow all;

    const auto availability = computePortAvailability(session.raw, load.iMaxLinesAvailable);
    const auto traffic = computeCallTraffic(session.raw);
    const auto distribution =
        computeCallDistribution(session.raw, all, load.iMaxPortID, session.ports);
    const auto timeUsage = computePortTimeUsage(session.raw, all, load.iMaxPortID, session.ports);
    // The && chain stops at the first failing write, and error then holds that write's message.
    bool ok = writePortAvailability(db, availability, &error) &&
              writeCallTraffic(db, traffic, &error) &&
              writeCallDistribution(db, distribution, &error) &&
              writePortTimeUsage(db, timeUsage, &error);
    if (!ok) {
        err << "table write failed: " << error << '\n';
        return 1;
    }
    const QDir out(outDir);
    // The CSV writes also stop at the first failure; files already written stay in place.
    ok = writeCsv(out.filePath(QStringLiteral("PortAvailability.csv")),
                  "Minute,MinLinesAvailableToTakeCalls,MaxLinesInUse,"
                  "LastMinLinesAvailableToTakeCalls,LastMaxLinesInUse",
                  availability,
                  [](const PortAvailabilityRow& r) {
                      return num(r.minute) + ',' + num(r.minLinesAvailableToTakeCalls) + ',' +
                             num(r.maxLinesInUse) + ',' + opt(r.lastMinLinesAvailableToTakeCalls) +
                             ',' + opt(r.lastMaxLinesInUse);
                  }) &&
         writeCsv(out.filePath(QStringLiteral("CallTraffic.csv")),
                  "Minute,InboundCalls,MWIDialouts,NotificationDialouts,TRAPDialouts", traffic,
                  [](const CallTrafficRow& r) {
                      return num(r.minute) + ',' + num(r.inboundCalls) + ',' + num(r.mwiDialouts) +
                             ',' + num(r.notificationDialouts) + ',' + num(r.trapDialouts);
                  }) &&
         writeCsv(out.filePath(QStringLiteral("CallDistribution.csv")),
                  "Port,PortName,InboundCalls,MWIDialouts,NotificationDialouts,TRAPDialouts",
                  distribution,
                  [](const CallDistributionRow& r) {
                      // The port name is put in double quotes so that a comma in it stays inside
                      // one field.
                      return num(r.port) + ",\"" + r.portName.toUtf8() + "\"," +
                             num(r.inboundCalls) + ',' + num(r.mwiDialouts) + ',' +
                             num(r.notificationDialouts) + ',' + num(r.trapDialouts);
                  }) &&
         writeCsv(out.filePath(QStringLiteral("PortTimeUsage.csv")),
                  "Port,PortName,InboundCalls,InboundCallSeconds,MWIDialouts,MWIDialoutSeconds,"
                  "NotificationDialouts,NotificationDialoutSeconds,TRAPDialouts,"
                  "TRAPDialoutSeconds",
                  timeUsage, [](const PortTimeUsageRow& r) {
                      // The seconds fields go to QByteArray::number directly rather than through
                      // num, so they are formatted according to their own type.
                      return num(r.port) + ",\"" + r.portName.toUtf8() + "\"," +
                             num(r.inboundCalls) + ',' + QByteArray::number(r.inboundCallSeconds) +
                             ',' + num(r.mwiDialouts) + ',' +
                             QByteArray::number(r.mwiDialoutSeconds) + ',' +
                             num(r.notificationDialouts) + ',' +
                             QByteArray::number(r.notificationDialoutSeconds) + ',' +
                             num(r.trapDialouts) + ',' + QByteArray::number(r.trapDialoutSeconds);
                  });
    if (!ok) {
        err << "CSV write failed in " << outDir << '\n';
        return 1;
    }
    // The load counters are printed only after every table and file has been written.
    QTextStream(stdout) << loadSummaryText(load.counters) << '\n';
    return 0;
}
