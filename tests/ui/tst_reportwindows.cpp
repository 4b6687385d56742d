/*
 * Qt Test suite that drives the report windows through a ReportWindowManager over a day the tests
 * build by hand, then checks chart models, menus, series boxes, navigation, printing, saving and
 * language switching, plus the trends window over small backups written to a test folder. Each
 * test makes its own Fixture, which ties a local database, a UTC Session and a shared LoadedDay to
 * a manager, a scripted prompt and a progress recorder. Tests fill the day's records first and
 * only then open windows, because each opening reads what the day holds at that moment. Helpers
 * below turn charts and menus into string lists that can be compared.
 */
#include "core/data/LocalDatabase.h"
#include "core/reports/ChartModel.h"
#include "core/reports/DayReportContent.h"
#include "core/reports/ReportTables.h"
#include "core/reports/Session.h"
#include "core/reports/TrendsChart.h"
#include "core/support/FileSave.h"
#include "core/support/Localize.h"
#include "core/support/SaveFolders.h"
#include "core/support/WholeFile.h"
#include "testlib/BackupFixture.h"
#include "testlib/PseudoTranslator.h"
#include "testlib/RecordingProgress.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"
#include "ui/common/SavedNotice.h"
#include "ui/widgets/ReportChart.h"
#include "ui/windows/CallDistributionWindow.h"
#include "ui/windows/CallTrafficWindow.h"
#include "ui/windows/CapacityWindow.h"
#include "ui/windows/PortAvailabilityWindow.h"
#include "ui/windows/PortTimeUseWindow.h"
#include "ui/windows/ReportWindowManager.h"
#include "ui/windows/SizingPane.h"
#include "ui/windows/SummaryLauncher.h"
#include "ui/windows/TrendsWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPageLayout>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

// Owns everything one test needs, in an order that matters. Members are built in declaration
// order, so the folders and prompt exist before the database, and the session exists before the
// manager that is given it. The destructor takes the manager and any leftover windows down before
// the session they refer to.
struct Fixture {
    // The database is built in the member initialiser from the folders' install and data dirs,
    // which works only because folders is declared before db.
    Fixture() : db(folders.installDir(), folders.dataDir()) {
        // Preparing may put questions to the scripted prompt. Its result is stored in ok rather
        // than ending the constructor, so a test can still run and report what it sees.
        ok = db.prepare(prompt);
        // The session uses the same folders, database and prompt, with UTC as its local zone, so
        // dayStart() is a true UTC midnight.
        session = std::make_unique<Session>(folders.installDir(), folders.dataDir(), db, prompt,
                                            LocalZone(QTimeZone::utc()));
        // The day is put together by the tests and stays theirs to change, as a load would
        // leave it.
        session->engine.setDay(day);
        // Tests push records into day after this point and the reports they open count them, so
        // the engine sees later changes made through this shared object.
        day->day = QDate(2026, 12, 4);
        day->zone = LocalZone(QTimeZone::utc());
        // As a load over a source whose records reach past both ends of the day leaves it.
        day->cover = DayCover{DayCoverage::Complete, 0, 24 * 60 - 1, 24 * 3600};
        // A known, non-zero anchor position lets a test check that windows are placed relative to
        // it and not stacked exactly on it.
        anchor.move(40, 30);
        // The manager is made last, since it needs the session, the progress sink and the anchor.
        reports = std::make_unique<ReportWindowManager>(*session, progress, &anchor);
    }
    // Tear-down order: the manager first, so it drops the windows it tracks; then any ReportWindow
    // still at top level, such as one kept alive by a comparison; then the session those windows
    // read from.
    ~Fixture() {
        reports.reset();
        // Windows kept for a comparison outlive the manager, not the session they show.
        QList<QPointer<ReportWindow>> kept;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<ReportWindow*>(widget)) {
                kept << window;
            }
        }
        for (const QPointer<ReportWindow>& window : kept) {
            delete window.data();
        }
        // Reset here, after the leftover windows are gone, while the day, progress sink and anchor
        // still exist.
        session.reset();
    }

    // Names the ports "Port 01" to "Port NN" with zero-padded numbers and ids 1..count. For
    // example, count 3 gives "Port 01", "Port 02" and "Port 03" with ids 1 to 3. maxPortId is set
    // to count, not added to.
    void addPorts(int count) {
        for (int i = 1; i <= count; ++i) {
            // Two digits with a '0' pad keep "Port 01" to "Port 48" sorting as numbers do.
            session->ports.insert(QStringLiteral("Port %1").arg(i, 2, 10, QLatin1Char('0')), i);
        }
        day->maxPortId = count;
    }
    /** The fixture's day begins at UTC midnight (the session's zone is UTC). */
    static qint64 dayStart() { return toWallSeconds(QDate(2026, 12, 4), QTime(0, 0)); }

    // Adds one record for the fixture's day. The end minute is the start plus the whole minutes in
    // seconds, capped at the day's last minute: start 600 with 300 s ends at 605, and start 1430
    // with 900 s gives min(1439, 1445) = 1439. inUse and available stand for the server's own
    // counts of busy lines and lines free.
    void addCall(int port, int type, int startMinute, int seconds, int inUse = 1,
                 int available = 10) {
        RawPortRecord r;
        r.port = port;
        r.callType = type;
        r.startMinute = startMinute;
        r.endMinute = std::min(1439, startMinute + seconds / 60);
        r.seconds = seconds;
        // Start instant in UTC seconds: for minute 600 this is dayStart() + 36000.
        r.startUtc = dayStart() + startMinute * 60;
        r.linesInUse = inUse;
        r.linesAvailableToTakeCalls = available;
        day->records.push_back(r);
        // Only ever raised, so it ends as the largest free-lines count of any call. In
        // portAvailabilityOpens the counts 20 and 12 leave 20, which is the availability drawn at
        // minutes with no call.
        day->maxLinesAvailable = std::max(day->maxLinesAvailable, available);
    }

    /** A working day on 48 ports: inbound calls hunt from port 1 up through ports 1-40 with
        morning and afternoon peaks; dial-outs use ports 41-48. */
    void addBusinessDay() {
        // 48 ports: 1 to 40 take inbound calls and 41 to 48 make dial-outs, as the loop below
        // picks them.
        addPorts(48);
        // A fixed seed gives the same 4200 draws on every run, so the printed charts and pages are
        // the same each time.
        QRandomGenerator rng(20261204);
        // Indexed by port number 1..48, so slot 0 is never used. -1 means free from the first
        // second.
        std::vector<int> busyUntil(49, -1);  // second of the day each port is free again
        std::vector<std::pair<int, int>> starts;
        // The sum of three uniform draws lies in 0..3 with mean 1.5, so minutes cluster near
        // centre and spread at most 1.5 * spread either way. peak(600, 200) stays within 300..900,
        // and peak(870, 220) within 540..1200.
        const auto peak = [&](double centre, double spread) {
            const double u = rng.generateDouble() + rng.generateDouble() + rng.generateDouble();
            return int(centre + (u - 1.5) * spread);
        };
        // 4200 attempted calls: about 45% near 10:00 (minute 600), 40% near 14:30 (minute 870) and
        // the rest anywhere in the day.
        for (int i = 0; i < 4200; ++i) {
            const double pick = rng.generateDouble();
            int minute = pick < 0.45   ? peak(600, 200)
                         : pick < 0.85 ? peak(870, 220)
                                       : int(rng.bounded(1440));
            // Keeps every minute inside 0..1439 whatever the draw gives.
            minute = std::clamp(minute, 0, 1439);
            const double kind = rng.generateDouble();
            // Roughly 74% inbound, 13% MWI, 10% notification and 3% TRAP dial-outs.
            const int type = kind < 0.74   ? CallTypeInbound
                             : kind < 0.87 ? CallTypeMWI
                             : kind < 0.97 ? CallTypeNotification
                                           : CallTypeTRAP;
            // Stored as the second of the day (minute * 60 plus 0..59) with the call type.
            starts.emplace_back(minute * 60 + int(rng.bounded(60)), type);
        }
        // Sorted by start second, so ports are handed out in time order. busyUntil only works if
        // the starts never go backwards.
        std::sort(starts.begin(), starts.end());
        for (const auto& [second, type] : starts) {
            const bool inbound = type == CallTypeInbound;
            // Hunting: inbound calls take the lowest free port of 1..40 and dial-outs the lowest
            // free port of 41..48, so low ports are the busiest.
            const int first = inbound ? 1 : 41;
            const int last = inbound ? 40 : 48;
            int port = 0;
            for (int p = first; p <= last; ++p) {
                // A port whose call ended at or before this second is free again; a call ending at
                // 100 frees its port for one starting at 100.
                if (busyUntil[p] <= second) {
                    port = p;
                    break;
                }
            }
            if (port == 0) {
                continue;  // all busy: the call is not answered
            }
            // Inbound calls last 20..279 s and dial-outs 8..57 s; bounded(n) draws 0..n-1.
            const int length = inbound ? 20 + int(rng.bounded(260)) : 8 + int(rng.bounded(50));
            busyUntil[port] = second + length;
            // Counted after the new call is put on its port: busy includes it, and inboundFree is
            // what stays free among ports 1..40 right after it is answered.
            int busy = 0;
            int inboundFree = 0;
            for (int p = 1; p <= 48; ++p) {
                busy += busyUntil[p] > second ? 1 : 0;
                inboundFree += p <= 40 && busyUntil[p] <= second ? 1 : 0;
            }
            RawPortRecord r;
            r.port = port;
            r.callType = type;
            r.startMinute = second / 60;
            // As in addCall, the end minute is capped at 1439 for calls that run past midnight.
            r.endMinute = std::min(1439, (second + length) / 60);
            r.seconds = length;
            r.startUtc = dayStart() + second;
            r.linesInUse = busy;
            r.linesAvailableToTakeCalls = inboundFree;
            day->records.push_back(r);
        }
        // Set directly because these records do not go through addCall, which would have raised
        // it. 40 is the number of inbound ports.
        day->maxLinesAvailable = 40;
    }

    // The times are copied into the lambda, so the source stays valid after this returns and gives
    // the same pair each time it is asked.
    TimeRangeSource range(QTime start, QTime end) {
        return [start, end] { return std::pair{start, end}; };
    }

    TestFolders folders;
    ScriptedPrompt prompt;
    LocalDatabase db;
    std::unique_ptr<Session> session;
    std::shared_ptr<LoadedDay> day = std::make_shared<LoadedDay>();
    RecordingProgress progress;
    QWidget anchor;
    std::unique_ptr<ReportWindowManager> reports;
    bool ok = false;
};

// Finds a child by object name; a null window gives null rather than a crash, so a failed open
// shows up as a failed QVERIFY.
template <typename T>
T* child(QWidget* window, const QString& name) {
    return window != nullptr ? window->findChild<T*>(name) : nullptr;
}

// The report windows name their chart "Chart2D1"; this returns the first child chart found under
// that name.
ReportChart* chartOf(QWidget* window) {
    return child<ReportChart>(window, QStringLiteral("Chart2D1"));
}

// Counts PDF page objects by their "/Type /Page" entries while skipping the page tree's "/Type
// /Pages". The match is 11 bytes long, so the byte after it decides: 's' means the tree, anything
// else a page. A three-page file normally has three page entries and one or more tree entries, and
// counts 3.
int countPages(const QByteArray& pdf) {
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0;
         at = pdf.indexOf("/Type /Page", at + 1)) {
        pages += pdf.mid(at + 11, 1) == "s" ? 0 : 1;
    }
    return pages;
}

// Maps a window's object name to its ReportKind and opens it through the manager. The two per-port
// kinds need a time range, given as the whole day, 00:00 to 23:59:59. Any name not matched opens
// port time use.
QWidget* open(Fixture& fx, const QString& which) {
    if (which == QLatin1String("frmPortAvailability")) {
        fx.reports->open(ReportKind::PortAvailability);
        return fx.reports->window(ReportKind::PortAvailability);
    }
    if (which == QLatin1String("frmCallTraffic")) {
        fx.reports->open(ReportKind::CallTraffic);
        return fx.reports->window(ReportKind::CallTraffic);
    }
    if (which == QLatin1String("frmCapacity")) {
        fx.reports->open(ReportKind::Capacity);
        return fx.reports->window(ReportKind::Capacity);
    }
    if (which == QLatin1String("frmCallDistribution")) {
        fx.reports->open(ReportKind::CallDistribution, fx.range(QTime(0, 0), QTime(23, 59, 59)));
        return fx.reports->window(ReportKind::CallDistribution);
    }
    fx.reports->open(ReportKind::PortTimeUse, fx.range(QTime(0, 0), QTime(23, 59, 59)));
    return fx.reports->window(ReportKind::PortTimeUse);
}

// The order is relied on: tests pick windows by index, with 0 availability, 1 traffic, 2
// distribution, 3 port time use and 4 capacity.
const QStringList kWindows = {QStringLiteral("frmPortAvailability"),
                              QStringLiteral("frmCallTraffic"),
                              QStringLiteral("frmCallDistribution"),
                              QStringLiteral("frmPortTimeUse"), QStringLiteral("frmCapacity")};

/** A trends window over 3 and 4 December of a backup with a call on each day, its days read. */
std::unique_ptr<TrendsWindow> openTrends(Fixture& fx) {
    // Returns null, for the caller's QVERIFY, if the backup cannot be written or opened, if the
    // days are not read within 20 s, or if anything other than exactly two days comes back.
    const QString path = fx.folders.path(QStringLiteral("trends.mdb"));
    const std::vector<ActivityRow> rows =
        call(QStringLiteral("a"), 1, QStringLiteral("2026-12-03 10:00:00"),
             QStringLiteral("2026-12-03 10:05:00"), QStringLiteral("Port 01")) +
        call(QStringLiteral("b"), 3, QStringLiteral("2026-12-04 10:42:00"),
             QStringLiteral("2026-12-04 10:44:00"), QStringLiteral("Port 02"));
    if (!writeBackup(path, rows, {QStringLiteral("Port 01"), QStringLiteral("Port 02")}) ||
        !fx.session->source.openBackup(path)) {
        return nullptr;
    }
    fx.session->sourceText = localFileSourceText();
    auto window = std::make_unique<TrendsWindow>(*fx.session, QDate(2026, 12, 4));
    // The unique_ptr owns the window. Without this, a close would delete it and leave the pointer
    // dangling.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    // Setting the range starts reading the days; the Show button stays disabled until the window
    // has taken them, which the wait below relies on.
    window->setRange(QDate(2026, 12, 3), QDate(2026, 12, 4));
    // Finished once the window has taken the days (the job's thread ends a little earlier).
    if (!QTest::qWaitFor([&] { return window->showButton->isEnabled(); }, 20000) ||
        window->days().size() != 2) {
        return nullptr;
    }
    // The days grid shows its header only on its own tab.
    window->trendTabs->setCurrentIndex(2);
    return window;
}

