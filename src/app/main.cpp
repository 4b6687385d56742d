/*
 * Starts the program: sets two process-wide options before the Qt application object exists, names
 * the organization and application, restores the saved language, then prepares the local database
 * and builds the session and main window. If the database cannot be prepared, it exits with status
 * 1. A first command-line argument is handed to the window as a backup to open, and the event loop
 * then runs.
 */
#include "app/MainWindow.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/Session.h"
#include "core/support/InstallFolder.h"
#include "core/support/ProcessMemory.h"
#include "core/support/ProcessTimeZone.h"
#include "ui/common/LanguageChoice.h"
#include "ui/common/UpdateCheckMenu.h"
#include "ui/dialogs/DialogPrompt.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
    tarvelin::pinProcessTimeZone();
    tarvelin::keepFreedMemoryForReuse();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brevand"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(TARVELIN_VERSION_MAJOR)
                                                .arg(TARVELIN_VERSION_MINOR)
                                                .arg(TARVELIN_VERSION_PATCH));
    // Lets the desktop match the windows with the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.brevand.Tarvelin"));

    const QString installDir =
        tarvelin::readOnlyFilesFolder(QCoreApplication::applicationDirPath());
    const QString dataDir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // The folder and any missing parents are created before the database and session are given the
    // path.
    QDir().mkpath(dataDir);

    {
        // The block ends this settings object's life as soon as the language has been restored.
        QSettings settings;
        tarvelin::localize::restoreProgramLanguage(tarvelin::localize::programLanguageState(),
                                                   installDir, settings);
    }
    tarvelin::runStartupBatch(installDir);
    // The database and the session both receive this prompt. It gets the window as its parent only
    // after the window exists.
    tarvelin::DialogPrompt prompt;
    tarvelin::LocalDatabase localDb(installDir, dataDir);
    if (!localDb.prepare(prompt)) {
        return 1;
    }
    tarvelin::Session session(installDir, dataDir, localDb, prompt);
    tarvelin::MainWindow window(session);
    prompt.setParent(&window);
    window.show();

    const QStringList args = QCoreApplication::arguments();
    // The first argument is the program itself, so only the first extra argument is used and any
    // further ones are ignored.
    if (args.size() > 1) {
        window.openBackupAtStart(args.at(1));
    }
    return app.exec();
}
