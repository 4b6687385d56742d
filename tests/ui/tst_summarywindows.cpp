/*
 * Checks the summary report windows against fixed result tables. Each test builds a Fixture, which
 * prepares a working database, sets the session's ports and day, and writes the fixture's tables.
 * It then opens a SummaryWindow and calls load before reading the grid, totals row or menus, or
 * before triggering the save action. Saves go through the scripted prompt, whose queued paths are
 * returned as dialog choices and whose recorded dialogs and messages are checked. Further tests
 * cover sorting, minimum size, the launcher's one window per kind, and re-wording under a pseudo
 * language while the CSV output stays in English.
 */
#include "core/data/LocalDatabase.h"
#include "core/reports/ChartModel.h"
#include "core/reports/Session.h"
#include "core/reports/TrendsChart.h"
#include "core/support/FileSave.h"
#include "core/support/SaveFolders.h"
#include "core/support/WholeFile.h"
#include "testlib/PseudoTranslator.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/SummaryFixture.h"
#include "testlib/TestFolders.h"
#include "ui/windows/SummaryLauncher.h"
#include "ui/windows/SummaryWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

#include <cerrno>
#include <memory>

using namespace tarvelin;

// Registers ReportKind so data columns and QFETCH can carry it.
Q_DECLARE_METATYPE(tarvelin::ReportKind)

namespace {

// Gives an empty array when the file cannot be opened, so a missing output file simply fails to
// compare.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** A prepared PortData.mdb holding the fixture's result tables, and a session over it. */
struct Fixture {
    // Members are built in the order they are declared. The folders and prompt therefore exist
    // before localDb uses them, and localDb exists before session takes it.
    test::TestFolders folders;
    test::ScriptedPrompt prompt;
    LocalDatabase localDb{folders.installDir(), folders.dataDir(),
                          QStringLiteral("tst_summarywindows")};
    Session session{folders.installDir(), folders.dataDir(), localDb, prompt};

    // Returns false if the database cannot be prepared or the fixture tables cannot be written.
    // The cover is the whole day unless a test passes a partial one.
    bool prepare(DayCover cover = DayCover::wholeDay()) {
        if (!localDb.prepare(prompt)) {
            return false;
        }
        session.ports = test::summaryFixturePorts();
        auto day = std::make_shared<LoadedDay>();
        day->maxPortId = test::kFixtureMaxPortId;
        day->day = QDate(2012, 3, 7);
        day->cover = cover;
        // The fixture's result tables are already in the working database: handed over
        // after it is ready, and without emptying them.
        session.engine.setDay(day);
        // The result of writing the fixture is the result of prepare.
        return test::writeSummaryFixture(localDb.database());
    }
};

// A cell with no item gives an empty string, so every list lines up with the grid's rows.
QStringList columnTexts(const QTableWidget* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r) {
        texts.append(grid->item(r, column) ? grid->item(r, column)->text() : QString());
    }
    return texts;
}

/** The grid column whose header holds \a key; -1 when there is none. */
int columnOf(const QTableWidget* grid, const QString& key) {
    for (int c = 0; c < grid->columnCount(); ++c) {
        // The key is stored in the header's UserRole data, apart from the shown text, so it can be
        // found even while the headers are translated.
        if (grid->horizontalHeaderItem(c)->data(Qt::UserRole).toString() == key) {
            return c;
        }
    }
    return -1;
}

QStringList menuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // A separator becomes "-" and any other action becomes "objectName=text", so a test checks
        // names and & shortcuts together.
        texts.append(action->isSeparator()
                         ? QStringLiteral("-")
                         : action->objectName() + QLatin1Char('=') + action->text());
    }
    return texts;
}

}  // namespace

// Every test builds its own Fixture, so database changes made in one test never reach another.
class TestSummaryWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void gridAndMenus_data();
    void gridAndMenus();
    void hourFiguresInTheirColumns();
    void cancelledSaveWritesNothing();
    void saveWritesTheGrid();
    void failedSaveSaysWhy();
    void missingPortIsReported();
    void staysAtLeastItsMinimumSize();
    void sortsByAnyColumnAndTotalsStay_data();
    void sortsByAnyColumnAndTotalsStay();
    void partialHoursSortInHourOrder();
    void portAvailabilityDayLine();
    void launcherKeepsOneWindowPerKind();
    void followsTheLanguageButSavesEnglishCsv_data();
    void followsTheLanguageButSavesEnglishCsv();
};