/** A trends window over the eight weeks from Monday 5 January 2026 (UTC) of a backup whose
    days of week k (0 to 7) have k + 1 calls from 10:00 to 11:00; every day complete. */
std::unique_ptr<TrendsWindow> openGrowingTrends(Fixture& fx) {
    // Two rows lie just outside the range, at 23:59 on 4 January and 00:00:30 on 2 March, so the
    // source reaches past both ends and every day in the range counts as complete.
    const QString path = fx.folders.path(QStringLiteral("growth.mdb"));
    std::vector<ActivityRow> rows;
    rows.push_back({QStringLiteral("before"), 0, QStringLiteral("2026-01-04 23:59:00"),
                    QStringLiteral("Port 01"), 10, 1});
    rows.push_back({QStringLiteral("after"), 0, QStringLiteral("2026-03-02 00:00:30"),
                    QStringLiteral("Port 01"), 10, 1});
    QStringList ports;
    for (int p = 1; p <= 8; ++p) {
        ports << QStringLiteral("Port %1").arg(p, 2, 10, QLatin1Char('0'));
    }
    // Day d falls in week d / 7. Days 0..6 get one call, days 49..55 get eight, and call c uses
    // port c + 1, so the eight ports are enough. The busiest hour is always 10:00 to 11:00.
    for (int d = 0; d < 56; ++d) {
        const QString day = QDate(2026, 1, 5).addDays(d).toString(Qt::ISODate);
        for (int c = 0; c <= d / 7; ++c) {
            append(rows, call(QStringLiteral("w%1c%2").arg(d).arg(c), 1,
                              day + QStringLiteral(" 10:00:00"), day + QStringLiteral(" 11:00:00"),
                              ports[c]));
        }
    }
    if (!writeBackup(path, rows, ports) || !fx.session->source.openBackup(path)) {
        return nullptr;
    }
    fx.session->sourceText = localFileSourceText();
    // 20 ports are set by hand over the fixture's empty port list, which the sizing tests name as
    // "20 ports" and "set by hand; the port list has 0".
    fx.session->engine.setPortCountOverride(20);
    // Opened on 1 March, the last day of the range, so shortcuts and the default week end there.
    auto window = std::make_unique<TrendsWindow>(*fx.session, QDate(2026, 3, 1));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    window->setRange(QDate(2026, 1, 5), QDate(2026, 3, 1));
    // Fifty-six days take longer to read than two, hence the 30 s wait.
    if (!QTest::qWaitFor([&] { return window->showButton->isEnabled(); }, 30000) ||
        window->days().size() != 56) {
        return nullptr;
    }
    return window;
}

/** Every text a chart draws from its model: header, axis titles, footnote, series, band. */
QStringList chartTexts(const ChartModel& model) {
    // Empty strings are removed so that a chart without a footnote or axis title adds nothing; the
    // language test needs every listed text to carry the pseudo-translation mark.
    QStringList texts = model.header;
    texts << model.xTitle << model.yTitle << model.footnote;
    for (const ChartSeries& series : model.series) {
        texts << series.name;
    }
    if (model.band) {
        texts << model.band->name;
    }
    texts.removeAll(QString());
    return texts;
}

/** What the chart shows on hovering the middle of its plot. */
QString hoverText(const ReportChart* chart) {
    // A painter built from the same model, view and size gives the same plot rectangle the chart
    // draws, so its centre is a point inside the plot.
    const ChartPainter painter(chart->model(), chart->view(), chart->size());
    return chart->toolTipAt(painter.plotRect().center().toPoint());
}

/** A window's shown texts and its charts' texts, legends and hover texts, one per line. */
QStringList everyText(QWidget* window) {
    // Each shown text is prefixed with where it was found, so a comparison failure points at the
    // widget that changed.
    QStringList texts;
    for (const ShownText& shown : shownTexts(window)) {
        texts << shown.where + QStringLiteral(": ") + shown.text;
    }
    for (const ReportChart* chart : window->findChildren<ReportChart*>()) {
        texts << chartTexts(chart->model()) << chart->legendLabels() << hoverText(chart);
    }
    return texts;
}

/** A window's menu bar, one line per menu ("name=title"), item ("  name=text shortcut")
    and separator ("  -name"). */
QStringList menuBarLines(QMainWindow* window) {
    QStringList lines;
    // Each menu-bar action is expected to own a menu; the output is then, for example,
    // "mnuFile=&File" followed by lines such as "  mnuPrintChart=&Print Chart Ctrl+P".
    for (const QAction* menu : window->menuBar()->actions()) {
        lines << menu->objectName() + QLatin1Char('=') + menu->text();
        for (const QAction* item : menu->menu()->actions()) {
            // Separators keep their object name after "-", so "  -mnuSkip2" and a bare "  -" for
            // an unnamed one both show in the list.
            QString line = QStringLiteral("  ") +
                           (item->isSeparator() ? QStringLiteral("-") : QString()) +
                           item->objectName();
            if (!item->isSeparator()) {
                line += QLatin1Char('=') + item->text();
            }
            if (!item->shortcut().isEmpty()) {
                // PortableText writes shortcuts the same way on every platform and locale, for
                // example "Ctrl+G" and "F1", so the expected lists hold fixed strings.
                line += QLatin1Char(' ') + item->shortcut().toString(QKeySequence::PortableText);
            }
            lines << line;
        }
    }
    return lines;
}

}  // namespace

// QtTest runs the private slots in the order declared. Each "_data" slot fills the table rows its
// same-named test is then run once for.
class tst_ReportWindows : public QObject {
    Q_OBJECT

private slots:
    // Settings the windows remember go to a test folder, not the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void seriesBoxesMatchTheLegend_data();
    void seriesBoxesMatchTheLegend();
    void menusKeepTheirNames_data();
    void menusKeepTheirNames();
    void portAvailabilityOpens();
    void callTrafficBoxFourDrivesMwi();
    void secondOpeningReusesStoredTable();
    void secondRequestBringsWindowForward();
    void newTimeWindowRunsTheReportAgain();
    void reusedWindowShowsItsNewInputs_data();
    void reusedWindowShowsItsNewInputs();
    void closeAllDiscardsWindows();
    void recomputedPortTableRetiresItsSummary_data();
    void recomputedPortTableRetiresItsSummary();
    void timeNavigationThroughMenuScrollBarAndWheel();
    void goToPeakShowsThePeakMinute_data();
    void goToPeakShowsThePeakMinute();
    void portNavigation_data();
    void portNavigation();
    void portOrder();
    void hoverNamesTheMinuteAndValues();
    void siteZoneIsNamed();
    void capacityShowsTheDaysFigures();
    void compareOffersOnlyDaysWithData_data();
    void compareOffersOnlyDaysWithData();
    void comparedCallTrafficFollowsTheTickedTypes();
    void comparedWindowKeepsItsDayAndZone();
    void comparisonPickerTakesATypedDay_data();
    void comparisonPickerTakesATypedDay();
    void peakIsOfTheSeriesShown_data();
    void peakIsOfTheSeriesShown();
    void yAxisSetToTotalTime();
    void nothingLoaded_data();
    void nothingLoaded();
    void printsOnePage();
    void cancelledPrintDoesNothing();
    void printedChartFillsThePage_data();
    void printedChartFillsThePage();
    void savesChart();
    void failedSaveSaysWhy();
    void layoutFollowsTheWindow();
    void everyTextFollowsTheLanguage_data();
    void everyTextFollowsTheLanguage();
    void trendsSizeTheirRange();
    void sizingTabNamesDaysWithoutRecords();
    void saveStartsInTheFolderLastUsed_data();
    void saveStartsInTheFolderLastUsed();
    void trendsReopensOnItsLastRangeAndView();
    void trendsDaysGridHasHeadings();
    void trendsChartsPutADayAtOneX();
    void trendsShortcutsEndOnTheLoadedDay();
    void trendsChartsWaitForShow();
    void trendsCalendarsStartTheWeekOnTheLocalesDay_data();
    void trendsCalendarsStartTheWeekOnTheLocalesDay();
    void portCountSetByHandIsNamedInTheSizing();
    void capacitySummaryHasADayLine();
};

// One row per report window, named after the window.
void tst_ReportWindows::seriesBoxesMatchTheLegend_data() {
    QTest::addColumn<QString>("window");
    for (const QString& w : kWindows) {
        QTest::newRow(qPrintable(w)) << w;
    }
}

// Every box is ticked first, because some series start hidden (the busy series of port
// availability) and the counts below need all of them drawn.
void tst_ReportWindows::seriesBoxesMatchTheLegend() {
    // Every series can be shown and excluded by exactly one box, and a box excludes exactly
    // its own series from the legend.
    QFETCH(QString, window);
    Fixture fx;
    fx.addPorts(2);
    fx.addCall(1, CallTypeInbound, 600, 60);
    auto* w = qobject_cast<ReportWindow*>(open(fx, window));
    QVERIFY(w);
    ReportChart* chart = w->chart();
    for (const auto& [box, check] : w->seriesBoxes()) {
        check->setChecked(true);
    }
    QStringList all = chart->legendLabels();
    // The shaded busy hour is in the legend but not in series and has no box, so it is taken out
    // before counting.
    if (chart->model().band) {
        all.removeAll(chart->model().band->name);  // the shaded busy hour has no box
    }
    QCOMPARE(all.size(), int(chart->model().series.size()));
    QCOMPARE(int(w->seriesBoxes().size()), all.size());
    QSet<int> driven;
    for (const auto& [box, check] : w->seriesBoxes()) {
        // A box's object name ends in "_" and its box number, for example "_3" for box 3.
        QVERIFY(check->objectName().endsWith(QStringLiteral("_%1").arg(box)));
        check->click();
        QStringList without = chart->legendLabels();
        if (chart->model().band) {
            without.removeAll(chart->model().band->name);
        }
        QCOMPARE(without.size(), all.size() - 1);
        // Unticking a box must drop exactly one legend entry, the one for the series seriesOfBox
        // names. The click after it ticks the box again so the next box starts from a full legend.
        const int series = w->seriesOfBox(box);
        QVERIFY(!without.contains(chart->model().series[series].name));
        driven.insert(series);
        check->click();
    }
    // Equal sizes mean each box drove a different series, so no series is shared or left without a
    // box.
    QCOMPARE(driven.size(), all.size());
}

void tst_ReportWindows::menusKeepTheirNames_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("menus");
    // Turns UTF-8 literals into a QStringList, so each expected menu can be written as one brace
    // list.
    const auto lines = [](std::initializer_list<const char*> texts) {
        QStringList list;
        for (const char* text : texts) {
            list << QString::fromUtf8(text);
        }
        return list;
    };
    // The per-minute zoom items shared by call traffic and capacity: four views, then an unnamed
    // separator and Go to Peak with Ctrl+G.
    const QStringList perMinuteZoom =
        lines({"  mnuZoom_0=&No Zoom", "  mnuZoom_1=Show 1&2 Hours", "  mnuZoom_2=Show &4 Hours",
               "  mnuZoom_3=Show &1 Hour", "  -", "  mnuGoToPeak=&Go to Peak Ctrl+G"});
    const QString preview = QStringLiteral("  mnuPrintPreview=Print Pre&view\u2026");
    const QString compare = QStringLiteral("  mnuCompareWithDay=&Compare with day\u2026");
    // Each row lists, in order, the menu lines menuBarLines gives. Only the three per-minute
    // windows (availability, traffic, capacity) have a Compare item, and the names of separators
    // and menus differ from window to window.
    QTest::newRow("frmPortAvailability")
        << kWindows[0]
        << lines({"mnuFile=&File", "  mnuPrintChart=&Print Chart Ctrl+P"}) + QStringList{preview} +
               lines({"  SaveChartToBitmap=&Save Chart to Bitmap Ctrl+S"}) + QStringList{compare} +
               lines({"  -mnuSkip2", "  mnuSummaryInfo=Show Summary &Information", "  -mnuSkip1",
                      "  mnuExit=E&xit", "mnuZoomMenu=&Zoom", "  mnuZoom_0=&No Zoom",
                      "  mnuZoom_1=Show 1&2 Hours", "  mnuZoom_2=Show &4 Hours",
                      "  mnuZoom_3=Show &1 Hour", "  -", "  mnuGoToPeak=&Go to Peak Ctrl+G",
                      "mnuHelp=&Help", "  mnuShowHelp=&Help F1", "  -mnuSkip",
                      "  mnuAbout=&About"});
    QTest::newRow("frmCallTraffic")
        << kWindows[1]
        << lines({"File=&File", "  PrintChart=&Print Chart Ctrl+P"}) + QStringList{preview} +
               lines({"  SaveChartToBitmap=&Save Chart to Bitmap Ctrl+S"}) + QStringList{compare} +
               lines({"  -seperator2", "  mnuSummaryData=Show Summary &Information", "  -spacer",
                      "  Exit=E&xit", "Zoom=&Zoom"}) +
               perMinuteZoom +
               lines({"HelpMenu=&Help", "  Help=&Help F1", "  -spacer2", "  About=&About"});
    // The per-port windows have two zoom items, all ports and 24 ports, and no Go to Peak.
    QTest::newRow("frmCallDistribution")
        << kWindows[2]
        << lines({"mnuFile=&File", "  mnuPrintChart=&Print Chart Ctrl+P"}) + QStringList{preview} +
               lines({"  SaveChartAsBitmap=&Save Chart to Bitmap Ctrl+S", "  -",
                      "  mnuSummaryInfo=Show Summary &Information", "  -", "  mnuExit=E&xit",
                      "mnuZoom=&Zoom", "  mnuZoomNone=&No Zoom", "  mnuZoom24Ports=Show &24 Ports",
                      "mnuHelp=&Help", "  mnuHelpFile=&Help F1", "  -", "  mnuAbout=&About"});
    QTest::newRow("frmPortTimeUse")
        << kWindows[3]
        << lines({"File=&File", "  PrintChart=&Print Chart Ctrl+P"}) + QStringList{preview} +
               lines({"  SaveChartToBitmap=&Save Chart to Bitmap Ctrl+S", "  -",
                      "  mnuShowSummary=Show Summary &Information", "  -", "  Exit=E&xit",
                      "mnuZoom=&Zoom", "  mnuZoomNone=&No Zoom", "  mnuZoom24Ports=Show &24 Ports",
                      "HelpMenu=&Help", "  Help=&Help F1", "  -", "  About=&About"});
    QTest::newRow("frmCapacity")
        << kWindows[4]
        << lines({"File=&File", "  PrintChart=&Print Chart Ctrl+P"}) + QStringList{preview} +
               lines({"  SaveChartToBitmap=&Save Chart to Bitmap Ctrl+S"}) + QStringList{compare} +
               lines({"  -", "  mnuSummaryInfo=Show Summary &Information", "  -", "  Exit=E&xit",
                      "Zoom=&Zoom"}) +
               perMinuteZoom +
               lines({"HelpMenu=&Help", "  Help=&Help F1", "  -", "  About=&About"});
}

