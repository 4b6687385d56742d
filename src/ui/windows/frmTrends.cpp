/*
 * Shows call trends over a chosen range of days. A range is picked with two date edits or three
 * quick buttons that count back from m_latest. Show starts a RangeJob that reports progress into a
 * bar and, when it signals finished, hands back one result per day. present() draws those days as
 * two charts, a heat map and a day grid. The controls are locked while the job runs. The status
 * line is stored as a function so retranslateUi can rebuild its text in a new language. The File
 * menu saves the days as CSV, saves or prints the current chart, and clears the kept day results.
 */
#include "ui/windows/frmTrends.h"

#include "chart/ChartSheet.h"
#include "chart/HeatMapPainter.h"
#include "core/data/Session.h"
#include "core/data/SiteZone.h"
#include "core/reports/KeptResults.h"
#include "core/reports/RangeJob.h"
#include "ui/common/Named.h"
#include "ui/widgets/ReportChart.h"
#include "core/reports/ReportEngine.h"
#include "core/support/Localize.h"
#include "core/support/Prompt.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace tarvelin {

// --- heat map view ---------------------------------------------------------------------------

HeatMapView::HeatMapView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setMinimumSize(480, 240);
}

// The map is taken by value and moved in; update() schedules a repaint with the new cells.
void HeatMapView::setMap(HeatMap map) {
    m_map = std::move(map);
    update();
}

QString HeatMapView::toolTipAt(QPoint point) const {
    // A painter built for the current size gives the same cell layout as paintEvent uses, so the
    // hit test matches what is drawn.
    const HeatMapPainter painter(m_map, size());
    // cellAt gives no value outside the cells; otherwise its pair goes to heatMapCellText as two
    // arguments.
    if (const auto cell = painter.cellAt(point)) {
        return heatMapCellText(m_map, cell->first, cell->second);
    }
    return {};
}

void HeatMapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    HeatMapPainter(m_map, size()).paint(p);
}

