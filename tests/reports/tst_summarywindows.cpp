/*
 * Tests that each of the four summary report windows, built over a prepared local database, shows
 * the expected grid, captions and menus, and that saving, error reporting, sizing and the launcher
 * behave as required. Every test builds its own Fixture and must see prepare() succeed before it
 * constructs a SummaryWindow and calls load(). The ScriptedPrompt inside the fixture records file
 * dialogs and messages and answers file dialogs from its queue of paths. The tests use that record
 * to check what the window said and which path it offered.
 */
#include "SummaryFixture.h"
#include "data/LocalDatabase.h"
#include "data/Session.h"
#include "reports/SummaryLauncher.h"
#include "reports/SummaryWindow.h"
#include "support/ScriptedPrompt.h"
#include "support/TestFolders.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace tarvelin;

// Registering ReportKind as a metatype lets it be a QTest data column, so gridAndMenus_data can
// add it with addColumn and gridAndMenus can read it back with QFETCH.
Q_DECLARE_METATYPE(tarvelin::ReportKind)

namespace {

// Gives an empty QByteArray when the file cannot be opened, so a missing file compares as empty
// instead of aborting the test.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/** A prepared PortData.mdb holding the fixture's result tables, and a session over it. */
struct Fixture {
    // Members are built in declaration order. folders and prompt must come before localDb and
    // session, because those two take the folders' paths and the prompt in their initializers.
    test::TestFolders folders;
    test::ScriptedPrompt prompt;
    LocalDatabase localDb{folders.installDir(), folders.dataDir(),
                          QStringLiteral("tst_summarywindows")};
    Session session{folders.installDir(), folders.dataDir(), localDb, prompt};

    // Returns false if the database cannot be prepared or the fixture tables cannot be written.
    // Only then does it set the ports, the highest port id and the report day on the session. The
    // report day 2012-03-07 reappears in the default CSV name checked by
    // cancelledSaveWritesNothing.
    bool prepare() {
        if (!localDb.prepare(prompt) || !test::writeSummaryFixture(localDb.database())) {
            return false;
        }
        session.ports = test::summaryFixturePorts();
        session.load.iMaxPortID = test::kFixtureMaxPortId;
        session.load.dtReportDay = QDate(2012, 3, 7);
        return true;
    }
};

// A cell with no item yields an empty QString rather than being skipped, so an unfilled cell stays
// visible at its row. missingPortIsReported relies on this for Port B.
QStringList columnTexts(const QTableWidget* grid, int column) {
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r) {
        texts.append(grid->item(r, column) ? grid->item(r, column)->text() : QString());
    }
    return texts;
}

// A separator becomes "-" and any other action becomes objectName=text, for example
// "mnuExit=Exit". This lets one list check both the object names and the captions of a menu in
// order.
QStringList menuTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts.append(action->isSeparator()
                         ? QStringLiteral("-")
                         : action->objectName() + QLatin1Char('=') + action->text());
    }
    return texts;
}

}  // namespace

// QTEST_MAIN runs each private slot as a test. gridAndMenus runs once per row that
// gridAndMenus_data adds.
class TestSummaryWindows : public QObject {
    Q_OBJECT

private slots:
    void gridAndMenus_data();
    void gridAndMenus();
    void columnsFoundByKeyIgnoringCase();
    void cancelledSaveWritesNothing();
    void saveWritesTheGrid();
    void failedSaveSaysWhy();
    void missingPortIsReported();
    void staysAtLeastItsMinimumSize();
    void launcherKeepsOneWindowPerKind();
    void screenshots();
};