void TestSummaryWindows::gridAndMenus_data() {
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<QString>("lastLabel");
    QTest::addColumn<QStringList>("fileMenu");
    QTest::addColumn<QString>("helpMenuName");
    QTest::addColumn<QStringList>("helpMenu");

    // Call traffic and call distribution share these four count headers. Port time use shares the
    // keys but shows different headers.
    const QStringList countHeaders = {
        QStringLiteral("Inbound Calls"), QStringLiteral("MWI Dialouts"),
        QStringLiteral("Notification Dialouts"), QStringLiteral("TRAP Dialouts")};
    const QStringList typeKeys = {QStringLiteral("InboundCalls"), QStringLiteral("MWIDialouts"),
                                  QStringLiteral("NotificationDialouts"),
                                  QStringLiteral("TRAPDialouts")};
    // The File menu is the save item, a separator, then Exit. The Help menu is the help item, a
    // separator, then About. Object names differ by kind, for example mnuSaveAsCSV against
    // mnuSaveToCSV.
    const auto fileMenu = [](const char* save) {
        return QStringList{QString::fromLatin1(save), QStringLiteral("-"),
                           QStringLiteral("mnuExit=E&xit")};
    };
    const auto helpMenu = [](const char* help, const char* about) {
        return QStringList{QString::fromLatin1(help), QStringLiteral("-"),
                           QString::fromLatin1(about)};
    };

    // Hour rows are labelled " 1" to " 24", with a leading space; port rows run from Port A to
    // Port C.
    QTest::newRow("port availability")
        << ReportKind::PortAvailability << QStringLiteral("frmPortAvailabilitySummary")
        << QStringLiteral("Port Availability Summary Information")
        << QStringList{QStringLiteral("Hour"), QStringLiteral("Clock hour"),
                       QStringLiteral("Maximum Ports In Use"),
                       QStringLiteral("Min Ports Available To Take Calls")}
        << QStringList{QStringLiteral("Hour"), QStringLiteral("ClockHour"),
                       QStringLiteral("MaxPortsInUse"),
                       QStringLiteral("minPortsAvailableToTakeCalls")}
        << QStringLiteral(" 1") << QStringLiteral(" 24")
        << fileMenu("mnuSaveAsCSV=&Save As CSV File") << QStringLiteral("mnuHelpHeader")
        << helpMenu("mnuHelp=&Help", "mnuAbout=&About");
    QTest::newRow("call traffic")
        << ReportKind::CallTraffic << QStringLiteral("frmCallTrafficSummary")
        << QStringLiteral("Call Traffic Summary")
        << QStringList{QStringLiteral("Hour"), QStringLiteral("Clock hour")} + countHeaders
        << QStringList{QStringLiteral("Hour"), QStringLiteral("ClockHour")} + typeKeys
        << QStringLiteral(" 1") << QStringLiteral(" 24")
        << fileMenu("mnuSaveToCSV=&Save As CSV File") << QStringLiteral("mnuHelp")
        << helpMenu("Help=&Help", "mnuAbout=&About");
    QTest::newRow("call distribution")
        << ReportKind::CallDistribution << QStringLiteral("frmCallDistributionSummary")
        << QStringLiteral("Call Distribution Summary")
        << QStringList{QStringLiteral("Port")} + countHeaders
        << QStringList{QStringLiteral("Port")} + typeKeys << QStringLiteral("Port A")
        << QStringLiteral("Port C") << fileMenu("mnuSaveToCSV=&Save As CSV File")
        << QStringLiteral("mnuHelp") << helpMenu("Help=&Help", "About=&About");
    QTest::newRow("port time use")
        << ReportKind::PortTimeUse << QStringLiteral("frmPortTimeUseSummary")
        << QStringLiteral("Port Time Use Summary")
        << QStringList{QStringLiteral("Port"), QStringLiteral("Inbound Call Seconds"),
                       QStringLiteral("MWI Dialout Seconds"),
                       QStringLiteral("Notification Dialout Seconds"),
                       QStringLiteral("TRAP Dialout Seconds")}
        << QStringList{QStringLiteral("Port")} + typeKeys << QStringLiteral("Port A")
        << QStringLiteral("Port C") << fileMenu("mnuSaveToCSV=&Save As CSV File")
        << QStringLiteral("mnuHelp") << helpMenu("Help=&Help", "mnuAbout=&About");
}

