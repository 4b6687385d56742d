/*
 * Builds the trends window: date pickers and shortcut buttons above four tabs (the two trend
 * charts, the heat map, the days grid and the sizing pane), with a status line below. Showing a
 * range checks the pickers, stores them in QSettings and starts a RangeJob. The job's progress
 * drives the bar, and its finished signal hands the outcome's days to finished(), which calls
 * present() to rebuild every view from m_days. m_presented stays false until the first present(),
 * so until then the measure box and retranslateUi do not redraw. The status is kept as a function
 * so it can be made again in a new language on LanguageChange.
 */
#include "ui/windows/TrendsWindow.h"

#include "chart/ChartSheet.h"
#include "chart/HeatMapPainter.h"
#include "core/data/SiteZone.h"
#include "core/reports/DayReportContent.h"
#include "core/reports/KeptResults.h"
#include "core/reports/RangeJob.h"
#include "core/reports/ReportEngine.h"
#include "core/reports/Session.h"
#include "core/support/Localize.h"
#include "core/support/Prompt.h"
#include "ui/common/DayPicker.h"
#include "ui/common/HelpAndAbout.h"
#include "ui/common/Named.h"
#include "ui/common/SaveFlow.h"
#include "ui/widgets/ReportChart.h"
#include "ui/windows/ReportMenus.h"
#include "ui/windows/SizingPane.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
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
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

namespace tarvelin {

namespace {
// How many days back kept days of ranges stay.
const QString kKeepDaysKey = QStringLiteral("Trends/KeptDays");
// The range and view shown last, so the window reopens where it was left.
const QString kFromKey = QStringLiteral("Trends/From");
const QString kToKey = QStringLiteral("Trends/To");
// Index of the current tab; it is clamped to the tabs present when read back.
const QString kViewKey = QStringLiteral("Trends/View");
// Index of the heat measure box; present() treats index 1 as erlangs and any other index as busy
// ports.
const QString kMeasureKey = QStringLiteral("Trends/HeatMeasure");
}  // namespace

// --- heat map view ---------------------------------------------------------------------------

HeatMapView::HeatMapView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setMinimumSize(480, 240);
}

// The map is taken by value and moved in; update() only schedules the repaint.
void HeatMapView::setMap(HeatMap map) {
    m_map = std::move(map);
    update();
}

// The painter is built with the widget's present size, so the cell geometry matches what
// paintEvent drew. An empty string means the point lies outside every cell.
QString HeatMapView::toolTipAt(QPoint point) const {
    const HeatMapPainter painter(m_map, size());
    if (const auto cell = painter.cellAt(point)) {
        return heatMapCellText(m_map, cell->first, cell->second);
    }
    return {};
}

void HeatMapView::setPlaceholder(const QString& text) {
    m_placeholder = text;
    update();
}

// A non-empty placeholder takes precedence over the map. It is drawn in the disabled text colour,
// centred and word-wrapped inside a 12-pixel margin.
void HeatMapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_placeholder.isEmpty()) {
        p.fillRect(rect(), Qt::white);
        p.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        p.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                   m_placeholder);
        return;
    }
    HeatMapPainter(m_map, size()).paint(p);
}

