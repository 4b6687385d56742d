#pragma once

#include "core/reports/ReportKind.h"
#include "core/reports/Summaries.h"

#include <QDate>
#include <QMainWindow>

class QAction;
class QMenu;
class QTableWidget;

namespace tarvelin {

struct Session;

/**
 * The summary window of one report (frmPortAvailabilitySummary, frmCallTrafficSummary,
 * frmCallDistributionSummary, frmPortTimeUseSummary): the result table condensed into the
 * grid gridSummary, saved as a CSV file from the File menu.
 */
class SummaryWindow : public QMainWindow {
    Q_OBJECT

public:
    SummaryWindow(ReportKind kind, Session& session, QWidget* parent = nullptr);

    /** Reads the result table (or runs the capacity report) and fills the grid. */
    void load();

    ReportKind kind() const { return m_kind; }
    const SummaryTable& table() const { return m_table; }
    QTableWidget* grid() const { return m_grid; }
    /** The day's totals under the grid (on screen only; the CSV file has none). */
    QTableWidget* totals() const { return m_totals; }

public slots:
    void saveToCsv();
    void showHelp();
    void showAbout();

protected:
    void changeEvent(QEvent* event) override;

private:
    /** The summary, its day and the site's zone when not the desktop's. */
    void updateTitle();
    struct Layout;
    static const Layout& layoutOf(ReportKind kind);

    /** Sets every text in the present language: title, menus, column headers and the
        label of the totals line. */
    void retranslateUi();
    void buildMenus();
    /** The grid's columns: the table's, with the clock hour after the hour number. */
    QList<SummaryColumn> shownColumns() const;
    void fillGrid();
    void sizeColumns();
    void fitToGrid();

    ReportKind m_kind;
    Session& m_session;
    const Layout& m_layout;
    SummaryTable m_table;
    /** The day the table is of; none before the first load. */
    QDate m_day;
    QTableWidget* m_grid = nullptr;
    QTableWidget* m_totals = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_saveItem = nullptr;
    QAction* m_exitItem = nullptr;
    QAction* m_helpItem = nullptr;
    QAction* m_aboutItem = nullptr;
    bool m_filled = false;
    bool m_hourly = false;
};

}  // namespace tarvelin