void TestSummaryWindows::gridAndMenus() {
    QFETCH(ReportKind, kind);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, keys);
    QFETCH(QString, firstLabel);
    QFETCH(QString, lastLabel);
    QFETCH(QStringList, fileMenu);
    QFETCH(QString, helpMenuName);
    QFETCH(QStringList, helpMenu);

    Fixture f;
    QVERIFY(f.prepare());
    SummaryWindow window(kind, f.session);
    window.load();
    // Loading the fixture must not bring up any message.
    QVERIFY(f.prompt.messages.isEmpty());
    QCOMPARE(window.objectName(), name);
    // It names the day its table is of.
    QCOMPARE(window.windowTitle(),
             caption + QStringLiteral(" \u2013 ") + shortDayText(f.session.day().day));

    auto* grid = window.findChild<QTableWidget*>(QStringLiteral("gridSummary"));
    QVERIFY(grid);
    QStringList shownHeaders;
    QStringList shownKeys;
    for (int c = 0; c < grid->columnCount(); ++c) {
        shownHeaders.append(grid->horizontalHeaderItem(c)->text());
        shownKeys.append(grid->horizontalHeaderItem(c)->data(Qt::UserRole).toString());
    }
    QCOMPARE(shownHeaders, headers);
    QCOMPARE(shownKeys, keys);
    // Only the first and last row labels are checked, which fixes where the rows begin and end.
    const QStringList labels = columnTexts(grid, 0);
    QCOMPARE(labels.first(), firstLabel);
    QCOMPARE(labels.last(), lastLabel);

    auto* file = window.findChild<QMenu*>(QStringLiteral("mnuFile"));
    QVERIFY(file);
    QCOMPARE(file->title(), QStringLiteral("&File"));
    QCOMPARE(menuTexts(file), fileMenu);
    auto* help = window.findChild<QMenu*>(helpMenuName);
    QVERIFY(help);
    QCOMPARE(help->title(), QStringLiteral("&Help"));
    QCOMPARE(menuTexts(help), helpMenu);
    // The menu bar holds exactly two menus, File and Help.
    QCOMPARE(window.menuBar()->actions().size(), 2);
}

void TestSummaryWindows::hourFiguresInTheirColumns() {
    Fixture f;
    QVERIFY(f.prepare());
    SummaryWindow window(ReportKind::PortAvailability, f.session);
    window.load();
    QTableWidget* grid = window.grid();
    // Hour 2 of the fixture: most ports in use 3, fewest available 5.
    QCOMPARE(grid->item(1, 2)->text(), QStringLiteral(" 3"));
    QCOMPARE(grid->item(1, 3)->text(), QStringLiteral(" 5"));
    // Row index 1 is hour 2, whose clock hour is 01:00 to 01:59. Columns 2 and 3 hold the most
    // ports in use and the fewest ports available.
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("01:00\u201301:59"));
}

void TestSummaryWindows::cancelledSaveWritesNothing() {
    Fixture f;
    QVERIFY(f.prepare());
    // Forgetting the stored folders makes the dialog start in the default folder for summary CSV
    // files.
    QSettings().remove(QStringLiteral("SaveFolders"));
    SummaryWindow window(ReportKind::PortAvailability, f.session);
    window.load();
    // No file is queued, so the dialog is recorded and ends as cancelled. The offered name joins
    // the summary's name to the ISO date of the day.
    window.findChild<QAction*>(QStringLiteral("mnuSaveAsCSV"))->trigger();
    QCOMPARE(f.prompt.fileDialogs.size(), 1);
    QCOMPARE(f.prompt.fileDialogs[0].first, QStringLiteral("Select file for CSV output"));
    QCOMPARE(f.prompt.fileDialogs[0].second,
             QDir(saveFolder(SaveKind::SummaryCsv))
                 .filePath(QStringLiteral("PortAvailabilitySummary_2012-03-07.csv")));
    QCOMPARE(f.prompt.fileFilters[0], QStringLiteral("CSV files (*.csv);;All files (*)"));
    QVERIFY(f.prompt.messages.isEmpty());
}