// Tooltip events are handled here and never passed on, so an empty text hides any tooltip still
// showing instead of falling back to the widget's own tooltip. Every other event goes to QWidget.
bool HeatMapView::event(QEvent* event) {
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

TrendsWindow::TrendsWindow(Session& session, QDate latest, QWidget* parent)
    : QMainWindow(parent),
      m_session(session),
      m_latest(latest.isValid() ? latest : QDate::currentDate()) {
    setObjectName(QStringLiteral("frmTrends"));
    // The window is destroyed when closed, together with the job m_job owns.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    fromPicker = named(new QDateEdit(central), "dtpFrom");
    toPicker = named(new QDateEdit(central), "dtpTo");
    last7Button = named(new QPushButton(central), "cmdLast7");
    last30Button = named(new QPushButton(central), "cmdLast30");
    thisMonthButton = named(new QPushButton(central), "cmdThisMonth");
    showButton = named(new QPushButton(central), "cmdShow");
    showButton->setDefault(true);
    cancelButton = named(new QPushButton(central), "cmdCancel");
    rangeProgress = named(new QProgressBar(central), "prgRange");
    // The job's progress signal is connected straight to setValue, so its values are read on this
    // 0 to 1000 scale.
    rangeProgress->setRange(0, 1000);
    rangeProgress->setTextVisible(false);
    rangeProgress->setMaximumWidth(160);
    m_fromLabel = new QLabel(central);
    m_toLabel = new QLabel(central);
    top->addWidget(m_fromLabel);
    top->addWidget(fromPicker);
    top->addWidget(m_toLabel);
    top->addWidget(toPicker);
    top->addWidget(last7Button);
    top->addWidget(last30Button);
    top->addWidget(thisMonthButton);
    top->addWidget(showButton);
    top->addStretch(1);
    top->addWidget(rangeProgress);
    top->addWidget(cancelButton);
    column->addLayout(top);

    trendTabs = named(new QTabWidget(central), "tabTrends");
    auto* charts = new QWidget(trendTabs);
    auto* chartColumn = new QVBoxLayout(charts);
    chtPeaks = named(new ReportChart(charts), "chtPeaks");
    chtCalls = named(new ReportChart(charts), "chtCalls");
    // Tall enough that header, legend, axis titles and day labels leave room for the plot.
    for (ReportChart* chart : {chtPeaks, chtCalls}) {
        chart->setMinimumHeight(250);
    }
    chartColumn->addWidget(chtPeaks, 1);
    chartColumn->addWidget(chtCalls, 1);
    trendTabs->addTab(charts, QString());

    auto* heat = new QWidget(trendTabs);
    auto* heatColumn = new QVBoxLayout(heat);
    auto* heatTop = new QHBoxLayout;
    heatMeasureBox = named(new QComboBox(heat), "cboHeatMeasure");
    // Both texts are set in retranslateUi. The order matters: present() maps index 1 to erlangs.
    heatMeasureBox->addItems({QString(), QString()});  // busy ports, erlangs
    m_measureLabel = new QLabel(heat);
    heatTop->addWidget(m_measureLabel);
    heatTop->addWidget(heatMeasureBox);
    heatTop->addStretch(1);
    heatColumn->addLayout(heatTop);
    heatMap = named(new HeatMapView(heat), "heatMap");
    heatColumn->addWidget(heatMap, 1);
    trendTabs->addTab(heat, QString());

    daysGrid = named(new QTableWidget(trendTabs), "grdDays");
    daysGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    daysGrid->verticalHeader()->hide();
    trendTabs->addTab(daysGrid, QString());
    sizingPane = new SizingPane(trendTabs);
    trendTabs->addTab(sizingPane, QString());
    column->addWidget(trendTabs, 1);

    statusLabel = named(new QLabel(central), "lblStatus");
    statusLabel->setWordWrap(true);
    column->addWidget(statusLabel);
    setCentralWidget(central);

    m_fileMenu = menuBar()->addMenu(QString());
    m_fileMenu->setObjectName(QStringLiteral("mnuFile"));
    // Adds a File menu action, names it and connects it to the given member. The generic slot
    // parameter lets it take both TrendsWindow slots and QWidget::close.
    auto item = [this](const char* name, auto slot) {
        QAction* a = m_fileMenu->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_saveSummaryItem = item("mnuSaveSummary", &TrendsWindow::saveSummary);
    m_saveChartItem = item("mnuSaveChart", &TrendsWindow::saveChart);
    m_printItem = item("mnuPrintChart", &TrendsWindow::printChart);
    m_saveRangeReportItem = item("mnuSaveRangeReport", &TrendsWindow::saveRangeReport);
    m_fileMenu->addSeparator();
    m_clearItem = item("mnuClearKept", &TrendsWindow::clearKept);
    m_fileMenu->addSeparator();
    m_closeItem = item("mnuClose", &QWidget::close);
    // Help as in every report window: Help, then About.
    m_helpMenu = named(menuBar()->addMenu(QString()), "mnuHelp");
    m_helpItem = named(m_helpMenu->addAction(QString()), "mnuShowHelp");
    m_helpItem->setShortcut(QKeySequence::HelpContents);
    connect(m_helpItem, &QAction::triggered, this,
            [this] { showHelpViewer(m_session.installDir, this); });
    m_helpMenu->addSeparator();
    m_aboutItem = named(m_helpMenu->addAction(QString()), "mnuAbout");
    connect(m_aboutItem, &QAction::triggered, this,
            [this] { showAboutBox(m_session.installDir, this); });

    // Each shortcut counts the latest day itself: going back 6 days gives 7 days, and going back
    // 29 gives 30. setRange then shows the range at once.
    connect(last7Button, &QPushButton::clicked, this,
            [this] { setRange(latestDay().addDays(-6), latestDay()); });
    connect(last30Button, &QPushButton::clicked, this,
            [this] { setRange(latestDay().addDays(-29), latestDay()); });
    // From the first of the latest day's month up to that day, so on the month's first day the
    // range is one day.
    connect(thisMonthButton, &QPushButton::clicked, this, [this] {
        const QDate latest = latestDay();
        setRange(QDate(latest.year(), latest.month(), 1), latest);
    });
    connect(showButton, &QPushButton::clicked, this, &TrendsWindow::showRange);
    connect(cancelButton, &QPushButton::clicked, this, &TrendsWindow::cancel);
    // The choice is remembered. The map is redrawn only once days have been presented, because
    // before that present() would replace the placeholder with empty views.
    connect(heatMeasureBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        QSettings().setValue(kMeasureKey, index);
        if (m_presented) {
            present();
        }
    });
    connect(trendTabs, &QTabWidget::currentChanged, this,
            [](int index) { QSettings().setValue(kViewKey, index); });
    for (ReportChart* chart : {chtPeaks, chtCalls}) {
        connect(chart, &ReportChart::zoomRequested, this, &TrendsWindow::zoom);
    }

    // A stored range is reused only if both ends are valid and in order. Otherwise the pickers
    // start on the seven days ending at m_latest. m_remembered also lets showLastRange read the
    // stored range.
    const QSettings settings;
    const QDate lastFrom = settings.value(kFromKey).toDate();
    const QDate lastTo = settings.value(kToKey).toDate();
    m_remembered = lastFrom.isValid() && lastTo.isValid() && lastFrom <= lastTo;
    fromPicker->setDate(m_remembered ? lastFrom : m_latest.addDays(-6));
    toPicker->setDate(m_remembered ? lastTo : m_latest);
    {
        // The blocker keeps restoring the index from firing currentIndexChanged, which would write
        // the setting back and call present(). The clamp keeps a stray stored value, say 5, within
        // the two items, so it becomes 1.
        const QSignalBlocker quiet(heatMeasureBox);
        heatMeasureBox->setCurrentIndex(
            std::clamp(settings.value(kMeasureKey, 0).toInt(), 0, heatMeasureBox->count() - 1));
    }
    trendTabs->setCurrentIndex(
        std::clamp(settings.value(kViewKey, 0).toInt(), 0, trendTabs->count() - 1));
    // Starts idle: range controls enabled, Cancel disabled, progress bar hidden.
    setWorking(false);
    retranslateUi();
    resize(1000, 760);
}

TrendsWindow::~TrendsWindow() = default;

void TrendsWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QMainWindow::changeEvent(event);
}

