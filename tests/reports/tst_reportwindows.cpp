/*
 * Tests the four report windows as ReportWindowManager opens them over a LocalDatabase in test
 * folders. A ScriptedPrompt answers message, file and print dialogs, and a progress sink records
 * captions. The Fixture builds a Session for 2026-12-04 in UTC with ports and per-call raw
 * records. It anchors the manager to a widget whose position new windows take. The tests follow
 * raw records through the stored report tables into charts. They also cover control names and
 * captions, window reuse and closing, time and port navigation, Y scaling, printing, saving and
 * the layout that follows a resize.
 */
#include "data/LocalDatabase.h"
#include "data/Session.h"
#include "reports/ReportChart.h"
#include "reports/ReportTables.h"
#include "reports/ReportWindowManager.h"
#include "reports/SummaryLauncher.h"
#include "reports/frmCallDistribution.h"
#include "reports/frmCallTraffic.h"
#include "reports/frmPortAvailability.h"
#include "reports/frmPortTimeUse.h"
#include "support/ProgressSink.h"
#include "support/ScriptedPrompt.h"
#include "support/TestFolders.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

/** Records what the windows show on the main window's status frame. */
class RecordingProgress final : public ProgressSink {
public:
    // Each begin appends its caption and resets the value to 0. The maximum is not kept, and yield
    // does nothing, so no events run while a report is built.
    void begin(const QString& caption, int maximum) override {
        captions << caption;
        visible = true;
        m_value = 0;
        Q_UNUSED(maximum);
    }
    void setValue(int value) override { m_value = value; }
    int value() const override { return m_value; }
    void yield() override {}
    void end() override { visible = false; }

    QStringList captions;
    bool visible = false;

private:
    int m_value = 0;
};

// Members are built in declaration order, so folders and prompt exist before db is built from
// them. The session receives references to db and prompt, and the manager receives references to
// session and progress. ok records whether the database could be prepared, and only
// namesAndCaptions checks it. The report day set here appears in chart headers and the suggested
// file name.
struct Fixture {
    Fixture() : db(folders.installDir(), folders.dataDir()) {
        ok = db.prepare(prompt);
        session = std::make_unique<Session>(folders.installDir(), folders.dataDir(), db, prompt,
                                            LocalZone(QTimeZone::utc()));
        session->load.dtReportDay = QDate(2026, 12, 4);
        anchor.move(40, 30);
        reports = std::make_unique<ReportWindowManager>(*session, progress, &anchor);
    }
    ~Fixture() {
        // The manager goes before the session it was given by reference.
        reports.reset();
        session.reset();
    }

    // Ports are named "Port 01", "Port 02" and so on, with ids 1 to count. The highest id is
    // stored as iMaxPortID.
    void addPorts(int count) {
        for (int i = 1; i <= count; ++i) {
            session->ports.insert(QStringLiteral("Port %1").arg(i, 2, 10, QLatin1Char('0')), i);
        }
        session->load.iMaxPortID = count;
    }
    // One raw record of one call. endMinute adds the whole minutes of the length and is capped at
    // the last minute 1439, so minute 600 with 60 seconds ends at 601. iMaxLinesAvailable keeps
    // the largest availability seen.
    void addCall(int port, int type, int startMinute, int seconds, int inUse = 1,
                 int available = 10) {
        RawPortRecord r;
        r.port = port;
        r.callType = type;
        r.startMinute = startMinute;
        r.endMinute = std::min(1439, startMinute + seconds / 60);
        r.seconds = seconds;
        r.linesInUse = inUse;
        r.linesAvailableToTakeCalls = available;
        session->raw.push_back(r);
        session->load.iMaxLinesAvailable = std::max(session->load.iMaxLinesAvailable, available);
    }