void TestSummaryWindows::saveWritesTheGrid() {
    Fixture f;
    QVERIFY(f.prepare());
    SummaryWindow window(ReportKind::CallDistribution, f.session);
    window.load();
    const QString path = f.folders.path(QStringLiteral("out.csv"));
    f.prompt.files.enqueue(path);
    // The window is shown so the saved label can really be visible.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QAction*>(QStringLiteral("mnuSaveToCSV"))->trigger();
    // The output is compared byte for byte with the expected file kept in the source tree.
    QCOMPARE(readAll(path),
             readAll(test::sourceDir() +
                     QStringLiteral("/tests/ui/expected/CallDistributionSummary.csv")));
    // One notice, in the window, and no box to click away.
    QVERIFY(f.prompt.messages.isEmpty());
    auto* saved = window.findChild<QLabel*>(QStringLiteral("lblSaved"));
    QVERIFY(saved && saved->isVisible());
    QCOMPARE(saved->text(), QStringLiteral("Summary information saved"));

    // The next summary's dialog starts where this one went.
    SummaryWindow other(ReportKind::CallTraffic, f.session);
    other.load();
    other.findChild<QAction*>(QStringLiteral("mnuSaveToCSV"))->trigger();
    QCOMPARE(QFileInfo(f.prompt.fileDialogs.last().second).absolutePath(),
             QFileInfo(path).absolutePath());
}

void TestSummaryWindows::failedSaveSaysWhy() {
    Fixture f;
    QVERIFY(f.prepare());
    SummaryWindow window(ReportKind::PortTimeUse, f.session);
    window.load();
    // The parent folder does not exist. The only message expected is saveFailedText for that path,
    // with the system's text for ENOENT.
    const QString path = f.folders.path(QStringLiteral("no such folder/out.csv"));
    f.prompt.files.enqueue(path);
    window.findChild<QAction*>(QStringLiteral("mnuSaveToCSV"))->trigger();
    QCOMPARE(f.prompt.texts(), QStringList{saveFailedText(path, systemErrorText(ENOENT))});
    // A failed save must not leave any file at the chosen path.
    QVERIFY(!QFileInfo::exists(path));
}

void TestSummaryWindows::missingPortIsReported() {
    Fixture f;
    QVERIFY(f.prepare());
    // Port 2's rows are renumbered, so the table no longer has any row for port 2.
    QVERIFY(QSqlQuery(f.localDb.database())
                .exec(QStringLiteral("UPDATE PortTimeUsage SET Port = 9 WHERE Port = 2")));
    SummaryWindow window(ReportKind::PortTimeUse, f.session);
    window.load();
    QCOMPARE(f.prompt.texts(),
             QStringList{
                 QStringLiteral("Error, could not find port #2 in the PortTimeUsage database.")});
    // Port B keeps its row, with an empty seconds cell, while the other ports show their values.
    QCOMPARE(columnTexts(window.grid(), 0),
             (QStringList{QStringLiteral("Port A"), QStringLiteral("Port B"),
                          QStringLiteral("Port C")}));
    QCOMPARE(columnTexts(window.grid(), 1),
             (QStringList{QStringLiteral("205"), QString(), QStringLiteral("0")}));
}

void TestSummaryWindows::staysAtLeastItsMinimumSize() {
    Fixture f;
    QVERIFY(f.prepare());
    SummaryWindow window(ReportKind::CallDistribution, f.session);
    window.load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A resize below the minimum is clamped to the minimum size.
    window.resize(50, 50);
    QCOMPARE(window.size(), window.minimumSize());
    window.resize(900, 700);
    // QTRY_COMPARE waits for the layout to catch up. The grid must fill the content area's width,
    // and the totals grid must match that width.
    QTRY_COMPARE(window.grid()->width(), window.centralWidget()->width());
    QVERIFY(window.grid()->height() > 500);
    QCOMPARE(window.totals()->width(), window.grid()->width());
}