void TrendsWindow::retranslateUi() {
    setWindowTitle(tr("Trends"));
    for (QDateEdit* d : {fromPicker, toPicker}) {
        // Reformats both pickers for the UI locale, so their day names follow a language change.
        setUpDayPicker(d, localize::uiLocale(), QStringLiteral("ddd yyyy-MM-dd"));
    }
    //: the range of days: From [day] to [day]
    m_fromLabel->setText(tr("From"));
    m_toLabel->setText(tr("to"));
    last7Button->setText(tr("Last 7 days"));
    last30Button->setText(tr("Last 30 days"));
    thisMonthButton->setText(tr("This month"));
    showButton->setText(tr("Show"));
    cancelButton->setText(tr("Cancel"));
    trendTabs->setTabText(0, tr("Trends"));
    trendTabs->setTabText(1, tr("Heat map"));
    trendTabs->setTabText(2, tr("Days"));
    // The sizing tab is found by its widget rather than by a fixed index.
    trendTabs->setTabText(trendTabs->indexOf(sizingPane), tr("Sizing"));
    m_measureLabel->setText(tr("Colour by"));
    heatMeasureBox->setItemText(0, tr("Highest busy ports"));
    heatMeasureBox->setItemText(1, tr("Erlangs"));
    // The report windows' words for the items they share.
    const auto menuText = [](const char* source) {
        return QCoreApplication::translate(kReportMenusContext, source);
    };
    m_fileMenu->setTitle(menuText(ReportMenuTexts::file));
    m_saveSummaryItem->setText(tr("Save days as &CSV..."));
    m_saveChartItem->setText(menuText(ReportMenuTexts::saveChart));
    m_printItem->setText(menuText(ReportMenuTexts::print));
    m_saveRangeReportItem->setText(tr("Save &range report as PDF..."));
    m_clearItem->setText(tr("Clear &kept results"));
    m_closeItem->setText(menuText(ReportMenuTexts::exit));
    m_helpMenu->setTitle(menuText(ReportMenuTexts::help));
    m_helpItem->setText(menuText(ReportMenuTexts::help));
    m_aboutItem->setText(menuText(ReportMenuTexts::about));
    // Rebuilds the status in the new language from the stored function.
    statusLabel->setText(m_status ? m_status() : QString());
    // Until the first present(), every chart and the heat map show this prompt instead of empty
    // axes.
    const QString waiting =
        m_presented ? QString() : tr("Choose the first and last day and press Show.");
    for (ReportChart* chart : {chtPeaks, chtCalls, sizingPane->chtSizing}) {
        chart->setPlaceholder(waiting);
    }
    heatMap->setPlaceholder(waiting);
    // present() resets both charts to their automatic X ranges. The zoomed ranges are saved first
    // and restored afterwards, so a language change keeps each chart's visible stretch of days.
    if (m_presented) {
        const std::pair peaks{chtPeaks->xAxisMin(), chtPeaks->xAxisMax()};
        const std::pair calls{chtCalls->xAxisMin(), chtCalls->xAxisMax()};
        present();
        chtPeaks->setXRange(peaks.first, peaks.second);
        chtCalls->setXRange(calls.first, calls.second);
    }
}

