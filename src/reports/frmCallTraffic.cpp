#include "reports/frmCallTraffic.h"

#include "data/LocalDatabase.h"
#include "data/Session.h"
#include "reports/ReportChart.h"
#include "reports/ReportTables.h"
#include "support/ProgressSink.h"
#include "support/Prompt.h"

#include <QCheckBox>
#include <QLocale>
#include <QMenu>

namespace tarvelin {

namespace {

ReportWindowTraits traits() {
    ReportWindowTraits t;
    t.kind = ReportKind::CallTraffic;
    t.name = QStringLiteral("frmCallTraffic");
    t.caption = QStringLiteral("Call Traffic");
    t.frameName = QStringLiteral("frExclude");
    t.frameCaption = QStringLiteral("Included data in chart:");
    t.bitmapPrefix = QStringLiteral("CallTrafficGraph_");
    t.saveCaption = QStringLiteral("Save chart to Bitmap");
    t.layout = {10110, 7185, {120, 120, 6240, 645}, {120, 840, 9915, 6015}, {120, 6900, 9915, 255},
                7005,  5414, ResizeRule::TimeAxis};
    return t;
}

const QString kLoadError = QStringLiteral("Error in form Load procedure for frmCallTraffic form: ");

}  // namespace

frmCallTraffic::frmCallTraffic(Session& session, ProgressSink& progress, QWidget* anchor)
    : TimeAxisReportWindow(session, progress, anchor, traits()) {
    const QString array = QStringLiteral("chkESeries1");
    chkESeries1[0] = addSeriesBox(array, 0, QStringLiteral("TRAP Dailouts"), true);
    chkESeries1[1] = addSeriesBox(array, 1, QStringLiteral("Inbound Calls"), true);
    chkESeries1[2] = addSeriesBox(array, 2, QStringLiteral("Notification Dialouts"), true);
    chkESeries1[4] = addSeriesBox(array, 4, QStringLiteral("MWI Dialouts"), true);

    QMenu* file = addMenu(QStringLiteral("File"), QStringLiteral("File"));
    PrintChart = addItem(file, QStringLiteral("PrintChart"), QStringLiteral("Print Chart"));
    SaveChartToBitmap =
        addItem(file, QStringLiteral("SaveChartToBitmap"), QStringLiteral("Save chart to Bitmap"));
    addSeparator(file, QStringLiteral("seperator2"));
    mnuSummaryData =
        addItem(file, QStringLiteral("mnuSummaryData"), QStringLiteral("Show summary information"));
    addSeparator(file, QStringLiteral("spacer"));
    Exit = addItem(file, QStringLiteral("Exit"), QStringLiteral("Exit"));

    QMenu* zoom = addMenu(QStringLiteral("Zoom"), QStringLiteral("Zoom"));
    addZoomItems(zoom, {QStringLiteral("No Zoom"), QStringLiteral("Show 12 Hours"),
                        QStringLiteral("Show 4 Hours"), QStringLiteral("Show 1 Hour")});

    QMenu* help = addMenu(QStringLiteral("HelpMenu"), QStringLiteral("Help"));
    Help = addItem(help, QStringLiteral("Help"), QStringLiteral("Help"));
    addSeparator(help, QStringLiteral("spacer2"));
    About = addItem(help, QStringLiteral("About"), QStringLiteral("About"));

    wireCommonItems(PrintChart, SaveChartToBitmap, mnuSummaryData, Exit, Help, About);
    applyDesignSize();
}

void frmCallTraffic::load() {
    placeAtAnchor();
    Chart2D1->hold();
    prepareTimeChart(QStringLiteral("Call Traffic Report for ") +
                         QLocale().toString(m_session.load.dtReportDay, QLocale::LongFormat),
                     QStringLiteral("Number of Calls"));
    startNavigation();

    const QSqlDatabase db = m_session.localDb.database();
    std::vector<CallTrafficRow> rows;
    QString error;
    if (tableRowCount(db, QStringLiteral("CallTraffic")) >= 2) {
        rows = readCallTraffic(db, &error);
        if (!error.isEmpty()) {
            loadError(kLoadError, error);
        }
    } else {
        m_progress.begin(QStringLiteral("Crunching database..."), kMinutesPerDay);
        m_progress.yield();
        rows = computeCallTraffic(m_session.raw);
        m_progress.setValue(kMinutesPerDay);
        if (!writeCallTraffic(db, rows, &error)) {
            loadError(kLoadError, error);
        }
    }
    if (m_session.raw.empty()) {
        m_session.prompt.message(noCallsLoadedMessage());
    }

    m_progress.begin(QStringLiteral("Generating report..."), kMinutesPerDay);
    m_progress.yield();
    // Series 4 has no data and no box; the boxes keep driving series 1, 2, 3 and 5.
    const int n = int(rows.size());
    Chart2D1->setSeriesCount(5);
    const QStringList labels = {QStringLiteral("TRAP Dialouts"), QStringLiteral("Inbound Calls"),
                                QStringLiteral("Notification Dialouts"), QString(),
                                QStringLiteral("MWI Dialouts")};
    const int types[] = {CallTypeTRAP, CallTypeInbound, CallTypeNotification, 0, CallTypeMWI};
    for (int s = 1; s <= 5; ++s) {
        Chart2D1->setSeriesLabel(s, labels[s - 1]);
        Chart2D1->setSeriesColor(s, callTypeColor(types[s - 1]));
        Chart2D1->setPointCount(s, n);
    }
    for (int i = 1; i <= n; ++i) {
        const CallTrafficRow& row = rows[i - 1];
        Chart2D1->setXValue(i, row.minute);
        Chart2D1->setYValue(1, i, row.trapDialouts);
        Chart2D1->setYValue(2, i, row.inboundCalls);
        Chart2D1->setYValue(3, i, row.notificationDialouts);
        Chart2D1->setYValue(5, i, row.mwiDialouts);
    }
    m_progress.setValue(n);
    m_progress.end();
    Chart2D1->release();
}

}  // namespace tarvelin