    /** A working day on 48 ports: inbound calls hunt from port 1 up through ports 1-40 with
        morning and afternoon peaks; dial-outs use ports 41-48. */
    void addBusinessDay() {
        addPorts(48);
        // The fixed seed makes every run build the same day.
        QRandomGenerator rng(20261204);
        // Indexed by port 1 to 48, with index 0 unused. -1 means the port has been free since
        // midnight.
        std::vector<int> busyUntil(49, -1);  // second of the day each port is free again
        std::vector<std::pair<int, int>> starts;
        // The sum of three uniform draws lies in 0 to 3 with a hump at 1.5. The minute therefore
        // falls within 1.5 spreads of the centre, most often near it. peak(600, 200) gives minutes
        // 300 to 900.
        const auto peak = [&](double centre, double spread) {
            const double u = rng.generateDouble() + rng.generateDouble() + rng.generateDouble();
            return int(centre + (u - 1.5) * spread);
        };
        for (int i = 0; i < 4200; ++i) {
            const double pick = rng.generateDouble();
            // 45% of calls gather around minute 600, 40% around minute 870, and 15% fall anywhere
            // in the day.
            int minute = pick < 0.45   ? peak(600, 200)
                         : pick < 0.85 ? peak(870, 220)
                                       : int(rng.bounded(1440));
            minute = std::clamp(minute, 0, 1439);
            const double kind = rng.generateDouble();
            // The type split is 74% inbound, 13% MWI, 10% notification and 3% TRAP.
            const int type = kind < 0.74   ? CallTypeInbound
                             : kind < 0.87 ? CallTypeMWI
                             : kind < 0.97 ? CallTypeNotification
                                           : CallTypeTRAP;
            starts.emplace_back(minute * 60 + int(rng.bounded(60)), type);
        }
        // Start times are sorted so ports are taken and freed in time order. Sorting pairs also
        // puts equal seconds in type order.
        std::sort(starts.begin(), starts.end());
        for (const auto& [second, type] : starts) {
            const bool inbound = type == CallTypeInbound;
            const int first = inbound ? 1 : 41;
            const int last = inbound ? 40 : 48;
            int port = 0;
            // Hunting takes the lowest-numbered port that is free at this second.
            for (int p = first; p <= last; ++p) {
                if (busyUntil[p] <= second) {
                    port = p;
                    break;
                }
            }
            if (port == 0) {
                continue;  // all busy: the call is not answered
            }
            // Inbound calls last 20 to 279 seconds, and dial-outs 8 to 57.
            const int length = inbound ? 20 + int(rng.bounded(260)) : 8 + int(rng.bounded(50));
            busyUntil[port] = second + length;
            int busy = 0;
            int inboundFree = 0;
            // Counted after this call took its port. busy is all 48 ports in use, including the
            // new call, and inboundFree is the free ports among 1 to 40.
            for (int p = 1; p <= 48; ++p) {
                busy += busyUntil[p] > second ? 1 : 0;
                inboundFree += p <= 40 && busyUntil[p] <= second ? 1 : 0;
            }
            RawPortRecord r;
            r.port = port;
            r.callType = type;
            r.startMinute = second / 60;
            r.endMinute = std::min(1439, (second + length) / 60);
            r.seconds = length;
            r.linesInUse = busy;
            r.linesAvailableToTakeCalls = inboundFree;
            session->raw.push_back(r);
        }
        // The most inbound ports that can take calls at once is 40.
        session->load.iMaxLinesAvailable = 40;
    }

    // Each call of the returned source yields the same fixed start and end.
    TimeRangeSource range(QTime start, QTime end) {
        return [start, end] { return std::pair{start, end}; };
    }

    TestFolders folders;
    ScriptedPrompt prompt;
    LocalDatabase db;
    std::unique_ptr<Session> session;
    RecordingProgress progress;
    QWidget anchor;
    std::unique_ptr<ReportWindowManager> reports;
    bool ok = false;
};

template <typename T>
T* child(QWidget* window, const QString& name) {
    // Returns null both for a null window and for a missing child, so tests can check the result
    // once.
    return window != nullptr ? window->findChild<T*>(name) : nullptr;
}

ReportChart* chartOf(QWidget* window) {
    return child<ReportChart>(window, QStringLiteral("Chart2D1"));
}

// Same count as in tst_reportchart. mid past the end returns an empty array, so a match at the
// very end counts as a page.
int countPages(const QByteArray& pdf) {
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0;
         at = pdf.indexOf("/Type /Page", at + 1)) {
        pages += pdf.mid(at + 11, 1) == "s" ? 0 : 1;
    }
    return pages;
}

// Any name other than the first three opens port time use. The two per-port reports get the whole
// day, 0:00 to 23:59:59.
QWidget* open(Fixture& fx, const QString& which) {
    if (which == QLatin1String("frmPortAvailability")) {
        fx.reports->openPortAvailability();
        return fx.reports->portAvailability();
    }
    if (which == QLatin1String("frmCallTraffic")) {
        fx.reports->openCallTraffic();
        return fx.reports->callTraffic();
    }
    if (which == QLatin1String("frmCallDistribution")) {
        fx.reports->openCallDistribution(fx.range(QTime(0, 0), QTime(23, 59, 59)));
        return fx.reports->callDistribution();
    }
    fx.reports->openPortTimeUse(fx.range(QTime(0, 0), QTime(23, 59, 59)));
    return fx.reports->portTimeUse();
}

// nothingLoaded_data indexes this list, so the order must stay as it is.
const QStringList kWindows = {
    QStringLiteral("frmPortAvailability"), QStringLiteral("frmCallTraffic"),
    QStringLiteral("frmCallDistribution"), QStringLiteral("frmPortTimeUse")};

}  // namespace

class tst_ReportWindows : public QObject {
    Q_OBJECT

private slots:
    void namesAndCaptions_data();
    void namesAndCaptions();
    void portAvailabilityOpens();
    void callTrafficBoxFourDrivesSeriesFive();
    void secondOpeningReusesStoredTable();
    void secondRequestBringsWindowForward();
    void closeAllDiscardsWindows();
    void recomputedPortTableRetiresItsSummary_data();
    void recomputedPortTableRetiresItsSummary();
    void timeNavigationThroughMenuAndScrollBar();
    void portNavigation_data();
    void portNavigation();
    void portChartListsPortsByName();
    void yAxisSetToTotalTime();
    void nothingLoaded_data();
    void nothingLoaded();
    void printsOnePage();
    void cancelledPrintDoesNothing();
    void savesBitmap();
    void failedSaveSaysWhy();
    void resizeFollowsTheWindow();
    void screenshots();
};

