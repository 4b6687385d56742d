#include "cli/CommandDrawing.h"
#include "cli/ReportCommand.h"
#include "core/acquire/CallPairing.h"
#include "core/acquire/OdbcConnection.h"
#include "core/support/InstallFolder.h"
#include "core/support/ProcessMemory.h"
#include "core/support/ProcessTimeZone.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeLine(FILE* stream, const QString& line) {
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

/** The executable's folder, found before any application object exists. */
QString executableFolder(const QString& argument0) {
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(self.isEmpty() ? argument0 : self).absolutePath();
}

/** Cron starts jobs without XDG_RUNTIME_DIR, and Qt's painting then warns on standard error
    (which cron mails) before it falls back to a folder of its own in the temporary folder.
    The same folder, made quietly, with the same checks: ours alone, and only we may enter. */
void provideRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return;
    }
    const QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/runtime-tarvelin-" +
                              QByteArray::number(::geteuid());
    ::mkdir(folder.constData(), 0700);
    struct stat st {};
    if (::lstat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 07777) == 0700) {
        qputenv("XDG_RUNTIME_DIR", folder);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    tarvelin::pinProcessTimeZone();
    tarvelin::keepFreedMemoryForReuse();
    // Arguments are file names as often as not: decoded as the system decodes file names, and
    // one that does not survive the round trip names no file we could open.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QByteArray raw(argv[i]);
        arguments << QFile::decodeName(raw);
        if (QFile::encodeName(arguments.back()) != raw) {
            writeLine(stderr,
                      tarvelin::usageErrorText(
                          QStringLiteral("the argument '%1' is not valid in the system's file-name "
                                         "encoding, so no file of that name can be opened: "
                                         "rename the file, or use a name in that encoding")
                              .arg(tarvelin::portNameFromBytes(
                                  std::string_view(raw.constData(), size_t(raw.size()))))));
            return static_cast<int>(tarvelin::ReportExit::Usage);
        }
    }
    using tarvelin::ParsedCommandLine;
    const ParsedCommandLine parsed = tarvelin::parseReportCommandLine(arguments);

    // Only a chart, a heat map or the day report needs fonts and painting, and only then is
    // the module that draws them loaded.
    const tarvelin::CommandDrawing* drawing = nullptr;
    std::unique_ptr<QCoreApplication> app;
    if (parsed.action == ParsedCommandLine::Action::Run && tarvelin::needsDrawing(parsed.options)) {
        QString why;
        drawing = tarvelin::loadCommandDrawing(
            tarvelin::commandDrawingCandidates(executableFolder(arguments.value(0))), &why);
        if (drawing == nullptr) {
            writeLine(stderr,
                      QStringLiteral("tarvelin-report: charts, heat maps and the day report "
                                     "cannot be drawn, because the drawing part of the program "
                                     "could not be loaded: %1. Reinstall Tarvelin, or run "
                                     "without --chart, --heatmap and --pdf.")
                          .arg(why));
            return static_cast<int>(tarvelin::ReportExit::OutputFailed);
        }
        provideRuntimeFolder();
        app.reset(drawing->makeApplication(argc, argv));
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Brevand"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvelin"));
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(TARVELIN_VERSION_MAJOR)
                                .arg(TARVELIN_VERSION_MINOR)
                                .arg(TARVELIN_VERSION_PATCH);
    QCoreApplication::setApplicationVersion(version);
    // Files and messages stay English whatever the environment's language: dates, decimal
    // points and percentages in C's words. (The paper size still follows the system's.)
    QLocale::setDefault(QLocale::c());

    switch (parsed.action) {
        case ParsedCommandLine::Action::Help:
            std::fputs(tarvelin::reportCommandHelp().toLocal8Bit().constData(), stdout);
            return 0;
        case ParsedCommandLine::Action::Version:
            writeLine(stdout, QStringLiteral("tarvelin-report ") + version);
            return 0;
        case ParsedCommandLine::Action::Error:
            writeLine(stderr, tarvelin::usageErrorText(parsed.error));
            return static_cast<int>(tarvelin::ReportExit::Usage);
        case ParsedCommandLine::Action::Run:
            break;
    }

    QFile out;
    out.open(stdout, QIODevice::WriteOnly);
    QFile in;
    in.open(stdin, QIODevice::ReadOnly);

    tarvelin::ReportCommandIo io;
    io.out = &out;
    io.in = &in;
    io.err = [](const QString& line) { writeLine(stderr, line); };
    io.progressToTerminal = isatty(STDERR_FILENO) != 0;
    io.installDir = tarvelin::readOnlyFilesFolder(QCoreApplication::applicationDirPath());
    if (qEnvironmentVariableIsSet("TARVELIN_PASSWORD")) {
        io.passwordFromEnvironment = qEnvironmentVariable("TARVELIN_PASSWORD");
    }
    io.odbcTemplateSetting = tarvelin::odbcTemplateFrom(QSettings());
    io.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    io.drawing = drawing;

    const tarvelin::ReportExit exit = tarvelin::runReportCommand(parsed.options, io);
    out.flush();
    return static_cast<int>(exit);
}
