#pragma once

#include "core/reports/ChartModel.h"
#include "core/reports/DayResults.h"
#include "core/reports/PortAxisNavigation.h"
#include "core/reports/ReportEngine.h"
#include "core/reports/ReportKind.h"
#include "core/reports/TimeAxisNavigation.h"
#include "ui/windows/ReportMenus.h"
#include "ui/windows/ReportWindowManager.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <array>
#include <functional>
#include <map>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QKeySequence;
class QLabel;
class QMenu;
class QScrollBar;

namespace tarvelin {

class ProgressSink;
class ReportChart;
struct Session;

/** The one message of a report opened with no calls loaded. */
QString noCallsLoadedMessage();

/** What a report window was built from: when any of it changes, the window's figures are
    stale. */
struct ReportInputs {
    QDate day;
    QByteArray zoneId;
    int portCount = 0;
    double target = 0;
    int startMinute = 0;
    int endMinute = 0;
    bool operator==(const ReportInputs&) const = default;
};

/** What differs between the windows in the shared mechanics. The texts are source texts
    marked with QT_TR_NOOP in the window's class, translated whenever they are shown. */
struct ReportWindowTraits {
    ReportKind kind = ReportKind::PortAvailability;
    QString name;              // objectName, e.g. "frmPortAvailability"
    const char* caption = "";  // window title
    QString frameName;         // "Frame1" or "frExclude"
    const char* frameCaption = "";
    QString bitmapPrefix;          // default file name of the saved chart, before M_D_YYYY.png
    const char* saveCaption = "";  // title of the save dialog
    const char* loadError = "";    // prefix of the message when the table cannot be stored
    const char* generating = "";   // status caption while the chart is drawn
    /** Opening and smallest size of the area under the menus, in logical pixels; the
        window grows where its controls need more. */
    QSize clientSize;
    QSize minimumClientSize;
};

/**
 * The mechanics the four report windows share: the series boxes, the chart and the scroll
 * bar in a layout, the series toggle, printing, saving the chart, and the Summary, Help and
 * About items. load() runs the report through the engine and draws its chart model.
 */
class ReportWindow : public QMainWindow {
    Q_OBJECT

public:
    ~ReportWindow() override;

    /** Runs the report and draws the chart; before the window shows, and again when the
        report is asked for with another time window. */
    void load();
    /** The inputs the shown report was built from, and those a run would take now. */
    const ReportInputs& shownInputs() const { return m_inputs; }
    ReportInputs currentInputs() const;
    /** Runs the report again when any input differs from those it shows. */
    void bringUpToDate();
    /** Runs the report again over a day that grew (live), keeping zoom, scroll and the
        series shown. */
    void reloadInPlace();
    /** The live mark in the window's status bar; empty hides it. */
    void setLiveMark(const QString& mark);
    QString liveMark() const;

    ReportChart* chart() const { return m_chart; }
    QScrollBar* scrollBar() const { return m_scrollBar; }
    QGroupBox* seriesFrame() const { return m_frame; }
    const ReportTable& table() const { return m_table; }
    ReportKind kind() const { return m_traits.kind; }
    /** The series that check box \a box shows or excludes. */
    int seriesOfBox(int box) const;
    /** Every series box by its index. */
    const std::map<int, QCheckBox*>& seriesBoxes() const { return m_boxes; }

    /** Series toggle: box \a box shows (checked) or excludes its series. */
    void seriesBoxClicked(int box, bool checked);
    /** The print item: printer dialog, then the chart on one page. */
    void printChart();
    /** The print preview item: the page as printing makes it; the user may print from it. */
    void previewChart();
    /** The save item: file dialog, then the chart in the chosen file (PNG unless the name
        says BMP or PDF). */
    void saveChartToBitmap();
    /** The file name the save item offers: the report and the day. */
    QString defaultBitmapName() const;