QDate TrendsWindow::latestDay() const {
    // The window outlives loads: its shortcuts end on the day loaded now.
    const QDate loaded = m_session.day().day;
    // Falls back to the day given at construction while the session has no valid day loaded.
    return loaded.isValid() ? loaded : m_latest;
}

void TrendsWindow::showLastRange() {
    // Runs only once per window: not after a range has been presented, not while a job runs, and
    // not without an open source.
    if (m_remembered && !m_presented && !isWorking() && m_session.source.isOpen()) {
        showRange();
    }
}

void TrendsWindow::setStatus(std::function<QString()> status) {
    m_status = std::move(status);
    // Shows the text straight away; retranslateUi calls the same function again later.
    statusLabel->setText(m_status ? m_status() : QString());
}

void TrendsWindow::setRange(QDate first, QDate last) {
    fromPicker->setDate(first);
    toPicker->setDate(last);
    showRange();
}

bool TrendsWindow::isWorking() const {
    // m_job survives after it finishes, until the next showRange replaces it, so running state is
    // asked of the job rather than inferred from its presence.
    return m_job && m_job->isRunning();
}

void TrendsWindow::setWorking(bool working) {
    // While a job runs, every control that could start another range is disabled. Cancel is the
    // only control enabled, and the bar is visible only during this time.
    for (QWidget* w : {static_cast<QWidget*>(fromPicker), static_cast<QWidget*>(toPicker),
                       static_cast<QWidget*>(last7Button), static_cast<QWidget*>(last30Button),
                       static_cast<QWidget*>(thisMonthButton), static_cast<QWidget*>(showButton)}) {
        w->setEnabled(!working);
    }
    cancelButton->setEnabled(working);
    rangeProgress->setVisible(working);
}