bool HeatMapView::event(QEvent* event) {
    // Tooltip events are answered with the text of the cell under the cursor, and the tooltip is
    // hidden outside any cell. Returning true marks the event as handled, so the base class does
    // not show its own tooltip.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}

// --- window ----------------------------------------------------------------------------------

frmTrends::frmTrends(Session& session, QDate latest, QWidget* parent)
    : QMainWindow(parent),
      m_session(session),
      m_latest(latest.isValid() ? latest : QDate::currentDate()) {
    // m_latest, the day the quick-range buttons count back from, falls back to today when the
    // given day is invalid.
    setObjectName(QStringLiteral("frmTrends"));
    // Closing deletes the window, and the unique_ptr m_job is destroyed with it.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    dtpFrom = named(new QDateEdit(central), "dtpFrom");
    dtpTo = named(new QDateEdit(central), "dtpTo");
    for (QDateEdit* d : {dtpFrom, dtpTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("ddd yyyy-MM-dd"));
    }
    cmdLast7 = named(new QPushButton(central), "cmdLast7");
    cmdLast30 = named(new QPushButton(central), "cmdLast30");
    cmdThisMonth = named(new QPushButton(central), "cmdThisMonth");
    cmdShow = named(new QPushButton(central), "cmdShow");
    cmdShow->setDefault(true);
    cmdCancel = named(new QPushButton(central), "cmdCancel");
    prgRange = named(new QProgressBar(central), "prgRange");
    // The bar runs 0 to 1000, so a progress value of 500 from the job fills half of it.
    prgRange->setRange(0, 1000);
    prgRange->setTextVisible(false);
    prgRange->setMaximumWidth(160);
    m_fromLabel = new QLabel(central);
    m_toLabel = new QLabel(central);
    top->addWidget(m_fromLabel);
    top->addWidget(dtpFrom);
    top->addWidget(m_toLabel);
    top->addWidget(dtpTo);
    top->addWidget(cmdLast7);
    top->addWidget(cmdLast30);
    top->addWidget(cmdThisMonth);
    top->addWidget(cmdShow);
    top->addStretch(1);
    top->addWidget(prgRange);
    top->addWidget(cmdCancel);
    column->addLayout(top);

    tabTrends = named(new QTabWidget(central), "tabTrends");
    auto* charts = new QWidget(tabTrends);
    auto* chartColumn = new QVBoxLayout(charts);
    chtPeaks = named(new ReportChart(charts), "chtPeaks");
    chtCalls = named(new ReportChart(charts), "chtCalls");
    chartColumn->addWidget(chtPeaks, 1);
    chartColumn->addWidget(chtCalls, 1);
    // Tabs get empty texts here and are titled by index in retranslateUi: 0 the charts, 1 the heat
    // map, 2 the day grid.
    tabTrends->addTab(charts, QString());

    auto* heat = new QWidget(tabTrends);
    auto* heatColumn = new QVBoxLayout(heat);
    auto* heatTop = new QHBoxLayout;
    cboHeatMeasure = named(new QComboBox(heat), "cboHeatMeasure");
    // present() picks erlangs for index 1 and busy ports for any other index.
    cboHeatMeasure->addItems({QString(), QString()});  // busy ports, erlangs
    m_measureLabel = new QLabel(heat);
    heatTop->addWidget(m_measureLabel);
    heatTop->addWidget(cboHeatMeasure);
    heatTop->addStretch(1);
    heatColumn->addLayout(heatTop);
    heatMap = named(new HeatMapView(heat), "heatMap");
    heatColumn->addWidget(heatMap, 1);
    tabTrends->addTab(heat, QString());

    grdDays = named(new QTableWidget(tabTrends), "grdDays");
    grdDays->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDays->verticalHeader()->hide();
    tabTrends->addTab(grdDays, QString());
    column->addWidget(tabTrends, 1);

    lblStatus = named(new QLabel(central), "lblStatus");
    lblStatus->setWordWrap(true);
    column->addWidget(lblStatus);
    setCentralWidget(central);

    m_fileMenu = menuBar()->addMenu(QString());
    m_fileMenu->setObjectName(QStringLiteral("mnuFile"));
    // Adds an untitled action to the File menu, gives it an object name and connects it to a slot;
    // its text comes from retranslateUi.
    auto item = [this](const char* name, auto slot) {
        QAction* a = m_fileMenu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_saveSummaryItem = item("mnuSaveSummary", &frmTrends::saveSummary);
    m_saveChartItem = item("mnuSaveChart", &frmTrends::saveChart);
    m_printItem = item("mnuPrintChart", &frmTrends::printChart);
    m_fileMenu->addSeparator();
    m_clearItem = item("mnuClearKept", &frmTrends::clearKept);
    m_fileMenu->addSeparator();
    m_closeItem = item("mnuClose", &QWidget::close);

    // Each quick range ends on m_latest and is shown at once: Last 7 days with latest day D is D-6
    // to D, Last 30 is D-29 to D, and This month starts on day 1 of D's month.
    connect(cmdLast7, &QPushButton::clicked, this,
            [this] { setRange(m_latest.addDays(-6), m_latest); });
    connect(cmdLast30, &QPushButton::clicked, this,
            [this] { setRange(m_latest.addDays(-29), m_latest); });
    connect(cmdThisMonth, &QPushButton::clicked, this,
            [this] { setRange(QDate(m_latest.year(), m_latest.month(), 1), m_latest); });
    connect(cmdShow, &QPushButton::clicked, this, &frmTrends::showRange);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTrends::cancel);
    // Changing the measure redraws from the days already held, without reading again.
    connect(cboHeatMeasure, &QComboBox::currentIndexChanged, this, [this] { present(); });
    connect(chtPeaks, &ReportChart::zoomRequested, this, [this](int s) { zoom(chtPeaks, s); });
    connect(chtCalls, &ReportChart::zoomRequested, this, [this](int s) { zoom(chtCalls, s); });

    // The starting range is the last seven days; nothing is read until a button is pressed.
    dtpFrom->setDate(m_latest.addDays(-6));
    dtpTo->setDate(m_latest);
    // Starts idle: the inputs are enabled, Cancel is disabled and the progress bar is hidden.
    setWorking(false);
    retranslateUi();
    resize(1000, 760);
}

frmTrends::~frmTrends() = default;

void frmTrends::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QMainWindow::changeEvent(event);
}

