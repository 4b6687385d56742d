// Makes pictures of a failed open for a person to look at: the main window with a day loaded
// and report windows open, then the message of a backup that is no backup and of a login
// that fails, each over the windows it left as they were, and the login dialog. Run under
// an X server of the screen size wanted, through scripts/open-failure-shots.sh.
#include "app/MainWindow.h"
#include "core/acquire/OdbcConnection.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/Session.h"
#include "ui/common/LanguageChoice.h"
#include "ui/dialogs/DialogPrompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

using namespace tarvelin;

namespace {

// Takes full-screen pictures at fixed points of one scripted session with a real MainWindow, a
// Session and a LocalDatabase, all kept in a temporary folder. Each failure is set off by a
// blocking call (openBackupAtStart, the Connect click, connectToServer), so every picture of a
// message box comes from a QTimer armed just before that call, which fires inside the box's own
// event loop. Every capture folds its result into one ok flag in main, which decides the exit
// code. settle pumps events ten times so pending repaints land before the screen is grabbed.
void settle() {
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
    }
}

// grabWindow(0) grabs the whole screen, not one widget, so every open window shows in the picture;
// returns whether the file was saved and prints the path either way.
bool shoot(const QString& folder, const QString& name) {
    settle();
    const QString path = QDir(folder).filePath(name);
    const bool ok = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
    QTextStream(stdout) << (ok ? "wrote " : "could not write ") << path << '\n';
    return ok;
}

/** Shoots the screen while the next modal box is up, then closes the box. */
void shootModal(const QString& folder, const QString& name, bool* ok) {
    // The timer must be armed before the call that opens the box, since that call does not return
    // until the box closes; if no modal widget is active when it fires, the screen is still shot
    // and nothing is closed.
    QTimer::singleShot(700, [=] {
        *ok &= shoot(folder, name);
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    });
}

// Hidden widgets with the same name are skipped; returns the first visible match, or null when
// none is shown.
QWidget* topLevel(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name && top->isVisible()) {
            return top;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The program name plus exactly three arguments, so any other count stops with exit code 2.
    if (args.size() != 4) {
        QTextStream(stderr) << "usage: " << args.value(0) << " INSTALL_DIR BACKUP OUTPUT_DIR\n";
        return 2;
    }
    const QString installDir = args.at(1);
    const QString backup = args.at(2);
    const QString out = args.at(3);
    QDir().mkpath(out);

    // Holds the local database, settings.ini and the junk file, and is removed when main returns.
    QTemporaryDir scratch;
    DialogPrompt prompt;
    LocalDatabase localDb(installDir, scratch.path());
    if (!localDb.prepare(prompt)) {
        return 1;
    }
    Session session(installDir, scratch.path(), localDb, prompt);
    const QString settingsFile = scratch.filePath(QStringLiteral("settings.ini"));
    // This QSettings is a temporary that is destroyed at the end of the statement, which writes
    // the value to settings.ini before MainWindow opens the same file.
    QSettings(settingsFile, QSettings::IniFormat)
        .setValue(odbcTemplateSettingKey(), qEnvironmentVariable("TARVELIN_STANDIN_ODBC_TEMPLATE"));
    const QString language = qEnvironmentVariable("TARVELIN_SHOT_LANGUAGE");
    // An empty value keeps the default language, and a name that matches no found translation
    // switches nothing.
    if (!language.isEmpty()) {
        QSettings settings(settingsFile, QSettings::IniFormat);
        for (const auto& translation : localize::findTranslations(installDir)) {
            if (translation.localeName == language) {
                localize::switchProgramLanguage(localize::programLanguageState(), installDir,
                                                translation.localeName, settings);
            }
        }
    }
    MainWindow w(session, nullptr, std::make_unique<QSettings>(settingsFile, QSettings::IniFormat));
    prompt.setParent(&w);
    // Placed at the top-left corner so the whole window falls inside the screen grab.
    w.move(0, 0);
    w.show();
    if (!w.openBackupAtStart(backup)) {
        return 1;
    }
    settle();
    w.openReport(ReportKind::PortAvailability);
    w.openReport(ReportKind::CallTraffic);
    w.openReport(ReportKind::Capacity);
    // Brings the main window back above the three report windows just opened.
    w.raise();
    bool ok = shoot(out, QStringLiteral("1-day-loaded.png"));

    // Gets a name like a backup file but holds only a line of text.
    const QString junk = scratch.filePath(QStringLiteral("PortData.mdb"));
    {
        QFile f(junk);
        f.open(QIODevice::WriteOnly);
        f.write("not a backup, some other program's notes\n");
    }
    // Shot 2 is taken while the error box is up; closing it lets openBackupAtStart return, so shot
    // 3 shows the windows as the failed open left them.
    shootModal(out, QStringLiteral("2-failed-backup-message.png"), &ok);
    w.openBackupAtStart(junk);
    ok &= shoot(out, QStringLiteral("3-after-failed-backup.png"));

    // Captures by reference, which holds because connectToServer blocks in the dialog's loop and
    // main's locals stay alive while this runs; a missing dialog marks the run as failed without
    // clicking anything.
    QTimer::singleShot(700, [&] {
        QWidget* dialog = topLevel(QStringLiteral("frmRemoteConnection"));
        if (!dialog) {
            ok = false;
            return;
        }
        ok &= shoot(out, QStringLiteral("4-login-dialog.png"));
        dialog->findChild<QComboBox*>(QStringLiteral("txtServer"))
            ->setEditText(qEnvironmentVariable("TARVELIN_STANDIN_HOST"));
        dialog->findChild<QLineEdit*>(QStringLiteral("txtPort"))
            ->setText(qEnvironmentVariable("TARVELIN_STANDIN_PORT"));
        dialog->findChild<QLineEdit*>(QStringLiteral("txtLogin"))
            ->setText(qEnvironmentVariable("TARVELIN_STANDIN_LOGIN"));
        dialog->findChild<QLineEdit*>(QStringLiteral("txtPassword"))
            ->setText(QStringLiteral("not-the-password"));
        // Armed before the click because the failed connect attempt shows a blocking message; this
        // nested timer fires inside that message's loop.
        shootModal(out, QStringLiteral("5-failed-login-message.png"), &ok);
        dialog->findChild<QPushButton*>(QStringLiteral("cmdConnect"))->click();
        // Rejecting closes the dialog so connectToServer returns and shot 6 can follow.
        static_cast<QDialog*>(dialog)->reject();
    });
    w.connectToServer();
    ok &= shoot(out, QStringLiteral("6-after-failed-login.png"));
    // Exits 0 only if the dialog was found and every picture was saved.
    return ok ? 0 : 1;
}
