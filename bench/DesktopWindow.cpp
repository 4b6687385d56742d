// tarvelin-desktopwindow: what the user waits for from Load Data to the first report window
// drawn, in the program's own main window. The backup is opened through File > Load raw
// server data from backup (its file dialog answered with --backup), the day is picked, Load
// Data is clicked, then the Run Report button of the first tab (or of --report NAME). The
// clock runs from the Load Data click until the report's chart has been painted and that
// paint has reached the screen. bench/run.sh times this process against tarvelin-report.
//
//   QT_QPA_PLATFORM=offscreen tarvelin-desktopwindow --backup FILE --day YYYY-MM-DD
//       [--report port-availability|call-traffic|call-distribution|port-time-use|capacity]
//       [--parts FILE]
//
// Prints that time and its parts: the load (the click, and the main window's repaint after
// it), the report (the Run Report click: the report computed and kept in the working
// database, the window built, its chart model made, the window shown) and the first paint
// (back in the event loop until the chart is drawn); and, off that clock, the start-up and
// the opening of the backup before the click. --parts appends the five figures in ms to
// FILE, one line per run, in that order.
#include "app/MainWindow.h"
#include "core/acquire/CallDataLoad.h"
#include "core/data/LocalDatabase.h"
#include "core/reports/Session.h"
#include "core/support/InstallFolder.h"
#include "core/support/ProcessMemory.h"
#include "core/support/ProcessTimeZone.h"
#include "core/support/StreamPrompt.h"
#include "ui/widgets/ReportChart.h"
#include "ui/windows/ReportWindow.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

/** The dialogs of a run without a user: the file dialog answers with the backup, every
    message goes to standard error and takes its default button. */
class BenchPrompt final : public tarvelin::Prompt {
public:
    explicit BenchPrompt(QString backup) : m_backup(std::move(backup)) {}
    tarvelin::PromptAnswer message(const QString& text, const QString& title,
                                   tarvelin::PromptButtons buttons) override {
        return m_stream.message(text, title, buttons);
    }
    QString openFile(const QString&, const QString&, const QString&) override { return m_backup; }
    QString saveFile(const QString& title, const QString& path, const QString& filter) override {
        return m_stream.saveFile(title, path, filter);
    }
    bool choosePrinter(QPrinter& printer) override { return m_stream.choosePrinter(printer); }
    void showFolder(const QString& path) override { m_stream.showFolder(path); }

private:
    QString m_backup;
    tarvelin::StreamPrompt m_stream;
};

/**
 * Notes when a report chart is first drawn. A chart's paint event is delivered inside the
 * handling of the window's expose or update request, which paints every dirty widget into
 * the backing store and then flushes it to the screen; the chart counts as drawn when that
 * outermost event returns, so the flush is on the clock. Catching the paint event alone
 * would stop before the flush; grab() would paint into a pixmap of its own, off the path a
 * shown window takes.
 */
class BenchApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<tarvelin::ReportChart*>(receiver)) {
            m_chartPainted = true;
        }
        ++m_depth;
        const bool handled = QApplication::notify(receiver, event);
        if (--m_depth == 0 && m_chartPainted && !m_drawn) {
            m_drawn = true;
            if (onDrawn) {
                onDrawn();
            }
        }
        return handled;
    }

    bool chartDrawn() const { return m_drawn; }
    std::function<void()> onDrawn;

private:
    int m_depth = 0;
    bool m_chartPainted = false;
    bool m_drawn = false;
};

QPushButton* runReportButton(tarvelin::MainWindow& w, const QString& name) {
    if (name == QLatin1String("port-availability")) {
        return w.portAvailabilityButton;
    }
    if (name == QLatin1String("call-traffic")) {
        return w.callTrafficButton;
    }
    if (name == QLatin1String("call-distribution")) {
        return w.callDistributionButton;
    }
    if (name == QLatin1String("port-time-use")) {
        return w.portTimeUseButton;
    }
    if (name == QLatin1String("capacity")) {
        return w.capacityButton;
    }
    return nullptr;
}

tarvelin::ReportWindow* shownReportWindow() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<tarvelin::ReportWindow*>(top);
            window && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

QString argument(const QStringList& args, const QString& option, const QString& fallback = {}) {
    const qsizetype i = args.indexOf(option);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

}  // namespace