void frmTrends::retranslateUi() {
    setWindowTitle(tr("Trends"));
    for (QDateEdit* d : {dtpFrom, dtpTo}) {
        // The date edits follow the program's UI locale for their day names.
        d->setLocale(modLocalize::uiLocale());
    }
    //: the range of days: From [day] to [day]
    m_fromLabel->setText(tr("From"));
    m_toLabel->setText(tr("to"));
    cmdLast7->setText(tr("Last 7 days"));
    cmdLast30->setText(tr("Last 30 days"));
    cmdThisMonth->setText(tr("This month"));
    cmdShow->setText(tr("Show"));
    cmdCancel->setText(tr("Cancel"));
    tabTrends->setTabText(0, tr("Trends"));
    tabTrends->setTabText(1, tr("Heat map"));
    tabTrends->setTabText(2, tr("Days"));
    m_measureLabel->setText(tr("Colour by"));
    cboHeatMeasure->setItemText(0, tr("Highest busy ports"));
    cboHeatMeasure->setItemText(1, tr("Erlangs"));
    m_fileMenu->setTitle(tr("&File"));
    m_saveSummaryItem->setText(tr("Save days as &CSV..."));
    m_saveChartItem->setText(tr("&Save chart..."));
    m_printItem->setText(tr("&Print chart..."));
    m_clearItem->setText(tr("Clear &kept results"));
    m_closeItem->setText(tr("&Close"));
    // The status function is called again so its text comes out in the new language.
    lblStatus->setText(m_status ? m_status() : QString());
    // present() rebuilds the charts with translated captions and resets their x ranges, so the
    // visible ranges are saved before and restored after.
    if (m_presented) {
        const std::pair peaks{chtPeaks->xAxisMin(), chtPeaks->xAxisMax()};
        const std::pair calls{chtCalls->xAxisMin(), chtCalls->xAxisMax()};
        present();
        chtPeaks->setXRange(peaks.first, peaks.second);
        chtCalls->setXRange(calls.first, calls.second);
    }
}

void frmTrends::setStatus(std::function<QString()> status) {
    m_status = std::move(status);
    lblStatus->setText(m_status ? m_status() : QString());
}

void frmTrends::setRange(QDate first, QDate last) {
    dtpFrom->setDate(first);
    dtpTo->setDate(last);
    showRange();
}

bool frmTrends::isWorking() const {
    // A finished job stays in m_job until the next Show replaces it, so an existing job alone does
    // not mean work.
    return m_job && m_job->isRunning();
}

void frmTrends::setWorking(bool working) {
    // Locks the range inputs and Show while a job runs, so no second job can start; Cancel is
    // enabled only then.
    for (QWidget* w : {static_cast<QWidget*>(dtpFrom), static_cast<QWidget*>(dtpTo),
                       static_cast<QWidget*>(cmdLast7), static_cast<QWidget*>(cmdLast30),
                       static_cast<QWidget*>(cmdThisMonth), static_cast<QWidget*>(cmdShow)}) {
        w->setEnabled(!working);
    }
    cmdCancel->setEnabled(working);
    prgRange->setVisible(working);
}

void frmTrends::showRange() {
    // A running job blocks a new one; the click is ignored.
    if (isWorking()) {
        return;
    }
    const QDate first = dtpFrom->date();
    const QDate last = dtpTo->date();
    if (last < first) {
        m_session.prompt.message(
            tr("The last day lies before the first. Choose a first day "
               "on or before the last day."));
        return;
    }
    // The day count is inclusive: the same first and last day gives 1. Ranges longer than
    // kMaxRangeDays are refused, with the count in the message.
    if (first.daysTo(last) + 1 > kMaxRangeDays) {
        m_session.prompt.message(tr("%1 days were chosen; at most %2 can be shown at once. "
                                    "Choose a shorter range.")
                                     .arg(first.daysTo(last) + 1)
                                     .arg(kMaxRangeDays));
        return;
    }
    // Without an open source there is nothing to read, so no job is made.
    if (!m_session.source.isOpen()) {
        m_session.prompt.message(
            tr("No call data source is open. Connect to a server or open a "
               "backup, then show the days again."));
        return;
    }
    // Replacing m_job destroys the previous job, which is not running here. The new job gets the
    // source's connection name and a request built from the session for the chosen days.
    m_job = std::make_unique<RangeJob>(m_session.source.connectionName(),
                                       sessionRangeRequest(m_session, first, last));
    // Progress goes straight into the bar, and the finished signal calls back into this window.
    connect(m_job.get(), &RangeJob::progress, prgRange, &QProgressBar::setValue);
    connect(m_job.get(), &RangeJob::finished, this, &frmTrends::finished);
    prgRange->setValue(0);
    // The days are captured by value, so the status text stays correct even if the date edits
    // change later.
    setStatus([first, last] {
        return tr("Reading %1 to %2...").arg(isoDayText(first), isoDayText(last));
    });
    // The controls are locked before start(), so finished(), which unlocks them, cannot come
    // before the lock.
    setWorking(true);
    m_job->start();
}

