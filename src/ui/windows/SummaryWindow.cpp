/*
 * Shows one report kind's summary table in a top-level window: a sortable grid, a one-row totals
 * grid pinned beneath it, and File and Help menus. A per-kind Layout supplies object names, menu
 * names and the minimum size. The constructor builds empty grids with headers from
 * emptySummaryTable(). load() fetches the table for the session's day (capacity from the engine,
 * the rest from the local database) and marks its coverage. fillGrid() then fills both grids,
 * sizes their columns and grows the window. retranslateUi() rewords captions, headers, totals
 * label and menus without reloading rows. Hourly summaries get a clock-hour column inserted after
 * the first.
 */
#include "ui/windows/SummaryWindow.h"

#include "core/data/LocalDatabase.h"
#include "core/data/SiteZone.h"
#include "core/reports/ChartModel.h"
#include "core/reports/ReportEngine.h"
#include "core/reports/Session.h"
#include "core/reports/TrendsChart.h"
#include "core/support/Prompt.h"
#include "ui/common/HelpAndAbout.h"
#include "ui/common/Named.h"
#include "ui/common/SaveFlow.h"
#include "ui/windows/ReportMenus.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tarvelin {

/** What differs between the four windows besides their table: names and sizes. */
struct SummaryWindow::Layout {
    // Set as the window's object name.
    const char* objectName;
    // Object name of the save item; it differs between kinds.
    const char* saveName;
    // Object names of the help menu and its two items.
    const char* helpMenuName;
    const char* helpItemName;
    const char* aboutItemName;
    /** The smallest size, in logical pixels: room for the menus and a few rows. */
    QSize minimum;
    bool perPort;
};

// Returns references to function-local statics, which live until the program ends, so a window can
// keep the reference in m_layout.
const SummaryWindow::Layout& SummaryWindow::layoutOf(ReportKind kind) {
    static const Layout portAvailability{"frmPortAvailabilitySummary",
                                         "mnuSaveAsCSV",
                                         "mnuHelpHeader",
                                         "mnuHelp",
                                         "mnuAbout",
                                         QSize(402, 400),
                                         false};
    static const Layout callTraffic{
        "frmCallTrafficSummary", "mnuSaveToCSV", "mnuHelp", "Help", "mnuAbout",
        QSize(402, 400),         false};
    // The per-port kinds allow a smaller minimum height of 200.
    static const Layout callDistribution{"frmCallDistributionSummary",
                                         "mnuSaveToCSV",
                                         "mnuHelp",
                                         "Help",
                                         "About",
                                         QSize(402, 200),
                                         true};
    static const Layout portTimeUse{"frmPortTimeUseSummary",
                                    "mnuSaveToCSV",
                                    "mnuHelp",
                                    "Help",
                                    "mnuAbout",
                                    QSize(402, 200),
                                    true};
    static const Layout capacity{"frmCapacitySummary", "mnuSaveToCSV",  "mnuHelp", "Help",
                                 "mnuAbout",           QSize(402, 400), false};
    switch (kind) {
        case ReportKind::PortAvailability:
            return portAvailability;
        case ReportKind::CallTraffic:
            return callTraffic;
        case ReportKind::CallDistribution:
            return callDistribution;
        case ReportKind::PortTimeUse:
            return portTimeUse;
        case ReportKind::Capacity:
            return capacity;
    }
    // Reached only for a value outside the listed kinds.
    return portAvailability;
}

namespace {

/** A grid cell that sorts by its number when it holds one, else by its text. */
class SummaryItem final : public QTableWidgetItem {
public:
    // Numeric text keeps its number under Qt::UserRole for sorting. For example "12.5" is stored
    // as 12.5 and shown as "12,5" where the locale's decimal point is a comma; text without a dot
    // keeps its look.
    explicit SummaryItem(const QString& text) : QTableWidgetItem(text) {
        bool ok = false;
        // Trimmed so padded numbers still parse.
        const double value = text.trimmed().toDouble(&ok);
        if (ok) {
            setData(Qt::UserRole, value);
            // The table keeps the file's dot; the window shows the language's separator.
            if (text.contains(QLatin1Char('.'))) {
                setText(QString(text).replace(QLatin1Char('.'), QLocale().decimalPoint()));
            }
        }
    }
    // Orders by number when both cells hold one ("9" before "10"), puts any number before any
    // text, and compares two texts with compareNatural().
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant a = data(Qt::UserRole);
        const QVariant b = other.data(Qt::UserRole);
        if (a.isValid() && b.isValid()) {
            return a.toDouble() < b.toDouble();
        }
        if (a.isValid() != b.isValid()) {
            return a.isValid();  // numbers before text
        }
        return compareNatural(text(), other.text()) < 0;
    }
};