// Menu names and captions are compared line by line, including separators and shortcuts, so any
// added, moved or renamed item fails the row.
void tst_ReportWindows::menusKeepTheirNames() {
    // Every window keeps the object names its menus have always had, in their order, and
    // says the same thing by the same words: one caption per item, Help before About.
    QFETCH(QString, window);
    QFETCH(QStringList, menus);
    Fixture fx;
    auto* w = qobject_cast<ReportWindow*>(open(fx, window));
    QVERIFY(w);
    QCOMPARE(menuBarLines(w), menus);
    // The zoom choices exclude each other: radio items in one group.
    int zoomItems = 0;
    // Checkable actions whose name starts with mnuZoom must each be in an exclusive group; at
    // least two such items prove the group exists.
    for (const QAction* item : w->findChildren<QAction*>()) {
        if (item->isCheckable() && item->objectName().startsWith(QStringLiteral("mnuZoom"))) {
            ++zoomItems;
            QVERIFY2(item->actionGroup() && item->actionGroup()->isExclusive(),
                     qPrintable(item->objectName()));
        }
    }
    QVERIFY(zoomItems >= 2);
}

void tst_ReportWindows::portAvailabilityOpens() {
    Fixture fx;
    // Two calls at 10:00 whose server counts say 4 busy of 20 free and 9 busy of 12 free.
    fx.addCall(1, CallTypeInbound, 600, 60, 4, 20);
    fx.addCall(2, CallTypeInbound, 600, 60, 9, 12);
    fx.anchor.setGeometry(100, 70, 300, 200);
    fx.reports->open(ReportKind::PortAvailability);
    auto* w =
        qobject_cast<PortAvailabilityWindow*>(fx.reports->window(ReportKind::PortAvailability));
    QVERIFY(w);
    // The anchor was moved first, so a window placed exactly on it would show up here.
    QVERIFY(w->pos() != fx.anchor.pos());  // beside or cascaded, never exactly over it
    ReportChart* chart = w->chart();
    const ChartModel& model = chart->model();
    // The first header line ends with the day in the default locale's long format, so the test
    // reads as the same text in any locale.
    QCOMPARE(model.header.value(0),
             QStringLiteral("Port Availability Report for ") +
                 QLocale().toString(QDate(2026, 12, 4), QLocale::LongFormat));
    // The server's counts (9 busy) are hidden as the window opens: the peak named is that of
    // the two calls in progress drawn.
    QCOMPARE(model.header.value(1), QStringLiteral("Peak: 2 ports busy at 10:00"));
    QCOMPARE(model.xTitle, QStringLiteral("Time"));
    QCOMPARE(model.yTitle, QStringLiteral("Ports Available Or In Use"));
    QCOMPARE(model.footnote, QStringLiteral("Each column represents 1 minute"));
    // The window opens on the 12-hour view from 6:00 to 18:00, minutes 360 to 1080, with the
    // scroll bar at 360 and zoom item 1 ticked.
    QCOMPARE(chart->xAxisMin(), 360.0);
    QCOMPARE(chart->xAxisMax(), 1080.0);
    QCOMPARE(w->scrollBar()->value(), 360);
    QVERIFY(w->zoomItems[1]->isChecked());
    QCOMPARE(model.categoryCount(), 1440);
    // At 10:00 the available series holds 12 and the busy series 9, both taken from the server's
    // counts.
    QCOMPARE(model.series[0].values[600], 12.0);
    QCOMPARE(model.series[1].values[600], 9.0);
    QCOMPARE(model.series[0].values[0], 20.0);  // no call: all lines available

    // The busy series starts hidden, its box cleared; the boxes drive the series.
    QVERIFY(!w->availabilityBoxes[1]->isChecked());
    QVERIFY(!chart->isSeriesShown(1));
    // Both labels are listed while series 1 is hidden, so a hidden series still keeps its legend
    // entry.
    QCOMPARE(chart->legendLabels(),
             (QStringList{QStringLiteral("Ports available to take calls"),
                          QStringLiteral("Ports busy (calls in progress)")}));
    // Box 1 shows the busy counts. Unticking box 0 and toggling box 2 leaves the legend with a
    // single label, the ports currently busy.
    w->availabilityBoxes[1]->click();
    QVERIFY(chart->isSeriesShown(1));
    w->availabilityBoxes[0]->click();
    w->availabilityBoxes[2]->click();
    QVERIFY(!chart->isSeriesShown(0));
    QCOMPARE(chart->legendLabels(), QStringList{QStringLiteral("Ports currently busy")});

    // A first opening fills the database table ("Crunching database...") and then draws the chart;
    // the progress dialog is hidden once done.
    QCOMPARE(fx.progress.captions,
             (QStringList{QStringLiteral("Crunching database..."),
                          QStringLiteral("Generating report, please wait...")}));
    QVERIFY(!fx.progress.visible);
    QVERIFY(fx.prompt.messages.isEmpty());
    // The availability table holds one row per minute of the day, 1440 rows.
    QCOMPARE(tableRowCount(fx.db.database(), QStringLiteral("PortAvailability")), 1440);
}

void tst_ReportWindows::callTrafficBoxFourDrivesMwi() {
    Fixture fx;
    // Two inbound calls, one MWI and one TRAP, all starting at minute 10.
    fx.addCall(1, CallTypeInbound, 10, 60);
    fx.addCall(2, CallTypeInbound, 10, 60);
    fx.addCall(3, CallTypeMWI, 10, 60);
    fx.addCall(4, CallTypeTRAP, 10, 60);
    fx.reports->open(ReportKind::CallTraffic);
    auto* w = qobject_cast<CallTrafficWindow*>(fx.reports->window(ReportKind::CallTraffic));
    QVERIFY(w);
    // No "chkESeries1_3" box exists in this window; the MWI series is driven by box 4 instead.
    QVERIFY(!child<QCheckBox>(w, QStringLiteral("chkESeries1_3")));
    ReportChart* chart = w->chart();
    // The series are ordered TRAP, inbound, notification, MWI, so series 3 is MWI.
    QCOMPARE(
        chart->legendLabels(),
        (QStringList{QStringLiteral("TRAP Dialouts"), QStringLiteral("Inbound Calls"),
                     QStringLiteral("Notification Dialouts"), QStringLiteral("MWI Dialouts")}));
    QCOMPARE(chart->model().series[0].values[10], 1.0);  // TRAP
    QCOMPARE(chart->model().series[1].values[10], 2.0);  // inbound
    QCOMPARE(chart->model().series[3].values[10], 1.0);  // MWI
    // Box 4 hides series 3 (MWI) and leaves the other three shown.
    w->callTypeBoxes[4]->click();
    QVERIFY(!chart->isSeriesShown(3));
    QVERIFY(chart->isSeriesShown(0) && chart->isSeriesShown(1) && chart->isSeriesShown(2));
    QCOMPARE(fx.progress.captions.last(), QStringLiteral("Generating report..."));
}

void tst_ReportWindows::secondOpeningReusesStoredTable() {
    Fixture fx;
    fx.addCall(1, CallTypeInbound, 600, 60, 4, 20);
    // The first openings compute the stored tables. Deleting the windows leaves the tables in the
    // database.
    fx.reports->open(ReportKind::PortAvailability);
    fx.reports->open(ReportKind::CallTraffic);
    delete fx.reports->window(ReportKind::PortAvailability);
    delete fx.reports->window(ReportKind::CallTraffic);

    // Stored values are changed by SQL so a later opening can be told apart: 77 and 55 appear only
    // if the tables are read back rather than computed again.
    QSqlQuery q(fx.db.database());
    QVERIFY(q.exec(
        QStringLiteral("UPDATE PortAvailability SET MaxLinesInUse = 77 WHERE Minute = 600")));
    QVERIFY(q.exec(QStringLiteral("UPDATE CallTraffic SET InboundCalls = 55 WHERE Minute = 600")));
    fx.progress.captions.clear();

    fx.reports->open(ReportKind::PortAvailability);
    fx.reports->open(ReportKind::CallTraffic);
    QCOMPARE(
        chartOf(fx.reports->window(ReportKind::PortAvailability))->model().series[1].values[600],
        77.0);
    QCOMPARE(chartOf(fx.reports->window(ReportKind::CallTraffic))->model().series[1].values[600],
             55.0);
    // No "Crunching database..." caption means the day was not processed again.
    QVERIFY(!fx.progress.captions.contains(QStringLiteral("Crunching database...")));
}

void tst_ReportWindows::secondRequestBringsWindowForward() {
    Fixture fx;
    fx.addPorts(3);
    fx.addCall(2, CallTypeInbound, 600, 60);
    // Port 2's call at 10:00 falls in the 08:00 to 17:00 range; with names in port order it is at
    // index 1.
    fx.reports->open(ReportKind::CallDistribution, fx.range(QTime(8, 0), QTime(17, 0)));
    QWidget* first = fx.reports->window(ReportKind::CallDistribution);
    QVERIFY(first);
    QCOMPARE(chartOf(first)->model().series[0].values[1], 1.0);

    // Records are cleared after the first opening. If the second request ran the report again, the
    // count would drop to 0 and a progress caption would appear.
    fx.day->records.clear();
    fx.progress.captions.clear();
    fx.reports->open(ReportKind::CallDistribution, fx.range(QTime(8, 0), QTime(17, 0)));
    QCOMPARE(fx.reports->window(ReportKind::CallDistribution), first);
    QCOMPARE(chartOf(first)->model().series[0].values[1], 1.0);
    QVERIFY(fx.progress.captions.isEmpty());
    QVERIFY(fx.prompt.messages.isEmpty());
}

void tst_ReportWindows::newTimeWindowRunsTheReportAgain() {
    Fixture fx;
    fx.addPorts(3);
    // One call at 8:30 on port 2 and one at 16:30 on port 3, so each time range holds exactly one
    // of them.
    fx.addCall(2, CallTypeInbound, 8 * 60 + 30, 60);
    fx.addCall(3, CallTypeInbound, 16 * 60 + 30, 60);
    fx.reports->open(ReportKind::PortTimeUse, fx.range(QTime(8, 0), QTime(9, 0)));
    QWidget* window = fx.reports->window(ReportKind::PortTimeUse);
    ReportChart* chart = chartOf(window);
    // Series 0 holds inbound seconds per port: 60 s for port 2 (index 1) between 8:00 and 9:00,
    // and nothing for port 3 (index 2).
    QCOMPARE(chart->model().series[0].values[1], 60.0);
    QCOMPARE(chart->model().series[0].values[2], 0.0);

    // A new range reuses the same window but runs the report again, so the figures move to port 3
    // and the header gives the new start.
    fx.reports->open(ReportKind::PortTimeUse, fx.range(QTime(16, 0), QTime(17, 0)));
    QCOMPARE(fx.reports->window(ReportKind::PortTimeUse), window);
    QCOMPARE(chart->model().series[0].values[1], 0.0);
    QCOMPARE(chart->model().series[0].values[2], 60.0);
    QVERIFY(chart->model().header.value(1).startsWith(QStringLiteral("From ") +
                                                      longTimeText(QTime(16, 0))));
    // The stored table was computed again for 16:00 to 17:00, giving port 3 (index 2) its 60 s.
    QCOMPARE(readPortTimeUsage(fx.db.database())[2].inboundCallSeconds, 60.0);
}

void tst_ReportWindows::reusedWindowShowsItsNewInputs_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("input");
    for (const QString& w : kWindows) {
        // Every window depends on the day and zone; capacity also on the port count and blocking
        // target, and the per-port windows on the time range. Rows are named like "frmCapacity
        // ports".
        QStringList inputs = {QStringLiteral("day"), QStringLiteral("zone")};
        if (w == QLatin1String("frmCapacity")) {
            inputs << QStringLiteral("ports") << QStringLiteral("target");
        }
        if (w == QLatin1String("frmCallDistribution") || w == QLatin1String("frmPortTimeUse")) {
            inputs << QStringLiteral("range");
        }
        for (const QString& input : inputs) {
            QTest::newRow(qPrintable(w + QLatin1Char(' ') + input)) << w << input;
        }
    }
}

void tst_ReportWindows::reusedWindowShowsItsNewInputs() {
    // Asking again for an open window after one input changed shows figures of the new
    // inputs, never the window's older result.
    QFETCH(QString, window);
    QFETCH(QString, input);
    Fixture fx;
    fx.addPorts(3);
    // Two overlapping calls on three ports, with 12 ports set by hand, so capacity starts by
    // showing "of 12 ports busy".
    fx.addCall(1, CallTypeInbound, 600, 300);
    fx.addCall(2, CallTypeInbound, 602, 120);
    fx.session->engine.setPortCountOverride(12);
    auto* w = qobject_cast<ReportWindow*>(open(fx, window));
    QVERIFY(w);
    // Just after opening, what the window shows matches what the session would give now; this is
    // the baseline for the change below.
    QCOMPARE(w->shownInputs(), w->currentInputs());
    const ReportInputs before = w->shownInputs();

    std::optional<std::pair<QTime, QTime>> range;
    if (input == QLatin1String("day")) {
        // Moves the day forward by one so the inputs differ even though the records stay the same.
        fx.day->day = fx.day->day.addDays(1);
    } else if (input == QLatin1String("zone")) {
        // The main window loads the day again in the new zone.
        fx.session->zone = LocalZone(QTimeZone("America/New_York"));
        fx.day->zone = fx.session->zone;
    } else if (input == QLatin1String("ports")) {
        fx.session->engine.setPortCountOverride(20);
    } else if (input == QLatin1String("target")) {
        // A different blocking target is a changed input to capacity alone.
        fx.session->engine.setBlockingTarget(0.001);
    } else {
        range = std::pair{QTime(9, 0), QTime(10, 30)};
    }
    // Only the range row asks for 9:00 to 10:30. Per-port windows are otherwise asked again for
    // the whole day, so that the one changed input is the only difference.
    if (range) {
        fx.reports->open(w->kind(), fx.range(range->first, range->second));
    } else if (window == QLatin1String("frmCallDistribution") ||
               window == QLatin1String("frmPortTimeUse")) {
        fx.reports->open(w->kind(), fx.range(QTime(0, 0), QTime(23, 59, 59)));
    } else {
        fx.reports->open(w->kind());
    }
    QCOMPARE(fx.reports->window(w->kind()), w);
    // The window must show the new inputs, not keep the figures it had.
    QVERIFY(w->shownInputs() != before);
    QCOMPARE(w->shownInputs(), w->currentInputs());

    const ChartModel& model = w->chart()->model();
    if (input == QLatin1String("zone")) {
        QVERIFY2(model.header.join(QLatin1Char(' ')).contains(QStringLiteral("America/New_York")),
                 qPrintable(model.header.join(QLatin1Char('|'))));
    } else if (input == QLatin1String("range")) {
        // 9:00 is minute 540 and 10:30 is minute 630 of the stored table's window.
        QCOMPARE(w->table().window.startMinute, 9 * 60);
        QCOMPARE(w->table().window.endMinute, 10 * 60 + 30);
    }
    if (auto* capacity = qobject_cast<CapacityWindow*>(w)) {
        const QString figures = capacity->figuresLabel->text();
        if (input == QLatin1String("ports")) {
            QVERIFY2(figures.contains(QStringLiteral("of 20 ports busy")), qPrintable(figures));
            // Series 1 of capacity is the port-count line, here the 20 set by hand at minute 0.
            QCOMPARE(model.series[1].values[0], 20.0);
        } else {
            QVERIFY2(figures.contains(QStringLiteral("of 12 ports busy")), qPrintable(figures));
        }
    }
}