// The checks run in order: a running job is silently ignored, then a reversed range, a range that
// is too long and a closed source are each refused with a message. The range is stored only once
// it passes all of them.
void TrendsWindow::showRange() {
    if (isWorking()) {
        return;
    }
    const QDate first = fromPicker->date();
    const QDate last = toPicker->date();
    if (last < first) {
        m_session.prompt.message(
            tr("The last day lies before the first. Choose a first day "
               "on or before the last day."));
        return;
    }
    // Both ends count: a first day and a last day nine days later make 10 days.
    if (first.daysTo(last) + 1 > kMaxRangeDays) {
        m_session.prompt.message(tr("%1 days were chosen; at most %2 can be shown at once. "
                                    "Choose a shorter range.")
                                     .arg(first.daysTo(last) + 1)
                                     .arg(kMaxRangeDays));
        return;
    }
    if (!m_session.source.isOpen()) {
        m_session.prompt.message(
            tr("No call data source is open. Connect to a server or open a "
               "backup, then show the days again."));
        return;
    }
    // Stored before the job starts, so the window reopens on this range even if the read is
    // cancelled or fails.
    QSettings settings;
    settings.setValue(kFromKey, first);
    settings.setValue(kToKey, last);
    m_remembered = true;
    RangeRequest request = m_session.rangeRequest(first, last);
    // Days kept from earlier ranges are reused for as long as the stored setting says, or
    // kDefaultKeepDays if it is unset.
    request.keepDays = QSettings().value(kKeepDaysKey, kDefaultKeepDays).toInt();
    // Replacing m_job destroys the previous job, which is not running because isWorking() was
    // false above.
    m_job = std::make_unique<RangeJob>(m_session.source.calls()->address(), request);
    connect(m_job.get(), &RangeJob::progress, rangeProgress, &QProgressBar::setValue);
    connect(m_job.get(), &RangeJob::finished, this, &TrendsWindow::finished);
    rangeProgress->setValue(0);
    // first and last are captured by value, so the text can be rebuilt in another language while
    // the job runs.
    setStatus([first, last] {
        return tr("Reading %1 to %2...").arg(isoDayText(first), isoDayText(last));
    });
    setWorking(true);
    m_job->start();
}

void TrendsWindow::cancel() {
    // Only asks the job to stop; finished() later shows the days done and reports the cancelled
    // outcome.
    if (m_job) {
        m_job->cancel();
    }
}

void TrendsWindow::finished() {
    const RangeOutcome& outcome = m_job->outcome();
    // The days are copied out of the job's outcome, so present() and the save commands work from
    // m_days regardless of the job.
    m_days = outcome.days;
    // The outcome's figures are captured by value, because the status function must still rebuild
    // the text after a later showRange replaces the job.
    setStatus([count = m_days.size(), cancelled = outcome.cancelled, kept = outcome.keptDays,
               rows = outcome.rowsRead, keepError = outcome.keepError,
               notice = outcome.keepNotice] {
        QString status =
            cancelled ? tr("Cancelled: %1 of the days were finished and are shown.").arg(count)
                      : tr("%1 days: %2 kept from earlier, %3 rows of call data read.")
                            .arg(count)
                            .arg(kept)
                            .arg(rows);
        if (!keepError.isEmpty()) {
            //: %1 says why the days could not be kept
            status += QLatin1Char(' ') +
                      tr("%1 The days shown are right; they will be counted again next time.")
                          .arg(keepError);
        }
        if (!notice.isEmpty()) {
            status += QLatin1Char(' ') + notice;
        }
        return status;
    });
    // The views are rebuilt before any warning, so the days finished before a failure are already
    // visible when the message appears.
    setWorking(false);
    present();
    if (!outcome.error.isEmpty()) {
        m_session.prompt.warning(tr("The call data could not be read from the source: %1. The "
                                    "days finished before the failure are shown; check the "
                                    "source and show the days again.")
                                     .arg(outcome.error));
    }
}