// UserRole key of the clock-hour header, which has no column in the table itself.
const QString kClockKey = QStringLiteral("ClockHour");
/** Height before the rows are in, in logical pixels. */
constexpr int kOpeningHeight = 400;

}  // namespace

SummaryWindow::SummaryWindow(ReportKind kind, Session& session, QWidget* parent)
    : QMainWindow(parent),
      m_kind(kind),
      m_session(session),
      m_layout(layoutOf(kind)),
      m_table(emptySummaryTable(kind)) {
    // Named from the per-kind layout, one distinct name for each kind's window.
    setObjectName(QString::fromLatin1(m_layout.objectName));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("summaryClientArea"));
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_grid = new QTableWidget(central);
    m_grid->setObjectName(QStringLiteral("gridSummary"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grid->horizontalHeader()->setSortIndicatorShown(true);
    column->addWidget(m_grid, 1);

    // The day's totals stay under the grid whatever order its rows are sorted in.
    m_totals = new QTableWidget(1, 0, central);
    m_totals->setObjectName(QStringLiteral("gridTotals"));
    m_totals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_totals->setFocusPolicy(Qt::NoFocus);
    m_totals->setSelectionMode(QAbstractItemView::NoSelection);
    m_totals->horizontalHeader()->hide();
    m_totals->verticalHeader()->hide();
    m_totals->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(m_totals);
    // A grid column resized by the user resizes the matching totals column, so totals stay under
    // their figures.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int index, int, int size) { m_totals->setColumnWidth(index, size); });
    // The totals grid has no scroll bar of its own; it follows the grid's horizontal scrolling.
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged,
            m_totals->horizontalScrollBar(), &QScrollBar::setValue);

    // Must be set before shownColumns(), which reads it to decide on the clock-hour column.
    m_hourly = isHourlySummary(kind);
    const QList<SummaryColumn> shown = shownColumns();
    m_grid->setColumnCount(static_cast<int>(shown.size()));
    m_totals->setColumnCount(static_cast<int>(shown.size()));
    for (int c = 0; c < shown.size(); ++c) {
        auto* header = new QTableWidgetItem;
        // Each header keeps its column key under UserRole; its text is set in retranslateUi().
        header->setData(Qt::UserRole, shown[c].key);
        m_grid->setHorizontalHeaderItem(c, header);
    }
    // One row height for both grids, so totals line up with the rows above.
    const int rowHeight = m_grid->fontMetrics().height() + 8;
    m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_totals->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Exactly one row plus the frame on both sides.
    m_totals->setFixedHeight(rowHeight + 2 * m_totals->frameWidth());

    // Must come before retranslateUi(), which sets the texts of the menus and items created here.
    buildMenus();
    retranslateUi();
    setMinimumSize(m_layout.minimum);
    // fitToGrid() makes it larger once the rows are in.
    resize(m_layout.minimum.width(), kOpeningHeight);
}

void SummaryWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
    QMainWindow::changeEvent(event);
}

QList<SummaryColumn> SummaryWindow::shownColumns() const {
    QList<SummaryColumn> shown = m_table.columns;
    if (m_hourly) {
        // Inserted at index 1, so for grid column c above 0 the table's column is c − 1.
        shown.insert(1, {tr("Clock hour"), kClockKey, {}});
    }
    return shown;
}