void tst_ReportWindows::namesAndCaptions_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("caption");

    // Each row names a window, the object name of a control in it and its exact expected text.
    const auto row = [](const char* window, const char* object, const char* caption) {
        QTest::addRow("%s %s", window, object)
            << QString::fromLatin1(window) << QString::fromLatin1(object)
            << QString::fromLatin1(caption);
    };
    row("frmPortAvailability", "frmPortAvailability", "Port Availability Report");
    row("frmPortAvailability", "mnuFile", "&File");
    row("frmPortAvailability", "mnuPrintChart", "Print Chart");
    row("frmPortAvailability", "SaveChartToBitmap", "Save Chart to Bitmap");
    row("frmPortAvailability", "mnuSummaryInfo", "Show Summary Information");
    row("frmPortAvailability", "mnuExit", "E&xit");
    row("frmPortAvailability", "mnuZoomMenu", "Zoom");
    row("frmPortAvailability", "mnuZoom_0", "no Zoom");
    row("frmPortAvailability", "mnuZoom_3", "Show 1 Hour");
    row("frmPortAvailability", "mnuHelp", "&Help");
    row("frmPortAvailability", "mnuAbout", "About");
    row("frmPortAvailability", "mnuShowHelp", "Help");
    row("frmPortAvailability", "Frame1", "Include Data In Chart");
    row("frmPortAvailability", "chkShowData_0", "Ports available to take calls");
    row("frmPortAvailability", "chkShowData_1", "Ports currently busy");

    row("frmCallTraffic", "frmCallTraffic", "Call Traffic");
    row("frmCallTraffic", "File", "File");
    row("frmCallTraffic", "PrintChart", "Print Chart");
    row("frmCallTraffic", "SaveChartToBitmap", "Save chart to Bitmap");
    row("frmCallTraffic", "mnuSummaryData", "Show summary information");
    row("frmCallTraffic", "Exit", "Exit");
    row("frmCallTraffic", "Zoom", "Zoom");
    row("frmCallTraffic", "mnuZoom_0", "No Zoom");
    row("frmCallTraffic", "mnuZoom_1", "Show 12 Hours");
    row("frmCallTraffic", "HelpMenu", "Help");
    row("frmCallTraffic", "Help", "Help");
    row("frmCallTraffic", "About", "About");
    row("frmCallTraffic", "frExclude", "Included data in chart:");
    row("frmCallTraffic", "chkESeries1_0", "TRAP Dailouts");
    row("frmCallTraffic", "chkESeries1_1", "Inbound Calls");
    row("frmCallTraffic", "chkESeries1_2", "Notification Dialouts");
    row("frmCallTraffic", "chkESeries1_4", "MWI Dialouts");

    row("frmCallDistribution", "frmCallDistribution", "Call Distribution Report");
    row("frmCallDistribution", "mnuFile", "File");
    row("frmCallDistribution", "mnuPrintChart", "Print Chart");
    row("frmCallDistribution", "SaveChartAsBitmap", "Save chart to bitmap");
    row("frmCallDistribution", "mnuSummaryInfo", "Show Summary Information");
    row("frmCallDistribution", "mnuExit", "Exit");
    row("frmCallDistribution", "mnuZoom", "Zoom");
    row("frmCallDistribution", "mnuZoomNone", "No Zoom");
    row("frmCallDistribution", "mnuZoom24Ports", "Show 24 Ports");
    row("frmCallDistribution", "mnuHelp", "Help");
    row("frmCallDistribution", "mnuHelpFile", "Help");
    row("frmCallDistribution", "mnuAbout", "About");
    row("frmCallDistribution", "chkESeries1_3", "TRAP Dailouts");

    row("frmPortTimeUse", "frmPortTimeUse", "Port Time Usage");
    row("frmPortTimeUse", "File", "File");
    row("frmPortTimeUse", "PrintChart", "Print Chart");
    row("frmPortTimeUse", "SaveChartToBitmap", "Save Chart to Bitmap");
    row("frmPortTimeUse", "mnuShowSummary", "Show Summary Information");
    row("frmPortTimeUse", "Exit", "Exit");
    row("frmPortTimeUse", "mnuZoomNone", "No Zoom");
    row("frmPortTimeUse", "mnuZoom24Ports", "Show 24 Ports ");
    row("frmPortTimeUse", "HelpMenu", "Help");
    row("frmPortTimeUse", "Help", "Help");
    row("frmPortTimeUse", "About", "About");
    row("frmPortTimeUse", "chkESeries1_0", "Inbound Calls");
    row("frmPortTimeUse", "chkESeries1_3", "TRAP Dialouts");
    row("frmPortTimeUse", "chkYAxesSetToTotalTime", "Set Y Axis Scale to Total Time");
}