    /** Draws \a other's series of this report as a line over the loaded day's columns (none:
        the loaded day alone). A window with a comparison stays open when another day is
        loaded. */
    void setComparison(std::optional<DayResult> other);
    bool isComparing() const { return m_compare.has_value(); }
    /** "Compare with day...": asks for a day (a week before the loaded day at first) and
        compares with it. */
    void compareWithDay();

    /** The menu items every report window has. */
    QAction* printItem() const { return m_printItem; }
    QAction* saveItem() const { return m_saveItem; }
    QAction* summaryItem() const { return m_summaryItem; }
    QAction* exitItem() const { return m_exitItem; }
    QAction* helpItem() const { return m_helpItem; }
    QAction* aboutItem() const { return m_aboutItem; }

protected:
    ReportWindow(Session& session, ProgressSink& progress, QWidget* anchor,
                 ReportWindowTraits traits);

    void changeEvent(QEvent* event) override;
    /** Sets every text of the window in the present language and, once a chart is drawn,
        draws it again from the kept table so its header and legend follow. Each window
        calls it at the end of its constructor; a window with texts of its own adds them
        after calling its base. */
    virtual void retranslateUi();
    /** \a source, a text marked in the window's own class, in the present language. */
    QString translated(const char* source) const;
    /** Whether the report has been run and its chart drawn. */
    bool isDrawn() const { return m_drawn; }

    /** Adds check box \a arrayName(\a box) for series \a series, wired to the toggle;
        \a caption is a source text of \a context (default: the window's class). */
    QCheckBox* addSeriesBox(const QString& arrayName, int box, int series, const char* caption,
                            bool checked, const char* context = nullptr);
    /** A control beside the series boxes. */
    void addToTopRow(QWidget* widget);
    /** A control under the scroll bar (the capacity figures). */
    void addBelowChart(QWidget* widget);
    /** The menu bar of the window's kind, all wired: the File menu, then what \a zoomMenus
        adds, then the Help menu. */
    void buildMenus(const std::function<void(const ReportMenuLayout&)>& zoomMenus);
    /** A menu or item showing \a caption, a source text of the report menus (none: its text
        is set by the class that adds it). */
    QMenu* addMenu(const QString& name, const char* caption);
    QAction* addItem(QMenu* menu, const QString& name, const char* caption);
    /** Gives the window its opening and minimum sizes (after the menus exist). */
    void applyDesignSize();

    /** The time window the report is run for; the per-minute reports take the whole day. */
    virtual MinuteWindow requestedWindow() const { return {}; }
    virtual ChartContext chartContext() const;
    /** Messages after the table is computed or read. */
    virtual void afterRun() {}
    /** After every new table, a first run's or a live refresh's: what the window shows of
        it beside the chart. */
    virtual void tableChanged() {}
    /** After a live refresh's redraw; \a before is the clock time the day was read up to
        before it. */
    virtual void afterLiveRefresh(std::optional<QTime> before) { Q_UNUSED(before); }
    /** Navigation for the freshly drawn model. */
    virtual void afterDraw() = 0;
    /** Draws the model of the present table again (after a change of order). */
    void redraw();
    /** Draws it again over the same stretch of the axis. */
    void redrawInPlace();

