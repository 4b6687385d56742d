/*
 * Builds the report windows shared by every report: a client area holding a frame of series check
 * boxes, a chart and a horizontal scroll bar, placed from twips layouts and re-fitted by
 * formResize whenever the client area resizes. ReportWindow owns the common menu items, printing
 * and bitmap saving. The time-axis and port-axis subclasses turn zoom clicks and scroll bar moves
 * into navigation steps. Each step is applied by first pushing its state into the scroll bar,
 * under a guard so the bar's own signal does not re-enter. The step's X range is then set on the
 * chart inside a hold/release pair, so the chart redraws once.
 */
#include "reports/ReportWindow.h"

#include "data/Session.h"
#include "reports/ReportChart.h"
#include "reports/SummaryLauncher.h"
#include "support/HelpAndAbout.h"
#include "support/ProgressSink.h"
#include "support/Prompt.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>

#include <algorithm>

namespace tarvelin {

// Call types 1 to 4 get fixed, distinct colours; any other value falls back to grey, so an unknown
// type still draws.
QColor callTypeColor(int callType) {
    switch (callType) {
        case 1:
            return QColor(0x00, 0x72, 0xB2);  // blue
        case 2:
            return QColor(0x00, 0x9E, 0x73);  // bluish green
        case 3:
            return QColor(0xE6, 0x9F, 0x00);  // orange
        case 4:
            return QColor(0xD5, 0x5E, 0x00);  // vermillion
        default:
            return QColor(0x99, 0x99, 0x99);
    }
}

QString longTimeText(const QTime& time) {
    const QLocale locale;
    // The pickers hold a time of day: the zone that the long format may name does not apply.
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Drops every whole-word run of 't' letters together with the whitespace before it, so a
    // format like "HH:mm:ss t" becomes "HH:mm:ss"; trimmed() then removes any space left at either
    // end.
    format.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b")));
    return locale.toString(time, format.trimmed());
}

QString noCallsLoadedMessage() {
    return QStringLiteral(
        "No calls are loaded, so this report is empty. Choose a day and press \"Load Data\" "
        "in the main window, then open the report again.");
}

// --- ReportWindow ----------------------------------------------------------------------------

ReportWindow::ReportWindow(Session& session, ProgressSink& progress, QWidget* anchor,
                           ReportWindowTraits traits)
    : m_session(session), m_progress(progress), m_anchor(anchor), m_traits(std::move(traits)) {
    // The object name comes from the traits, so each report kind's window can be found by name.
    setObjectName(m_traits.name);
    setWindowTitle(m_traits.caption);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    // The filter makes each resize of the client area run formResize, which keeps the chart and
    // scroll bar fitted.
    m_client->installEventFilter(this);

    m_frame = new QGroupBox(m_traits.frameCaption, m_client);
    m_frame->setObjectName(m_traits.frameName);
    auto* row = new QHBoxLayout(m_frame);
    row->setContentsMargins(8, 0, 8, 2);
    row->setSpacing(12);
    // The trailing stretch keeps the check boxes packed to the left; addSeriesBox inserts each new
    // box just before it.
    row->addStretch(1);

    Chart2D1 = new ReportChart(m_client);
    Chart2D1->setObjectName(QStringLiteral("Chart2D1"));

    ScrollBar = new QScrollBar(Qt::Horizontal, m_client);
    ScrollBar->setObjectName(QStringLiteral("ScrollBar"));

    // Converts a design rectangle given in twips into pixel geometry for this window.
    const auto place = [this](QWidget* w, const TwipsRect& r) {
        w->setGeometry(twipsToPixels(this, r.left), twipsToPixels(this, r.top),
                       twipsToPixels(this, r.width), twipsToPixels(this, r.height));
    };
    const ReportLayout& l = m_traits.layout;
    place(m_frame, l.frame);
    place(Chart2D1, l.chart);
    place(ScrollBar, l.scrollBar);
}

ReportWindow::~ReportWindow() = default;

QCheckBox* ReportWindow::addSeriesBox(const QString& arrayName, int index, const QString& caption,
                                      bool checked) {
    auto* box = new QCheckBox(caption, m_frame);
    box->setObjectName(QStringLiteral("%1_%2").arg(arrayName).arg(index));
    // Set before the toggled connection exists, so the initial state does not call
    // seriesBoxClicked.
    box->setChecked(checked);
    auto* row = static_cast<QHBoxLayout*>(m_frame->layout());
    // count() - 1 is the position of the stretch, so boxes appear in the order they are added.
    row->insertWidget(row->count() - 1, box);
    // The design width suits the original fonts; grow so no caption is cut off.
    m_frame->resize(std::max(m_frame->width(), m_frame->sizeHint().width()), m_frame->height());
    connect(box, &QCheckBox::toggled, this,
            [this, index](bool on) { seriesBoxClicked(index, on); });
    return box;
}

QMenu* ReportWindow::addMenu(const QString& name, const QString& caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(name);
    // The menu's action is given the same name as the menu, so both can be found by name.
    menu->menuAction()->setObjectName(name);
    return menu;
}

QAction* ReportWindow::addItem(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void ReportWindow::addSeparator(QMenu* menu, const QString& name) {
    QAction* separator = menu->addSeparator();
    if (!name.isEmpty()) {
        separator->setObjectName(name);
    }
}

void ReportWindow::wireCommonItems(QAction* print, QAction* save, QAction* summary, QAction* exit,
                                   QAction* help, QAction* about) {
    connect(print, &QAction::triggered, this, &ReportWindow::printChart);
    connect(save, &QAction::triggered, this, &ReportWindow::saveChartToBitmap);
    connect(summary, &QAction::triggered, this,
            [this] { showSummaryWindow(m_traits.kind, m_session, this); });
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(help, &QAction::triggered, this,
            [this] { showHelpViewer(m_session.installDir, this); });
    connect(about, &QAction::triggered, this, [this] { showAboutBox(m_session.installDir, this); });
}

void ReportWindow::applyDesignSize() {
    const ReportLayout& l = m_traits.layout;
    const int menuHeight = menuBar()->sizeHint().height();
    setMinimumSize(twipsToPixels(this, l.minimumWidth), twipsToPixels(this, l.minimumHeight));
    // The design height covers only the client area, so the menu bar's height is added to the
    // window height.
    resize(twipsToPixels(this, l.clientWidth), twipsToPixels(this, l.clientHeight) + menuHeight);
    // A hidden window lays out its client area only when shown; do it now so the chart has
    // its size for the load.
    m_client->resize(twipsToPixels(this, l.clientWidth), twipsToPixels(this, l.clientHeight));
    // Called directly so the chart and scroll bar take their design-relative sizes from the client
    // size just set.
    formResize();
}

void ReportWindow::placeAtAnchor() {
    if (m_anchor) {
        // Without an anchor the window keeps the position it already has.
        move(m_anchor->pos());
    }
}

void ReportWindow::loadError(const QString& prefix, const QString& description) {
    m_session.prompt.message(prefix + description);
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize) {
        formResize();
    }
    // The base result is returned, so the resize still reaches the client widget.
    return QMainWindow::eventFilter(watched, event);
}

void ReportWindow::formResize() {
    // While minimized the layout is left as it was.
    if (isMinimized()) {
        return;
    }
    const auto px = [this](int twips) { return twipsToPixels(this, twips); };
    const int clientW = m_client->width();
    const int clientH = m_client->height();
    const ReportLayout& l = m_traits.layout;
    QRect chart = Chart2D1->geometry();
    QRect scroll = ScrollBar->geometry();
    // A size that would become negative keeps its last value.
    const auto setWidth = [](QRect& r, int w) {
        if (w > 0)
            r.setWidth(w);
    };
    const auto setHeight = [](QRect& r, int h) {
        if (h > 0)
            r.setHeight(h);
    };
    // Each rule subtracts fixed twip margins from the client size. Under TimeAxis the scroll bar
    // sits 40 twips below the chart. Under the other two rules it sits a fixed distance above the
    // client bottom. If the client is narrower than the 250-twip margin, setWidth gets a value of
    // zero or less and the chart keeps its previous width.
    switch (l.rule) {
        case ResizeRule::TimeAxis:
            setWidth(chart, clientW - px(250));
            setHeight(chart, clientH - px(1200));
            scroll.moveTop(chart.top() + chart.height() + px(40));
            break;
        case ResizeRule::CallDistribution:
            setHeight(chart, clientH - px(1155));
            scroll.moveTop(clientH - px(270));
            setWidth(chart, clientW - px(250));
            break;
        case ResizeRule::PortTimeUse:
            setHeight(chart, clientH - px(1170));
            scroll.moveTop(clientH - px(285));
            setWidth(chart, clientW - px(100));
            break;
    }
    // The scroll bar always spans the chart's width, so it lines up with the plotted X range.
    setWidth(scroll, chart.width());
    Chart2D1->setGeometry(chart);
    ScrollBar->setGeometry(scroll);
}

void ReportWindow::seriesBoxClicked(int index, bool checked) {
    // Checking box 0 shows series 1; an unchecked box also drops its series from the automatic Y
    // scale.
    Chart2D1->setSeriesShown(index + 1, checked);
}

void ReportWindow::printChart() {
    QPrinter printer(QPrinter::HighResolution);
    // A cancelled printer choice returns quietly, with no message.
    if (!m_session.prompt.choosePrinter(printer)) {
        return;
    }
    QString error;
    if (!Chart2D1->printTo(printer, &error)) {
        m_session.prompt.message(QStringLiteral("Error in PrintChart routine: ") + error);
    }
}

QString ReportWindow::defaultBitmapPath() const {
    QDate day = m_session.load.dtReportDay;
    // Without a valid report day the file is named after today.
    if (!day.isValid()) {
        day = QDate::currentDate();
    }
    // Month and day are not zero-padded, so the third month's seventh day gives
    // "<prefix>3_7_<year>.BMP".
    const QString name = QStringLiteral("%1%2_%3_%4.BMP")
                             .arg(m_traits.bitmapPrefix)
                             .arg(day.month())
                             .arg(day.day())
                             .arg(day.year());
    return QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)).filePath(name);
}

