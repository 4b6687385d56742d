/*
 * Shows one summary report as a read-only table in its own main window, for one of four report
 * kinds. The constructor takes the kind's names and twips sizes from layoutOf, sets up column
 * headers from an empty table of that kind, and builds the menus. load() then fills the table from
 * the local database and the session's ports, and reports errors through the session prompt.
 * fillGrid sizes the columns and grows the window through fitToGrid, while the event filter on the
 * client area refits the grid on each resize through placeGrid. The File menu saves the loaded
 * table as CSV.
 */
#include "reports/SummaryWindow.h"

#include "data/LocalDatabase.h"
#include "data/Session.h"
#include "support/HelpAndAbout.h"
#include "support/Prompt.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

#include "support/Twips.h"

namespace tarvelin {

/** What differs between the four windows besides their table: names and sizes. */
struct SummaryWindow::Layout {
    const char* objectName;
    const char* saveName;
    const char* saveCaption;
    const char* helpMenuName;
    const char* helpItemName;
    const char* aboutItemName;
    int minWidthTwips;
    int minHeightTwips;
    int widthMarginTwips;
    int heightMarginTwips;
    bool perPort;
};

// The layouts are function-local statics, built once and returned by reference, so m_layout can
// hold the reference for the window's whole life. A kind value outside the switch falls back to
// the Port Availability layout.
const SummaryWindow::Layout& SummaryWindow::layoutOf(ReportKind kind) {
    static const Layout portAvailability{"frmPortAvailabilitySummary",
                                         "mnuSaveAsCSV",
                                         "Save As CSV File",
                                         "mnuHelpHeader",
                                         "mnuHelp",
                                         "mnuAbout",
                                         6030,
                                         6000,
                                         180,
                                         945,
                                         false};
    static const Layout callTraffic{"frmCallTrafficSummary",
                                    "mnuSaveToCSV",
                                    "Save to CSV file",
                                    "mnuHelp",
                                    "Help",
                                    "mnuAbout",
                                    6030,
                                    6000,
                                    135,
                                    705,
                                    false};
    static const Layout callDistribution{"frmCallDistributionSummary",
                                         "mnuSaveToCSV",
                                         "Save as CSV File",
                                         "mnuHelp",
                                         "Help",
                                         "About",
                                         6030,
                                         3000,
                                         180,
                                         750,
                                         true};
    static const Layout portTimeUse{"frmPortTimeUseSummary",
                                    "mnuSaveToCSV",
                                    "Save to CSV file",
                                    "mnuHelp",
                                    "Help",
                                    "mnuAbout",
                                    6030,
                                    3000,
                                    180,
                                    720,
                                    true};
    switch (kind) {
        case ReportKind::PortAvailability:
            return portAvailability;
        case ReportKind::CallTraffic:
            return callTraffic;
        case ReportKind::CallDistribution:
            return callDistribution;
        case ReportKind::PortTimeUse:
            return portTimeUse;
    }
    return portAvailability;
}

// Matches the key stored in each header item's UserRole data, set by the constructor, ignoring
// case. Returns -1 when no header matches, including for a grid with no columns.
int findColumnByKey(const QTableWidget* grid, const QString& key) {
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QTableWidgetItem* header = grid->horizontalHeaderItem(c);
        if (header &&
            header->data(Qt::UserRole).toString().compare(key, Qt::CaseInsensitive) == 0) {
            return c;
        }
    }
    return -1;
}