void TestSummaryWindows::sortsByAnyColumnAndTotalsStay_data() {
    // The rows cover a numeric count column, a column of seconds, and a column of port names.
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<QString>("key");
    QTest::newRow("call traffic by inbound calls")
        << ReportKind::CallTraffic << QStringLiteral("InboundCalls");
    QTest::newRow("port time use by inbound seconds")
        << ReportKind::PortTimeUse << QStringLiteral("InboundCalls");
    QTest::newRow("call distribution by port name")
        << ReportKind::CallDistribution << QStringLiteral("Port");
}

void TestSummaryWindows::sortsByAnyColumnAndTotalsStay() {
    QFETCH(ReportKind, kind);
    QFETCH(QString, key);
    Fixture f;
    QVERIFY(f.prepare());
    SummaryWindow window(kind, f.session);
    window.load();
    QTableWidget* grid = window.grid();
    const int column = columnOf(grid, key);
    QVERIFY(column >= 0);
    const QByteArray csvBefore = summaryCsvBytes(window.table());

    // Setting the indicator sorts the grid here, just as a header click would.
    grid->horizontalHeader()->setSortIndicator(column, Qt::DescendingOrder);
    const QStringList texts = columnTexts(grid, column);
    for (int r = 1; r < texts.size(); ++r) {
        bool okA = false;
        bool okB = false;
        // Where both cells parse as numbers, they are compared as numbers; otherwise
        // compareNatural decides, and the descending order must give a result of at least zero.
        const double a = texts[r - 1].trimmed().toDouble(&okA);
        const double b = texts[r].trimmed().toDouble(&okB);
        if (okA && okB) {
            QVERIFY2(a >= b, qPrintable(texts.join(QLatin1Char('|'))));
        } else {
            QVERIFY(compareNatural(texts[r - 1], texts[r]) >= 0);
        }
    }
    // The totals row sums every numeric column and is not part of the sorted rows.
    QTableWidget* totals = window.totals();
    QCOMPARE(totals->rowCount(), 1);
    QVERIFY(totals->item(0, 0)->text() == QStringLiteral("Total"));
    for (int c = 1; c < grid->columnCount(); ++c) {
        double sum = 0;
        bool numeric = false;
        for (const QString& text : columnTexts(grid, c)) {
            bool ok = false;
            const double v = text.trimmed().toDouble(&ok);
            // Cells that do not parse add 0. A column counts as numeric if any of its cells
            // parses.
            sum += ok ? v : 0;
            numeric = numeric || ok;
        }
        if (numeric) {
            QCOMPARE(totals->item(0, c)->text().toDouble(), sum);
        }
    }
    // The file keeps the table's own order and has no totals.
    QCOMPARE(summaryCsvBytes(window.table()), csvBefore);
    QVERIFY(!csvBefore.contains("Total"));
}

void TestSummaryWindows::partialHoursSortInHourOrder() {
    // Records from 9:30 to 19:20: hours 10 and 20 are marked partial and still sort among
    // the hours by their number, not after them as text.
    Fixture f;
    // The cover runs from minute 570 to minute 1160 of the day, which is 9:30 to 19:20.
    QVERIFY(f.prepare(DayCover{DayCoverage::Partial, 9 * 60 + 30, 19 * 60 + 20, 35400}));
    SummaryWindow window(ReportKind::CallTraffic, f.session);
    window.load();
    QTableWidget* grid = window.grid();
    // Before any sort, the tenth row, index 9, is hour 10, and it carries the partial mark.
    QCOMPARE(grid->item(9, 0)->text().trimmed(), QStringLiteral("10 (partial)"));
    const auto hourColumn = [grid] {
        QStringList hours = columnTexts(grid, 0);
        for (QString& hour : hours) {
            hour = hour.trimmed();
        }
        return hours;
    };
    grid->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    QStringList hours = hourColumn();
    // Sorted descending, rows 0 to 2 hold 24, 23 and 22, so rows 3 to 5 are 21, then "20
    // (partial)", then 19.
    QCOMPARE(hours.mid(3, 3), (QStringList{QStringLiteral("21"), QStringLiteral("20 (partial)"),
                                           QStringLiteral("19")}));
    grid->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    hours = hourColumn();
    // Sorted ascending, hours 1 to 8 fill rows 0 to 7, so rows 8 to 10 are 9, then "10 (partial)",
    // then 11.
    QCOMPARE(hours.mid(8, 3), (QStringList{QStringLiteral("9"), QStringLiteral("10 (partial)"),
                                           QStringLiteral("11")}));
    QCOMPARE(hours.last(), QStringLiteral("24"));
}