void frmTrends::cancel() {
    // Only asks the job to stop; the outcome's cancelled flag later chooses the status text.
    if (m_job) {
        m_job->cancel();
    }
}

void frmTrends::finished() {
    // Only one job can run at a time, so m_job is the job that signalled.
    const RangeOutcome& outcome = m_job->outcome();
    m_days = outcome.days;
    // Plain copies of the outcome's figures are captured, so the status can still be rebuilt after
    // m_job is replaced.
    setStatus([count = m_days.size(), cancelled = outcome.cancelled, kept = outcome.keptDays,
               rows = outcome.rowsRead, keepError = outcome.keepError] {
        QString status =
            cancelled ? tr("Cancelled: %1 of the days were finished and are shown.").arg(count)
                      : tr("%1 days: %2 kept from earlier, %3 rows of call data read.")
                            .arg(count)
                            .arg(kept)
                            .arg(rows);
        // A failure to keep the days is added as a note; the days shown are not affected.
        if (!keepError.isEmpty()) {
            //: %1 says why the days could not be kept
            status += QLatin1Char(' ') +
                      tr("%1 The days shown are right; they will be counted again next time.")
                          .arg(keepError);
        }
        return status;
    });
    // The controls are unlocked and the days drawn first, so a read error message appears over the
    // partial results.
    setWorking(false);
    present();
    if (!outcome.error.isEmpty()) {
        m_session.prompt.message(tr("The call data could not be read from the source: %1. The "
                                    "days finished before the failure are shown; check the "
                                    "source and show the days again.")
                                     .arg(outcome.error));
    }
}

void frmTrends::present() {
    // The session zone's caption suffix goes into both chart captions and the heat map.
    const QString zone = zoneCaptionSuffix(m_session.zone);
    chtPeaks->setModel(trendsPeakChart(m_days, zone));
    chtPeaks->setAutoXRange();
    chtCalls->setModel(trendsCallsChart(m_days, zone));
    chtCalls->setAutoXRange();
    heatMap->setMap(heatMapOf(
        m_days, cboHeatMeasure->currentIndex() == 1 ? HeatMeasure::Erlangs : HeatMeasure::BusyPorts,
        zone));
    // Set once any results are drawn, even an empty set, so retranslateUi keeps the user's zoom
    // from then on.
    m_presented = true;
    const QStringList header = trendsGridHeader();
    // clear() drops the old items and headers before the grid is refilled for the new days.
    grdDays->clear();
    grdDays->setColumnCount(int(header.size()));
    grdDays->setHorizontalHeaderLabels(header);
    grdDays->setRowCount(int(m_days.size()));
    for (int r = 0; r < int(m_days.size()); ++r) {
        // Grid rows are the same cells as the CSV rows; columns after the first hold figures and
        // are aligned right.
        const QStringList cells = trendsCsvRow(m_days[r]);
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            if (c > 0) {
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            grdDays->setItem(r, c, cell);
        }
    }
    grdDays->resizeColumnsToContents();
}

void frmTrends::zoom(ReportChart* chart, int steps) {
    // A chart with no categories has nothing to zoom.
    const int count = chart->model().categoryCount();
    if (count == 0) {
        return;
    }
    const double first = chart->xAxisMin();
    const double last = chart->xAxisMax();
    const double centre = (first + last) / 2;
    // Positive steps halve the visible width and other steps double it, around the same centre.
    // The width is kept between min(3, count) and count, and the start between 0 and count-width.
    // Example: with 30 categories, zooming in from 10..20 gives width 5 and shows 12.5..17.5;
    // zooming out from 0..30 stays at 0..30.
    double width = (last - first) * (steps > 0 ? 0.5 : 2.0);
    width = std::clamp(width, std::min(3.0, double(count)), double(count));
    const double start = std::clamp(centre - width / 2, 0.0, count - width);
    chart->setXRange(start, start + width);
}