void tst_ReportWindows::closeAllDiscardsWindows() {
    Fixture fx;
    fx.addPorts(2);
    fx.addCall(1, CallTypeInbound, 600, 60);
    for (const QString& name : kWindows) {
        QVERIFY(open(fx, name));
    }
    // Closed as a user would; the window is deleted later, so QTRY_VERIFY waits until the QPointer
    // reads null.
    QPointer<QWidget> closedByUser = fx.reports->window(ReportKind::CallTraffic);
    closedByUser->close();
    QTRY_VERIFY(!closedByUser);
    QVERIFY(!fx.reports->window(ReportKind::CallTraffic));

    // After closeAll the manager hands back no window for any kind.
    fx.reports->closeAll();
    QVERIFY(!fx.reports->window(ReportKind::PortAvailability));
    QVERIFY(!fx.reports->window(ReportKind::CallDistribution));
    QVERIFY(!fx.reports->window(ReportKind::PortTimeUse));
}

void tst_ReportWindows::recomputedPortTableRetiresItsSummary_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("summary");
    QTest::newRow("call distribution")
        << QStringLiteral("frmCallDistribution") << QStringLiteral("frmCallDistributionSummary");
    QTest::newRow("port time use")
        << QStringLiteral("frmPortTimeUse") << QStringLiteral("frmPortTimeUseSummary");
}

void tst_ReportWindows::recomputedPortTableRetiresItsSummary() {
    // The summary of a per-port report shows the table of one time window; when the report
    // is run again for another window, that summary no longer matches and must not stay up.
    QFETCH(QString, window);
    QFETCH(QString, summary);
    Fixture fx;
    fx.addPorts(2);
    // One call at 8:10 on port 1 and one at 16:10 on port 2, so each hour's table differs.
    fx.addCall(1, CallTypeInbound, 8 * 60 + 10, 60);
    fx.addCall(2, CallTypeInbound, 16 * 60 + 10, 60);
    const auto openFor = [&](QTime start, QTime end) {
        if (window == QStringLiteral("frmCallDistribution")) {
            fx.reports->open(ReportKind::CallDistribution, fx.range(start, end));
        } else {
            fx.reports->open(ReportKind::PortTimeUse, fx.range(start, end));
        }
    };
    openFor(QTime(8, 0), QTime(9, 0));
    QWidget* report = window == QStringLiteral("frmCallDistribution")
                          ? fx.reports->window(ReportKind::CallDistribution)
                          : fx.reports->window(ReportKind::PortTimeUse);
    QVERIFY(report);
    const ReportKind kind = window == QStringLiteral("frmCallDistribution")
                                ? ReportKind::CallDistribution
                                : ReportKind::PortTimeUse;
    // Opens the per-port summary and finds it among the top-level widgets by its object name.
    showSummaryWindow(kind, *fx.session, report);
    QPointer<QWidget> shown;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == summary && top->isVisible()) {
            shown = top;
        }
    }
    QVERIFY(shown);
    // A cell that reads "0" for the 8:00 to 9:00 table; the checks below only ask whether this
    // summary is gone after the report runs again.
    QCOMPARE(shown->findChild<QTableWidget*>(QStringLiteral("gridSummary"))->item(1, 1)->text(),
             QStringLiteral("0"));

    openFor(QTime(16, 0), QTime(17, 0));
    // Processes pending deletions, so a summary closed with deleteLater reads null here rather
    // than on a later event loop pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(!shown || !shown->isVisible(), "the summary still shows the 08:00 to 09:00 table");
    // Leaves no summary open for the next test.
    closeSummaryWindows();
}

void tst_ReportWindows::timeNavigationThroughMenuScrollBarAndWheel() {
    Fixture fx;
    fx.addCall(1, CallTypeInbound, 600, 60);
    fx.reports->open(ReportKind::CallTraffic);
    auto* w = qobject_cast<CallTrafficWindow*>(fx.reports->window(ReportKind::CallTraffic));
    ReportChart* chart = w->chart();

    w->scrollBar()->setValue(700);
    // Zoom item 2 is the 4-hour view. The scroll position 700 stays as it was because it still
    // fits.
    w->zoomItems[2]->trigger();
    QCOMPARE(w->scrollBar()->value(), 700);
    // 1300 is past the last start of a 240-minute view and is held at 1200 = 1440 - 240, which
    // shows 20:00 to 24:00.
    w->scrollBar()->setValue(1300);
    QCOMPARE(w->scrollBar()->value(), 1200);
    QCOMPARE(chart->xAxisMin(), 1200.0);
    QCOMPARE(chart->xAxisMax(), 1440.0);
    // Paging moves one whole view (240 minutes) and a single step 10 minutes.
    QCOMPARE(w->scrollBar()->pageStep(), 240);
    QCOMPARE(w->scrollBar()->singleStep(), 10);

    // Zoom item 3 is the 1-hour view; at its far end it shows minutes 1380 to 1440.
    w->zoomItems[3]->trigger();
    w->scrollBar()->setValue(w->scrollBar()->maximum());
    QCOMPARE(chart->xAxisMin(), 1380.0);
    QCOMPARE(chart->xAxisMax(), 1440.0);

    // The wheel scrolls a zoomed chart; with Ctrl it zooms.
    emit chart->scrollRequested(-3 * kWheelNotchShare);
    QCOMPARE(chart->xAxisMin(), 1362.0);
    // Zooming out with the pointer halfway across at minute 1392 would give 1272 to 1512, which is
    // held at the day's end, so the view is 1200 to 1440 at zoom item 2.
    emit chart->zoomRequested(-1, PointerSpot{1392, 0.5});
    QVERIFY(w->zoomItems[2]->isChecked());
    QCOMPARE(chart->xAxisMin(), 1200.0);
    QCOMPARE(chart->xAxisMax() - chart->xAxisMin(), 240.0);
    // Back in with the pointer over 21:00 a quarter across: 21:00 stays a quarter across.
    emit chart->zoomRequested(1, PointerSpot{1260, 0.25});
    QVERIFY(w->zoomItems[3]->isChecked());
    QCOMPARE(chart->xAxisMin(), 1245.0);
    QCOMPARE(chart->spotAt(QPointF(0, 0)).category, 1245.0);

    // No Zoom shows the whole day, 0 to 1440, so there is nothing to scroll and the scroll bar is
    // disabled.
    w->zoomItems[0]->trigger();
    QVERIFY(!w->scrollBar()->isEnabled());
    QCOMPARE(chart->xAxisMin(), 0.0);
    QCOMPARE(chart->xAxisMax(), 1440.0);
    QVERIFY(w->zoomItems[0]->isChecked() && !w->zoomItems[1]->isChecked());
}

void tst_ReportWindows::goToPeakShowsThePeakMinute_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("zoom");
    // With the peak at minute 272, centring it gives 272 - 360 (held at 0) for 12 hours, 272 - 120
    // = 152 for 4 hours, and 272 - 30 = 242 for 1 hour.
    QTest::addColumn<double>("first");  // first minute shown after going to the peak
    // Only the per-minute windows (availability, traffic, capacity) have Go to Peak.
    for (const QString& w : {kWindows[0], kWindows[1], kWindows[4]}) {
        QTest::newRow(qPrintable(w + QStringLiteral(" 12 hours"))) << w << 1 << 0.0;
        QTest::newRow(qPrintable(w + QStringLiteral(" 4 hours"))) << w << 2 << 152.0;
        QTest::newRow(qPrintable(w + QStringLiteral(" 1 hour"))) << w << 3 << 242.0;
    }
}

void tst_ReportWindows::goToPeakShowsThePeakMinute() {
    // A peak at 4:32 lies before the 6:00-18:00 opening view; Go to Peak brings it to the
    // middle of the view (as near as the start of the day allows) at the same zoom.
    QFETCH(QString, window);
    QFETCH(int, zoom);
    QFETCH(double, first);
    Fixture fx;
    fx.addPorts(2);
    fx.addCall(1, CallTypeInbound, 272, 60);
    auto* w = qobject_cast<TimeAxisReportWindow*>(open(fx, window));
    QVERIFY(w);
    QCOMPARE(w->chart()->model().peak->category, 272);
    QVERIFY(w->goToPeakItem->isEnabled());
    QCOMPARE(w->goToPeakItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    w->zoomTo(zoom);
    // Scrolled away first, so the jump to the peak shows in the new view position.
    w->scrollTo(900);
    w->goToPeakItem->trigger();
    QCOMPARE(w->navigation().zoomIndex, zoom);
    QCOMPARE(w->chart()->xAxisMin(), first);
    // The view keeps its zoom: its width is the span of the zoom index, for example 240 minutes
    // for index 2.
    QCOMPARE(w->chart()->xAxisMax(), first + timeZoomSpan(zoom));
    QCOMPARE(w->scrollBar()->value(), int(first));
    QVERIFY(w->chart()->xAxisMin() <= 272 && 272 < w->chart()->xAxisMax());

    // A day without a call has no peak to go to.
    Fixture quiet;
    quiet.addPorts(2);
    // A record of 0 seconds on the quiet day. The menu item is enabled exactly when the model
    // finds a peak, whichever way the window counts such a record.
    quiet.addCall(1, CallTypeInbound, 272, 0);
    auto* empty = qobject_cast<TimeAxisReportWindow*>(open(quiet, window));
    QVERIFY(empty);
    QCOMPARE(empty->goToPeakItem->isEnabled(), empty->chart()->model().peak.has_value());
}

void tst_ReportWindows::portNavigation_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("ports");
    QTest::addColumn<bool>("enabled");
    for (const char* w : {"frmCallDistribution", "frmPortTimeUse"}) {
        // With 24 ports or fewer the whole list fits the 24-port view, so zooming and scrolling
        // are off; 30 ports turn them on.
        QTest::addRow("%s 24", w) << QString::fromLatin1(w) << 24 << false;
        QTest::addRow("%s 30", w) << QString::fromLatin1(w) << 30 << true;
    }
}

void tst_ReportWindows::portNavigation() {
    QFETCH(QString, window);
    QFETCH(int, ports);
    QFETCH(bool, enabled);
    Fixture fx;
    fx.addPorts(ports);
    fx.addCall(1, CallTypeInbound, 600, 60);
    auto* w = qobject_cast<PortAxisReportWindow*>(open(fx, window));
    QVERIFY(w);
    QCOMPARE(w->navigationEnabled(), enabled);
    QCOMPARE(w->zoomMenu->menuAction()->isEnabled(), enabled);
    ReportChart* chart = w->chart();
    QCOMPARE(chart->xAxisMin(), 0.0);
    // Opened on all ports, the axis runs from 0 to the port count.
    QCOMPARE(chart->xAxisMax(), double(ports));
    if (!enabled) {
        QVERIFY(!w->scrollBar()->isEnabled());
        return;
    }
    QVERIFY(w->allPortsItem->isChecked());
    QVERIFY(!w->scrollBar()->isEnabled());

    w->ports24Item->trigger();
    QVERIFY(w->ports24Item->isChecked() && !w->allPortsItem->isChecked());
    QVERIFY(w->scrollBar()->isEnabled());
    // The 24-port view scrolls over ports - 24 positions, 6 for 30 ports, one port per single
    // step.
    QCOMPARE(w->scrollBar()->maximum(), ports - 24);
    QCOMPARE(chart->xAxisMax(), 24.0);
    w->scrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(chart->xAxisMin(), 1.0);
    QCOMPARE(chart->xAxisMax(), 25.0);
    w->scrollBar()->setValue(w->scrollBar()->maximum());
    QCOMPARE(chart->xAxisMax(), double(ports));
    w->scrollBar()->setValue(0);
    QCOMPARE(chart->xAxisMin(), 0.0);
    QCOMPARE(chart->xAxisMax(), 24.0);
}

void tst_ReportWindows::portOrder() {
    Fixture fx;
    // Names in natural order, whatever numbers the ports have.
    fx.session->ports.insert(QStringLiteral("Port 10"), 1);
    fx.session->ports.insert(QStringLiteral("Port 2"), 2);
    fx.session->ports.insert(QStringLiteral("Port 1"), 3);
    fx.day->maxPortId = 3;
    // Records refer to ports by id: two notification dial-outs on id 1 ("Port 10") and one MWI on
    // id 2 ("Port 2").
    fx.addCall(1, CallTypeNotification, 600, 60);
    fx.addCall(1, CallTypeNotification, 601, 60);
    fx.addCall(2, CallTypeMWI, 602, 60);
    fx.reports->open(ReportKind::CallDistribution, fx.range(QTime(0, 0), QTime(23, 59, 59)));
    auto* w =
        qobject_cast<CallDistributionWindow*>(fx.reports->window(ReportKind::CallDistribution));
    ReportChart* chart = w->chart();
    // Natural order puts "Port 10" after "Port 2". Series 2 (notification) and series 1 (MWI) are
    // read at the port's index in that order.
    QCOMPARE(chart->model().names, (QStringList{QStringLiteral("Port 1"), QStringLiteral("Port 2"),
                                                QStringLiteral("Port 10")}));
    QCOMPARE(chart->model().series[2].values[2], 2.0);  // "Port 10": two notification dial-outs
    QCOMPARE(chart->model().series[1].values[1], 1.0);  // "Port 2": one MWI dial-out
    QCOMPARE(chart->header(), QStringLiteral("Call Distribution Report for ") +
                                  QLocale().toString(QDate(2026, 12, 4), QLocale::LongFormat) +
                                  QStringLiteral("\nFrom ") + longTimeText(QTime(0, 0)) +
                                  QStringLiteral(" to ") + longTimeText(QTime(23, 59, 59)));

    // Busiest first puts "Port 10", with two calls, at index 0.
    w->setPortOrder(PortOrder::Busiest);
    QCOMPARE(chart->model().names, (QStringList{QStringLiteral("Port 10"), QStringLiteral("Port 2"),
                                                QStringLiteral("Port 1")}));
    QCOMPARE(chart->model().series[2].values[0], 2.0);
    // The table keeps its order and numbers.
    const auto rows = readCallDistribution(fx.db.database());
    QCOMPARE(rows.size(), size_t(3));
    QCOMPARE(rows[0].portName, QStringLiteral("Port 10"));
    QCOMPARE(rows[0].notificationDialouts, 2);
}