void ReportWindow::saveChartToBitmap() {
    QString path = m_session.prompt.saveFile(m_traits.saveCaption, defaultBitmapPath(),
                                             QStringLiteral("BMP Files (*.BMP)"));
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty()) {
        return;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        // Only a path with no extension gets ".BMP"; saveToFile picks the format from the
        // extension, so a typed ".png" or ".pdf" is kept and saved in that format.
        path += QStringLiteral(".BMP");
    }
    QString error;
    if (!Chart2D1->saveToFile(path, &error)) {
        m_session.prompt.message(
            QStringLiteral("The chart could not be saved to %1: %2. Choose another folder or "
                           "file name and try again.")
                .arg(QDir::toNativeSeparators(path), error));
    }
}

// --- TimeAxisReportWindow --------------------------------------------------------------------

void TimeAxisReportWindow::addZoomItems(QMenu* menu, const QStringList& captions) {
    auto* group = new QActionGroup(this);
    // The exclusive group makes checking one zoom item uncheck the others.
    group->setExclusive(true);
    for (int i = 0; i < captions.size(); ++i) {
        QAction* item = addItem(menu, QStringLiteral("mnuZoom_%1").arg(i), captions[i]);
        item->setCheckable(true);
        group->addAction(item);
        mnuZoom.append(item);
        connect(item, &QAction::triggered, this, [this, i] { mnuZoom_Click(i); });
    }
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        // apply() sets the scroll bar's range and value itself. Without this guard, those changes
        // would call ScrollBar_Change and start another navigation step inside the current one.
        if (!m_applying) {
            ScrollBar_Change(value);
        }
    });
}