int main(int argc, char* argv[]) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    tarvelin::pinProcessTimeZone();
    tarvelin::keepFreedMemoryForReuse();
    BenchApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString backup = argument(args, QStringLiteral("--backup"));
    const QDate day = QDate::fromString(argument(args, QStringLiteral("--day")), Qt::ISODate);
    const QString reportName =
        argument(args, QStringLiteral("--report"), QStringLiteral("port-availability"));
    const QString partsPath = argument(args, QStringLiteral("--parts"));
    if (backup.isEmpty() || !day.isValid()) {
        std::fputs(
            "usage: tarvelin-desktopwindow --backup FILE --day YYYY-MM-DD "
            "[--report NAME] [--parts FILE]\n",
            stderr);
        return 2;
    }

    QTemporaryDir dataDir;
    const QString installDir =
        tarvelin::readOnlyFilesFolder(QCoreApplication::applicationDirPath());
    BenchPrompt prompt(backup);
    tarvelin::LocalDatabase localDb(installDir, dataDir.path());
    if (!dataDir.isValid() || !localDb.prepare(prompt)) {
        std::fputs("tarvelin-desktopwindow: no working database\n", stderr);
        return 1;
    }
    tarvelin::Session session(installDir, dataDir.path(), localDb, prompt);
    // Settings of this run only: no zone or port count the user chose elsewhere applies.
    tarvelin::MainWindow window(
        session, nullptr,
        std::make_unique<QSettings>(dataDir.filePath(QStringLiteral("settings.ini")),
                                    QSettings::IniFormat));
    QPushButton* run = runReportButton(window, reportName);
    if (!run) {
        std::fprintf(stderr, "tarvelin-desktopwindow: no report named %s\n",
                     qPrintable(reportName));
        return 2;
    }
    window.show();
    QCoreApplication::processEvents();
    window.loadBackupItem->trigger();
    window.dayPicker->setDate(day);
    QCoreApplication::processEvents();
    if (!window.loadButton->isEnabled() || window.dayPicker->date() != day) {
        std::fprintf(stderr, "tarvelin-desktopwindow: %s did not open, or holds no %s\n",
                     qPrintable(backup), qPrintable(day.toString(Qt::ISODate)));
        return 1;
    }

    const qint64 beforeNs = sinceStart.nsecsElapsed();
    QElapsedTimer timer;
    timer.start();
    window.loadButton->click();
    QCoreApplication::processEvents();
    const qint64 loadNs = timer.nsecsElapsed();
    if (window.state() != tarvelin::MainState::DayLoaded || !run->isEnabled()) {
        std::fputs("tarvelin-desktopwindow: the day did not load\n", stderr);
        return 1;
    }
    run->click();
    const qint64 reportNs = timer.nsecsElapsed();
    qint64 drawnNs = 0;
    QEventLoop untilDrawn;
    app.onDrawn = [&] {
        drawnNs = timer.nsecsElapsed();
        untilDrawn.exit();
    };
    if (app.chartDrawn()) {
        drawnNs = reportNs;  // drawn while the click let the window system in
    } else {
        QTimer::singleShot(60000, &untilDrawn, [&] { untilDrawn.exit(1); });
        if (untilDrawn.exec() != 0) {
            std::fputs("tarvelin-desktopwindow: no report chart was drawn within a minute\n",
                       stderr);
            return 1;
        }
    }
    app.onDrawn = nullptr;

    const tarvelin::ReportWindow* report = shownReportWindow();
    if (!report || report->chart()->model().series.empty()) {
        std::fputs("tarvelin-desktopwindow: the report window shows no chart\n", stderr);
        return 1;
    }
    std::printf("%s\n", qPrintable(tarvelin::loadSummaryText(session.day().counters)));
    std::printf(
        "Load Data to the first drawn %s window: %.0f ms (load %.0f, report %.0f, "
        "first paint %.1f); before the click, start-up and the backup opened: %.0f ms\n",
        qPrintable(reportName), drawnNs / 1e6, loadNs / 1e6, (reportNs - loadNs) / 1e6,
        (drawnNs - reportNs) / 1e6, beforeNs / 1e6);
    if (!partsPath.isEmpty()) {
        QFile parts(partsPath);
        if (!parts.open(QIODevice::Append | QIODevice::Text)) {
            std::fprintf(stderr, "tarvelin-desktopwindow: cannot write %s\n",
                         qPrintable(partsPath));
            return 1;
        }
        parts.write(QStringLiteral("%1 %2 %3 %4 %5\n")
                        .arg(drawnNs / 1e6, 0, 'f', 1)
                        .arg(loadNs / 1e6, 0, 'f', 1)
                        .arg((reportNs - loadNs) / 1e6, 0, 'f', 1)
                        .arg((drawnNs - reportNs) / 1e6, 0, 'f', 1)
                        .arg(beforeNs / 1e6, 0, 'f', 1)
                        .toUtf8());
    }
    return 0;
}