void tst_ReportWindows::hoverNamesTheMinuteAndValues() {
    Fixture fx;
    fx.addCall(1, CallTypeInbound, 642, 60);
    fx.addCall(2, CallTypeTRAP, 642, 60);
    fx.reports->open(ReportKind::CallTraffic);
    auto* w = qobject_cast<CallTrafficWindow*>(fx.reports->window(ReportKind::CallTraffic));
    // The 1-hour view from 10:00 makes each minute a column 1/60 of the plot wide.
    w->zoomItems[3]->trigger();
    w->scrollBar()->setValue(600);
    ReportChart* chart = w->chart();
    chart->resize(800, 500);
    const ChartPainter painter(chart->model(), chart->view(), chart->size());
    const QRectF plot = painter.plotRect();
    // 42.5/60 of the plot width is the middle of minute 642's column (10:42); 3 px above the
    // bottom stays inside the bars.
    const QPoint at(int(plot.left() + (42.5 / 60.0) * plot.width()), int(plot.bottom() - 3));
    const QString text = chart->toolTipAt(at);
    QVERIFY2(text.startsWith(QStringLiteral("10:42\n")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("TRAP Dialouts: 1")));
    QVERIFY(text.contains(QStringLiteral("Inbound Calls: 1")));
    // A point in the window's corner lies outside the plot and gets no tooltip.
    QVERIFY(chart->toolTipAt(QPoint(2, 2)).isEmpty());
}

void tst_ReportWindows::siteZoneIsNamed() {
    // The tests run on a UTC desktop; a site in another zone says so in headers and captions.
    Fixture fx;
    fx.session->zone = LocalZone(QTimeZone("America/New_York"));
    // A site zone other than UTC is added to the chart header and the summary title.
    fx.day->zone = fx.session->zone;  // as a load in that zone leaves it
    fx.addCall(1, CallTypeInbound, 600, 60);
    fx.reports->open(ReportKind::CallTraffic);
    ReportChart* chart = chartOf(fx.reports->window(ReportKind::CallTraffic));
    QVERIFY2(chart->model().header.value(0).endsWith(QStringLiteral(" (America/New_York)")),
             qPrintable(chart->header()));
    showSummaryWindow(ReportKind::CallTraffic, *fx.session,
                      fx.reports->window(ReportKind::CallTraffic));
    bool named = false;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("frmCallTrafficSummary")) {
            named = top->windowTitle() ==
                    QStringLiteral("Call Traffic Summary \u2013 %1 (America/New_York)")
                        .arg(shortDayText(fx.day->day));
        }
    }
    QVERIFY(named);
    closeSummaryWindows();

    Fixture local;
    local.addCall(1, CallTypeInbound, 600, 60);
    local.reports->open(ReportKind::CallTraffic);
    // A day shown in the desktop's own zone puts no zone in brackets in the header.
    QVERIFY(!chartOf(local.reports->window(ReportKind::CallTraffic))
                 ->header()
                 .contains(QLatin1Char('(')));
}

void tst_ReportWindows::compareOffersOnlyDaysWithData_data() {
    QTest::addColumn<QString>("window");
    for (const QString& w : {kWindows[0], kWindows[1], kWindows[4]}) {
        QTest::newRow(qPrintable(w)) << w;
    }
}

void tst_ReportWindows::compareOffersOnlyDaysWithData() {
    // The source holds 3 and 4 December: the week before (the picker's first offer) and any
    // day outside cannot be picked, as they would be drawn as days without calls.
    QFETCH(QString, window);
    Fixture fx;
    fx.addPorts(2);
    fx.addCall(1, CallTypeInbound, 600, 60);
    const QString path = fx.folders.path(QStringLiteral("compare.mdb"));
    const std::vector<ActivityRow> rows =
        call(QStringLiteral("a"), 1, QStringLiteral("2026-12-03 10:00:00"),
             QStringLiteral("2026-12-03 10:05:00"), QStringLiteral("Port 01")) +
        call(QStringLiteral("b"), 1, QStringLiteral("2026-12-04 10:00:00"),
             QStringLiteral("2026-12-04 10:01:00"), QStringLiteral("Port 02"));
    // The backup has calls on 3 and 4 December only, which bounds the days the picker may offer.
    QVERIFY(writeBackup(path, rows, {QStringLiteral("Port 01"), QStringLiteral("Port 02")}));
    QVERIFY(fx.session->source.openBackup(path));
    auto* w = qobject_cast<ReportWindow*>(open(fx, window));
    QVERIFY(w);
    w->compareWithDay();
    auto* dialog = w->findChild<QDialog*>(QStringLiteral("dlgCompareWithDay"));
    QVERIFY(dialog);
    auto* picker = dialog->findChild<QDateEdit*>(QStringLiteral("dtpCompareDay"));
    QVERIFY(picker);
    QCOMPARE(picker->minimumDate(), QDate(2026, 12, 3));
    QCOMPARE(picker->maximumDate(), QDate(2026, 12, 4));
    // The picker's first offer, the week before 4 December, is held at its minimum, 3 December.
    QCOMPARE(picker->date(), QDate(2026, 12, 3));
    picker->setDate(QDate(2026, 11, 28));  // a day without data is refused
    QCOMPARE(picker->date(), QDate(2026, 12, 3));
    // The calendar popup has the same bounds as the field, so a day outside cannot be clicked
    // either.
    QCOMPARE(picker->calendarWidget()->minimumDate(), QDate(2026, 12, 3));
    QCOMPARE(picker->calendarWidget()->maximumDate(), QDate(2026, 12, 4));
    // Accepting the dialog starts the comparison, and the title adds the compared day.
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QVERIFY(w->isComparing());
    QVERIFY(w->windowTitle().contains(shortDayText(QDate(2026, 12, 3))));
}

void tst_ReportWindows::comparedCallTrafficFollowsTheTickedTypes() {
    // Unticking call types redraws the other day's line for the types still shown.
    Fixture fx;
    fx.addPorts(2);
    fx.addCall(1, CallTypeInbound, 600, 60);
    fx.reports->open(ReportKind::CallTraffic);
    auto* w = qobject_cast<CallTrafficWindow*>(fx.reports->window(ReportKind::CallTraffic));
    QVERIFY(w);
    DayResult other;
    other.day = QDate(2026, 11, 27);
    // Every minute array is sized to 1440 up front, since the comparison reads the other day by
    // minute.
    other.minuteHighestBusy.assign(1440, 0);
    other.minutePortsInUse.assign(1440, 0);
    for (std::vector<int>& calls : other.minuteCallsOfType) {
        calls.assign(1440, 0);
    }
    // Arrays are indexed by call type minus one. At 10:00 the other day has 2 inbound calls and 5
    // MWI calls, 7 in all.
    other.minuteCallsOfType[CallTypeInbound - 1][600] = 2;
    other.minuteCallsOfType[CallTypeMWI - 1][600] = 5;
    w->setComparison(other);
    // The compared day's line is the last series of the model.
    const auto line = [&] { return w->chart()->model().series.back(); };
    QCOMPARE(line().name, QStringLiteral("All calls, Fri 27 Nov"));
    QCOMPARE(line().values[600], 7.0);
    // Unticking boxes 0, 2 and 4 leaves inbound alone, so the line drops from 7 to 2 and is
    // renamed for inbound calls.
    for (const int box : {0, 2, 4}) {
        w->callTypeBoxes[box]->setChecked(false);
    }
    QCOMPARE(line().name, QStringLiteral("Inbound Calls, Fri 27 Nov"));
    QCOMPARE(line().values[600], 2.0);
    QVERIFY(!w->chart()->isSeriesShown(0));  // the unticked columns stay hidden
}

void tst_ReportWindows::comparedWindowKeepsItsDayAndZone() {
    // A compared window stays open when the main window loads the day in another zone: it
    // goes on showing the day it was made from, in its zone, and names that zone, also when
    // it is drawn again.
    Fixture fx;
    fx.addPorts(2);
    fx.addCall(1, CallTypeInbound, 600, 300);
    fx.reports->open(ReportKind::Capacity);
    auto* w = qobject_cast<CapacityWindow*>(fx.reports->window(ReportKind::Capacity));
    QVERIFY(w);
    DayResult other;
    other.day = QDate(2026, 11, 27);
    other.cover = DayCover::wholeDay();
    // The other day has one port busy every minute.
    other.minuteHighestBusy.assign(1440, 1);
    w->setComparison(other);
    const QString day = QLocale().toString(QDate(2026, 12, 4), QLocale::LongFormat);
    QCOMPARE(w->chart()->model().header.value(0),
             QStringLiteral("Capacity Report for %1 (UTC)").arg(day));
    // closeAll does not close a window showing a comparison; the QPointer still finds it.
    fx.reports->closeAll();
    QVERIFY(QPointer<CapacityWindow>(w));

    // The main window now shows 5 December in New York.
    fx.session->zone = LocalZone(QTimeZone("America/New_York"));
    // The main window's next day is 5 December in New York; the compared window must keep 4
    // December in UTC.
    auto next = std::make_shared<LoadedDay>();
    next->day = QDate(2026, 12, 5);
    next->zone = fx.session->zone;
    fx.session->engine.setDay(next);

    // Unticking a box draws the chart again from what the window holds, not from the session's new
    // day.
    w->capacityBoxes[2]->setChecked(false);  // drawn again
    QCOMPARE(w->chart()->model().header.value(0),
             QStringLiteral("Capacity Report for %1 (UTC)").arg(day));
    QCOMPARE(w->windowTitle(),
             QStringLiteral("Capacity \u2013 %1 and %2 (UTC)")
                 .arg(shortDayText(QDate(2026, 12, 4)), shortDayText(QDate(2026, 11, 27))));
    // One 300 s call on 2 ports makes the peak 1 of 2.
    QVERIFY(w->figuresLabel->text().startsWith(QStringLiteral("Peak 1 of 2 ports busy")));
}

void tst_ReportWindows::comparisonPickerTakesATypedDay_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("en");
    QTest::newRow("German") << QStringLiteral("de");
    QTest::newRow("Japanese") << QStringLiteral("ja");
}

void tst_ReportWindows::comparisonPickerTakesATypedDay() {
    // The source holds 20 November to 4 December; the day is typed in digits, as the box
    // shows it, and a whole day is offered first.
    QFETCH(QString, language);
    // The program's language is switched by hand; the scope guard puts back the previous one even
    // if a check fails.
    QString& current = localize::programLanguageState().currentLanguage;
    const QString before = current;
    const auto restore = qScopeGuard([&] { current = before; });
    current = language;
    Fixture fx;
    fx.addPorts(2);
    fx.addCall(1, CallTypeInbound, 600, 60);
    const QString path = fx.folders.path(QStringLiteral("compare.mdb"));
    const std::vector<ActivityRow> rows =
        call(QStringLiteral("a"), 1, QStringLiteral("2026-11-20 10:00:00"),
             QStringLiteral("2026-11-20 10:05:00"), QStringLiteral("Port 01")) +
        call(QStringLiteral("b"), 1, QStringLiteral("2026-12-04 10:00:00"),
             QStringLiteral("2026-12-04 10:01:00"), QStringLiteral("Port 02"));
    QVERIFY(writeBackup(path, rows, {QStringLiteral("Port 01"), QStringLiteral("Port 02")}));
    QVERIFY(fx.session->source.openBackup(path));
    // Data from 20 November to 4 December, so the picker's first offer, 27 November, is a week
    // before the loaded day and within range.
    fx.reports->open(ReportKind::Capacity);
    ReportWindow* w = fx.reports->window(ReportKind::Capacity);
    w->compareWithDay();
    auto* picker = w->findChild<QDateEdit*>(QStringLiteral("dtpCompareDay"));
    QVERIFY(picker);
    QCOMPARE(picker->date(), QDate(2026, 11, 27));
    const QLocale locale = localize::uiLocale();
    // The digits alone: each part, once full, moves on to the next.
    const QString typed = locale.toString(QDate(2026, 11, 25), picker->displayFormat())
                              .remove(QRegularExpression(QStringLiteral("\\D")));
    picker->setFocus();
    picker->setSelectedSection(picker->sectionAt(0));
    QTest::keyClicks(picker, typed);
    QCOMPARE(picker->date(), QDate(2026, 11, 25));
    // The calendar starts its weeks on the first day of the UI locale.
    QCOMPARE(picker->calendarWidget()->firstDayOfWeek(), locale.firstDayOfWeek());
    // The picker's dialog is closed so it does not stay open past the fixture.
    picker->window()->close();
}

void tst_ReportWindows::peakIsOfTheSeriesShown_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<int>>("unticked");  // boxes
    // The header's second line for each row: four calls whose counts say one port busy each.
    QTest::addColumn<QString>("peak");
    // Four overlapping calls at 10:00 whose counts said one port busy each: the calls in
    // progress, shown as the window opens, reach four.
    QTest::newRow("availability as it opens") << int(ReportKind::PortAvailability) << QList<int>{}
                                              << QStringLiteral("Peak: 4 ports busy at 10:00");
    // Box 1 ticked and box 2 unticked leaves only the server's counts, which reach 1.
    QTest::newRow("availability, the counts alone")
        << int(ReportKind::PortAvailability) << QList<int>{2}
        << QStringLiteral("Peak: 1 ports busy at 10:00");
    // Traffic counts calls started: 4 of any type, or 3 with only inbound left after boxes 0, 2
    // and 4 are unticked.
    QTest::newRow("traffic, every type") << int(ReportKind::CallTraffic) << QList<int>{}
                                         << QStringLiteral("Peak: 4 calls started at 10:00");
    QTest::newRow("traffic, inbound alone") << int(ReportKind::CallTraffic) << QList<int>{0, 2, 4}
                                            << QStringLiteral("Peak: 3 calls started at 10:00");
}