void tst_ReportWindows::namesAndCaptions() {
    QFETCH(QString, window);
    QFETCH(QString, object);
    QFETCH(QString, caption);
    Fixture fx;
    QVERIFY(fx.ok);
    // One call is added so every window opens with data.
    fx.addCall(1, CallTypeInbound, 600, 60);
    QWidget* w = open(fx, window);
    QVERIFY(w);
    QString text;
    // The first match wins: the window's own name gives its title, then menus, actions, check
    // boxes and group boxes are searched in that order.
    if (w->objectName() == object) {
        text = w->windowTitle();
    } else if (auto* menu = child<QMenu>(w, object)) {
        text = menu->title();
    } else if (auto* action = w->findChild<QAction*>(object)) {
        text = action->text();
    } else if (auto* box = child<QCheckBox>(w, object)) {
        text = box->text();
    } else if (auto* frame = child<QGroupBox>(w, object)) {
        text = frame->title();
    } else {
        QFAIL("no such control");
    }
    QCOMPARE(text, caption);
}

void tst_ReportWindows::portAvailabilityOpens() {
    Fixture fx;
    fx.addCall(1, CallTypeInbound, 600, 60, 4, 20);
    fx.addCall(2, CallTypeInbound, 600, 60, 9, 12);
    // Moved after the manager was built, so the window must take the anchor's position when it
    // opens, not when the manager was made.
    fx.anchor.move(123, 77);
    fx.reports->openPortAvailability();
    auto* w = qobject_cast<frmPortAvailability*>(fx.reports->portAvailability());
    QVERIFY(w);
    QCOMPARE(w->pos(), QPoint(123, 77));
    ReportChart* chart = w->Chart2D1;
    QCOMPARE(chart->header(), QStringLiteral("Port Availability Report for ") +
                                  QLocale().toString(QDate(2026, 12, 4), QLocale::LongFormat));
    QCOMPARE(chart->xAxisTitle(), QStringLiteral("Time"));
    QCOMPARE(chart->yAxisTitle(), QStringLiteral("Ports Available Or In Use"));
    QCOMPARE(chart->footnote(), QStringLiteral("Each column represents 1 minute"));
    // A window opens at the 12-hour level scrolled to 360, showing minutes 359 to 1078.
    QCOMPARE(chart->xAxisMin(), 359.0);
    QCOMPARE(chart->xAxisMax(), 1078.0);
    QCOMPARE(w->ScrollBar->value(), 360);
    QVERIFY(w->mnuZoom[1]->isChecked());
    QCOMPARE(chart->pointCount(1), 1440);
    // Point 601 is minute 600. Both calls started there, and the expected values are 12 available
    // and 9 busy.
    QCOMPARE(chart->yValue(1, 601), 12.0);
    QCOMPARE(chart->yValue(2, 601), 9.0);
    // Minute 0 has no call, so it shows iMaxLinesAvailable, which is 20, the larger of 20 and 12.
    QCOMPARE(chart->yValue(1, 1), 20.0);  // no call: all lines available

    // The busy series starts hidden, its box cleared; the boxes drive the series.
    QVERIFY(!w->chkShowData[1]->isChecked());
    QVERIFY(!chart->isSeriesShown(2));
    QCOMPARE(chart->legendLabels(), QStringList{QStringLiteral("Lines available to take calls")});
    w->chkShowData[1]->click();
    QVERIFY(chart->isSeriesShown(2));
    w->chkShowData[0]->click();
    QVERIFY(!chart->isSeriesShown(1));
    QCOMPARE(chart->legendLabels(), QStringList{QStringLiteral("Ports currently busy")});

    QCOMPARE(fx.progress.captions,
             (QStringList{QStringLiteral("Crunching database..."),
                          QStringLiteral("Generating report, please wait...")}));
    QVERIFY(!fx.progress.visible);
    QVERIFY(fx.prompt.messages.isEmpty());
    // The stored table keeps one row per minute of the day.
    QCOMPARE(tableRowCount(fx.db.database(), QStringLiteral("PortAvailability")), 1440);
}

void tst_ReportWindows::callTrafficBoxFourDrivesSeriesFive() {
    Fixture fx;
    fx.addCall(1, CallTypeInbound, 10, 60);
    fx.addCall(2, CallTypeInbound, 10, 60);
    fx.addCall(3, CallTypeMWI, 10, 60);
    fx.addCall(4, CallTypeTRAP, 10, 60);
    fx.reports->openCallTraffic();
    auto* w = qobject_cast<frmCallTraffic*>(fx.reports->callTraffic());
    QVERIFY(w);
    // This window has no box with index 3. Box 4 drives series 5.
    QVERIFY(!child<QCheckBox>(w, QStringLiteral("chkESeries1_3")));
    ReportChart* chart = w->Chart2D1;
    QCOMPARE(chart->seriesCount(), 5);
    // Point 11 is minute 10. Two inbound calls, one TRAP and one MWI began there.
    QCOMPARE(chart->yValue(1, 11), 1.0);  // TRAP
    QCOMPARE(chart->yValue(2, 11), 2.0);  // inbound
    QCOMPARE(chart->yValue(5, 11), 1.0);  // MWI
    QCOMPARE(
        chart->legendLabels(),
        (QStringList{QStringLiteral("TRAP Dialouts"), QStringLiteral("Inbound Calls"),
                     QStringLiteral("Notification Dialouts"), QStringLiteral("MWI Dialouts")}));
    w->chkESeries1[4]->click();
    QVERIFY(!chart->isSeriesShown(5));
    QVERIFY(chart->isSeriesShown(1) && chart->isSeriesShown(2) && chart->isSeriesShown(3));
    QCOMPARE(fx.progress.captions.last(), QStringLiteral("Generating report..."));
}