// Adds one row per ReportKind. Headers hold the text shown in the grid, while keys hold the value
// stored under Qt::UserRole in each header item. The save-action and help-menu object names differ
// from kind to kind, so each row spells them out.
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

    const QStringList countHeaders = {
        QStringLiteral("Inbound Calls"), QStringLiteral("MWI Dialouts"),
        QStringLiteral("Notification Dialouts"), QStringLiteral("TRAP Dailouts")};
    const QStringList typeKeys = {QStringLiteral("InboundCalls"), QStringLiteral("MWIDialouts"),
                                  QStringLiteral("NotificationDialouts"),
                                  QStringLiteral("TRAPDialouts")};
    // Builds the expected File menu: the kind-specific save action, a separator, then the exit
    // action.
    const auto fileMenu = [](const char* save) {
        return QStringList{QString::fromLatin1(save), QStringLiteral("-"),
                           QStringLiteral("mnuExit=Exit")};
    };
    // Builds the expected Help menu: help action, separator, about action, each given as
    // objectName=text.
    const auto helpMenu = [](const char* help, const char* about) {
        return QStringList{QString::fromLatin1(help), QStringLiteral("-"),
                           QString::fromLatin1(about)};
    };

    // The hour-based kinds label their rows " 1" through " 24", with a leading space. The
    // port-based kinds further down run from "Port A" to "Port C".
    QTest::newRow("port availability")
        << ReportKind::PortAvailability << QStringLiteral("frmPortAvailabilitySummary")
        << QStringLiteral("Port Availability Summary Information")
        << QStringList{QStringLiteral("Hour"), QStringLiteral("Maximum Ports In Use"),
                       QStringLiteral("Min Ports Available To Take Calls")}
        << QStringList{QStringLiteral("Hour"), QStringLiteral("MaxPortsInUse"),
                       QStringLiteral("minPortsAvailableToTakeCalls")}
        << QStringLiteral(" 1") << QStringLiteral(" 24")
        << fileMenu("mnuSaveAsCSV=Save As CSV File") << QStringLiteral("mnuHelpHeader")
        << helpMenu("mnuHelp=Help", "mnuAbout=About");
    QTest::newRow("call traffic") << ReportKind::CallTraffic
                                  << QStringLiteral("frmCallTrafficSummary")
                                  << QStringLiteral("Call Traffic Summary")
                                  << QStringList{QStringLiteral("Hour")} + countHeaders
                                  << QStringList{QStringLiteral("Hour")} + typeKeys
                                  << QStringLiteral(" 1") << QStringLiteral(" 24")
                                  << fileMenu("mnuSaveToCSV=Save to CSV file")
                                  << QStringLiteral("mnuHelp")
                                  << helpMenu("Help=Help", "mnuAbout=About");
    QTest::newRow("call distribution")
        << ReportKind::CallDistribution << QStringLiteral("frmCallDistributionSummary")
        << QStringLiteral("Call Distribution Summary")
        << QStringList{QStringLiteral("Port")} + countHeaders
        << QStringList{QStringLiteral("Port")} + typeKeys << QStringLiteral("Port A")
        << QStringLiteral("Port C") << fileMenu("mnuSaveToCSV=Save as CSV File")
        << QStringLiteral("mnuHelp") << helpMenu("Help=Help", "About=About");
    QTest::newRow("port time use")
        << ReportKind::PortTimeUse << QStringLiteral("frmPortTimeUseSummary")
        << QStringLiteral("Port Time Usage Summary")
        << QStringList{QStringLiteral("Port"), QStringLiteral("Inbound Call Seconds"),
                       QStringLiteral("MWI Dialout Seconds"),
                       QStringLiteral("Notification Dialout Seconds"),
                       QStringLiteral("TRAP Dailout Seconds")}
        << QStringList{QStringLiteral("Port")} + typeKeys << QStringLiteral("Port A")
        << QStringLiteral("Port C") << fileMenu("mnuSaveToCSV=Save to CSV file")
        << QStringLiteral("mnuHelp") << helpMenu("Help=Help", "mnuAbout=About");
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
    // An empty message list after load() means loading reported no error for this kind.
    QVERIFY(f.prompt.messages.isEmpty());
    QCOMPARE(window.objectName(), name);
    QCOMPARE(window.windowTitle(), caption);

    auto* grid = window.findChild<QTableWidget*>(QStringLiteral("gridSummary"));
    QVERIFY(grid);
    QStringList shownHeaders;
    QStringList shownKeys;
    for (int c = 0; c < grid->columnCount(); ++c) {
        shownHeaders.append(grid->horizontalHeaderItem(c)->text());
        // The column key is read from Qt::UserRole on the header item. findColumnByKey matches
        // against this key, not against the visible header text.
        shownKeys.append(grid->horizontalHeaderItem(c)->data(Qt::UserRole).toString());
    }
    QCOMPARE(shownHeaders, headers);
    QCOMPARE(shownKeys, keys);
    const QStringList labels = columnTexts(grid, 0);
    QCOMPARE(labels.first(), firstLabel);
    QCOMPARE(labels.last(), lastLabel);

    auto* file = window.findChild<QMenu*>(QStringLiteral("mnuFile"));
    QVERIFY(file);
    QCOMPARE(file->title(), QStringLiteral("File"));
    QCOMPARE(menuTexts(file), fileMenu);
    auto* help = window.findChild<QMenu*>(helpMenuName);
    QVERIFY(help);
    QCOMPARE(help->title(), QStringLiteral("Help"));
    QCOMPARE(menuTexts(help), helpMenu);
    // Exactly two top-level entries, File and Help, are allowed on the menu bar.
    QCOMPARE(window.menuBar()->actions().size(), 2);
}