// Rebuilds every view from m_days: both charts with automatic X ranges and aligned plots, the heat
// map for the chosen measure, the sizing pane with the engine's port count, port count source and
// blocking target, and the days grid. An empty m_days still clears the placeholders and leaves an
// empty grid.
void TrendsWindow::present() {
    const QString zone = zoneCaptionSuffix(m_session.zone);
    for (ReportChart* chart : {chtPeaks, chtCalls, sizingPane->chtSizing}) {
        chart->setPlaceholder({});
    }
    heatMap->setPlaceholder({});
    chtPeaks->setModel(trendsPeakChart(m_days, zone, m_session.engine.portCountSource()));
    chtPeaks->setAutoXRange();
    chtCalls->setModel(trendsCallsChart(m_days, zone));
    chtCalls->setAutoXRange();
    alignCharts();
    heatMap->setMap(heatMapOf(
        m_days, heatMeasureBox->currentIndex() == 1 ? HeatMeasure::Erlangs : HeatMeasure::BusyPorts,
        zone));
    sizingPane->setDays(m_days, m_session.engine.portCount(), m_session.engine.portCountSource(),
                        m_session.engine.blockingTarget(), zone);
    m_presented = true;
    const QStringList header = trendsGridHeader();
    // clear() drops the old items and headers before the new column and row counts are set.
    daysGrid->clear();
    daysGrid->setColumnCount(int(header.size()));
    daysGrid->setHorizontalHeaderLabels(header);
    daysGrid->setRowCount(int(m_days.size()));
    for (int r = 0; r < int(m_days.size()); ++r) {
        const QStringList cells = trendsGridRow(m_days[r]);
        const QString note = trendsCoverageNote(m_days[r]);
        // The coverage column names it; a partial day is set apart, a day without data greyed.
        const DayCoverage coverage = m_days[r].cover.coverage;
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            // Column 0 keeps the default alignment; all other columns are right-aligned.
            if (c > 0) {
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            if (coverage == DayCoverage::Partial) {
                QFont italic = cell->font();
                italic.setItalic(true);
                cell->setFont(italic);
            } else if (coverage == DayCoverage::None) {
                cell->setForeground(daysGrid->palette().brush(QPalette::Disabled, QPalette::Text));
            }
            // Every cell of a row carries that day's coverage note as its tooltip, whatever its
            // coverage.
            cell->setToolTip(note);
            daysGrid->setItem(r, c, cell);
        }
    }
    daysGrid->resizeColumnsToContents();
}

void TrendsWindow::zoom(int steps, PointerSpot spot) {
    // Does nothing when the peaks chart has no categories or the wheel gives no steps.
    const int count = chtPeaks->model().categoryCount();
    if (count == 0 || steps == 0) {
        return;
    }
    // Both charts show the same days, so they zoom together and keep each day at one x.
    const XRange range = scaledRangeAround({chtPeaks->xAxisMin(), chtPeaks->xAxisMax()},
                                           steps > 0 ? 0.5 : 2.0, spot, count, 3);
    for (ReportChart* chart : {chtPeaks, chtCalls}) {
        chart->setXRange(range.min, range.max);
    }
}

// Each minimum is reset to 0 first, so naturalPlotLeft reflects each chart's own labels and not
// the previous alignment. Both plots then start at the larger of the two.
void TrendsWindow::alignCharts() {
    // The wider Y labels of either chart set where both plots begin.
    for (ReportChart* chart : {chtPeaks, chtCalls}) {
        chart->setMinimumPlotLeft(0);
    }
    const double left = std::max(chtPeaks->naturalPlotLeft(), chtCalls->naturalPlotLeft());
    for (ReportChart* chart : {chtPeaks, chtCalls}) {
        chart->setMinimumPlotLeft(left);
    }
}

void TrendsWindow::resizeEvent(QResizeEvent* event) {
    // The base class handles the resize first, then the plots are aligned again for the new chart
    // sizes.
    QMainWindow::resizeEvent(event);
    alignCharts();
}

namespace {

// Uses the first and last entries of days, as in Trends_<first>_<last>, and plain "Trends" when no
// days are shown.
QString rangeFileStem(const std::vector<DayResult>& days) {
    if (days.empty()) {
        return QStringLiteral("Trends");
    }
    return QStringLiteral("Trends_%1_%2")
        .arg(isoDayText(days.front().day), isoDayText(days.back().day));
}

}  // namespace

// Suggests a CSV file name from the shown range; the bytes come from m_days through bytesWriter.
void TrendsWindow::saveSummary() {
    saveFromWindow(this, m_session.prompt,
                   {SaveKind::TrendsCsv, tr("Save days as CSV"),
                    rangeFileStem(m_days) + QStringLiteral(".csv")},
                   bytesWriter([this] { return trendsCsvBytes(m_days); }));
}

