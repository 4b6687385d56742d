#pragma once

#include "reports/PortAxisNavigation.h"
#include "reports/ReportKind.h"
#include "reports/ReportTables.h"
#include "reports/ReportWindowManager.h"
#include "reports/TimeAxisNavigation.h"
#include "support/Twips.h"

#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QScrollBar;

namespace tarvelin {

class ProgressSink;
class ReportChart;
struct Session;

/** Bar colour of a call type (1 inbound, 2 notification, 3 MWI, 4 TRAP), the same in
    every chart. */
QColor callTypeColor(int callType);

/** \a time in the system's long time format, without a time zone. */
QString longTimeText(const QTime& time);

/** The one message of a report opened with no calls loaded. */
QString noCallsLoadedMessage();

/** Left, top, width, height in twips. */
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/** How the chart and the scroll bar follow the window's size. */
enum class ResizeRule { TimeAxis, CallDistribution, PortTimeUse };

/** Design geometry of a report window, in twips. */
struct ReportLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    TwipsRect frame;
    TwipsRect chart;
    TwipsRect scrollBar;
    int minimumWidth = 0;
    int minimumHeight = 0;
    ResizeRule rule = ResizeRule::TimeAxis;
};

/** What differs between the four windows in the shared mechanics. */
struct ReportWindowTraits {
    ReportKind kind = ReportKind::PortAvailability;
    QString name;       // objectName, e.g. "frmPortAvailability"
    QString caption;    // window title
    QString frameName;  // "Frame1" or "frExclude"
    QString frameCaption;
    QString bitmapPrefix;  // default file name of the saved chart, before M_D_YYYY.BMP
    QString saveCaption;   // title of the save dialog
    ReportLayout layout;
};

/**
 * The mechanics the four report windows share: the check-box frame, the chart and the
 * scroll bar laid out in twips, resizing, the series toggle, printing, saving the chart
 * as a bitmap, and the Summary, Help and About items. load() is the window's Form_Load.
 */
class ReportWindow : public QMainWindow {
    Q_OBJECT

public:
    ~ReportWindow() override;

    /** Computes the result table and draws the chart; runs once, before the window shows. */
    virtual void load() = 0;

    ReportChart* chart() const { return Chart2D1; }
    QScrollBar* scrollBar() const { return ScrollBar; }
    QGroupBox* seriesFrame() const { return m_frame; }

    /** Series toggle: box \a index shows (checked) or excludes series index + 1. */
    void seriesBoxClicked(int index, bool checked);
    /** The print item: printer dialog, then the chart on one page. */
    void printChart();
    /** The save item: file dialog, then the chart in the chosen file (BMP unless the name
        says otherwise). */
    void saveChartToBitmap();
    /** Default path offered by the save item. */
    QString defaultBitmapPath() const;

protected:
    ReportWindow(Session& session, ProgressSink& progress, QWidget* anchor,
                 ReportWindowTraits traits);

    /** Adds check box \a arrayName(\a index) to the frame, checked or not, wired to the
        series toggle. */
    QCheckBox* addSeriesBox(const QString& arrayName, int index, const QString& caption,
                            bool checked);
    QMenu* addMenu(const QString& name, const QString& caption);
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption);
    void addSeparator(QMenu* menu, const QString& name = {});
    /** Wires the print, save, summary, exit, help and about items. */
    void wireCommonItems(QAction* print, QAction* save, QAction* summary, QAction* exit,
                         QAction* help, QAction* about);
    /** Gives the window its design client size (after the menus exist). */
    void applyDesignSize();

    /** Form_Load step 1: the window goes where the main window is. */
    void placeAtAnchor();
    /** "Error in ..." messages of the load. */
    void loadError(const QString& prefix, const QString& description);

    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& m_session;
    ProgressSink& m_progress;
    QPointer<QWidget> m_anchor;
    ReportWindowTraits m_traits;
    QGroupBox* m_frame = nullptr;

public:
    ReportChart* Chart2D1 = nullptr;
    QScrollBar* ScrollBar = nullptr;

private:
    void formResize();
    QWidget* m_client = nullptr;
    QWidget* m_boxRow = nullptr;
};

/** The per-minute windows: four zoom levels over a day of 1440 minutes and scrolling. */
class TimeAxisReportWindow : public ReportWindow {
    Q_OBJECT

public:
    void mnuZoom_Click(int index);
    void ScrollBar_Change(int value);
    const TimeAxisState& navigation() const { return m_nav; }

    QList<QAction*> mnuZoom;

protected:
    using ReportWindow::ReportWindow;
    /** Adds the four zoom items, named mnuZoom_0 .. mnuZoom_3, to \a menu. */
    void addZoomItems(QMenu* menu, const QStringList& captions);
    /** Load steps: scroll bar 0 .. 1440, "Show 12 Hours", then the view from minute 360. */
    void startNavigation();
    /** Chart set-up shared by both per-minute charts. */
    void prepareTimeChart(const QString& header, const QString& yTitle);

private:
    void apply(const TimeAxisStep& step);
    TimeAxisState m_nav;
    bool m_applying = false;
};

/** The per-port windows: all ports or 24 at a time when the highest port is 25 or more. */
class PortAxisReportWindow : public ReportWindow {
    Q_OBJECT

public:
    void mnuZoomNone_Click();
    void mnuZoom24Ports_Click();
    void ScrollBar_Change(int value);
    bool navigationEnabled() const { return m_navigation; }
    const PortAxisState& navigation() const { return m_nav; }

    QMenu* mnuZoom = nullptr;
    QAction* mnuZoomNone = nullptr;
    QAction* mnuZoom24Ports = nullptr;

protected:
    PortAxisReportWindow(Session& session, ProgressSink& progress, QWidget* anchor,
                         ReportWindowTraits traits, TimeRangeSource range);
    void addZoomMenu(const QString& item24Caption);
    /** Load step: navigation on for a highest port of 25 or more, else off with the chart's
        own X range. */
    void setUpPortNavigation(int highestPort);
    /** The time window of the main window's pickers (hour and minute). */
    std::pair<QTime, QTime> timeRange() const;
    /** Chart set-up and the two-line header of the per-port charts. */
    void preparePortChart(const QString& reportName, const QString& yTitle);
    /** The pickers' window in minutes of the day. */
    MinuteWindow minuteWindow() const;
    /** One port's bars: inbound, MWI, notification, TRAP. */
    struct PortBars {
        QString portName;
        std::array<double, 4> values{};
    };
    /** Draws the four call-type series over the ports in name order, labelled with the
        names, and sets up navigation for \a highestPort. */
    void drawPortBars(std::vector<PortBars> bars, const QStringList& seriesLabels, int highestPort);

    TimeRangeSource m_range;

private:
    void apply(const PortAxisStep& step);
    PortAxisState m_nav;
    bool m_navigation = false;
    bool m_applying = false;
};

}  // namespace tarvelin