void TimeAxisReportWindow::apply(const TimeAxisStep& step) {
    // The stored state is the base for the next zoom or scroll step.
    m_nav = step.state;
    m_applying = true;
    ScrollBar->setRange(TimeAxisState::kMinimum, TimeAxisState::kMaximum);
    ScrollBar->setPageStep(m_nav.largeChange);
    ScrollBar->setSingleStep(m_nav.smallChange);
    ScrollBar->setValue(m_nav.value);
    ScrollBar->setEnabled(m_nav.scrollEnabled);
    m_applying = false;
    // The hold makes the range change produce a single redraw on release.
    Chart2D1->hold();
    Chart2D1->setXRange(step.range.min, step.range.max);
    Chart2D1->release();
}

void TimeAxisReportWindow::mnuZoom_Click(int index) {
    for (int i = 0; i < mnuZoom.size(); ++i) {
        // Checks are set by hand because startNavigation calls this directly, without the
        // triggered signal the group relies on.
        mnuZoom[i]->setChecked(i == index);
    }
    apply(timeZoom(m_nav, index));
}

void TimeAxisReportWindow::ScrollBar_Change(int value) {
    apply(timeScroll(m_nav, value));
}

void TimeAxisReportWindow::startNavigation() {
    m_nav = TimeAxisState{};
    // After the state is reset, zoom item 1 is applied. setValue is unguarded, so it goes through
    // valueChanged and ScrollBar_Change into timeScroll, unless the bar already holds 360.
    mnuZoom_Click(1);
    ScrollBar->setValue(360);
}