void tst_ReportWindows::secondOpeningReusesStoredTable() {
    Fixture fx;
    fx.addCall(1, CallTypeInbound, 600, 60, 4, 20);
    fx.reports->openPortAvailability();
    fx.reports->openCallTraffic();
    // Deleting the windows leaves the PortAvailability and CallTraffic tables in the database.
    delete fx.reports->portAvailability();
    delete fx.reports->callTraffic();

    // The stored rows are changed behind the report's back. The reopened charts must show 77 and
    // 55 and no "Crunching database..." step, proving they read the stored tables instead of
    // recomputing from raw records.
    QSqlQuery q(fx.db.database());
    QVERIFY(q.exec(
        QStringLiteral("UPDATE PortAvailability SET MaxLinesInUse = 77 WHERE Minute = 600")));
    QVERIFY(q.exec(QStringLiteral("UPDATE CallTraffic SET InboundCalls = 55 WHERE Minute = 600")));
    fx.progress.captions.clear();

    fx.reports->openPortAvailability();
    fx.reports->openCallTraffic();
    QCOMPARE(chartOf(fx.reports->portAvailability())->yValue(2, 601), 77.0);
    QCOMPARE(chartOf(fx.reports->callTraffic())->yValue(2, 601), 55.0);
    QVERIFY(!fx.progress.captions.contains(QStringLiteral("Crunching database...")));
}

void tst_ReportWindows::secondRequestBringsWindowForward() {
    Fixture fx;
    fx.addPorts(3);
    fx.addCall(2, CallTypeInbound, 600, 60);
    fx.reports->openCallDistribution(fx.range(QTime(8, 0), QTime(17, 0)));
    QWidget* first = fx.reports->callDistribution();
    QVERIFY(first);
    QCOMPARE(chartOf(first)->yValue(1, 2), 1.0);

    // The raw records are cleared, so any recomputation would change the chart. The same window,
    // the same value and no progress caption show that the open window was only brought forward.
    fx.session->raw.clear();
    fx.progress.captions.clear();
    fx.reports->openCallDistribution(fx.range(QTime(8, 0), QTime(17, 0)));
    QCOMPARE(fx.reports->callDistribution(), first);
    QCOMPARE(chartOf(first)->yValue(1, 2), 1.0);
    QVERIFY(fx.progress.captions.isEmpty());
    QVERIFY(fx.prompt.messages.isEmpty());
}

void tst_ReportWindows::closeAllDiscardsWindows() {
    Fixture fx;
    fx.addPorts(2);
    fx.addCall(1, CallTypeInbound, 600, 60);
    for (const QString& name : kWindows) {
        QVERIFY(open(fx, name));
    }
    QPointer<QWidget> closedByUser = fx.reports->callTraffic();
    closedByUser->close();
    // A window the user closes is deleted later. QTRY waits until the guarded pointer clears, and
    // then the manager must report no window.
    QTRY_VERIFY(!closedByUser);
    QVERIFY(!fx.reports->callTraffic());

    fx.reports->closeAll();
    QVERIFY(!fx.reports->portAvailability());
    QVERIFY(!fx.reports->callDistribution());
    QVERIFY(!fx.reports->portTimeUse());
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
    // One call falls in 08:00 to 09:00 on port 1, and one in 16:00 to 17:00 on port 2.
    fx.addCall(1, CallTypeInbound, 8 * 60 + 10, 60);
    fx.addCall(2, CallTypeInbound, 16 * 60 + 10, 60);
    const auto openFor = [&](QTime start, QTime end) {
        if (window == QStringLiteral("frmCallDistribution")) {
            fx.reports->openCallDistribution(fx.range(start, end));
        } else {
            fx.reports->openPortTimeUse(fx.range(start, end));
        }
    };
    openFor(QTime(8, 0), QTime(9, 0));
    QWidget* report = window == QStringLiteral("frmCallDistribution")
                          ? fx.reports->callDistribution()
                          : fx.reports->portTimeUse();
    QVERIFY(report);
    const ReportKind kind = window == QStringLiteral("frmCallDistribution")
                                ? ReportKind::CallDistribution
                                : ReportKind::PortTimeUse;
    showSummaryWindow(kind, *fx.session, report);
    QPointer<QWidget> shown;
    // The summary is a top-level window found by object name. A guarded pointer lets the final
    // check accept either a deleted or a hidden window.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == summary && top->isVisible()) {
            shown = top;
        }
    }
    QVERIFY(shown);
    // The test expects "0" in row 1, column 1 of the 08:00 to 09:00 summary grid.
    QCOMPARE(shown->findChild<QTableWidget*>(QStringLiteral("gridSummary"))->item(1, 1)->text(),
             QStringLiteral("0"));

    report->close();
    // Deferred deletes are run after the close and after the new run, so the old report is really
    // gone and anything retired with it is deleted before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    openFor(QTime(16, 0), QTime(17, 0));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(!shown || !shown->isVisible(), "the summary still shows the 08:00 to 09:00 table");
    // Summary windows are closed so later tests do not find them among the top-level widgets.
    closeSummaryWindows();
}