// findColumnByKey compares keys without regard to case and returns -1 when no column has the key.
// Row 1 is hour 2, whose fixture values appear as " 3" and " 5".
void TestSummaryWindows::columnsFoundByKeyIgnoringCase() {
    Fixture f;
    QVERIFY(f.prepare());
    SummaryWindow window(ReportKind::PortAvailability, f.session);
    window.load();
    QTableWidget* grid = window.grid();
    QCOMPARE(findColumnByKey(grid, QStringLiteral("maxportsinuse")), 1);
    QCOMPARE(findColumnByKey(grid, QStringLiteral("MINPORTSAVAILABLETOTAKECALLS")), 2);
    QCOMPARE(findColumnByKey(grid, QStringLiteral("Minute")), -1);
    // Hour 2 of the fixture: most ports in use 3, fewest available 5.
    QCOMPARE(grid->item(1, findColumnByKey(grid, QStringLiteral("MaxPortsInUse")))->text(),
             QStringLiteral(" 3"));
    QCOMPARE(grid->item(1, 2)->text(), QStringLiteral(" 5"));
}

// No path is queued in prompt.files, so the save dialog comes back with no file. The window must
// then write nothing and show no message. The offered default name joins the report kind with the
// report day as month_day_year without zero padding: 7 March 2012 gives 3_7_2012.
void TestSummaryWindows::cancelledSaveWritesNothing() {
    Fixture f;
    QVERIFY(f.prepare());
    SummaryWindow window(ReportKind::PortAvailability, f.session);
    window.load();
    window.findChild<QAction*>(QStringLiteral("mnuSaveAsCSV"))->trigger();
    QCOMPARE(f.prompt.fileDialogs.size(), 1);
    QCOMPARE(f.prompt.fileDialogs[0].first, QStringLiteral("Select file for CSV output"));
    QCOMPARE(
        f.prompt.fileDialogs[0].second,
        QDir(documentsFolder()).filePath(QStringLiteral("PortAvailabilitySummary_3_7_2012.csv")));
    QVERIFY(f.prompt.messages.isEmpty());
}

// The written CSV must match the expected file in the source tree byte for byte, and the only
// message shown must be the confirmation.
void TestSummaryWindows::saveWritesTheGrid() {
    Fixture f;
    QVERIFY(f.prepare());
    SummaryWindow window(ReportKind::CallDistribution, f.session);
    window.load();
    const QString path = f.folders.path(QStringLiteral("out.csv"));
    f.prompt.files.enqueue(path);
    window.findChild<QAction*>(QStringLiteral("mnuSaveToCSV"))->trigger();
    QCOMPARE(f.prompt.texts(), QStringList{QStringLiteral("Summary information saved")});
    QCOMPARE(readAll(path),
             readAll(test::sourceDir() +
                     QStringLiteral("/tests/reports/expected/CallDistributionSummary.csv")));
}

// The target folder does not exist, so the save fails. The single message must start with the
// native-separator path and ": ", contain "left unchanged", and no file may appear at the path.
void TestSummaryWindows::failedSaveSaysWhy() {
    Fixture f;
    QVERIFY(f.prepare());
    SummaryWindow window(ReportKind::PortTimeUse, f.session);
    window.load();
    const QString path = f.folders.path(QStringLiteral("no such folder/out.csv"));
    f.prompt.files.enqueue(path);
    window.findChild<QAction*>(QStringLiteral("mnuSaveToCSV"))->trigger();
    QCOMPARE(f.prompt.messages.size(), 1);
    const QString text = f.prompt.messages[0].text;
    QVERIFY2(text.startsWith(QStringLiteral("The summary could not be saved to ") +
                             QDir::toNativeSeparators(path) + QStringLiteral(": ")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("left unchanged")));
    QVERIFY(!QFileInfo::exists(path));
}

