// Pictures of the fleet window (its sites and its pools) at 1280 x 800, for a person to look
// at. Not a test. TARVELIN_SHOT_LANGUAGE=de shows the window in that language.
//
//   tarvelin-fleet-shots FLEET-FILE FROM TO OUT-DIR

#include "ShotLanguage.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/Session.h"
#include "core/support/StreamPrompt.h"
#include "ui/windows/FleetWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

using namespace tarvelin;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Expects the program name plus four arguments: fleet file, from date, to date and output
    // folder. Any other count gives exit code 2.
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: tarvelin-fleet-shots FLEET-FILE FROM TO OUT\n");
        return 2;
    }
    const QDir out(args[4]);
    QDir().mkpath(out.path());
    // The temporary folder holds the local database and the language settings, so the user's own
    // settings are not touched. It is removed when main returns.
    QTemporaryDir work;
    const QString installDir = QCoreApplication::applicationDirPath();
    StreamPrompt prompt(
        [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); });
    LocalDatabase db(installDir, work.path());
    if (!db.prepare(prompt) ||
        !shots::applyShotLanguage(installDir, work.filePath(QStringLiteral("settings.ini")))) {
        return 3;
    }
    Session session(installDir, work.path(), db, prompt);
    // The window is built with the TO date. Both pickers are set only after openFleet succeeds and
    // before readFleet starts.
    FleetWindow window(session, QDate::fromString(args[3], Qt::ISODate));
    window.resize(1280, 800);
    window.show();
    if (!window.openFleet(args[1])) {
        return 3;
    }
    window.fromPicker->setDate(QDate::fromString(args[2], Qt::ISODate));
    window.toPicker->setDate(QDate::fromString(args[3], Qt::ISODate));
    // The spy is attached before readFleet, so a finish signalled during that call still counts.
    // The wait allows 600000 ms, ten minutes, and a timeout gives exit code 1.
    QSignalSpy done(&window, &FleetWindow::readingFinished);
    window.readFleet();
    if (!done.wait(600000)) {
        return 1;
    }
    const QString language = qEnvironmentVariable("TARVELIN_SHOT_LANGUAGE", QStringLiteral("en"));
    const char* tabs[] = {"sites", "pools"};
    // File names carry the language, which defaults to en: tab 1 in German is saved as
    // fleet-pools-de.png. processEvents lets the switched tab paint before the grab.
    for (int tab = 0; tab < 2; ++tab) {
        window.fleetTabs->setCurrentIndex(tab);
        QApplication::processEvents();
        window.grab().save(out.filePath(
            QStringLiteral("fleet-%1-%2.png").arg(QLatin1String(tabs[tab]), language)));
    }
    return 0;
}