void tst_ReportWindows::peakIsOfTheSeriesShown() {
    // The header names, and Go to Peak shows, the peak of the series the boxes show.
    QFETCH(int, kind);
    QFETCH(QList<int>, unticked);
    QFETCH(QString, peak);
    Fixture fx;
    fx.addPorts(4);
    // Three 300 s inbound calls and a 30 s TRAP call, all at 10:00, each with a busy count of 1.
    for (int port = 1; port <= 3; ++port) {
        fx.addCall(port, CallTypeInbound, 600, 300, 1);
    }
    fx.addCall(4, CallTypeTRAP, 600, 30, 1);
    fx.reports->open(ReportKind(kind));
    ReportWindow* w = fx.reports->window(ReportKind(kind));
    if (kind == int(ReportKind::PortAvailability)) {
        // The counts' box is unticked as the window opens; tick it to show them.
        w->seriesBoxes().at(1)->setChecked(!unticked.isEmpty());
    }
    for (const int box : unticked) {
        w->seriesBoxes().at(box)->setChecked(false);
    }
    QCOMPARE(w->chart()->model().header.value(1), peak);
}

void tst_ReportWindows::capacityShowsTheDaysFigures() {
    Fixture fx;
    fx.addPorts(2);
    // A 300 s call from 10:00 and a 120 s call from 10:02 overlap from 10:02 to 10:04, so both
    // ports are busy for 120 s.
    fx.addCall(1, CallTypeInbound, 600, 300);
    fx.addCall(2, CallTypeMWI, 602, 120);
    fx.reports->open(ReportKind::Capacity);
    auto* w = qobject_cast<CapacityWindow*>(fx.reports->window(ReportKind::Capacity));
    QVERIFY(w);
    const ChartModel& model = w->chart()->model();
    QCOMPARE(model.header.value(1), QStringLiteral("Peak: 2 of 2 ports busy at 10:02:00"));
    QVERIFY(model.band);
    QCOMPARE(model.series[0].values[602], 2.0);
    // Series 1 is the port count, drawn as a level line; read at minute 0 it gives the count.
    QCOMPARE(model.series[1].values[0], 2.0);  // the port count
    QVERIFY(w->figuresLabel->text().startsWith(
        QStringLiteral("Peak 2 of 2 ports busy at 10:02:00. Busy hour ")));
    QVERIFY(w->figuresLabel->text().contains(QStringLiteral("Every port busy for 120 s.")));

    // The port count setting replaces the port list's size.
    fx.reports->closeAll();
    fx.session->engine.setPortCountOverride(5);
    fx.reports->open(ReportKind::Capacity);
    w = qobject_cast<CapacityWindow*>(fx.reports->window(ReportKind::Capacity));
    // With 5 ports set by hand, two calls never fill them all.
    QVERIFY(w->figuresLabel->text().contains(QStringLiteral("No moment with every port busy.")));
    QCOMPARE(w->chart()->model().series[1].values[0], 5.0);
}

void tst_ReportWindows::yAxisSetToTotalTime() {
    Fixture fx;
    fx.addPorts(4);
    // An inbound call of 300 s and an MWI call of 40 s within 8:00 to 9:00 set the automatic
    // maximum between 300 and one hour.
    fx.addCall(1, CallTypeInbound, 490, 300);
    fx.addCall(2, CallTypeMWI, 500, 40);
    fx.reports->open(ReportKind::PortTimeUse, fx.range(QTime(8, 0), QTime(9, 0)));
    auto* w = qobject_cast<PortTimeUseWindow*>(fx.reports->window(ReportKind::PortTimeUse));
    QVERIFY(w);
    ReportChart* chart = w->chart();
    const double automatic = chart->yAxisMax();
    QVERIFY(automatic >= 300 && automatic < 3600);

    // "Total time" fixes the Y axis at 3600, the seconds in the hour-long range.
    w->totalTimeBox->click();
    QCOMPARE(chart->yAxisMax(), 3600.0);
    // Toggling a series leaves the fixed maximum alone; unticking "Total time" brings back the
    // automatic one.
    w->callTypeBoxes[0]->click();  // a fixed maximum stays fixed
    QCOMPARE(chart->yAxisMax(), 3600.0);
    w->callTypeBoxes[0]->click();
    w->totalTimeBox->click();
    QCOMPARE(chart->yAxisMax(), automatic);
}

void tst_ReportWindows::nothingLoaded_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");
    // The per-minute tables get 1440 rows even without calls, while the per-port tables stay
    // empty. The capacity row looks at PortAvailability and finds it empty.
    QTest::newRow("port availability") << kWindows[0] << "PortAvailability" << 1440;
    QTest::newRow("call traffic") << kWindows[1] << "CallTraffic" << 1440;
    QTest::newRow("call distribution") << kWindows[2] << "CallDistribution" << 0;
    QTest::newRow("port time use") << kWindows[3] << "PortTimeUsage" << 0;
    QTest::newRow("capacity") << kWindows[4] << "PortAvailability" << 0;
}

void tst_ReportWindows::nothingLoaded() {
    QFETCH(QString, window);
    QFETCH(QString, table);
    QFETCH(int, rows);
    Fixture fx;
    QWidget* w = open(fx, window);
    QVERIFY(w);
    // Exactly one message, the no-calls text; the window still opens.
    QCOMPARE(fx.prompt.texts(), QStringList{noCallsLoadedMessage()});
    QCOMPARE(tableRowCount(fx.db.database(), table), rows);
    ReportChart* chart = chartOf(w);
    if (window != kWindows[4]) {
        // Capacity's chart is not tied to the table's row count, so it is not compared.
        QCOMPARE(chart->model().categoryCount(), rows);
    }
    QVERIFY(!chart->model().peak);
    QVERIFY(!fx.progress.visible);
}

void tst_ReportWindows::printsOnePage() {
    Fixture fx;
    // A full business day fills the chart, so a page overflow would show.
    fx.addBusinessDay();
    const QString path = fx.folders.path(QStringLiteral("print.pdf"));
    // The printer hook writes to a PDF file; returning true stands for the dialog's OK.
    fx.prompt.printer = [path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
    fx.reports->open(ReportKind::CallTraffic);
    auto* w = qobject_cast<CallTrafficWindow*>(fx.reports->window(ReportKind::CallTraffic));
    w->printItem()->trigger();
    QVERIFY(fx.prompt.messages.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // The whole chart fits one page.
    QCOMPARE(countPages(pdf), 1);
}

/** The page of a one-page PDF as an image at \a dpi (poppler's pdftoppm). */
QImage rasterisedPage(const QString& pdf, int dpi) {
    // Returns a null image if pdftoppm is not found, or if it fails or takes more than 60 s and
    // writes no image.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) {
        return {};
    }
    QProcess process;
    // -singlefile with the PDF path as output prefix writes the page to that path with ".png"
    // added.
    process.start(tool, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), pdf, pdf});
    process.waitForFinished(60000);
    return QImage(pdf + QStringLiteral(".png"));
}

/** The smallest rectangle holding every pixel that is not (nearly) white. */
QRect inkBounds(const QImage& image) {
    // Starts from a null rectangle, which each dark pixel's 1x1 rectangle widens; an all-white or
    // empty image gives a null rectangle.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Grey below 235 counts as ink, so near-white anti-aliasing fringes are ignored.
            if (qGray(image.pixel(x, y)) < 235) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

void tst_ReportWindows::printedChartFillsThePage_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("preview");
    // Availability, distribution and capacity, each sent to the printer and to the preview.
    for (const QString& w : {kWindows[0], kWindows[2], kWindows[4]}) {
        QTest::addRow("%s printed", qPrintable(w)) << w << false;
        QTest::addRow("%s previewed", qPrintable(w)) << w << true;
    }
}

void tst_ReportWindows::printedChartFillsThePage() {
    QFETCH(QString, window);
    QFETCH(bool, preview);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        QSKIP("pdftoppm is not installed (Debian package poppler-utils)");
    }
    Fixture fx;
    fx.addBusinessDay();
    const QString path = fx.folders.path(QStringLiteral("page.pdf"));
    QPageLayout layout;
    // Keeps the page layout the printer had when output began, to compare the drawn ink with its
    // printable area.
    const auto toFile = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        layout = printer.pageLayout();
        return true;
    };
    (preview ? fx.prompt.preview : fx.prompt.printer) = toFile;
    QWidget* w = open(fx, window);
    QVERIFY(w);
    // Messages from opening the window are cleared, so the check below concerns only the print.
    fx.prompt.clear();
    // The print item is "mnuPrintChart" in some windows and "PrintChart" in others.
    QAction* item = preview ? w->findChild<QAction*>(QStringLiteral("mnuPrintPreview"))
                            : w->findChild<QAction*>(QStringLiteral("mnuPrintChart"));
    if (!preview && !item) {
        item = w->findChild<QAction*>(QStringLiteral("PrintChart"));
    }
    QVERIFY(item);
    item->trigger();
    QVERIFY2(fx.prompt.messages.isEmpty(), qPrintable(fx.prompt.texts().join(u'\n')));
    QCOMPARE(fx.prompt.previews, preview ? 1 : 0);
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);

    // At 40 dpi a 0.5-inch margin is 20 px, which keeps the pixel loop small and the rounding
    // error near 1 px.
    constexpr int dpi = 40;
    const QImage page = rasterisedPage(path, dpi);
    QVERIFY(!page.isNull());
    QVERIFY(page.width() > page.height());
    const QRectF inches = layout.paintRect(QPageLayout::Inch);
    // The printable area in pixels: inches times dpi, rounded.
    const QRect printable(qRound(inches.left() * dpi), qRound(inches.top() * dpi),
                          qRound(inches.width() * dpi), qRound(inches.height() * dpi));
    const QRect ink = inkBounds(page);
    // Nothing outside the printable area (nothing cut), and the chart spans it: its axes and
    // legend reach across the width, its X labels and footnote down to the bottom.
    const auto rect = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QString where = QStringLiteral("ink %1, printable %2").arg(rect(ink), rect(printable));
    // One pixel of slack on each side covers rounding, so ink outside it means something was cut.
    QVERIFY2(printable.adjusted(-1, -1, 1, 1).contains(ink), qPrintable(where));
    // The ink must span at least 93% of the printable width and 90% of its height.
    QVERIFY2(ink.width() >= printable.width() * 0.93, qPrintable(where));
    QVERIFY2(ink.height() >= printable.height() * 0.9, qPrintable(where));
}

void tst_ReportWindows::cancelledPrintDoesNothing() {
    Fixture fx;
    fx.addCall(1, CallTypeInbound, 600, 60);
    fx.reports->open(ReportKind::PortAvailability);
    auto* w =
        qobject_cast<PortAvailabilityWindow*>(fx.reports->window(ReportKind::PortAvailability));
    // No printer hook is set, so the dialog reports cancel and nothing is printed or said.
    w->printItem()->trigger();  // unscripted: cancelled
    QVERIFY(fx.prompt.messages.isEmpty());
}

void tst_ReportWindows::savesChart() {
    Fixture fx;
    fx.addPorts(3);
    fx.addCall(1, CallTypeInbound, 600, 60);
    fx.reports->open(ReportKind::CallDistribution, fx.range(QTime(0, 0), QTime(23, 59, 59)));
    auto* w =
        qobject_cast<CallDistributionWindow*>(fx.reports->window(ReportKind::CallDistribution));
    QCOMPARE(w->saveItem()->shortcut(), QKeySequence(QKeySequence::Save));

    // No file is queued, so the dialog is cancelled, but the name it offered is recorded: the
    // report name with the day in ISO form.
    w->saveItem()->trigger();  // cancelled
    QCOMPARE(fx.prompt.fileDialogs.size(), 1);
    QVERIFY(fx.prompt.fileDialogs[0].second.endsWith(
        QStringLiteral("/CallDistributionGraph_2026-12-04.png")));

    // A name without an extension gets ".png", which the load below opens.
    const QString path = fx.folders.path(QStringLiteral("chart"));  // no extension: PNG
    fx.prompt.files.enqueue(path);
    w->saveItem()->trigger();
    QCOMPARE(fx.prompt.fileFilters.last(), saveFileFilter(SaveKind::ChartImage));
    QImage image;
    QVERIFY(image.load(path + QStringLiteral(".png"), "PNG"));
    // The image is the chart at its size on screen.
    QCOMPARE(image.size(), w->chart()->size());
    QVERIFY(fx.prompt.messages.isEmpty());
    // Said at once in the window, whose status bar is hidden outside live mode.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The status bar is hidden, so the saved notice has to show inside the window.
    QVERIFY(!w->statusBar()->isVisible());
    auto* notice = w->findChild<SavedNotice*>();
    QVERIFY(notice && notice->isVisible());
    QCOMPARE(notice->label()->text(), QStringLiteral("Saved chart.png"));
    // With TARVELIN_SHOTS set, a picture of the window with its notice is saved to that folder.
    if (qEnvironmentVariableIsSet("TARVELIN_SHOTS")) {
        w->grab().save(qEnvironmentVariable("TARVELIN_SHOTS") + QStringLiteral("/saved.png"));
    }

    // The next dialog starts in the folder last used.
    w->saveItem()->trigger();
    QCOMPARE(QFileInfo(fx.prompt.fileDialogs.last().second).absolutePath(),
             QFileInfo(path).absolutePath());
}

void tst_ReportWindows::failedSaveSaysWhy() {
    Fixture fx;
    fx.addCall(1, CallTypeInbound, 600, 60);
    fx.reports->open(ReportKind::PortAvailability);
    auto* w =
        qobject_cast<PortAvailabilityWindow*>(fx.reports->window(ReportKind::PortAvailability));
    // The folder does not exist, so the save fails with ENOENT, given as the system's error text
    // inside the message.
    const QString path = fx.folders.path(QStringLiteral("no/such/folder/chart.bmp"));
    fx.prompt.files.enqueue(path);
    w->saveItem()->trigger();
    QCOMPARE(fx.prompt.messages.size(), 1);
    QCOMPARE(fx.prompt.messages[0].text, saveFailedText(path, systemErrorText(ENOENT)));
    // A failed save shows no saved notice.
    QVERIFY(!w->findChild<SavedNotice*>());
}

void tst_ReportWindows::layoutFollowsTheWindow() {
    Fixture fx;
    fx.addCall(1, CallTypeInbound, 600, 60);
    fx.reports->open(ReportKind::PortAvailability);
    auto* w =
        qobject_cast<PortAvailabilityWindow*>(fx.reports->window(ReportKind::PortAvailability));
    // Sizes are read once the window is on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QSize before = w->chart()->size();
    w->resize(w->width() + 300, w->height() + 200);
    // The chart takes the whole of the added width and height; QTRY waits for the layout to run.
    QTRY_COMPARE(w->chart()->width(), before.width() + 300);
    QCOMPARE(w->chart()->height(), before.height() + 200);
    QCOMPARE(w->scrollBar()->width(), w->chart()->width());
    // The scroll bar is as wide as the chart and sits below it.
    QVERIFY(w->scrollBar()->y() > w->chart()->geometry().bottom());

    w->resize(100, 100);
    // A resize below the minimum is held at the minimum size, and the series boxes' frame is not
    // squeezed below its size hint.
    QCOMPARE(w->size(), w->minimumSize());
    QVERIFY(w->seriesFrame()->width() >= w->seriesFrame()->sizeHint().width());
}

