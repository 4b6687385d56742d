// Pictures of the trends window (charts, heat map, days, sizing) and of a two-day comparison in the
// capacity, call traffic and port availability windows, for a person to look at. Not a test.
// The trends window at 1280 x 800 and at its smallest size; TARVELIN_SHOT_LANGUAGE=de shows
// the windows in that language.
//
//   tarvelin-trends-shots BACKUP FROM TO COMPARE-DAY ZONE OUT-DIR

#include "ShotLanguage.h"
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/RawDataBackup.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/Session.h"
#include "core/support/ProgressSink.h"
#include "core/support/StreamPrompt.h"
#include "ui/windows/ReportWindow.h"
#include "ui/windows/ReportWindowManager.h"
#include "ui/windows/SizingPane.h"
#include "ui/windows/TrendsWindow.h"

#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace tarvelin;

// Loads one day from a backup into a Session kept in a temporary folder, then opens TrendsWindow
// on the FROM to TO range and polls until it stops working. It saves a picture of each tab at two
// sizes, then opens three report windows through ReportWindowManager, gives each the comparison
// day's result and saves each. Pictures come from grabbing single widgets, not the screen. Exit
// codes: 2 for bad usage, 3 when setup or the backup fails, 1 when a day cannot be loaded or read.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) {
        std::fprintf(stderr, "usage: tarvelin-trends-shots BACKUP FROM TO COMPARE-DAY ZONE OUT\n");
        return 2;
    }
    // The dates are read in ISO year-month-day form.
    const QDate from = QDate::fromString(args[2], Qt::ISODate);
    const QDate to = QDate::fromString(args[3], Qt::ISODate);
    const QDate compare = QDate::fromString(args[4], Qt::ISODate);
    const QDir out(args[6]);
    QDir().mkpath(out.path());

    QTemporaryDir work;
    // Databases and translations are sought in the folder of this executable.
    const QString installDir = QCoreApplication::applicationDirPath();
    StreamPrompt prompt(
        [](const QString& line) { std::fprintf(stderr, "%s\n", qPrintable(line)); });
    LocalDatabase db(installDir, work.path());
    if (!db.prepare(prompt)) {
        return 3;
    }
    if (!shots::applyShotLanguage(installDir, work.filePath(QStringLiteral("settings.ini")))) {
        return 3;
    }
    // ZONE is a time zone id, handed to QTimeZone as bytes.
    Session session(installDir, work.path(), db, prompt, LocalZone(QTimeZone(args[5].toUtf8())));
    if (!session.source.openBackup(args[1])) {
        return 3;
    }
    buildPortDictionaryFromBackup(session.ports, session.source.database());
    NullProgress progress;
    // Only the TO day is loaded here; any status other than Loaded ends with exit code 1.
    if (session.loadDay(to, progress).status != LoadStatus::Loaded) {
        return 1;
    }

    TrendsWindow trends(session, to);
    // trends lives on the stack, so it must not be deleted when closed.
    trends.setAttribute(Qt::WA_DeleteOnClose, false);
    trends.resize(1280, 800);
    trends.show();
    trends.setRange(from, to);
    // qWait keeps the event loop running so the window's work can finish; it checks every 50 ms.
    while (trends.isWorking()) {
        QTest::qWait(50);
    }
    const QStringList tabs{QStringLiteral("charts"), QStringLiteral("heatmap"),
                           QStringLiteral("days"), QStringLiteral("sizing")};
    // The second pass uses the window's minimum size hint and adds a -minimum suffix, so the heat
    // map tab at that size is saved as trends-heatmap-minimum.png.
    for (const QSize size : {QSize(1280, 800), trends.minimumSizeHint()}) {
        trends.resize(size);
        const QString suffix = size == QSize(1280, 800) ? QString() : QStringLiteral("-minimum");
        for (int tab = 0; tab < tabs.size(); ++tab) {
            // Tab names are matched to tab indices by position in the list.
            trends.trendTabs->setCurrentIndex(tab);
            // Gives the newly shown tab time to lay out and paint before it is grabbed.
            QTest::qWait(200);
            trends.grab().save(
                out.filePath(QStringLiteral("trends-%1%2.png").arg(tabs[tab], suffix)));
        }
    }

    QWidget anchor;
    ReportWindowManager reports(session, progress, &anchor);
    reports.open(ReportKind::Capacity);
    reports.open(ReportKind::CallTraffic);
    reports.open(ReportKind::PortAvailability);
    QString why;
    // On failure why holds the reason, which is printed with the COMPARE-DAY text.
    const std::optional<DayResult> other = session.dayResult(compare, session.zone, &why);
    if (!other) {
        std::fprintf(stderr, "could not read %s: %s\n", qPrintable(args[4]), qPrintable(why));
        return 1;
    }
    for (QWidget* w :
         {reports.window(ReportKind::Capacity), reports.window(ReportKind::CallTraffic),
          reports.window(ReportKind::PortAvailability)}) {
        auto* window = qobject_cast<ReportWindow*>(w);
        window->setComparison(*other);
        window->resize(1280, 800);
        QTest::qWait(200);
        // Each file is named after the window's object name, with -compare.png added.
        window->grab().save(out.filePath(w->objectName() + QStringLiteral("-compare.png")));
    }
    return 0;
}