void TestSummaryWindows::portAvailabilityDayLine() {
    Fixture f;
    QVERIFY(f.prepare());
    SummaryWindow window(ReportKind::PortAvailability, f.session);
    window.load();
    const QStringList busy = columnTexts(window.grid(), 2);
    const QStringList free = columnTexts(window.grid(), 3);
    int most = 0;
    // Starts far above any port count, so the first row sets the minimum.
    int fewest = 1 << 30;
    for (int r = 0; r < busy.size(); ++r) {
        most = std::max(most, busy[r].trimmed().toInt());
        fewest = std::min(fewest, free[r].trimmed().toInt());
    }
    // This totals row is labelled Day and holds the day's highest ports in use and lowest ports
    // available, not sums.
    QCOMPARE(window.totals()->item(0, 0)->text(), QStringLiteral("Day"));
    QCOMPARE(window.totals()->item(0, 2)->text().toInt(), most);
    QCOMPARE(window.totals()->item(0, 3)->text().toInt(), fewest);
}

void TestSummaryWindows::launcherKeepsOneWindowPerKind() {
    Fixture f;
    QVERIFY(f.prepare());
    // Counts the visible top-level windows that have the given object name.
    const auto openWindows = [](const QString& name) {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            count += w->objectName() == name && w->isVisible();
        }
        return count;
    };
    showSummaryWindow(ReportKind::CallTraffic, f.session, nullptr);
    // Asking twice for the same kind must leave only one call traffic window open.
    showSummaryWindow(ReportKind::CallTraffic, f.session, nullptr);
    showSummaryWindow(ReportKind::PortAvailability, f.session, nullptr);
    QCOMPARE(openWindows(QStringLiteral("frmCallTrafficSummary")), 1);
    QCOMPARE(openWindows(QStringLiteral("frmPortAvailabilitySummary")), 1);

    // Closing the summary windows hides all of them.
    closeSummaryWindows();
    QCOMPARE(openWindows(QStringLiteral("frmCallTrafficSummary")), 0);
    QCOMPARE(openWindows(QStringLiteral("frmPortAvailabilitySummary")), 0);

    // A closed window is gone: the next request builds and fills a new one.
    QVERIFY(QSqlQuery(f.localDb.database())
                .exec(QStringLiteral("UPDATE CallTraffic SET InboundCalls = 7 WHERE Minute = 0")));
    showSummaryWindow(ReportKind::CallTraffic, f.session, nullptr);
    SummaryWindow* traffic = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QStringLiteral("frmCallTrafficSummary") && w->isVisible()) {
            traffic = qobject_cast<SummaryWindow*>(w);
        }
    }
    QVERIFY(traffic);
    QCOMPARE(traffic->grid()->item(0, 2)->text(), QStringLiteral("8"));
    closeSummaryWindows();
    // Runs deferred deletions now, so the closed windows are gone before the fixture is destroyed
    // at the end of the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSummaryWindows::followsTheLanguageButSavesEnglishCsv_data() {
    QTest::addColumn<ReportKind>("kind");
    QTest::addColumn<QString>("saveItem");
    QTest::addColumn<QString>("expected");  // checked-in CSV; none: the English save
    QTest::newRow("port availability")
        << ReportKind::PortAvailability << QStringLiteral("mnuSaveAsCSV")
        << QStringLiteral("PortAvailabilitySummary.csv");
    QTest::newRow("call traffic") << ReportKind::CallTraffic << QStringLiteral("mnuSaveToCSV")
                                  << QStringLiteral("CallTrafficSummary.csv");
    QTest::newRow("call distribution")
        << ReportKind::CallDistribution << QStringLiteral("mnuSaveToCSV")
        << QStringLiteral("CallDistributionSummary.csv");
    QTest::newRow("port time use") << ReportKind::PortTimeUse << QStringLiteral("mnuSaveToCSV")
                                   << QStringLiteral("PortTimeUseSummary.csv");
    // Capacity has no file kept in the source tree; its English save is compared only with its own
    // translated save.
    QTest::newRow("capacity") << ReportKind::Capacity << QStringLiteral("mnuSaveToCSV")
                              << QString();
}