void TimeAxisReportWindow::prepareTimeChart(const QString& header, const QString& yTitle) {
    Chart2D1->setBarLayout(ReportChart::BarLayout::Stacked);
    // A width of 1.0 lets each one-minute bar fill its whole X unit, leaving no gaps.
    Chart2D1->setBarWidth(1.0);
    Chart2D1->setTimeAxisLabels();
    Chart2D1->setAxisTitles(QStringLiteral("Time"), yTitle);
    Chart2D1->setFootnote(QStringLiteral("Each column represents 1 minute"));
    Chart2D1->setHeader(header);
}

// --- PortAxisReportWindow --------------------------------------------------------------------

PortAxisReportWindow::PortAxisReportWindow(Session& session, ProgressSink& progress,
                                           QWidget* anchor, ReportWindowTraits traits,
                                           TimeRangeSource range)
    : ReportWindow(session, progress, anchor, std::move(traits)), m_range(std::move(range)) {}

void PortAxisReportWindow::addZoomMenu(const QString& item24Caption) {
    mnuZoom = addMenu(QStringLiteral("mnuZoom"), QStringLiteral("Zoom"));
    mnuZoomNone = addItem(mnuZoom, QStringLiteral("mnuZoomNone"), QStringLiteral("No Zoom"));
    mnuZoom24Ports = addItem(mnuZoom, QStringLiteral("mnuZoom24Ports"), item24Caption);
    mnuZoomNone->setCheckable(true);
    mnuZoom24Ports->setCheckable(true);
    mnuZoomNone->setChecked(true);
    connect(mnuZoomNone, &QAction::triggered, this, &PortAxisReportWindow::mnuZoomNone_Click);
    connect(mnuZoom24Ports, &QAction::triggered, this, &PortAxisReportWindow::mnuZoom24Ports_Click);
    connect(ScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        // Scroll moves are ignored while apply() runs and whenever port navigation is off.
        if (!m_applying && m_navigation) {
            ScrollBar_Change(value);
        }
    });
    // The zoom menu and scroll bar stay disabled until setUpPortNavigation decides whether
    // navigation applies.
    mnuZoom->menuAction()->setEnabled(false);
    ScrollBar->setEnabled(false);
}

void PortAxisReportWindow::apply(const PortAxisStep& step) {
    m_nav = step.state;
    // The two zoom items are not in an action group, so their checks are kept in step with the
    // state here.
    mnuZoomNone->setChecked(!m_nav.zoom24);
    mnuZoom24Ports->setChecked(m_nav.zoom24);
    m_applying = true;
    ScrollBar->setRange(PortAxisState::kMinimum, m_nav.maximum);
    ScrollBar->setPageStep(m_nav.largeChange);
    ScrollBar->setSingleStep(m_nav.smallChange);
    ScrollBar->setValue(m_nav.value);
    ScrollBar->setEnabled(m_nav.scrollEnabled);
    m_applying = false;
    Chart2D1->hold();
    Chart2D1->setXRange(step.range.min, step.range.max);
    Chart2D1->release();
}

void PortAxisReportWindow::mnuZoomNone_Click() {
    // Without navigation the click changes nothing, and the chart keeps its automatic X range.
    if (m_navigation) {
        apply(portZoomNone(m_nav));
    }
}