void tst_ReportWindows::everyTextFollowsTheLanguage_data() {
    QTest::addColumn<QString>("window");
    for (const QString& w : kWindows) {
        QTest::newRow(qPrintable(w)) << w;
    }
    // The trends window is tested like the report windows, by its own row.
    QTest::newRow("frmTrends") << QStringLiteral("frmTrends");
}

void tst_ReportWindows::everyTextFollowsTheLanguage() {
    // Installing a language re-words every open report window and its summary at once: the
    // window's own texts, the chart's header, titles, legend and hover text, the figures in
    // words; removing it brings back the very same English.
    QFETCH(QString, window);
    Fixture fx;
    // 30 ports (more than 24) make the per-port zoom items usable.
    fx.addPorts(30);  // enough for the per-port zoom items to be in use
    fx.addCall(1, CallTypeInbound, 600, 300);
    fx.addCall(2, CallTypeMWI, 602, 120);
    std::unique_ptr<TrendsWindow> trends;
    // A compared window outlives the manager; it must not outlive the fixture's session.
    QPointer<ReportWindow> compared;
    // Locals are destroyed in reverse order, so this guard runs before the fixture's destructor
    // and drops the comparison while the session still exists.
    const auto uncompare = qScopeGuard([&compared] {
        if (compared) {
            compared->setComparison(std::nullopt);
        }
    });
    QList<QWidget*> windows;
    if (window == QStringLiteral("frmTrends")) {
        trends = openTrends(fx);
        QVERIFY(trends);
        windows << trends.get();
    } else {
        auto* report = qobject_cast<ReportWindow*>(open(fx, window));
        QVERIFY(report);
        // A zoomed per-port window, so its scroll position has to survive the change; a
        // per-minute window compared with another day, so its title and legend name days.
        if (auto* perPort = qobject_cast<PortAxisReportWindow*>(report)) {
            perPort->ports24Item->trigger();
            perPort->scrollBar()->setValue(3);
        } else {
            DayResult other;
            // One call of each type and one busy port at every minute of the other day.
            other.day = QDate(2026, 11, 27);
            for (std::vector<int>& calls : other.minuteCallsOfType) {
                calls.assign(1440, 1);
            }
            other.minuteHighestBusy.assign(1440, 1);
            other.minutePortsInUse.assign(1440, 1);
            report->setComparison(other);
            compared = report;
            QVERIFY(
                report->windowTitle().endsWith(QStringLiteral("Fri 4 Dec and Fri 27 Nov (UTC)")));
        }
        // The summary is found among the top-level widgets by the window's name plus "Summary";
        // the report and its summary make two.
        showSummaryWindow(report->kind(), *fx.session, report);
        windows << report;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == window + QStringLiteral("Summary") && top->isVisible()) {
                windows << top;
            }
        }
        QCOMPARE(windows.size(), 2);
    }
    for (QWidget* w : windows) {
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    // The first cell of a "gridTotals" table, or empty where the window has none.
    const auto totalsLabel = [](QWidget* w) {
        auto* totals = w->findChild<QTableWidget*>(QStringLiteral("gridTotals"));
        return totals && totals->item(0, 0) ? totals->item(0, 0)->text() : QString();
    };
    // English texts and X ranges are recorded before switching, to compare after the language is
    // removed.
    QList<QStringList> english;
    QList<std::pair<double, double>> ranges;
    for (QWidget* w : windows) {
        english << everyText(w) + QStringList{totalsLabel(w)};
        for (const ReportChart* chart : w->findChildren<ReportChart*>()) {
            ranges.append({chart->xAxisMin(), chart->xAxisMax()});
        }
    }
    fx.prompt.clear();

    {
        // The language's locale comes with it, as choosing a language sets both: days made
        // from the data are named in it.
        const QLocale before;
        // The German locale is set for the block and put back by the guard; the pseudo language
        // lasts as long as the block.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
        PseudoLanguage pseudo;
        // Lets the language-change events reach the windows before their texts are read.
        QCoreApplication::processEvents();
        const QString open = PseudoTranslator::open();
        for (QWidget* w : windows) {
            // The month a day picker's calendar shows is named by the locale, not translated.
            const QStringList missing =
                untranslatedTexts(w, {QStringLiteral("qt_calendar_monthbutton")});
            QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
            for (const ReportChart* chart : w->findChildren<ReportChart*>()) {
                const QStringList drawn = chartTexts(chart->model()) + chart->legendLabels();
                QVERIFY(!drawn.isEmpty());
                for (const QString& text : drawn) {
                    QVERIFY2(text.contains(open), qPrintable(chart->objectName() + u' ' + text));
                }
                // The sizing of two days has no week to draw, and so nothing to hover.
                if (chart->model().categoryCount() > 0) {
                    const QString hover = hoverText(chart);
                    QVERIFY2(hover.contains(open), qPrintable(hover));
                }
            }
            if (!totalsLabel(w).isEmpty()) {
                QVERIFY2(totalsLabel(w).contains(open), qPrintable(totalsLabel(w)));
            }
        }
        if (trends) {
            const QLocale german(QLocale::German, QLocale::Germany);
            for (const ReportChart* chart : {trends->chtPeaks, trends->chtCalls}) {
                const QStringList names = chart->model().names;
                QCOMPARE(names.size(), 2);
                for (int d = 0; d < 2; ++d) {
                    // In the locale's words, in the order the translation gives.
                    const QString day =
                        german.toString(QDate(2026, 12, 3 + d), open + QStringLiteral("ddd d MMM"));
                    QVERIFY2(names[d].startsWith(day), qPrintable(names[d]));  // '*': partial
                }
            }
            QVERIFY(trends->heatMap->map().title.contains(open));
            QVERIFY(trends->heatMap->map().measureName.contains(open));
        }
        // Capacity's figures start with the marked "Peak " and use German decimal commas.
        if (auto* capacity = qobject_cast<CapacityWindow*>(windows.first())) {
            QVERIFY(capacity->figuresLabel->text().startsWith(open + QStringLiteral("Peak ")));
            // The figures follow the locale too: German decimal commas, no dot between digits.
            const QString figures = capacity->figuresLabel->text();
            QVERIFY2(figures.contains(QRegularExpression(QStringLiteral("\\d,\\d"))) &&
                         !figures.contains(QRegularExpression(QStringLiteral("\\d\\.\\d"))),
                     qPrintable(figures));
        }
    }
    // After the block, events are processed again so the windows take back English.
    QCoreApplication::processEvents();

    QList<std::pair<double, double>> rangesAfter;
    for (int i = 0; i < windows.size(); ++i) {
        // The same English texts and X ranges come back as before, with no message, so nothing was
        // run again.
        QCOMPARE(everyText(windows[i]) + QStringList{totalsLabel(windows[i])}, english[i]);
        for (const ReportChart* chart : windows[i]->findChildren<ReportChart*>()) {
            rangesAfter.append({chart->xAxisMin(), chart->xAxisMax()});
        }
    }
    QCOMPARE(rangesAfter, ranges);
    QVERIFY(fx.prompt.messages.isEmpty());  // nothing was run again
    closeSummaryWindows();
}

void tst_ReportWindows::sizingTabNamesDaysWithoutRecords() {
    // Two weeks, the middle three days without any record: counted as quiet, and named.
    const LocalZone utc(QTimeZone::utc());
    std::vector<DayResult> days;
    for (int d = 0; d < 14; ++d) {
        const QDate day = QDate(2026, 3, 2).addDays(d);
        DayResult r = dayResultOf({}, CallCounters{}, utc, day, 4, 0.01);
        r.cover = DayCover::wholeDay(86400);
        r.hasRecords = d < 6 || d > 8;
        days.push_back(std::move(r));
    }
    SizingPane pane;
    pane.setDays(days, 4, {}, 0.01, QString());
    // Days without records still count: all 14.
    QCOMPARE(pane.result().countedDays, 14);
    QVERIFY(!pane.withoutRecordsLabel->isHidden());
    // The three quiet days form one stretch, named in the label.
    QVERIFY2(pane.withoutRecordsLabel->text().startsWith(
                 QStringLiteral("1 stretch of whole days without any record (3 days), possibly "
                                "an outage: ")),
             qPrintable(pane.withoutRecordsLabel->text()));
    // Records every day again: nothing to name.
    for (DayResult& r : days) {
        r.hasRecords = true;
    }
    // With records on every day the label is hidden.
    pane.setDays(days, 4, {}, 0.01, QString());
    QVERIFY(pane.withoutRecordsLabel->isHidden());
}