void TestSummaryWindows::followsTheLanguageButSavesEnglishCsv() {
    // An open summary re-words its title, menus, column headers and totals label when a
    // language is installed, keeps its rows, and still writes the CSV file in English.
    QFETCH(ReportKind, kind);
    QFETCH(QString, saveItem);
    QFETCH(QString, expected);
    Fixture f;
    QVERIFY(f.prepare());
    SummaryWindow window(kind, f.session);
    window.load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Collects every shown text except the saved label, then every grid column and the totals
    // label, so the English and restored states can be compared whole.
    const auto snapshot = [&window] {
        QStringList texts;
        for (const test::ShownText& shown : test::shownTexts(&window)) {
            // The save notice names the file of each save; it is checked apart.
            if (!shown.where.startsWith(QStringLiteral("lblSaved"))) {
                texts << shown.where + QStringLiteral(": ") + shown.text;
            }
        }
        for (int c = 0; c < window.grid()->columnCount(); ++c) {
            texts << columnTexts(window.grid(), c);
        }
        texts << window.totals()->item(0, 0)->text();
        return texts;
    };
    const QString englishPath = f.folders.path(QStringLiteral("english.csv"));
    // The path is queued before the trigger, because the save dialog takes it at that point.
    f.prompt.files.enqueue(englishPath);
    window.findChild<QAction*>(saveItem)->trigger();
    const QStringList english = snapshot();
    const QByteArray englishCsv = readAll(englishPath);
    QVERIFY(!englishCsv.isEmpty());
    if (!expected.isEmpty()) {
        QCOMPARE(englishCsv,
                 readAll(test::sourceDir() + QStringLiteral("/tests/ui/expected/") + expected));
    }
    // Clears what the prompt recorded, so the counts inside the block start at zero.
    f.prompt.clear();

    {
        // The pseudo language lasts for this block only; after it, the window must return to the
        // English snapshot.
        test::PseudoLanguage pseudo;
        // Processing events lets the language change reach the open window before its texts are
        // read.
        QCoreApplication::processEvents();
        // Any text that is still untranslated is listed, and the check fails with that list.
        const QStringList missing = test::untranslatedTexts(&window);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
        QVERIFY(window.totals()->item(0, 0)->text().contains(test::PseudoTranslator::open()));
        const QString path = f.folders.path(QStringLiteral("translated.csv"));
        f.prompt.files.enqueue(path);
        window.findChild<QAction*>(saveItem)->trigger();
        QCOMPARE(f.prompt.fileDialogs.size(), 1);
        QVERIFY(f.prompt.fileDialogs[0].first.contains(test::PseudoTranslator::open()));
        QVERIFY(f.prompt.messages.isEmpty());
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("lblSaved"))
                    ->text()
                    .contains(test::PseudoTranslator::open()));
        // The translated window still writes exactly the same bytes as the English save.
        QCOMPARE(readAll(path), englishCsv);
    }
    // Once the language is removed, events are processed again so the window can re-word itself
    // before the comparison.
    QCoreApplication::processEvents();
    QCOMPARE(snapshot(), english);
    // The title must start with the kind's caption and the en dash again.
    QVERIFY(window.windowTitle().startsWith(emptySummaryTable(kind).caption +
                                            QStringLiteral(" \u2013 ")));
}

QTEST_MAIN(TestSummaryWindows)
#include "tst_summarywindows.moc"
