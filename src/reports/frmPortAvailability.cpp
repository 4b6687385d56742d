#include "reports/frmPortAvailability.h"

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
    t.kind = ReportKind::PortAvailability;
    t.name = QStringLiteral("frmPortAvailability");
    t.caption = QStringLiteral("Port Availability Report");
    t.frameName = QStringLiteral("Frame1");
    t.frameCaption = QStringLiteral("Include Data In Chart");
    t.bitmapPrefix = QStringLiteral("PortAvailabilityGraph_");
    t.saveCaption = QStringLiteral("Save Chart to Bitmap");
    t.layout = {9285, 7185, {120, 180, 4695, 555}, {120, 840, 9015, 6015}, {120, 6900, 9015, 255},
                7005, 5414, ResizeRule::TimeAxis};
    return t;
}

const QString kLoadError = QStringLiteral("Error in frmPortAvailability form Load routine: ");

}  // namespace

frmPortAvailability::frmPortAvailability(Session& session, ProgressSink& progress, QWidget* anchor)
    : TimeAxisReportWindow(session, progress, anchor, traits()) {
    chkShowData[0] = addSeriesBox(QStringLiteral("chkShowData"), 0,
                                  QStringLiteral("Ports available to take calls"), true);
    chkShowData[1] = addSeriesBox(QStringLiteral("chkShowData"), 1,
                                  QStringLiteral("Ports currently busy"), false);

    QMenu* file = addMenu(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    mnuPrintChart = addItem(file, QStringLiteral("mnuPrintChart"), QStringLiteral("Print Chart"));
    SaveChartToBitmap =
        addItem(file, QStringLiteral("SaveChartToBitmap"), QStringLiteral("Save Chart to Bitmap"));
    addSeparator(file, QStringLiteral("mnuSkip2"));
    mnuSummaryInfo =
        addItem(file, QStringLiteral("mnuSummaryInfo"), QStringLiteral("Show Summary Information"));
    addSeparator(file, QStringLiteral("mnuSkip1"));
    mnuExit = addItem(file, QStringLiteral("mnuExit"), QStringLiteral("E&xit"));

    QMenu* zoom = addMenu(QStringLiteral("mnuZoomMenu"), QStringLiteral("Zoom"));
    addZoomItems(zoom, {QStringLiteral("no Zoom"), QStringLiteral("Show 12 Hours"),
                        QStringLiteral("Show 4 Hours"), QStringLiteral("Show 1 Hour")});

    QMenu* help = addMenu(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    mnuAbout = addItem(help, QStringLiteral("mnuAbout"), QStringLiteral("About"));
    addSeparator(help, QStringLiteral("mnuSkip"));
    mnuShowHelp = addItem(help, QStringLiteral("mnuShowHelp"), QStringLiteral("Help"));

    wireCommonItems(mnuPrintChart, SaveChartToBitmap, mnuSummaryInfo, mnuExit, mnuShowHelp,
                    mnuAbout);
    applyDesignSize();
}

void frmPortAvailability::load() {
    placeAtAnchor();
    Chart2D1->hold();
    startNavigation();
    prepareTimeChart(QStringLiteral("Port Availability Report for ") +
                         QLocale().toString(m_session.load.dtReportDay, QLocale::LongFormat),
                     QStringLiteral("Ports Available Or In Use"));
    // Free and busy ports are two readings of the same ports: they must not add up.
    Chart2D1->setBarLayout(ReportChart::BarLayout::Overlaid);

    const QSqlDatabase db = m_session.localDb.database();
    std::vector<PortAvailabilityRow> rows;
    QString error;
    if (tableRowCount(db, QStringLiteral("PortAvailability")) >= 2) {
        rows = readPortAvailability(db, &error);
        if (!error.isEmpty()) {
            loadError(kLoadError, error);
        }
    } else {
        m_progress.begin(QStringLiteral("Crunching database..."), kMinutesPerDay);
        m_progress.yield();
        rows = computePortAvailability(m_session.raw, m_session.load.iMaxLinesAvailable);
        m_progress.setValue(kMinutesPerDay);
        if (!writePortAvailability(db, rows, &error)) {
            loadError(kLoadError, error);
        }
    }
    if (m_session.raw.empty()) {
        m_session.prompt.message(noCallsLoadedMessage());
    } else if (rows.empty()) {
        m_session.prompt.message(QStringLiteral("No call activity found in log!"));
    }

    m_progress.begin(QStringLiteral("Generating report, please wait..."), kMinutesPerDay);
    m_progress.yield();
    const int n = int(rows.size());
    Chart2D1->setSeriesCount(2);
    Chart2D1->setSeriesLabel(1, QStringLiteral("Lines available to take calls"));
    Chart2D1->setSeriesLabel(2, QStringLiteral("Ports currently busy"));
    Chart2D1->setSeriesColor(1, QColor(0x00, 0x9E, 0x73));
    Chart2D1->setSeriesColor(2, QColor(0xD5, 0x5E, 0x00));
    Chart2D1->setPointCount(1, n);
    Chart2D1->setPointCount(2, n);
    for (int i = 1; i <= n; ++i) {
        const PortAvailabilityRow& row = rows[i - 1];
        Chart2D1->setXValue(i, row.minute);
        Chart2D1->setYValue(1, i, row.minLinesAvailableToTakeCalls);
        Chart2D1->setYValue(2, i, row.maxLinesInUse);
    }
    m_progress.setValue(n);
    Chart2D1->setSeriesShown(2, chkShowData[1]->isChecked());
    Chart2D1->setSeriesShown(1, chkShowData[0]->isChecked());
    m_progress.end();
    Chart2D1->release();
}

}  // namespace tarvelin