void SummaryWindow::retranslateUi() {
    // The table keeps its rows; its caption and headers are worded again.
    const SummaryTable labels = emptySummaryTable(m_kind);
    m_table.caption = labels.caption;
    // Bounded by both lists, so a header count that differs never indexes past either.
    for (qsizetype c = 0; c < m_table.columns.size() && c < labels.columns.size(); ++c) {
        m_table.columns[c].header = labels.columns[c].header;
    }
    updateTitle();
    const QList<SummaryColumn> shown = shownColumns();
    for (int c = 0; c < shown.size() && c < m_grid->columnCount(); ++c) {
        if (QTableWidgetItem* header = m_grid->horizontalHeaderItem(c)) {
            header->setText(shown[c].header);
        }
    }
    // The totals label cell (0, 0) exists only after fillGrid(); until then there is nothing to
    // reword.
    if (QTableWidgetItem* label = m_totals->item(0, 0)) {
        label->setText(summaryTotals(m_table).value(0));
    }
    // The report windows' words, so one item reads the same in every window.
    const auto menuText = [](const char* source) {
        return QCoreApplication::translate(kReportMenusContext, source);
    };
    m_fileMenu->setTitle(menuText(ReportMenuTexts::file));
    m_saveItem->setText(menuText(ReportMenuTexts::saveCsv));
    m_exitItem->setText(menuText(ReportMenuTexts::exit));
    m_helpMenu->setTitle(menuText(ReportMenuTexts::help));
    m_helpItem->setText(menuText(ReportMenuTexts::help));
    m_aboutItem->setText(menuText(ReportMenuTexts::about));
    // Skipped before the first fill; fillGrid() sizes the columns itself.
    if (m_filled) {
        sizeColumns();
    }
}

void SummaryWindow::buildMenus() {
    m_fileMenu = named(menuBar()->addMenu(QString()), "mnuFile");
    m_saveItem = named(m_fileMenu->addAction(QString()), m_layout.saveName);
    connect(m_saveItem, &QAction::triggered, this, &SummaryWindow::saveToCsv);
    m_fileMenu->addSeparator();
    m_exitItem = named(m_fileMenu->addAction(QString()), "mnuExit");
    connect(m_exitItem, &QAction::triggered, this, &QWidget::close);

    m_helpMenu = named(menuBar()->addMenu(QString()), m_layout.helpMenuName);
    m_helpItem = named(m_helpMenu->addAction(QString()), m_layout.helpItemName);
    connect(m_helpItem, &QAction::triggered, this, &SummaryWindow::showHelp);
    m_helpMenu->addSeparator();
    m_aboutItem = named(m_helpMenu->addAction(QString()), m_layout.aboutItemName);
    connect(m_aboutItem, &QAction::triggered, this, &SummaryWindow::showAbout);
}

void SummaryWindow::updateTitle() {
    const QString zone = zoneCaptionSuffix(m_session.day().zone);
    //: title of a summary window; %1 is the summary, %2 its day, %3 the site's zone or nothing
    setWindowTitle(m_day.isValid()
                       ? tr("%1 \u2013 %2%3").arg(m_table.caption, shortDayText(m_day), zone)
                       : m_table.caption + zone);
}

void SummaryWindow::load() {
    // The day is taken at load time, so the title keeps naming the loaded day.
    m_day = m_session.day().day;
    updateTitle();
    QString error;
    // Capacity is condensed from an engine run; the other kinds read the database and report a
    // failure through error.
    if (m_kind == ReportKind::Capacity) {
        m_table = condenseCapacity(m_session.engine.run(ReportKind::Capacity).capacity);
    } else {
        m_table = loadSummary(m_kind, m_session.localDb.database(), m_session.ports, &error);
    }
    const ChartContext covered =
        dayChartContext(m_session.day(), m_session.engine.portCountSource());
    // Marks the rows against the coverage the day's chart context gives.
    markSummaryCoverage(m_table, covered.coveredFrom, covered.coveredTo);
    fillGrid();
    if (!error.isEmpty()) {
        // The warning comes after the grid is filled, so the window shows what did load.
        m_session.prompt.warning(tr("Error in LoadForm routine: %1").arg(error));
    }
    // Each message of the table is shown to the user in turn.
    for (const QString& message : m_table.messages) {
        m_session.prompt.message(message);
    }
}