// Renaming port 2 to 9 in PortTimeUsage leaves port 2 without a row. load() must report that in
// one message and still fill Port A (205) and Port C (0), leaving Port B's cell empty.
void TestSummaryWindows::missingPortIsReported() {
    Fixture f;
    QVERIFY(f.prepare());
    QVERIFY(QSqlQuery(f.localDb.database())
                .exec(QStringLiteral("UPDATE PortTimeUsage SET Port = 9 WHERE Port = 2")));
    SummaryWindow window(ReportKind::PortTimeUse, f.session);
    window.load();
    QCOMPARE(f.prompt.texts(),
             QStringList{
                 QStringLiteral("Error, could not find port #2 in the PortTimeUsage database.")});
    QCOMPARE(columnTexts(window.grid(), 0),
             (QStringList{QStringLiteral("Port A"), QStringLiteral("Port B"),
                          QStringLiteral("Port C")}));
    QCOMPARE(columnTexts(window.grid(), 1),
             (QStringList{QStringLiteral("205"), QString(), QStringLiteral("0")}));
}

// Resizing to 50x50 is clamped to the minimum of 6030 x 3000 twips, converted at the screen's
// logical dpi.
void TestSummaryWindows::staysAtLeastItsMinimumSize() {
    Fixture f;
    QVERIFY(f.prepare());
    SummaryWindow window(ReportKind::CallDistribution, f.session);
    window.load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const qreal dpi = window.screen()->logicalDotsPerInch();
    window.resize(50, 50);
    QCOMPARE(window.width(), twipsToPixels(6030, dpi));
    QCOMPARE(window.height(), twipsToPixels(3000, dpi));
    window.resize(900, 700);
    // QTRY_COMPARE waits for the layout to settle after the resize. The grid width follows the
    // window: the frame width minus 180 twips, or the central widget's width if that is smaller.
    QTRY_COMPARE(window.grid()->width(),
                 std::min(window.frameGeometry().width() - twipsToPixels(180, dpi),
                          window.centralWidget()->width()));
    QVERIFY(window.grid()->height() > 500);
    // 1440 twips make one inch, so 1440 twips at 96 dpi is 96 px. 675 twips at 144 dpi is 67.5 px,
    // which must come out as 68.
    QCOMPARE(twipsToPixels(1440, 96.0), 96);
    QCOMPARE(twipsToPixels(675, 144.0), 68);
}

// Showing the same kind twice must leave one visible window for it, and showing another kind adds
// its own window.
void TestSummaryWindows::launcherKeepsOneWindowPerKind() {
    Fixture f;
    QVERIFY(f.prepare());
    const auto openWindows = [](const QString& name) {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The bool adds 1 for each visible top-level widget with the given name.
            count += w->objectName() == name && w->isVisible();
        }
        return count;
    };
    showSummaryWindow(ReportKind::CallTraffic, f.session, nullptr);
    showSummaryWindow(ReportKind::CallTraffic, f.session, nullptr);
    showSummaryWindow(ReportKind::PortAvailability, f.session, nullptr);
    QCOMPARE(openWindows(QStringLiteral("frmCallTrafficSummary")), 1);
    QCOMPARE(openWindows(QStringLiteral("frmPortAvailabilitySummary")), 1);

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
            // qobject_cast gives null if the widget is not a SummaryWindow, and the QVERIFY below
            // then fails the test.
            traffic = qobject_cast<SummaryWindow*>(w);
        }
    }
    QVERIFY(traffic);
    QCOMPARE(traffic->grid()->item(0, 1)->text(), QStringLiteral("8"));
    closeSummaryWindows();
    // Pending deferred deletions are run here so that closed windows are destroyed while the
    // fixture's session and database still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Skipped unless TARVELIN_SHOT_DIR is set. Each kind's window is saved as a PNG named after its
// objectName.
void TestSummaryWindows::screenshots() {
    const QString dir = qEnvironmentVariable("TARVELIN_SHOT_DIR");
    if (dir.isEmpty()) {
        QSKIP("Set TARVELIN_SHOT_DIR to save pictures of the four windows.");
    }
    Fixture f;
    QVERIFY(f.prepare());
    for (ReportKind kind : {ReportKind::PortAvailability, ReportKind::CallTraffic,
                            ReportKind::CallDistribution, ReportKind::PortTimeUse}) {
        SummaryWindow window(kind, f.session);
        window.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(
            window.grab().save(QDir(dir).filePath(window.objectName() + QStringLiteral(".png"))));
    }
}

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestSummaryWindows)
#include "tst_summarywindows.moc"
