#pragma once

#include "core/reports/DayResults.h"
#include "core/reports/TimeAxisNavigation.h"
#include "core/reports/TrendsChart.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace tarvelin {

class RangeJob;
class ReportChart;
class SizingPane;
struct Session;

/** Draws a heat map and names the cell under the pointer. */
class HeatMapView : public QWidget {
    Q_OBJECT

public:
    explicit HeatMapView(QWidget* parent = nullptr);
    void setMap(HeatMap map);
    const HeatMap& map() const { return m_map; }
    /** What hovering at \a point shows. */
    QString toolTipAt(QPoint point) const;
    /** While \a text is set, it is drawn in place of the map (nothing shown yet). */
    void setPlaceholder(const QString& text);
    const QString& placeholder() const { return m_placeholder; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    HeatMap m_map;
    QString m_placeholder;
};

/**
 * Trends over a range of days of the open source: the daily peaks and calls per day, the
 * heat map by hour and day, and a grid with a row per day. The range is read in a thread of
 * its own, kept days first, so the window stays responsive and Cancel keeps what is done.
 */
class TrendsWindow : public QMainWindow {
    Q_OBJECT

public:
    /** \a latest: the last day offered by the shortcuts while no day is loaded (the main
        window's day). */
    TrendsWindow(Session& session, QDate latest, QWidget* parent = nullptr);
    ~TrendsWindow() override;

    /** Reads the days of the two pickers. */
    void showRange();
    /** Reads the range shown last time the window was open, if any and a source is open:
        the window reopens where it was left. */
    void showLastRange();
    void cancel();
    void setRange(QDate first, QDate last);
    bool isWorking() const;
    /** The last day of the shortcuts' ranges: the loaded day, else the one given at first. */
    QDate latestDay() const;
    const std::vector<DayResult>& days() const { return m_days; }

    void saveSummary();
    void saveChart();
    void printChart();
    /** The range report of the days shown: the sizing in words, its chart, the trends, the
        heat map and the days, as PDF. */
    void saveRangeReport();
    void clearKept();

    QDateEdit* fromPicker = nullptr;
    QDateEdit* toPicker = nullptr;
    QPushButton* last7Button = nullptr;
    QPushButton* last30Button = nullptr;
    QPushButton* thisMonthButton = nullptr;
    QPushButton* showButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QProgressBar* rangeProgress = nullptr;
    QLabel* statusLabel = nullptr;
    QTabWidget* trendTabs = nullptr;
    ReportChart* chtPeaks = nullptr;
    ReportChart* chtCalls = nullptr;
    HeatMapView* heatMap = nullptr;
    QComboBox* heatMeasureBox = nullptr;
    QTableWidget* daysGrid = nullptr;
    SizingPane* sizingPane = nullptr;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /** Sets every text in the present language; charts, heat map and grid shown already are
        made again from the days read, over the same stretch of their axes. */
    void retranslateUi();
    void finished();
    void present();
    /** Shows the text \a status makes now and whenever the language changes. */
    void setStatus(std::function<QString()> status);
    void setWorking(bool working);
    /** Ctrl and the wheel over either chart: both zoom around the day under the pointer. */
    void zoom(int steps, PointerSpot spot);
    /** Both charts' plots begin at the same x, so a day lies at one x in both. */
    void alignCharts();

    Session& m_session;
    QDate m_latest;
    std::unique_ptr<RangeJob> m_job;
    std::vector<DayResult> m_days;
    std::function<QString()> m_status;
    bool m_presented = false;
    bool m_remembered = false;
    QLabel* m_fromLabel = nullptr;
    QLabel* m_toLabel = nullptr;
    QLabel* m_measureLabel = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_saveSummaryItem = nullptr;
    QAction* m_saveChartItem = nullptr;
    QAction* m_printItem = nullptr;
    QAction* m_saveRangeReportItem = nullptr;
    QAction* m_clearItem = nullptr;
    QAction* m_closeItem = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_helpItem = nullptr;
    QAction* m_aboutItem = nullptr;
};

}  // namespace tarvelin