void SummaryWindow::fillGrid() {
    // With sorting on, QTableWidget moves rows as items are set, so it stays off until every row
    // is placed.
    m_grid->setSortingEnabled(false);
    // Clearing to zero rows first discards every item of the earlier fill.
    m_grid->setRowCount(0);
    m_grid->setRowCount(static_cast<int>(m_table.rows.size()));
    const QBrush labelBrush = palette().brush(QPalette::Button);
    // Column 0 gets the button brush as a label column and the others are right-aligned; cells
    // past the grid's column count are dropped.
    const auto place = [&](QTableWidget* grid, int r, const QStringList& cells) {
        for (int c = 0; c < cells.size() && c < grid->columnCount(); ++c) {
            auto* item = new SummaryItem(cells[c]);
            if (c == 0) {
                item->setBackground(labelBrush);
            } else {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            grid->setItem(r, c, item);
        }
    };
    // Hour 0 gives an empty clock cell, which the totals row relies on.
    const auto shownCells = [this](QStringList cells, int hour) {
        if (m_hourly) {
            cells.insert(1, hour > 0 ? clockHourText(hour) : QString());
        }
        return cells;
    };
    for (int r = 0; r < m_table.rows.size(); ++r) {
        // Row r stands for hour r + 1: row 0 is hour 1, row 18 hour 19.
        place(m_grid, r, shownCells(m_table.rows[r], r + 1));
        if (m_hourly) {
            // "19 (partial)" sorts as hour 19, not after every number as text.
            m_grid->item(r, 0)->setData(Qt::UserRole, double(r + 1));
        }
    }
    // Passed hour 0, so the totals row has no clock hour.
    place(m_totals, 0, shownCells(summaryTotals(m_table), 0));
    // The whole totals row is made bold, but only once its label cell exists.
    if (QTableWidgetItem* label = m_totals->item(0, 0)) {
        QFont bold = label->font();
        bold.setBold(true);
        for (int c = 0; c < m_totals->columnCount(); ++c) {
            if (QTableWidgetItem* item = m_totals->item(0, c)) {
                item->setFont(bold);
            }
        }
    }
    m_grid->setSortingEnabled(true);
    // Section −1 shows no column as sorted; the rows stay in the table's order until a header is
    // clicked.
    m_grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Set before sizeColumns() so later language changes resize the columns too.
    m_filled = true;
    sizeColumns();
    // No cell starts current, so nothing looks selected on opening.
    m_grid->setCurrentCell(-1, -1);
    // Runs after sizeColumns(), since it sums the final column widths.
    fitToGrid();
}

void SummaryWindow::sizeColumns() {
    // Wide enough for the headers, the rows and the totals in this system's fonts.
    m_grid->resizeColumnsToContents();
    m_totals->resizeColumnsToContents();
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        // Each column takes the wider of grid and totals: grid 60, totals 80 gives 80 for both.
        const int width = std::max(m_grid->columnWidth(c), m_totals->columnWidth(c));
        m_grid->setColumnWidth(c, width);
        m_totals->setColumnWidth(c, width);
    }
}

void SummaryWindow::fitToGrid() {
    // Open large enough to show every column and row when the screen allows it.
    int columns = 0;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        columns += m_grid->columnWidth(c);
    }
    const int frame = 2 * m_grid->frameWidth();
    const int wanted = columns + frame + m_grid->verticalScrollBar()->sizeHint().width();
    const int rows = m_grid->verticalHeader()->defaultSectionSize() * m_grid->rowCount();
    int wantedHeight = rows + m_grid->horizontalHeader()->sizeHint().height() + frame +
                       m_totals->height() + menuBar()->sizeHint().height();
    // Falls back to the primary screen when the window has none yet.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // Limited to 90% of the screen's free area; with no screen at all the wanted size itself is
    // the limit.
    const QSize available =
        s ? s->availableGeometry().size() * 9 / 10 : QSize(wanted, wantedHeight);
    if (wanted > available.width()) {
        // The columns scroll: their scroll bar must not hide the last row.
        wantedHeight += m_grid->horizontalScrollBar()->sizeHint().height();
    }
    // Never shrinks the window: on a 1920-pixel-wide free area the limit is 1728, so a wanted
    // width of 1500 gives 1500, and 2000 gives 1728.
    resize(std::max(width(), std::min(wanted, available.width())),
           std::max(height(), std::min(wantedHeight, available.height())));
}

void SummaryWindow::saveToCsv() {
    // Only the file name of the default path is offered in the dialog.
    const QString name = QFileInfo(defaultCsvFileName(m_kind, m_session.day().day, {})).fileName();
    saveFromWindow(this, m_session.prompt,
                   {SaveKind::SummaryCsv, tr("Select file for CSV output"), name},
                   bytesWriter([this] { return summaryCsvBytes(m_table); }));
}

void SummaryWindow::showHelp() {
    showHelpViewer(m_session.installDir, this);
}

void SummaryWindow::showAbout() {
    showAboutBox(m_session.installDir, this);
}

}  // namespace tarvelin