void tst_ReportWindows::timeNavigationThroughMenuAndScrollBar() {
    Fixture fx;
    fx.addCall(1, CallTypeInbound, 600, 60);
    fx.reports->openCallTraffic();
    auto* w = qobject_cast<frmCallTraffic*>(fx.reports->callTraffic());
    ReportChart* chart = w->Chart2D1;

    // Same steps as the navigation rows, done through the real scroll bar and menu. 1300 at the
    // 4-hour level is pulled back to 1200. The page step is 240 and the arrow step 10, following
    // the zoom level.
    w->ScrollBar->setValue(1300);
    w->mnuZoom[2]->trigger();
    QCOMPARE(w->ScrollBar->value(), 1200);
    QCOMPARE(chart->xAxisMin(), 1200.0);
    QCOMPARE(chart->xAxisMax(), 1440.0);
    QCOMPARE(w->ScrollBar->pageStep(), 240);
    QCOMPARE(w->ScrollBar->singleStep(), 10);

    w->mnuZoom[3]->trigger();
    w->ScrollBar->setValue(1440);
    QCOMPARE(chart->xAxisMin(), 1379.0);
    QCOMPARE(chart->xAxisMax(), 1439.0);

    // No zoom disables the scroll bar, shows the whole day and leaves only the level 0 menu item
    // checked.
    w->mnuZoom[0]->trigger();
    QVERIFY(!w->ScrollBar->isEnabled());
    QCOMPARE(chart->xAxisMin(), 0.0);
    QCOMPARE(chart->xAxisMax(), 1440.0);
    QVERIFY(w->mnuZoom[0]->isChecked() && !w->mnuZoom[1]->isChecked());
}

void tst_ReportWindows::portNavigation_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("highestPort");
    QTest::addColumn<bool>("enabled");
    for (const char* w : {"frmCallDistribution", "frmPortTimeUse"}) {
        // 24 ports fit without navigation, and 25 need it.
        QTest::addRow("%s 24", w) << QString::fromLatin1(w) << 24 << false;
        QTest::addRow("%s 25", w) << QString::fromLatin1(w) << 25 << true;
    }
}

void tst_ReportWindows::portNavigation() {
    QFETCH(QString, window);
    QFETCH(int, highestPort);
    QFETCH(bool, enabled);
    Fixture fx;
    fx.addPorts(30);
    fx.addCall(1, CallTypeInbound, 600, 60);
    // 30 ports are registered, but the highest port with a call is 24 or 25. The expected outcome
    // follows that port, not the number of registered ports.
    fx.addCall(highestPort, CallTypeInbound, 610, 60);
    auto* w = qobject_cast<PortAxisReportWindow*>(open(fx, window));
    QVERIFY(w);
    QCOMPARE(w->navigationEnabled(), enabled);
    QCOMPARE(w->mnuZoom->menuAction()->isEnabled(), enabled);
    ReportChart* chart = w->Chart2D1;
    if (!enabled) {
        QVERIFY(!w->ScrollBar->isEnabled());
        QCOMPARE(chart->xAxisMin(), 1.0);  // every row: positions 1 .. 30
        QCOMPARE(chart->xAxisMax(), 31.0);
        return;
    }
    QVERIFY(w->mnuZoomNone->isChecked());
    // With 25 ports, the scroll bar runs from 1 to 25 and no zoom shows positions 1 to 26.
    QCOMPARE(w->ScrollBar->minimum(), 1);
    QCOMPARE(w->ScrollBar->maximum(), 25);
    QCOMPARE(chart->xAxisMin(), 1.0);
    QCOMPARE(chart->xAxisMax(), 26.0);

    w->mnuZoom24Ports->trigger();
    QVERIFY(w->mnuZoom24Ports->isChecked() && !w->mnuZoomNone->isChecked());
    QVERIFY(w->ScrollBar->isEnabled());
    QCOMPARE(chart->xAxisMax(), 25.0);
    // Value 2 still shows 1 to 25, while value 1 shifts the view to 0 to 24, as in the portAxis
    // rows.
    w->ScrollBar->setValue(2);
    QCOMPARE(chart->xAxisMin(), 1.0);
    QCOMPARE(chart->xAxisMax(), 25.0);
    w->ScrollBar->setValue(1);
    QCOMPARE(chart->xAxisMin(), 0.0);
    QCOMPARE(chart->xAxisMax(), 24.0);
}

