// tarvelin-desktopload: the desktop program's way to a loaded day, without its windows: the
// same start-up (time zone, working database from its template), the same opening of a
// backup (source and port list), then loadDay() as the Load Data button runs it. bench/run.sh
// times this process against tarvelin-report for the same day.
//
//   tarvelin-desktopload --backup FILE --day YYYY-MM-DD [--capacity]
//
// With --capacity it also runs the capacity report on the loaded day and prints how long the
// load and the capacity computation took, and the computation's share of the load.
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/RawDataBackup.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/ReportEngine.h"
#include "core/reports/Session.h"
#include "core/support/InstallFolder.h"
#include "core/support/ProcessMemory.h"
#include "core/support/ProcessTimeZone.h"
#include "core/support/ProgressSink.h"
#include "core/support/StreamPrompt.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char* argv[]) {
    tarvelin::pinProcessTimeZone();
    tarvelin::keepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const qsizetype b = args.indexOf(QStringLiteral("--backup"));
    const qsizetype d = args.indexOf(QStringLiteral("--day"));
    if (b < 0 || d < 0 || b + 1 >= args.size() || d + 1 >= args.size()) {
        std::fputs("usage: tarvelin-desktopload --backup FILE --day YYYY-MM-DD\n", stderr);
        return 2;
    }
    const QDate day = QDate::fromString(args[d + 1], Qt::ISODate);
    QTemporaryDir dataDir;
    const QString installDir =
        tarvelin::readOnlyFilesFolder(QCoreApplication::applicationDirPath());
    tarvelin::StreamPrompt prompt;
    tarvelin::LocalDatabase localDb(installDir, dataDir.path());
    if (!day.isValid() || !dataDir.isValid() || !localDb.prepare(prompt)) {
        std::fputs("tarvelin-desktopload: no valid day, or no working database\n", stderr);
        return 1;
    }
    tarvelin::Session session(installDir, dataDir.path(), localDb, prompt);
    QString error;
    if (!session.source.openBackup(args[b + 1], &error)) {
        std::fprintf(stderr, "tarvelin-desktopload: %s\n", qPrintable(error));
        return 1;
    }
    tarvelin::buildPortDictionaryFromBackup(session.ports, session.source.database());
    session.sourceText = tarvelin::localFileSourceText();

    tarvelin::NullProgress progress;
    QElapsedTimer timer;
    timer.start();
    const tarvelin::LoadOutcome outcome = session.loadDay(day, progress);
    const qint64 loadNs = timer.nsecsElapsed();
    if (outcome.status != tarvelin::LoadStatus::Loaded) {
        std::fprintf(stderr, "tarvelin-desktopload: nothing loaded: %s\n",
                     qPrintable(outcome.error));
        return 1;
    }
    std::printf("%s\n", qPrintable(tarvelin::loadSummaryText(session.day().counters)));
    if (args.contains(QStringLiteral("--capacity"))) {
        timer.restart();
        const tarvelin::ReportTable table = session.engine.run(tarvelin::ReportKind::Capacity);
        const qint64 capacityNs = timer.nsecsElapsed();
        std::printf("load %.0f ms, capacity %.1f ms (%.1f%% of the load; peak %d ports)\n",
                    loadNs / 1e6, capacityNs / 1e6, 100.0 * double(capacityNs) / double(loadNs),
                    table.capacity.figures.peakBusy);
    }
    return 0;
}