SummaryWindow::SummaryWindow(ReportKind kind, Session& session, QWidget* parent)
    : QMainWindow(parent),
      m_kind(kind),
      m_session(session),
      m_layout(layoutOf(kind)),
      m_table(emptySummaryTable(kind)) {
    setObjectName(QString::fromLatin1(m_layout.objectName));
    setWindowTitle(m_table.caption);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("summaryClientArea"));
    setCentralWidget(central);
    m_grid = new QTableWidget(central);
    m_grid->setObjectName(QStringLiteral("gridSummary"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The filter watches the client area rather than the window, so placeGrid works from the size
    // the grid can actually use.
    central->installEventFilter(this);

    m_grid->setColumnCount(static_cast<int>(m_table.columns.size()));
    for (int c = 0; c < m_table.columns.size(); ++c) {
        const SummaryColumn& column = m_table.columns[c];
        auto* header = new QTableWidgetItem(column.header);
        // The column key goes into UserRole so findColumnByKey finds a column by key, whatever its
        // visible header text.
        header->setData(Qt::UserRole, column.key);
        m_grid->setHorizontalHeaderItem(c, header);
    }
    // Every row is the font's line height plus 8 pixels; fitToGrid multiplies this default by the
    // row count.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);

    // Menus come first; the window then starts at the layout's minimum width and 6000 twips high,
    // until fitToGrid enlarges it after load.
    buildMenus();
    setMinimumSize(px(m_layout.minWidthTwips), px(m_layout.minHeightTwips));
    resize(px(m_layout.minWidthTwips), px(6000));
}

int SummaryWindow::px(int twips) const {
    return twipsToPixels(this, twips);
}

void SummaryWindow::buildMenus() {
    // Sets the object name on a menu or action and hands it back, so creating and naming stay one
    // expression.
    const auto named = [](auto* object, const char* name) {
        object->setObjectName(QString::fromLatin1(name));
        return object;
    };
    QMenu* file = named(menuBar()->addMenu(QStringLiteral("File")), "mnuFile");
    QAction* save =
        named(file->addAction(QString::fromLatin1(m_layout.saveCaption)), m_layout.saveName);
    connect(save, &QAction::triggered, this, &SummaryWindow::saveToCsv);
    file->addSeparator();
    QAction* exit = named(file->addAction(QStringLiteral("Exit")), "mnuExit");
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* help = named(menuBar()->addMenu(QStringLiteral("Help")), m_layout.helpMenuName);
    QAction* helpItem = named(help->addAction(QStringLiteral("Help")), m_layout.helpItemName);
    connect(helpItem, &QAction::triggered, this, &SummaryWindow::showHelp);
    help->addSeparator();
    QAction* about = named(help->addAction(QStringLiteral("About")), m_layout.aboutItemName);
    connect(about, &QAction::triggered, this, &SummaryWindow::showAbout);
}

void SummaryWindow::load() {
    QString error;
    // loadSummary replaces the whole table. On failure it fills error, and the grid is still
    // refilled with the table that came back before any message shows.
    m_table = loadSummary(m_kind, m_session.localDb.database(), m_session.ports, &error);
    fillGrid();
    if (!error.isEmpty()) {
        m_session.prompt.message(QStringLiteral("Error in LoadForm routine: ") + error);
    }
    // Messages carried by the table follow the load error, one prompt each, in table order.
    for (const QString& message : m_table.messages) {
        m_session.prompt.message(message);
    }
}

void SummaryWindow::fillGrid() {
    // Dropping to zero rows first deletes every old item, so a reload keeps no cells from the
    // earlier table.
    m_grid->setRowCount(0);
    m_grid->setRowCount(static_cast<int>(m_table.rows.size()));
    const QBrush labelBrush = palette().brush(QPalette::Button);
    for (int r = 0; r < m_table.rows.size(); ++r) {
        const QStringList& cells = m_table.rows[r];
        // Cells beyond the grid's column count are dropped, and short rows leave their trailing
        // cells empty.
        for (int c = 0; c < cells.size() && c < m_grid->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Column 0 holds the row label and takes the button colour; value columns are
            // right-aligned.
            if (c == 0) {
                item->setBackground(labelBrush);
            } else {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            m_grid->setItem(r, c, item);
        }
    }
    QHeaderView* header = m_grid->horizontalHeader();
    if (m_layout.perPort) {
        m_grid->resizeColumnsToContents();
    } else {
        // The designed widths, widened where this system's font needs more for a header.
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            // Example: if a column's designed width converts to fewer pixels than its header needs
            // in this font, the header's size hint wins.
            m_grid->setColumnWidth(
                c, std::max(px(m_table.columns[c].widthTwips), header->sectionSizeHint(c)));
        }
    }
    // (-1, -1) leaves no current cell, so no cell is highlighted after filling.
    m_grid->setCurrentCell(-1, -1);
    fitToGrid();
}

// Width wanted is the column widths plus both frame edges, a vertical scroll bar and the width
// margin. Height wanted is rows times row height plus header, frame, menu bar and height margin.
// Each is capped at nine tenths of the available screen and never set below the current size, so
// fitting only grows the window. Example: on a screen 1280 wide the cap is 1152, so a wanted 900
// stays 900 and a wanted 1400 becomes 1152.
void SummaryWindow::fitToGrid() {
    // Open large enough to show every column and row when the screen allows it.
    int columns = 0;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        columns += m_grid->columnWidth(c);
    }
    const int frame = 2 * m_grid->frameWidth();
    const int wanted = columns + frame + m_grid->verticalScrollBar()->sizeHint().width() +
                       px(m_layout.widthMarginTwips);
    const int rows = m_grid->verticalHeader()->defaultSectionSize() * m_grid->rowCount();
    const int wantedHeight = rows + m_grid->horizontalHeader()->sizeHint().height() + frame +
                             menuBar()->sizeHint().height() + px(m_layout.heightMarginTwips);
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    // With no screen the cap equals the wanted size, so the full size is requested.
    const QSize available =
        s ? s->availableGeometry().size() * 9 / 10 : QSize(wanted, wantedHeight);
    resize(std::max(width(), std::min(wanted, available.width())),
           std::max(height(), std::min(wantedHeight, available.height())));
}