void TrendsWindow::saveChart() {
    // The saved image follows the current tab: tab 1 is the heat map, the sizing pane is its
    // chart, and any other tab, the days grid included, saves both trend charts as one sheet at
    // the peaks chart's size.
    const bool heat = trendTabs->currentIndex() == 1;
    const bool sizing = trendTabs->currentWidget() == sizingPane;
    const QString name = rangeFileStem(m_days) +
                         (heat     ? QStringLiteral("_heatmap")
                          : sizing ? QStringLiteral("_sizing")
                                   : QString()) +
                         QStringLiteral(".png");
    saveFromWindow(
        this, m_session.prompt,
        {SaveKind::TrendsChart,
         QCoreApplication::translate(kReportMenusContext, ReportMenuTexts::saveChartTitle), name},
        [this, heat, sizing](const QString& path, QString* why) {
            return heat     ? saveHeatMapFile(heatMap->map(), heatMap->size(), path, why)
                   : sizing ? saveChartSheetFile({sizingPane->chtSizing->model()},
                                                 sizingPane->chtSizing->size(), path, why)
                            : saveChartSheetFile({chtPeaks->model(), chtCalls->model()},
                                                 chtPeaks->size(), path, why);
        });
}

// Prints in landscape what saveChart would save for the current tab. Choosing the printer can be
// declined, and nothing is printed then.
void TrendsWindow::printChart() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!m_session.prompt.choosePrinter(printer)) {
        return;
    }
    const bool heat = trendTabs->currentIndex() == 1;
    // Each view is rendered at a fixed size of its own, independent of the window, so the printout
    // does not depend on how the window is sized.
    const QImage image =
        heat ? renderHeatMapImage(heatMap->map(), QSize(1100, 760))
        : trendTabs->currentWidget() == sizingPane
            ? renderChartSheet({sizingPane->chtSizing->model()}, QSize(1100, 620))
            : renderChartSheet({chtPeaks->model(), chtCalls->model()}, QSize(1100, 420));
    QPainter p;
    if (!p.begin(&printer)) {
        m_session.prompt.warning(
            tr("The printer could not be started. Check the printer and try again."));
        return;
    }
    const QRect page = p.viewport();
    // Scaled to fit the page while keeping its aspect ratio, then drawn at the top-left corner of
    // the page.
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    p.drawImage(QRect(page.topLeft(), fitted), image);
    p.end();
}

void TrendsWindow::saveRangeReport() {
    // An empty file path means the data comes from a server and is described by the session's
    // source text; otherwise the backup's path is used.
    const QString source =
        m_session.source.filePath().isEmpty()
            ? dayReportSourceText(SourceKind::Server, m_session.sourceText)
            : dayReportSourceText(SourceKind::Backup, m_session.source.filePath());
    // Day and range reports are both PDF documents: one folder serves them.
    saveFromWindow(this, m_session.prompt,
                   {SaveKind::DayReport, tr("Save range report as PDF"),
                    QString(rangeFileStem(m_days))
                            .replace(QStringLiteral("Trends"), QStringLiteral("RangeReport")) +
                        QStringLiteral(".pdf")},
                   dayReportWriter([this, source] {
                       return rangeReport(m_days, sizingPane->options(), m_session.zone, source);
                   }));
}

void TrendsWindow::clearKept() {
    // Refused while a range is being read. After that, a Yes/No confirmation must come back Yes
    // before anything is cleared.
    if (isWorking()) {
        return;
    }
    if (m_session.prompt.message(tr("Clear every kept day? The next trends of any source count "
                                    "their days from the call data again."),
                                 {}, PromptButtons::YesNo) != PromptAnswer::Yes) {
        return;
    }
    QString why;
    // On failure, the reason from clearKeptResults is shown and the status is left unchanged.
    if (!clearKeptResults(m_session.dataDir, &why)) {
        m_session.prompt.warning(tr("The kept results could not be cleared: %1. Close other "
                                    "Tarvelin windows and commands that may be using them and "
                                    "try again.")
                                     .arg(why));
        return;
    }
    setStatus([] { return tr("Kept results cleared."); });
}

}  // namespace tarvelin