void tst_ReportWindows::portChartListsPortsByName() {
    Fixture fx;
    // A port the server did not list gets the next number but sorts by its name.
    fx.session->ports.insert(QStringLiteral("B"), 1);
    fx.session->ports.insert(QStringLiteral("C"), 2);
    fx.session->ports.insert(QStringLiteral("A"), 3);
    fx.session->load.iMaxPortID = 3;
    fx.addCall(3, CallTypeNotification, 600, 60);
    fx.addCall(3, CallTypeNotification, 601, 60);
    fx.addCall(1, CallTypeMWI, 602, 60);
    fx.reports->openCallDistribution(fx.range(QTime(0, 0), QTime(23, 59, 59)));
    ReportChart* chart = chartOf(fx.reports->callDistribution());
    QCOMPARE(chart->xValue(1), 1.0);
    QCOMPARE(chart->yValue(3, 1), 2.0);  // "A": two notification dial-outs, series 3
    QCOMPARE(chart->yValue(2, 2), 1.0);  // "B": one MWI dial-out, series 2
    QCOMPARE(chart->header(), QStringLiteral("Call Distribution Report for ") +
                                  QLocale().toString(QDate(2026, 12, 4), QLocale::LongFormat) +
                                  QStringLiteral("\nFrom ") + longTimeText(QTime(0, 0)) +
                                  QStringLiteral(" to ") + longTimeText(QTime(23, 59, 59)));
    // Times in the header carry no zone name, even though the session zone is UTC.
    QVERIFY(!longTimeText(QTime(8, 0)).contains(QLatin1String("UTC")));
    // The stored table has one row per port.
    QCOMPARE(readCallDistribution(fx.db.database()).size(), size_t(3));
}

void tst_ReportWindows::yAxisSetToTotalTime() {
    Fixture fx;
    fx.addPorts(4);
    // Within 08:00 to 09:00, port 1 has an inbound call of 300 seconds and port 2 an MWI call of
    // 40 seconds.
    fx.addCall(1, CallTypeInbound, 490, 300);
    fx.addCall(2, CallTypeMWI, 500, 40);
    fx.reports->openPortTimeUse(fx.range(QTime(8, 0), QTime(9, 0)));
    auto* w = qobject_cast<frmPortTimeUse*>(fx.reports->portTimeUse());
    QVERIFY(w);
    ReportChart* chart = w->Chart2D1;
    const double automatic = chart->yAxisMax();
    QVERIFY(automatic >= 300 && automatic < 3600);
    // The window keeps the automatic maximum, rounded, in lngDefaultYAxisMax.
    QCOMPARE(w->lngDefaultYAxisMax, qRound(automatic));

    w->chkYAxesSetToTotalTime->click();
    // 3600 is the number of seconds in the one-hour range chosen above.
    QCOMPARE(chart->yAxisMax(), 3600.0);
    w->chkESeries1[0]->click();  // a fixed maximum stays fixed
    QCOMPARE(chart->yAxisMax(), 3600.0);
    w->chkESeries1[0]->click();
    w->chkYAxesSetToTotalTime->click();
    QCOMPARE(chart->yAxisMax(), automatic);
}

void tst_ReportWindows::nothingLoaded_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");
    QTest::newRow("port availability") << kWindows[0] << "PortAvailability" << 1440;
    QTest::newRow("call traffic") << kWindows[1] << "CallTraffic" << 1440;
    QTest::newRow("call distribution") << kWindows[2] << "CallDistribution" << 0;
    QTest::newRow("port time use") << kWindows[3] << "PortTimeUsage" << 0;
}

void tst_ReportWindows::nothingLoaded() {
    QFETCH(QString, window);
    QFETCH(QString, table);
    QFETCH(int, rows);
    Fixture fx;
    QWidget* w = open(fx, window);
    QVERIFY(w);
    // With no raw records, every window still opens after the prompt shows the no-calls message
    // once.
    QCOMPARE(fx.prompt.texts(), QStringList{noCallsLoadedMessage()});
    // Time-based tables still get 1440 zero rows. Per-port tables get none, so the per-port charts
    // have no points.
    QCOMPARE(tableRowCount(fx.db.database(), table), rows);
    ReportChart* chart = chartOf(w);
    QCOMPARE(chart->pointCount(1), rows);
    for (int i = 1; i <= rows; ++i) {
        QCOMPARE(chart->yValue(2, i), 0.0);
    }
    QVERIFY(!fx.progress.visible);
}