    Session& m_session;
    ProgressSink& m_progress;
    QPointer<QWidget> m_anchor;
    ReportWindowTraits m_traits;
    ReportTable m_table;
    QGroupBox* m_frame = nullptr;
    ReportChart* m_chart = nullptr;
    QScrollBar* m_scrollBar = nullptr;

private:
    /** A menu, item or box that shows a source text of \a context (none: the window's
        class). */
    struct Caption {
        QPointer<QObject> target;
        const char* source;
        const char* context = nullptr;
    };
    void placeBesideAnchor();
    void updateTitle();
    std::vector<Caption> m_captions;
    QAction* m_printItem = nullptr;
    QAction* m_saveItem = nullptr;
    QAction* m_summaryItem = nullptr;
    QAction* m_exitItem = nullptr;
    QAction* m_helpItem = nullptr;
    QAction* m_aboutItem = nullptr;
    bool m_drawn = false;
    QHBoxLayout* m_topRow = nullptr;
    QHBoxLayout* m_boxRow = nullptr;
    std::map<int, QCheckBox*> m_boxes;
    std::map<int, int> m_boxSeries;
    bool m_placed = false;
    std::optional<DayResult> m_compare;
    ReportInputs m_inputs;
    /** The day, zone and coverage the table was made from. */
    ChartContext m_dayContext;
    QLabel* m_liveMark = nullptr;
};

/** The per-minute windows: four zoom levels over a day of 1440 minutes and scrolling. */
class TimeAxisReportWindow : public ReportWindow {
    Q_OBJECT

public:
    void zoomTo(int index);
    /** Zoom level \a index with the minute at \a spot kept where it is (Ctrl and the wheel). */
    void zoomAround(int index, PointerSpot spot);
    void scrollTo(int value);
    /** Scrolls so the peak minute is in the middle of the view, keeping the zoom. */
    void goToPeak();
    const TimeAxisState& navigation() const { return m_nav; }

    /** The zoom levels' items, mnuZoom_0 .. mnuZoom_3. */
    QList<QAction*> zoomItems;
    /** "Go to Peak" (Ctrl+G), disabled while the chart has no peak. */
    QAction* goToPeakItem = nullptr;

protected:
    TimeAxisReportWindow(Session& session, ProgressSink& progress, QWidget* anchor,
                         ReportWindowTraits traits);
    /** The first drawing opens at "Show 12 Hours" from 6:00, or on the present time of a
        live day. */
    void afterDraw() override;
    /** A view that showed the time the live day was read up to follows it. */
    void afterLiveRefresh(std::optional<QTime> before) override;

private:
    /** The four zoom items, named mnuZoom_0 .. mnuZoom_3, in \a menu. */
    void addZoomItems(QMenu* menu, const std::array<const char*, 4>& captions);
    void apply(const TimeAxisStep& step);
    TimeAxisState m_nav;
    double m_scrollCarry = 0;
    bool m_applying = false;
    bool m_started = false;
};

/** The per-port windows: all ports, or 24 at a time from 25 ports on; by name or busiest. */
class PortAxisReportWindow : public ReportWindow {
    Q_OBJECT

public:
    void showAllPorts();
    void show24Ports();
    void scrollTo(int value);
    bool navigationEnabled() const { return m_navigation; }
    const PortAxisState& navigation() const { return m_nav; }
    /** Orders the ports by name (natural order) or busiest first. */
    void setPortOrder(PortOrder order);
    /** Takes the time window from \a range from now on, and runs the report again when it
        or any other input differs from those shown. */
    void refresh(TimeRangeSource range);

    QMenu* zoomMenu = nullptr;
    QAction* allPortsItem = nullptr;
    QAction* ports24Item = nullptr;
    QComboBox* portOrderBox = nullptr;
    /** Inbound, MWI, notification and TRAP: the per-port charts' four series. */
    std::array<QCheckBox*, 4> callTypeBoxes{};

protected:
    PortAxisReportWindow(Session& session, ProgressSink& progress, QWidget* anchor,
                         ReportWindowTraits traits, TimeRangeSource range);
    void retranslateUi() override;
    /** The time window of the main window's pickers (hour and minute). */
    std::pair<QTime, QTime> timeRange() const;
    MinuteWindow requestedWindow() const override;
    ChartContext chartContext() const override;
    void afterRun() override;
    void afterDraw() override;

    TimeRangeSource m_range;

private:
    void addZoomMenu(const char* item24Caption);
    void apply(const PortAxisStep& step);
    PortAxisState m_nav;
    double m_scrollCarry = 0;
    QLabel* m_orderLabel = nullptr;
    PortOrder m_order = PortOrder::Name;
    bool m_navigation = false;
    bool m_applying = false;
};

}  // namespace tarvelin