void PortAxisReportWindow::mnuZoom24Ports_Click() {
    if (m_navigation) {
        apply(portZoom24(m_nav));
    }
}

void PortAxisReportWindow::ScrollBar_Change(int value) {
    if (m_navigation) {
        apply(portScroll(m_nav, value));
    }
}

void PortAxisReportWindow::setUpPortNavigation(int highestPort) {
    // m_navigation is set before mnuZoomNone_Click runs, because that click does nothing while it
    // is false.
    m_navigation = portNavigationAvailable(highestPort);
    mnuZoom->menuAction()->setEnabled(m_navigation);
    if (!m_navigation) {
        ScrollBar->setEnabled(false);
        // Without navigation the chart chooses an X range that covers every port.
        Chart2D1->setAutoXRange();
        return;
    }
    m_nav = portAxisStart(highestPort);
    ScrollBar->setEnabled(true);
    // Applies the starting state through the no-zoom step, which also sets the scroll bar and the
    // chart's X range.
    mnuZoomNone_Click();
}

std::pair<QTime, QTime> PortAxisReportWindow::timeRange() const {
    // Without a range source, the whole day from 0:00 to 23:59:59 is used.
    const auto [start, end] = m_range ? m_range() : std::pair{QTime(0, 0), QTime(23, 59, 59)};
    return {start, end};
}

void PortAxisReportWindow::preparePortChart(const QString& reportName, const QString& yTitle) {
    const auto [start, end] = timeRange();
    const QLocale locale;
    // A width of 0.8 leaves a gap between neighbouring port bars.
    Chart2D1->setBarWidth(0.8);
    Chart2D1->setAxisTitles(QStringLiteral("Ports"), yTitle);
    // The "\r\n" puts the time range on a second header line.
    Chart2D1->setHeader(reportName + QStringLiteral(" for ") +
                        locale.toString(m_session.load.dtReportDay, QLocale::LongFormat) +
                        QStringLiteral("\r\nFrom ") + longTimeText(start) + QStringLiteral(" to ") +
                        longTimeText(end));
}

MinuteWindow PortAxisReportWindow::minuteWindow() const {
    const auto [start, end] = timeRange();
    // Minutes since midnight, with seconds dropped: 23:59:59 gives 23 * 60 + 59 = 1439.
    return {start.hour() * 60 + start.minute(), end.hour() * 60 + end.minute()};
}

void PortAxisReportWindow::drawPortBars(std::vector<PortBars> bars, const QStringList& seriesLabels,
                                        int highestPort) {
    // The chart lists the ports in name order, as the server sorts them.
    std::stable_sort(bars.begin(), bars.end(),
                     [](const PortBars& a, const PortBars& b) { return a.portName < b.portName; });
    constexpr int kSeries = 4;
    Chart2D1->setSeriesCount(kSeries);
    Chart2D1->clearValueLabels();
    for (int s = 1; s <= kSeries; ++s) {
        Chart2D1->setPointCount(s, int(bars.size()));
    }
    for (int i = 1; i <= int(bars.size()); ++i) {
        // Port i sits at X = i, so its bar starts at i and its label is centred on it.
        Chart2D1->setXValue(i, i);
        for (int s = 1; s <= kSeries; ++s) {
            // values[s - 1] feeds series s, matching the call type order in types below.
            Chart2D1->setYValue(s, i, bars[i - 1].values[s - 1]);
        }
        Chart2D1->addValueLabel(i, bars[i - 1].portName);
    }
    const int types[kSeries] = {CallTypeInbound, CallTypeMWI, CallTypeNotification, CallTypeTRAP};
    for (int s = 1; s <= kSeries; ++s) {
        // value() returns an empty string when fewer labels are given, and an unlabelled series
        // has no legend entry.
        Chart2D1->setSeriesLabel(s, seriesLabels.value(s - 1));
        Chart2D1->setSeriesColor(s, callTypeColor(types[s - 1]));
    }
    // Runs after the data is in place, so the automatic or navigated X range applies to the new
    // points.
    setUpPortNavigation(highestPort);
}

}  // namespace tarvelin