void tst_ReportWindows::printsOnePage() {
    Fixture fx;
    fx.addBusinessDay();
    const QString path = fx.folders.path(QStringLiteral("print.pdf"));
    // The print dialog is scripted to accept and to print to a landscape PDF file.
    fx.prompt.printer = [path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    fx.reports->openCallTraffic();
    auto* w = qobject_cast<frmCallTraffic*>(fx.reports->callTraffic());
    w->PrintChart->trigger();
    QVERIFY(fx.prompt.messages.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // A full business day must still print on one page.
    QCOMPARE(countPages(pdf), 1);
}

void tst_ReportWindows::cancelledPrintDoesNothing() {
    Fixture fx;
    fx.addCall(1, CallTypeInbound, 600, 60);
    fx.reports->openPortAvailability();
    auto* w = qobject_cast<frmPortAvailability*>(fx.reports->portAvailability());
    // With no printer script, the prompt returns as cancelled. A cancelled print must show no
    // message.
    w->mnuPrintChart->trigger();  // unscripted: cancelled
    QVERIFY(fx.prompt.messages.isEmpty());
}

void tst_ReportWindows::savesBitmap() {
    Fixture fx;
    fx.addPorts(3);
    fx.addCall(1, CallTypeInbound, 600, 60);
    fx.reports->openCallDistribution(fx.range(QTime(0, 0), QTime(23, 59, 59)));
    auto* w = qobject_cast<frmCallDistribution*>(fx.reports->callDistribution());

    // With no file queued, the dialog is cancelled, but its suggested path is still recorded. It
    // points into the Pictures folder, with the report day written as month_day_year without
    // leading zeros.
    w->SaveChartAsBitmap->trigger();  // cancelled
    QCOMPARE(fx.prompt.fileDialogs.size(), 1);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QCOMPARE(fx.prompt.fileDialogs[0].second,
             QDir(pictures).filePath(QStringLiteral("CallDistributionGraph_12_4_2026.BMP")));
    QVERIFY(QDir(fx.folders.path(QString())).entryList({QStringLiteral("*.BMP")}).isEmpty());

    // A name without an extension gets ".BMP" appended and is written in that format.
    const QString path = fx.folders.path(QStringLiteral("chart"));  // no extension: BMP
    fx.prompt.files.enqueue(path);
    w->SaveChartAsBitmap->trigger();
    QImage image;
    QVERIFY(image.load(path + QStringLiteral(".BMP"), "BMP"));
    // The bitmap has the chart widget's current size.
    QCOMPARE(image.size(), w->Chart2D1->size());
    QVERIFY(fx.prompt.messages.isEmpty());
}

void tst_ReportWindows::failedSaveSaysWhy() {
    Fixture fx;
    fx.addCall(1, CallTypeInbound, 600, 60);
    fx.reports->openPortAvailability();
    auto* w = qobject_cast<frmPortAvailability*>(fx.reports->portAvailability());
    const QString path = fx.folders.path(QStringLiteral("no/such/folder/chart.bmp"));
    fx.prompt.files.enqueue(path);
    w->SaveChartToBitmap->trigger();
    QCOMPARE(fx.prompt.messages.size(), 1);
    // Exactly one message is shown, and it names the path with native separators.
    QVERIFY(fx.prompt.messages[0].text.startsWith(
        QStringLiteral("The chart could not be saved to ") + QDir::toNativeSeparators(path)));
}

void tst_ReportWindows::resizeFollowsTheWindow() {
    Fixture fx;
    fx.addCall(1, CallTypeInbound, 600, 60);
    fx.reports->openPortAvailability();
    auto* w = qobject_cast<frmPortAvailability*>(fx.reports->portAvailability());
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QWidget* client = w->centralWidget();
    w->resize(1000, 700);
    // The chart follows the resize once layout events have run, hence QTRY. Its width is the
    // client width less 250 twips and its height the client height less 1200 twips.
    QTRY_COMPARE(w->Chart2D1->width(), client->width() - twipsToPixels(w, 250));
    QCOMPARE(w->Chart2D1->height(), client->height() - twipsToPixels(w, 1200));
    // bottom() + 1 is the first row below the chart. The scroll bar sits 40 twips further down and
    // is as wide as the chart.
    QCOMPARE(w->ScrollBar->y(), w->Chart2D1->geometry().bottom() + 1 + twipsToPixels(w, 40));
    QCOMPARE(w->ScrollBar->width(), w->Chart2D1->width());

    w->resize(100, 100);
    // A resize to 100 by 100 stops at a minimum of 7005 by 5414 twips.
    QCOMPARE(w->width(), twipsToPixels(w, 7005));
    QCOMPARE(w->height(), twipsToPixels(w, 5414));
}

void tst_ReportWindows::screenshots() {
    // Saves pictures only when the variable names a folder. Otherwise the test is skipped.
    const QString folder = qEnvironmentVariable("TARVELIN_SCREENSHOTS");
    if (folder.isEmpty()) {
        QSKIP("set TARVELIN_SCREENSHOTS to a folder to save the four windows");
    }
    QDir().mkpath(folder);
    Fixture fx;
    fx.addBusinessDay();
    for (const QString& name : kWindows) {
        QWidget* w = open(fx, name);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::qWait(50);
        QVERIFY(w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
    }
    // After the first pictures, three views are changed: call traffic at 1 hour scrolled to minute
    // 600, port time use at 24 ports with the total-time scale, and availability with the busy
    // series shown and no zoom.
    auto* traffic = qobject_cast<frmCallTraffic*>(fx.reports->callTraffic());
    traffic->mnuZoom[3]->trigger();
    traffic->ScrollBar->setValue(600);
    auto* timeUse = qobject_cast<frmPortTimeUse*>(fx.reports->portTimeUse());
    timeUse->mnuZoom24Ports->trigger();
    timeUse->chkYAxesSetToTotalTime->click();
    auto* availability = qobject_cast<frmPortAvailability*>(fx.reports->portAvailability());
    availability->chkShowData[1]->click();
    availability->mnuZoom[0]->trigger();
    QTest::qWait(50);
    traffic->grab().save(QDir(folder).filePath(QStringLiteral("frmCallTraffic_1hour.png")));
    timeUse->grab().save(QDir(folder).filePath(QStringLiteral("frmPortTimeUse_24.png")));
    availability->grab().save(QDir(folder).filePath(QStringLiteral("frmPortAvailability_all.png")));
}

QTEST_MAIN(tst_ReportWindows)
#include "tst_reportwindows.moc"