namespace {

// The file name stem runs from the first to the last day held, or is plain Trends when there are
// no days.
QString rangeFileStem(const std::vector<DayResult>& days) {
    if (days.empty()) {
        return QStringLiteral("Trends");
    }
    return QStringLiteral("Trends_%1_%2")
        .arg(isoDayText(days.front().day), isoDayText(days.back().day));
}

QString documents() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace

void frmTrends::saveSummary() {
    const QString path = m_session.prompt.saveFile(
        tr("Save days as CSV"),
        QDir(documents()).filePath(rangeFileStem(m_days) + QStringLiteral(".csv")),
        tr("CSV files (*.csv);;All files (*)"));
    if (path.isEmpty()) {
        return;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any earlier file unchanged.
    QSaveFile file(path);
    const QByteArray bytes = trendsCsvBytes(m_days);
    // A short write also counts as a failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        m_session.prompt.message(tr("The days could not be saved to %1: %2. Any earlier file of "
                                    "that name was left unchanged. Choose another file name or "
                                    "folder and save again.")
                                     .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

void frmTrends::saveChart() {
    // Tab index 1 is the heat map; any other tab saves the two charts together as one sheet.
    const bool heat = tabTrends->currentIndex() == 1;
    const QString path = m_session.prompt.saveFile(
        tr("Save chart"),
        QDir(documents())
            .filePath(rangeFileStem(m_days) + (heat ? QStringLiteral("_heatmap") : QString()) +
                      QStringLiteral(".png")),
        tr("PNG (*.png);;BMP (*.bmp);;PDF (*.pdf)"));
    if (path.isEmpty()) {
        return;
    }
    QString why;
    // The heat map is saved at its on-screen size, and the chart sheet at the peaks chart's size.
    const bool ok = heat ? saveHeatMapFile(heatMap->map(), heatMap->size(), path, &why)
                         : saveChartSheetFile({chtPeaks->model(), chtCalls->model()},
                                              chtPeaks->size(), path, &why);
    if (!ok) {
        m_session.prompt.message(tr("The chart could not be saved to %1: %2. Choose another file "
                                    "name or folder and save again.")
                                     .arg(QDir::toNativeSeparators(path), why));
    }
}

void frmTrends::printChart() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!m_session.prompt.choosePrinter(printer)) {
        return;
    }
    const bool heat = tabTrends->currentIndex() == 1;
    // Images are rendered at fixed sizes, 1100x760 for the heat map and 1100x420 for the chart
    // sheet, whatever the window size.
    const QImage image =
        heat ? renderHeatMapImage(heatMap->map(), QSize(1100, 760))
             : renderChartSheet({chtPeaks->model(), chtCalls->model()}, QSize(1100, 420));
    QPainter p;
    if (!p.begin(&printer)) {
        m_session.prompt.message(
            tr("The printer could not be started. Check the printer and try again."));
        return;
    }
    const QRect page = p.viewport();
    // The image is scaled to the page keeping its aspect ratio and placed at the top left.
    // Example: 1100x420 on a 4000x3000 viewport becomes 4000x1527.
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(page.topLeft(), fitted), image);
    p.end();
}

void frmTrends::clearKept() {
    // Refused while a job runs.
    if (isWorking()) {
        return;
    }
    if (m_session.prompt.message(tr("Clear every kept day? The next trends of any source count "
                                    "their days from the call data again."),
                                 {}, PromptButtons::YesNo) != PromptAnswer::Yes) {
        return;
    }
    QString why;
    // Clears the kept day results in the session's data folder; on failure why carries the reason.
    if (!clearKeptResults(m_session.dataDir, &why)) {
        m_session.prompt.message(tr("The kept results could not be cleared: %1. Close other "
                                    "Tarvelin windows and commands that may be using them and "
                                    "try again.")
                                     .arg(why));
        return;
    }
    // The status changes only after the kept results are cleared.
    setStatus([] { return tr("Kept results cleared."); });
}

}  // namespace tarvelin