void tst_ReportWindows::trendsSizeTheirRange() {
    // The sizing tab sizes the days the window read: the same figures as the command gives
    // for them (tst_reportcli works them out by hand), the rule beside each, the run-out in
    // words, and its chart saved like the others.
    Fixture fx;
    std::unique_ptr<TrendsWindow> trends = openGrowingTrends(fx);
    QVERIFY(trends);
    SizingPane* pane = trends->sizingPane;
    trends->trendTabs->setCurrentWidget(pane);
    const SizingResult& r = pane->result();
    // All 56 days count, and the busy hour starts at 10:00. Week k has k + 1 one-hour calls, so
    // the mean is (1 + 2 + ... + 8) / 8 = 36 / 8 = 4.5 erlangs; the busiest days, those of the
    // last week, carry 8.
    QCOMPARE(r.countedDays, 56);
    QCOMPARE(r.tcbhStartMinute, std::optional<int>(600));
    QCOMPARE(r.tcbhErlangs, 4.5);
    QCOMPARE(r.highLoadErlangs, 8.0);
    // The run-out week, 30 March, is when the 20 ports run out.
    QCOMPARE(r.runoutWeek, std::optional<QDate>(QDate(2026, 3, 30)));

    QVERIFY(pane->withoutRecordsLabel->isHidden());  // a record every day

    // Seven figures with four columns; column 3 gives the rule for each.
    QTableWidget* grid = pane->figuresGrid;
    QCOMPARE(grid->rowCount(), 7);
    QCOMPARE(grid->columnCount(), 4);
    for (int row = 0; row < grid->rowCount(); ++row) {
        QVERIFY(!grid->item(row, 3)->text().isEmpty());  // the rule
    }
    QVERIFY2(grid->item(1, 1)->text().contains(QStringLiteral("from 10:00 to 11:00")),
             qPrintable(grid->item(1, 1)->text()));
    // 8 erlangs need 15 ports at this target.
    QCOMPARE(grid->item(3, 2)->text(), QStringLiteral("15 ports"));
    QVERIFY2(pane->runoutLabel->text().startsWith(QStringLiteral("The 20 ports run out in the "
                                                                 "week of")),
             qPrintable(pane->runoutLabel->text()));
    QVERIFY(pane->runoutLabel->text().contains(
        QLocale().toString(QDate(2026, 3, 30), QLocale::LongFormat)));
    QVERIFY(pane->chtSizing->model().categoryCount() > 8);

    // The counts of busiest days change the figures without reading the days again.
    pane->highDaysBox->setValue(60);
    QCOMPARE(pane->result().highLoadErlangs, 4.5);
    QCOMPARE(grid->item(3, 2)->text(), QStringLiteral("11 ports"));

    const QString path = fx.folders.path(QStringLiteral("sizing.png"));
    fx.prompt.files.enqueue(path);
    trends->saveChart();
    // The sizing chart's file is named after the range's first and last day.
    QVERIFY(fx.prompt.fileDialogs.back().second.endsWith(
        QStringLiteral("Trends_2026-01-05_2026-03-01_sizing.png")));
    QVERIFY(!QImage(path).isNull());

    // The range report, with the counts chosen in the tab.
    const QString pdf = fx.folders.path(QStringLiteral("range"));
    // The range report gets ".pdf" added to a name given without an extension.
    fx.prompt.files.enqueue(pdf);
    trends->saveRangeReport();
    QVERIFY(fx.prompt.fileDialogs.back().second.endsWith(
        QStringLiteral("RangeReport_2026-01-05_2026-03-01.pdf")));
    QFile written(pdf + QStringLiteral(".pdf"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(fx.prompt.messages.isEmpty());
}

void tst_ReportWindows::saveStartsInTheFolderLastUsed_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("file");
    QTest::newRow("report chart") << QStringLiteral("chart") << QStringLiteral("traffic.png");
    QTest::newRow("trends days") << QStringLiteral("trends csv") << QStringLiteral("days.csv");
    QTest::newRow("trends chart") << QStringLiteral("trends chart") << QStringLiteral("trends.pdf");
}

void tst_ReportWindows::saveStartsInTheFolderLastUsed() {
    // Each kind of file remembers its own folder, and offers its own types; a save says so
    // at once in the window, by name, with a button that shows the folder.
    QFETCH(QString, what);
    QFETCH(QString, file);
    Fixture fx;
    fx.addCall(1, CallTypeInbound, 600, 60);
    // Remembered folders and chart settings are removed so each row starts without a remembered
    // folder.
    QSettings().remove(QStringLiteral("SaveFolders"));
    QSettings().remove(QStringLiteral("Charts"));
    std::unique_ptr<TrendsWindow> trends;
    QMainWindow* window = nullptr;
    std::function<void()> save;
    if (what == QLatin1String("chart")) {
        fx.reports->open(ReportKind::CallTraffic);
        auto* w = fx.reports->window(ReportKind::CallTraffic);
        window = w;
        save = [w] { w->saveItem()->trigger(); };
    } else {
        trends = openTrends(fx);
        QVERIFY(trends);
        window = trends.get();
        if (what == QLatin1String("trends csv")) {
            // Captured by reference, which is enough since save is only called inside this test.
            save = [&trends] { trends->saveSummary(); };
        } else {
            trends->trendTabs->setCurrentIndex(0);
            save = [&trends] { trends->saveChart(); };
        }
    }
    // Each row maps to the save kind whose filter and folder are checked.
    const SaveKind kind = what == QLatin1String("chart")        ? SaveKind::ChartImage
                          : what == QLatin1String("trends csv") ? SaveKind::TrendsCsv
                                                                : SaveKind::TrendsChart;
    QDir(fx.folders.path(QString())).mkpath(QStringLiteral("elsewhere"));
    const QString path = fx.folders.path(QStringLiteral("elsewhere/") + file);

    // The first save is cancelled and leaves nothing remembered, so the dialog does not start in
    // "elsewhere".
    save();  // cancelled: nothing remembered
    QVERIFY(QFileInfo(fx.prompt.fileDialogs.last().second).absolutePath() !=
            QFileInfo(path).absolutePath());
    fx.prompt.files.enqueue(path);
    save();
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QVERIFY(fx.prompt.messages.isEmpty());
    QCOMPARE(fx.prompt.fileFilters.last(), saveFileFilter(kind));
    // The notice names the file saved, and its button asks the prompt to show the file's folder.
    auto* saved = window->findChild<QLabel*>(QStringLiteral("lblSaved"));
    QVERIFY(saved && saved->isVisible());
    QCOMPARE(saved->text(), QStringLiteral("Saved ") + file);
    auto* open = window->findChild<QToolButton*>(QStringLiteral("cmdOpenFolder"));
    QVERIFY(open);
    open->click();
    QCOMPARE(fx.prompt.shownFolders, QStringList{QFileInfo(path).absolutePath()});

    // Cancelled again, the dialog now starts in the folder the file went to.
    save();  // cancelled again: starts where the file went
    QCOMPARE(QFileInfo(fx.prompt.fileDialogs.last().second).absolutePath(),
             QFileInfo(path).absolutePath());
    // Another kind keeps its own folder.
    const SaveKind other = kind == SaveKind::TrendsCsv ? SaveKind::ChartImage : SaveKind::TrendsCsv;
    QVERIFY(saveFolder(other) != QFileInfo(path).absolutePath());
}

void tst_ReportWindows::trendsReopensOnItsLastRangeAndView() {
    Fixture fx;
    QSettings().remove(QStringLiteral("Trends"));
    {
        // The first window is destroyed at the end of its block, after showing 3 to 4 December on
        // the days grid with heat measure 1.
        std::unique_ptr<TrendsWindow> first = openTrends(fx);  // 3 to 4 December, days grid
        QVERIFY(first);
        first->heatMeasureBox->setCurrentIndex(1);
    }
    // A new window made on 20 December starts on the last range, tab and heat measure.
    TrendsWindow again(*fx.session, QDate(2026, 12, 20));
    again.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(again.fromPicker->date(), QDate(2026, 12, 3));
    QCOMPARE(again.toPicker->date(), QDate(2026, 12, 4));
    QCOMPARE(again.trendTabs->currentIndex(), 2);
    QCOMPARE(again.heatMeasureBox->currentIndex(), 1);
    again.show();
    // Showing the last range reads the two days again; the wait ends once they are back and Show
    // is enabled.
    again.showLastRange();
    QVERIFY(QTest::qWaitFor([&] { return again.days().size() == 2; }, 20000));
    QVERIFY(QTest::qWaitFor([&] { return again.showButton->isEnabled(); }, 20000));
    QCOMPARE(again.chtPeaks->model().categoryCount(), 2);
    QCOMPARE(again.daysGrid->rowCount(), 2);

    // Without a range shown before, the window offers the week up to its day and waits.
    QSettings().remove(QStringLiteral("Trends"));
    TrendsWindow fresh(*fx.session, QDate(2026, 12, 20));
    fresh.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(fresh.fromPicker->date(), QDate(2026, 12, 14));
    fresh.showLastRange();
    QVERIFY(!fresh.isWorking());
}

void tst_ReportWindows::trendsDaysGridHasHeadings() {
    // The grid names its columns in words of the user's language; the file keeps its names.
    Fixture fx;
    std::unique_ptr<TrendsWindow> trends = openTrends(fx);
    QVERIFY(trends);
    // The grid has one column for each CSV header name.
    const QStringList csv = trendsCsvHeader();
    QCOMPARE(trends->daysGrid->columnCount(), csv.size());
    QStringList headings;
    for (int c = 0; c < trends->daysGrid->columnCount(); ++c) {
        headings << trends->daysGrid->horizontalHeaderItem(c)->text();
    }
    QCOMPARE(headings.first(), QStringLiteral("Day"));
    QCOMPARE(headings[1], QStringLiteral("Inbound Calls"));
    for (int c = 0; c < headings.size(); ++c) {
        // The grid's headings have no underscores and none equals its CSV name.
        QVERIFY2(!headings[c].contains(u'_') && headings[c] != csv[c], qPrintable(headings[c]));
    }
    // The CSV starts with the header names joined by commas.
    QCOMPARE(trendsCsvBytes(trends->days()).left(csv.join(u',').size()), csv.join(u',').toUtf8());
    {
        // While the pseudo language is installed each heading starts with the mark; processEvents
        // lets the change arrive.
        PseudoLanguage pseudo;
        QCoreApplication::processEvents();
        for (int c = 0; c < trends->daysGrid->columnCount(); ++c) {
            const QString text = trends->daysGrid->horizontalHeaderItem(c)->text();
            QVERIFY2(text.startsWith(PseudoTranslator::open()), qPrintable(text));
        }
    }
    QCoreApplication::processEvents();
}

void tst_ReportWindows::trendsChartsPutADayAtOneX() {
    // The two charts stand one over the other: each day lies at the same x in both, also
    // when one chart's Y labels are wider and after a zoom over either chart.
    Fixture fx;
    std::unique_ptr<TrendsWindow> trends = openTrends(fx);
    QVERIFY(trends);
    trends->trendTabs->setCurrentIndex(0);
    // Laid out and shown before the data rectangles are read.
    trends->resize(900, 700);
    QVERIFY(QTest::qWaitForWindowExposed(trends.get()));
    QCoreApplication::processEvents();
    // The data rectangle comes from a painter built like the chart's, so it is where the chart
    // draws its days.
    const auto dataRect = [](const ReportChart* chart) {
        return ChartPainter(chart->model(), chart->view(), chart->size()).dataRect();
    };
    const auto sameX = [&] {
        const QRectF peaks = dataRect(trends->chtPeaks);
        const QRectF calls = dataRect(trends->chtCalls);
        return peaks.left() == calls.left() && peaks.width() == calls.width() &&
               trends->chtPeaks->xAxisMin() == trends->chtCalls->xAxisMin() &&
               trends->chtPeaks->xAxisMax() == trends->chtCalls->xAxisMax();
    };
    // Both charts have the same size, so their X positions can be compared directly.
    QCOMPARE(trends->chtPeaks->size(), trends->chtCalls->size());
    QVERIFY(sameX());
    trends->resize(700, 600);
    QCoreApplication::processEvents();
    QVERIFY(sameX());
    // A zoom on the calls chart must move the peaks chart to the same range.
    emit trends->chtCalls->zoomRequested(1, PointerSpot{1, 0.5});
    QVERIFY(sameX());
}

void tst_ReportWindows::trendsShortcutsEndOnTheLoadedDay() {
    // The window was opened on another day (today); the loaded day, 4 December, is where the
    // shortcuts end.
    Fixture fx;
    QSettings().remove(QStringLiteral("Trends"));
    // The trends window loads 4 December, the latest day held, through openTrends.
    std::unique_ptr<TrendsWindow> trends = openTrends(fx);
    QVERIFY(trends);
    // Opened on 17 February 2027, the window still ends its shortcuts on the loaded day.
    TrendsWindow window(*fx.session, QDate(2027, 2, 17));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(window.latestDay(), QDate(2026, 12, 4));
    // This month gives 1 to 4 December. Last 7 days ends on 4 December and starts on 28 November
    // (4 - 6).
    window.thisMonthButton->click();
    QCOMPARE(window.fromPicker->date(), QDate(2026, 12, 1));
    QCOMPARE(window.toPicker->date(), QDate(2026, 12, 4));
    QVERIFY(QTest::qWaitFor([&] { return window.showButton->isEnabled(); }, 20000));
    window.last7Button->click();
    QCOMPARE(window.fromPicker->date(), QDate(2026, 11, 28));
    QVERIFY(QTest::qWaitFor([&] { return window.showButton->isEnabled(); }, 20000));
}

void tst_ReportWindows::trendsChartsWaitForShow() {
    // Before a range is shown the charts say what to do, and draw no empty axes.
    Fixture fx;
    // The trends settings are removed, so no range is remembered.
    QSettings().remove(QStringLiteral("Trends"));
    TrendsWindow window(*fx.session, QDate(2026, 12, 4));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (ReportChart* chart : {window.chtPeaks, window.chtCalls}) {
        QVERIFY(!chart->placeholder().isEmpty());
        // The grabbed image of a placeholder chart must be white in its lower quarter, where axes
        // and legend would be.
        const QImage shown = chart->grab().toImage();
        // The lower half holds the axes, their labels and the legend of a drawn chart.
        for (int y = shown.height() / 2 + shown.height() / 4; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                QCOMPARE(shown.pixelColor(x, y), QColor(Qt::white));
            }
        }
    }
    QVERIFY(!window.heatMap->placeholder().isEmpty());
    QVERIFY(window.sizingPane->runoutLabel->text().isEmpty());  // no range, no verdict yet
    // Changing the heat measure does not draw the charts.
    window.heatMeasureBox->setCurrentIndex(1);
    QVERIFY(!window.chtPeaks->placeholder().isEmpty());
    window.close();
    // A trends window that has read its days shows charts and a verdict instead of placeholders.
    std::unique_ptr<TrendsWindow> shown = openTrends(fx);
    QVERIFY(shown);
    QVERIFY(shown->chtPeaks->placeholder().isEmpty());
    QVERIFY(shown->heatMap->placeholder().isEmpty());
    QVERIFY(shown->sizingPane->chtSizing->placeholder().isEmpty());
    QVERIFY(!shown->sizingPane->runoutLabel->text().isEmpty());
}

void tst_ReportWindows::trendsCalendarsStartTheWeekOnTheLocalesDay_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("first");
    // English and Japanese start weeks on Sunday, German on Monday.
    QTest::newRow("English") << QStringLiteral("en") << int(Qt::Sunday);
    QTest::newRow("German") << QStringLiteral("de") << int(Qt::Monday);
    QTest::newRow("Japanese") << QStringLiteral("ja") << int(Qt::Sunday);
}

void tst_ReportWindows::trendsCalendarsStartTheWeekOnTheLocalesDay() {
    QFETCH(QString, language);
    QFETCH(int, first);
    QString& current = localize::programLanguageState().currentLanguage;
    const QString before = current;
    const auto restore = qScopeGuard([&] { current = before; });
    // Made with en_GB, then switched to the row's language.
    current = QStringLiteral("en_GB");  // as the window is made
    Fixture fx;
    TrendsWindow window(*fx.session, QDate(2026, 12, 4));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    current = language;  // the language chosen since
    // Sent directly, so the window rebuilds its calendars at once.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&window, &change);
    for (QDateEdit* picker : {window.fromPicker, window.toPicker}) {
        QCOMPARE(int(picker->calendarWidget()->firstDayOfWeek()), first);
    }
}

void tst_ReportWindows::portCountSetByHandIsNamedInTheSizing() {
    // 20 ports typed in over an empty port list: the Sizing tab, its chart and the range
    // report's title page say so.
    Fixture fx;
    std::unique_ptr<TrendsWindow> trends = openGrowingTrends(fx);
    QVERIFY(trends);
    // The fixture adds no ports, so the list has 0 while 20 are set by hand.
    const QString note = QStringLiteral("Port count 20: set by hand; the port list has 0");
    SizingPane* pane = trends->sizingPane;
    QVERIFY2(pane->runoutLabel->text().endsWith(note), qPrintable(pane->runoutLabel->text()));
    QVERIFY(pane->chtSizing->model().header.contains(note));
    QVERIFY(pane->options().portCountSource.byHand);
    // The range report made from the same days and options carries the same note in its figures
    // and on its daily peaks chart.
    const DayReport report =
        rangeReport(trends->days(), pane->options(), fx.session->zone, QStringLiteral("x"));
    QVERIFY(report.portCountSource.byHand);
    QCOMPARE(portCountText(report.portCount, report.portCountSource),
             QStringLiteral("20 (set by hand; the port list has 0)"));
    QVERIFY2(report.figuresText.endsWith(note), qPrintable(report.figuresText));
    QVERIFY(report.sections[1].chart.header.contains(note));  // the daily peaks

    // From the port list: nothing to say.
    fx.session->engine.setPortCountOverride(0);
    trends->showRange();
    QVERIFY(QTest::qWaitFor([&] { return trends->showButton->isEnabled(); }, 30000));
    QVERIFY(!pane->runoutLabel->text().contains(QStringLiteral("set by hand")));
    QVERIFY(!pane->chtSizing->model()
                 .header.join(QLatin1Char(' '))
                 .contains(QStringLiteral("set by hand")));
}

void tst_ReportWindows::capacitySummaryHasADayLine() {
    // Under the hours, the day: its highest busy ports, its carried erlangs as the mean of
    // the hours, its calls and seconds added up.
    Fixture fx;
    fx.addPorts(3);
    // Port 1 is busy 10:00 to 10:30, port 2 from 10:10 to 10:20 and port 3 from 10:15 to 10:17, so
    // all three are busy at 10:15. Port 1 has another call at 15:00, for 4 calls in all.
    fx.addCall(1, CallTypeInbound, 600, 1800);
    fx.addCall(2, CallTypeInbound, 610, 600);
    fx.addCall(3, CallTypeMWI, 615, 120);
    fx.addCall(1, CallTypeInbound, 900, 120);
    fx.reports->open(ReportKind::Capacity);
    auto* report = fx.reports->window(ReportKind::Capacity);
    QVERIFY(report);
    showSummaryWindow(ReportKind::Capacity, *fx.session, report);
    // The summary is closed even if a check fails.
    const auto summaryCleanup = qScopeGuard([] { closeSummaryWindows(); });
    QWidget* summary = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("frmCapacitySummary") && top->isVisible()) {
            summary = top;
        }
    }
    QVERIFY(summary);
    auto* grid = summary->findChild<QTableWidget*>(QStringLiteral("gridSummary"));
    auto* totals = summary->findChild<QTableWidget*>(QStringLiteral("gridTotals"));
    QVERIFY(grid && totals);
    QCOMPARE(totals->item(0, 0)->text(), QStringLiteral("Day"));
    // Columns are found by the key in each header's UserRole data, not by heading text, which
    // follows the language.
    const auto column = [grid](const QString& key) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (grid->horizontalHeaderItem(c)->data(Qt::UserRole).toString() == key) {
                return c;
            }
        }
        return -1;
    };
    const int highest = column(QStringLiteral("HighestBusyPorts"));
    const int calls = column(QStringLiteral("CallsStarted"));
    QVERIFY(highest > 0 && calls > 0);
    int most = 0;
    int started = 0;
    // The hours' highest busy ports give the day's highest, and their calls started add up to the
    // day's total.
    for (int r = 0; r < grid->rowCount(); ++r) {
        most = std::max(most, grid->item(r, highest)->text().trimmed().toInt());
        started += grid->item(r, calls)->text().trimmed().toInt();
    }
    QCOMPARE(most, 3);
    QCOMPARE(totals->item(0, highest)->text().trimmed().toInt(), most);
    QCOMPARE(totals->item(0, calls)->text().trimmed().toInt(), started);
    QCOMPARE(started, 4);
}

// Makes the application and runs the slots in order; the moc file below holds the class's
// meta-object code.
QTEST_MAIN(tst_ReportWindows)
#include "tst_reportwindows.moc"
