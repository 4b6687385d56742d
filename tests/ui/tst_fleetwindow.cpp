/*
 * Drives FleetWindow through a temporary install holding two written backups and a fleet CSV. The
 * window reads the sites over one day, fills the sites and pools grids, opens a site's trends and
 * remembers the fleet file for the next window. A second test feeds a CSV with an unknown time
 * zone and expects a single message naming the line and column. Settings are cleared once at the
 * start so no remembered file from an earlier run carries over.
 */
#include "core/data/LocalDatabase.h"
#include "core/reports/Session.h"
#include "testlib/BackupFixture.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"
#include "ui/widgets/ReportChart.h"
#include "ui/windows/FleetWindow.h"
#include "ui/windows/TrendsWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

using namespace tarvelin;
using namespace tarvelin::test;
using namespace Qt::StringLiterals;

namespace {

struct Fixture {
    // db is built from folders, which works because members are initialised in declaration order
    // and folders is declared first.
    Fixture() : db(folders.installDir(), folders.dataDir()) {
        // session is built even when prepare fails, so each test checks ok before using it.
        ok = db.prepare(prompt);
        session = std::make_unique<Session>(folders.installDir(), folders.dataDir(), db, prompt,
                                            LocalZone(QTimeZone::utc()));
    }
    /** Two sites of a pool busy at the same hour and one alone; one whose backup is gone. */
    QString writeFleet() {
        // Each site gets five calls over the same hour on ports 1 to 5. Each site therefore peaks
        // at 5, and the pool at 10 while both are busy together.
        std::vector<ActivityRow> a;
        std::vector<ActivityRow> b;
        for (int i = 1; i <= 5; ++i) {
            append(a, call(u"a%1"_s.arg(i), 1, u"2026-03-10 10:00:00"_s, u"2026-03-10 11:00:00"_s,
                           QString::number(i)));
            append(b, call(u"b%1"_s.arg(i), 1, u"2026-03-10 10:00:00"_s, u"2026-03-10 11:00:00"_s,
                           QString::number(i)));
        }
        if (!writeBackup(folders.path(u"a.mdb"_s), a) ||
            !writeBackup(folders.path(u"b.mdb"_s), b)) {
            return {};
        }
        const QString path = folders.path(u"fleet.csv"_s);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            return {};
        }
        // The gone site points at a file never written and names no pool, so only the two west
        // sites form a pool.
        f.write(
            "site,source,time_zone,ports,pool\n"
            "west-b,b.mdb,UTC,10,west\n"
            "west-a,a.mdb,UTC,10,west\n"
            "gone,gone.mdb,UTC,10,\n");
        return path;
    }

    TestFolders folders;
    ScriptedPrompt prompt;
    LocalDatabase db;
    std::unique_ptr<Session> session;
    bool ok = false;
};

// An empty cell gives an empty string, so the list keeps one entry per row.
QStringList column(const QTableWidget* grid, int column) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row) {
        texts << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    }
    return texts;
}

}  // namespace

class tst_FleetWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCoreApplication::setOrganizationName(u"TarvelinTests"_s);
        QCoreApplication::setApplicationName(u"tst_fleetwindow"_s);
        // Clears settings under the test's own names, so FleetWindow starts with no remembered
        // fleet file.
        QSettings().clear();
    }
    void readsAndShowsTheFleet();
    void badFleetFileIsSaid();
};

void tst_FleetWindow::readsAndShowsTheFleet() {
    Fixture fx;
    QVERIFY(fx.ok);
    const QString fleet = fx.writeFleet();
    QVERIFY(!fleet.isEmpty());
    {
        FleetWindow window(*fx.session, QDate(2026, 3, 10));
        QVERIFY(window.openFleet(fleet));
        window.fromPicker->setDate(QDate(2026, 3, 10));
        window.toPicker->setDate(QDate(2026, 3, 10));
        QSignalSpy done(&window, &FleetWindow::readingFinished);
        window.readButton->click();
        // Reading ends with readingFinished, and up to a minute is allowed.
        QVERIFY(done.wait(60000));
        QVERIFY(window.readButton->isEnabled());

        // Sites read, the one that cannot be read marked, not dropped.
        QCOMPARE(window.sitesGrid->rowCount(), 3);
        const QStringList sites = column(window.sitesGrid, 0);
        QCOMPARE(sites.size(), 3);
        QVERIFY(sites.contains(u"gone"_s));
        const int gone = int(sites.indexOf(u"gone"_s));
        QVERIFY(window.sitesGrid->item(gone, 2)->text().startsWith(u"unreachable: "_s));
        // Peaks sort as numbers, a site not read after the others.
        window.sitesGrid->sortItems(5, Qt::AscendingOrder);
        QCOMPARE(column(window.sitesGrid, 5), (QStringList{u"5"_s, u"5"_s, QString()}));

        // The pool: 10 at once, 18 ports shared against 22 apart.
        QCOMPARE(column(window.poolsGrid, 0), (QStringList{u"west"_s, u"all"_s}));
        // Column 2 is the pool's peak at once: 5 from each site in the same hour. Column 7 holds
        // 4, the difference between the shared and separate port counts.
        QCOMPARE(window.poolsGrid->item(0, 2)->text(), u"10"_s);
        QCOMPARE(window.poolsGrid->item(0, 5)->text(), u"18"_s);
        QCOMPARE(window.poolsGrid->item(0, 6)->text(), u"22"_s);
        QCOMPARE(window.poolsGrid->item(0, 7)->text(), u"4"_s);
        QVERIFY(!window.chtPool->model().series.empty());

        // A site's row opens its trends over the same days.
        const int a = int(column(window.sitesGrid, 0).indexOf(u"west-a"_s));
        // The trends window is a child of the fleet window, found by findChild. Its days load
        // later, hence the retrying comparison with a timeout.
        window.openSiteTrends(a);
        TrendsWindow* trends = window.findChild<TrendsWindow*>();
        QVERIFY(trends);
        QCOMPARE(trends->fromPicker->date(), QDate(2026, 3, 10));
        QTRY_COMPARE_WITH_TIMEOUT(trends->days().size(), size_t(1), 30000);
    }
    // The fleet file is remembered: the next window opens it.
    FleetWindow again(*fx.session, QDate(2026, 3, 10));
    QCOMPARE(again.sites().size(), size_t(3));
    QVERIFY(again.fileLabel->text().endsWith(u"fleet.csv"_s));
}

void tst_FleetWindow::badFleetFileIsSaid() {
    Fixture fx;
    QVERIFY(fx.ok);
    const QString path = fx.folders.path(u"bad.csv"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("site,source,time_zone\na,a.mdb,Atlantis/Capital\n");
    f.close();
    FleetWindow window(*fx.session, QDate(2026, 3, 10));
    // Drops any message from setup, so only what openFleet says is counted.
    fx.prompt.clear();
    QVERIFY(!window.openFleet(path));
    const QStringList said = fx.prompt.texts();
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.first().contains(u"line 2, column 3 (time_zone)"_s), qPrintable(said.first()));
    QVERIFY(window.sites().empty());
}

QTEST_MAIN(tst_FleetWindow)
#include "tst_fleetwindow.moc"