void SummaryWindow::placeGrid() {
    // The grid keeps its place and follows the window's size less the margins, but never
    // reaches past the client area (window decorations differ between systems).
    const QWidget* client = centralWidget();
    const QRect frame = frameGeometry();
    // Example: a frame 500 px wide with a 12 px margin gives 488, unless the client area is
    // narrower; a negative result from a tiny window is clamped to 0 below.
    const int width = std::min(frame.width() - px(m_layout.widthMarginTwips), client->width());
    const int height = std::min(frame.height() - px(m_layout.heightMarginTwips), client->height());
    m_grid->setGeometry(0, 0, std::max(0, width), std::max(0, height));
}

bool SummaryWindow::eventFilter(QObject* watched, QEvent* event) {
    // Resizes are ignored while minimized, when the frame geometry does not match a visible size;
    // the event always goes on to the base filter.
    if (watched == centralWidget() && event->type() == QEvent::Resize && !isMinimized()) {
        placeGrid();
    }
    return QMainWindow::eventFilter(watched, event);
}

void SummaryWindow::saveToCsv() {
    // The offered file name is built from the report kind, the loaded report day and the documents
    // folder.
    const QString initial =
        defaultCsvFileName(m_kind, m_session.load.dtReportDay, documentsFolder());
    const QString path =
        m_session.prompt.saveFile(QStringLiteral("Select file for CSV output"), initial, {});
    // An empty path means the dialog was cancelled: nothing is written and no message shows.
    if (path.isEmpty()) {
        return;
    }
    // Writes the table as last loaded; both outcomes end in a message, the failure naming the path
    // and the error.
    const CsvWriteResult result = writeSummaryCsv(path, m_table);
    if (result.ok) {
        m_session.prompt.message(QStringLiteral("Summary information saved"));
    } else {
        m_session.prompt.message(csvSaveFailedMessage(path, result.error));
    }
}

// Help and About both open from the session's install folder, owned by this window.
void SummaryWindow::showHelp() {
    showHelpViewer(m_session.installDir, this);
}

void SummaryWindow::showAbout() {
    showAboutBox(m_session.installDir, this);
}

}  // namespace tarvelin
