/*
 * Wraps a QCustomPlot in a widget that draws bar charts whose series and points are numbered from
 * 1, with a title, a legend row, a footnote, and an x axis that shows either times of day or text
 * labels. Every setter records its change in Impl and calls changed(), which rebuilds the data,
 * the bar links and the legend, then queues a replot, unless hold() is in effect. In that case the
 * outermost release() applies everything once. Both axes are recalculated on every apply.
 * replotNow() lays the chart out at once, and export, printing and the tick queries rely on that.
 */
#include "reports/ReportChart.h"

#include <QFontMetrics>
#include <QResizeEvent>

#include <qcustomplot.h>

#include <QFileInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tarvelin {

namespace {

// Okabe-Ito: distinguishable with every common colour-vision deficiency.
constexpr std::array<QRgb, 7> kPalette = {0x0072B2, 0xE69F00, 0x009E73, 0xD55E00,
                                          0xCC79A7, 0x56B4E9, 0xF0E442};

// Asks for Arial with a sans-serif hint, so another sans-serif font stands in where Arial is
// missing.
QFont chartFont(int pointSize, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

// For example, 545 gives "9:05" and 1440 gives "24:00".
QString minuteLabel(int minute) {
    return QStringLiteral("%1:%2").arg(minute / 60).arg(minute % 60, 2, 10, QLatin1Char('0'));
}

/** Times of day on a minute axis: every 3 hours over the whole day, finer when zoomed in,
    never more than about eight labels. */
class TimeOfDayTicker final : public QCPAxisTicker {
protected:
    // Picks the smallest step that gives at most eight intervals. A whole day (1440 minutes) gets
    // 180, a 120-minute range gets 15, and anything wider than 1440 gets 360.
    double getTickStep(const QCPRange& range) override {
        for (const int step : {5, 10, 15, 30, 60, 120, 180}) {
            if (range.size() / step <= 8.0 + 1e-9) {
                return step;
            }
        }
        return 360;
    }
    // Sub-ticks split each step into even parts: 60 with 3 gives a mark every 15 minutes, 5 with 4
    // every minute, 180 with 2 every hour.
    int getSubTickCount(double tickStep) override {
        switch (qRound(tickStep)) {
            case 5:
                return 4;
            case 10:
                return 1;
            case 15:
                return 2;
            case 30:
                return 2;
            case 60:
                return 3;
            case 120:
                return 1;
            case 180:
                return 2;
            default:
                return 5;
        }
    }
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        const int minute = qRound(tick);
        // Ticks outside the day, 0 to 1440, get no label.
        if (minute < 0 || minute > 1440) {
            return {};
        }
        return minuteLabel(minute);
    }
};

// Gives a rounded top for the y axis. Value/8 is rounded up to 1, 2, 2.5, 5 or 10 times a power of
// ten, with 1 as the floor, and value plus 2% is rounded up to a multiple of that step. For 37:
// step 5, 37.74 rounds up to 40. For 3: the step floors to 1, giving 4. Zero or a negative value
// gives 1.
double niceCeiling(double value) {
    if (value <= 0) {
        return 1;
    }
    const double rough = value / 8.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = m * magnitude;
        if (step >= rough) {
            break;
        }
    }
    step = std::max(step, 1.0);  // counts and seconds: whole numbers
    return std::ceil(value * 1.02 / step) * step;
}

}  // namespace

struct ReportChart::Impl {
    struct Series {
        QCPBars* bars = nullptr;
        QVector<double> y;
        // The number of points the series has. y is kept exactly this long, and only these points
        // are drawn.
        int points = 0;
        QString label;
        QColor color;
        bool shown = true;
    };

    ReportChart* q = nullptr;
    QCustomPlot* plot = nullptr;
    QCPTextElement* title = nullptr;
    QCPTextElement* foot = nullptr;
    QCPBarsGroup* group = nullptr;
    std::vector<Series> series;
    // The x values shared by all series: index 0 holds point 1. It is grown to the longest series
    // but never shrunk.
    QVector<double> x;
    // How many hold() calls are still waiting for their release(). While it is above zero, changes
    // are stored but not drawn.
    int holdDepth = 0;
    // True when the bar data, stacking and legend must be rebuilt at the next apply().
    bool dirty = true;
    bool autoX = true;
    bool yFixed = false;
    double yFixedMax = 0;
    BarLayout layout = BarLayout::Stacked;
    double barWidth = 1.0;

    bool valueAxis = false;
    QMap<double, QString> valueLabels;
    QSharedPointer<QCPAxisTickerText> valueTicker;
    QSharedPointer<TimeOfDayTicker> timeTicker;
    QSharedPointer<QCPAxisTickerFixed> yTicker;

    // Series numbers start at 1. Any number outside 1 to the series count gives null.
    Series* at(int number) {
        return number >= 1 && number <= int(series.size()) ? &series[number - 1] : nullptr;
    }
    const Series* at(int number) const {
        return number >= 1 && number <= int(series.size()) ? &series[number - 1] : nullptr;
    }

    void build();
    void makeBars(int count);
    void apply();
    void syncData();
    void relink();
    void rebuildLegend();
    void autoscaleY();
    void autoscaleX();
    void updateValueTicks();
    // A queued replot merges several changes within one event-loop pass into a single redraw.
    void changed() {
        dirty = true;
        if (holdDepth == 0) {
            apply();
            plot->replot(QCustomPlot::rpQueuedReplot);
        }
    }
};

// The finished grid has four rows: 0 the title, 1 the legend, 2 the axis rect that the two
// inserted rows pushed down, and 3 the footnote.
void ReportChart::Impl::build() {
    plot->setNoAntialiasingOnDrag(true);
    plot->setNotAntialiasedElements(QCP::aePlottables | QCP::aeGrid | QCP::aeAxes);
    plot->setPlottingHint(QCP::phCacheLabels, true);
    plot->setBackground(Qt::white);
    plot->setInteractions({});

    QCPLayoutGrid* grid = plot->plotLayout();
    grid->setRowSpacing(2);

    title = new QCPTextElement(plot, QString(), chartFont(12, true));
    title->setMargins(QMargins(6, 8, 6, 2));
    grid->insertRow(0);
    grid->addElement(0, 0, title);

    plot->legend->setVisible(true);
    // The legend is taken out of the axis rect's inset layout so that it sits in its own row above
    // the plot.
    plot->axisRect()->insetLayout()->take(plot->legend);
    grid->insertRow(1);
    grid->addElement(1, 0, plot->legend);
    plot->legend->setFillOrder(QCPLegend::foColumnsFirst);
    plot->legend->setBorderPen(Qt::NoPen);
    plot->legend->setBrush(Qt::NoBrush);
    plot->legend->setFont(chartFont(9));
    plot->legend->setIconSize(14, 10);
    plot->legend->setMargins(QMargins(4, 0, 4, 0));
    plot->legend->setColumnSpacing(18);

    foot = new QCPTextElement(plot, QString(), chartFont(8));
    QFont footFont = chartFont(8);
    footFont.setItalic(true);
    foot->setFont(footFont);
    foot->setTextColor(QColor(0x55, 0x55, 0x55));
    foot->setTextFlags(Qt::AlignRight | Qt::AlignVCenter);
    foot->setMargins(QMargins(6, 0, 10, 4));
    grid->addElement(3, 0, foot);

    // The tiny stretch factors keep the title, legend and footnote rows at their needed height and
    // give the rest to the plot.
    grid->setRowStretchFactor(0, 0.001);
    grid->setRowStretchFactor(1, 0.001);
    grid->setRowStretchFactor(2, 1);
    grid->setRowStretchFactor(3, 0.001);

    QCPAxis* xAxis = plot->xAxis;
    QCPAxis* yAxis = plot->yAxis;
    const QPen axisPen(QColor(0x60, 0x60, 0x60));
    for (QCPAxis* axis : {xAxis, yAxis}) {
        axis->setBasePen(axisPen);
        axis->setTickPen(axisPen);
        axis->setSubTickPen(axisPen);
        axis->setTickLabelFont(chartFont(8));
        axis->setLabelFont(chartFont(9, true));
        axis->setTickLabelColor(QColor(0x30, 0x30, 0x30));
    }
    xAxis->grid()->setVisible(false);
    yAxis->grid()->setPen(QPen(QColor(0xdd, 0xdd, 0xdd), 0, Qt::DotLine));

    // y ticks fall on multiples of whole numbers, about six of them, because the values are counts
    // and seconds.
    yTicker.reset(new QCPAxisTickerFixed);
    yTicker->setTickStep(1.0);
    yTicker->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    yTicker->setTickCount(6);
    yAxis->setTicker(yTicker);
    yAxis->setNumberFormat(QStringLiteral("f"));
    yAxis->setNumberPrecision(0);
    yAxis->setRange(0, 1);

    // Both x tickers are kept, so setTimeAxisLabels() and addValueLabel() can switch between them
    // without losing the labels.
    timeTicker.reset(new TimeOfDayTicker);
    valueTicker.reset(new QCPAxisTickerText);
    valueTicker->setSubTickCount(0);
    xAxis->setTicker(timeTicker);
    xAxis->setRange(0, 1);

    group = new QCPBarsGroup(plot);
    group->setSpacingType(QCPBarsGroup::stAbsolute);
    group->setSpacing(0);

    // Value labels depend on the axis rect's pixel width, so they are recomputed just before each
    // replot.
    QObject::connect(plot, &QCustomPlot::beforeReplot, plot, [this] { updateValueTicks(); });
}

// Removes every existing bar plottable and clears the x values before making count new series.
// Colours cycle through the seven palette entries. No series is in the legend until
// rebuildLegend() adds it.
void ReportChart::Impl::makeBars(int count) {
    for (Series& s : series) {
        plot->removePlottable(s.bars);
    }
    group->clear();
    series.clear();
    x.clear();
    for (int i = 0; i < count; ++i) {
        Series s;
        s.bars = new QCPBars(plot->xAxis, plot->yAxis);
        s.bars->setWidthType(QCPBars::wtPlotCoords);
        s.bars->setStackingGap(0);
        s.bars->setPen(Qt::NoPen);
        s.bars->removeFromLegend();
        s.color = QColor::fromRgb(kPalette[i % kPalette.size()]);
        series.push_back(s);
    }
}

void ReportChart::Impl::syncData() {
    for (Series& s : series) {
        QVector<double> keys(s.points);
        QVector<double> values(s.points);
        for (int i = 0; i < s.points; ++i) {
            // Keys are offset by 0.5, so the bar for x value k is centred in k to k+1, which
            // matches autoscaleX's range. Missing values count as 0.
            keys[i] = (i < x.size() ? x[i] : 0) + 0.5;
            values[i] = i < s.y.size() ? s.y[i] : 0;
        }
        s.bars->setData(keys, values);
        QColor brush = s.color;
        if (layout == BarLayout::Overlaid && &s != &series.front()) {
            brush.setAlpha(190);  // the bars behind stay visible through the front ones
        }
        s.bars->setBrush(brush);
        s.bars->setName(s.label);
    }
}

// Stacking and grouping are undone first, then rebuilt from scratch for the current layout and
// shown series. moveAbove(nullptr) detaches a bar from any stack.
void ReportChart::Impl::relink() {
    group->clear();
    for (Series& s : series) {
        s.bars->moveAbove(nullptr);
        s.bars->setVisible(s.shown);
    }
    int shown = 0;
    for (const Series& s : series) {
        shown += s.shown ? 1 : 0;
    }
    QCPBars* below = nullptr;
    for (Series& s : series) {
        if (!s.shown) {
            continue;
        }
        // Each shown series is stacked on the previous shown one. Hidden series are skipped, so
        // the stack has no gap.
        if (layout == BarLayout::Stacked) {
            s.bars->setWidth(barWidth);
            if (below != nullptr) {
                s.bars->moveAbove(below);
            }
            below = s.bars;
        } else if (layout == BarLayout::Overlaid) {
            s.bars->setWidth(barWidth);
        } else {
            // Side by side, the slot is shared among the shown bars: width 0.9 with three shown
            // gives 0.3 each. The group's spacing of 0 makes them touch.
            s.bars->setWidth(barWidth / std::max(shown, 1));
            group->append(s.bars);
        }
    }
}

void ReportChart::Impl::rebuildLegend() {
    plot->legend->clearItems();
    for (Series& s : series) {
        if (s.shown && !s.label.isEmpty()) {
            s.bars->addToLegend();
        }
    }
    // The legend is hidden when no shown series has a label.
    plot->legend->setVisible(plot->legend->itemCount() > 0);
}

// bottom starts at 0, so the axis always includes 0, and only negative data extends it downward.
// With no data, niceCeiling(0) sets the top to 1. A fixed maximum sets only the upper end.
void ReportChart::Impl::autoscaleY() {
    if (yFixed) {
        plot->yAxis->setRangeUpper(yFixedMax);
        return;
    }
    double top = 0;
    double bottom = 0;
    for (const Series& s : series) {
        if (!s.shown || s.points == 0) {
            continue;
        }
        bool found = false;
        const QCPRange r = s.bars->getValueRange(found);
        if (found) {
            top = std::max(top, r.upper);
            bottom = std::min(bottom, r.lower);
        }
    }
    plot->yAxis->setRange(bottom, niceCeiling(top));
}

// The range runs from the smallest to the largest x among the first points entries, plus 1, so the
// last bar, whose key is x + 0.5, fits inside it.
void ReportChart::Impl::autoscaleX() {
    int points = 0;
    for (const Series& s : series) {
        points = std::max(points, s.points);
    }
    if (points == 0 || x.isEmpty()) {
        plot->xAxis->setRange(0, 1);
        return;
    }
    const auto [lo, hi] =
        std::minmax_element(x.begin(), x.begin() + std::min(points, int(x.size())));
    plot->xAxis->setRange(*lo, *hi + 1);
}

// The data rebuild runs only when something changed, but both axes are recalculated on every call.
void ReportChart::Impl::apply() {
    if (dirty) {
        syncData();
        relink();
        rebuildLegend();
        dirty = false;
    }
    autoscaleY();
    if (autoX) {
        autoscaleX();
    }
}

// Chooses the rotation and thinning of the text labels. If the widest visible label plus 8 px is
// wider than one x unit, the labels turn to -45° when 70% of a unit still fits a line of text.
// Otherwise they turn to -90° and only every n-th label is kept. For example, 10 px per unit and
// 14 px lines give -90° and every second label.
void ReportChart::Impl::updateValueTicks() {
    if (!valueAxis) {
        return;
    }
    QCPAxis* axis = plot->xAxis;
    const QCPRange range = axis->range();
    double widthPx = plot->axisRect()->width();
    // Before the first layout the axis rect can be nearly zero wide. The width is then estimated
    // from the viewport less 90 px, with at least 50 px.
    if (widthPx <= 10) {
        widthPx = std::max(plot->viewport().width() - 90, 50);
    }
    const double pxPerUnit = widthPx / std::max(range.size(), 1e-9);
    const QFontMetrics fm(axis->tickLabelFont());
    int widest = 0;
    for (auto it = valueLabels.cbegin(); it != valueLabels.cend(); ++it) {
        // Only labels whose bar centre lies in the visible range count toward the widest.
        if (it.key() + 0.5 >= range.lower && it.key() + 0.5 <= range.upper) {
            widest = std::max(widest, fm.horizontalAdvance(it.value()));
        }
    }
    const int lineHeight = fm.height() + 1;
    double rotation = 0;
    int every = 1;
    if (widest + 8 > pxPerUnit) {
        if (pxPerUnit * 0.7 >= lineHeight) {
            rotation = -45;
        } else {
            rotation = -90;
            every = std::max(1, int(std::ceil(lineHeight / pxPerUnit)));
        }
    }
    axis->setTickLabelRotation(rotation);
    QMap<double, QString> shown;
    int index = 0;
    // index counts every label, visible or not, so thinning keeps the same labels as the chart
    // scrolls.
    for (auto it = valueLabels.cbegin(); it != valueLabels.cend(); ++it, ++index) {
        if (index % every == 0) {
            shown.insert(it.key() + 0.5, it.value());
        }
    }
    valueTicker->setTicks(shown);
}

ReportChart::ReportChart(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>()) {
    d->q = this;
    d->plot = new QCustomPlot(this);
    d->plot->setObjectName(QStringLiteral("plot"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(d->plot);
    d->build();
}

ReportChart::~ReportChart() = default;

void ReportChart::hold() {
    ++d->holdDepth;
}

// A release() without a matching hold() is ignored.
void ReportChart::release() {
    if (d->holdDepth == 0) {
        return;
    }
    if (--d->holdDepth == 0) {
        d->apply();
        d->plot->replot(QCustomPlot::rpQueuedReplot);
    }
}

bool ReportChart::isHeld() const {
    return d->holdDepth > 0;
}

void ReportChart::setHeader(const QString& text) {
    QString t = text;
    // CRLF is turned into LF so that fitHeader() splits the text into its real lines.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    d->title->setText(t);
    fitHeader();
    d->changed();
}

void ReportChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitHeader();
}

// Shrinks the title from 12 pt toward 9 pt until its widest line fits the widget's width less 24
// px, counting at least 120 px. If nothing fits, the title stays at 9 pt.
void ReportChart::fitHeader() {
    const QStringList lines = d->title->text().split(QLatin1Char('\n'));
    const int available = std::max(width() - 24, 120);
    QFont font = chartFont(12, true);
    for (int size = 12; size > 8; --size) {
        font.setPointSize(size);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& line : lines) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        if (widest <= available) {
            break;
        }
    }
    // The font is set only when it differs, so an ordinary resize does not trigger a replot.
    if (d->title->font() != font) {
        d->title->setFont(font);
        d->changed();
    }
}

QString ReportChart::header() const {
    return d->title->text();
}

void ReportChart::setFootnote(const QString& text) {
    d->foot->setText(text);
    d->changed();
}

QString ReportChart::footnote() const {
    return d->foot->text();
}

void ReportChart::setAxisTitles(const QString& xTitle, const QString& yTitle) {
    d->plot->xAxis->setLabel(xTitle);
    d->plot->yAxis->setLabel(yTitle);
    d->changed();
}

QString ReportChart::xAxisTitle() const {
    return d->plot->xAxis->label();
}
QString ReportChart::yAxisTitle() const {
    return d->plot->yAxis->label();
}

void ReportChart::setBarLayout(BarLayout layout) {
    d->layout = layout;
    d->changed();
}

ReportChart::BarLayout ReportChart::barLayout() const {
    return d->layout;
}

void ReportChart::setBarWidth(double width) {
    // For example, 1.5 gives 1.0 and 0 gives 0.05.
    d->barWidth = std::clamp(width, 0.05, 1.0);
    d->changed();
}

// Throws away all series, their data and the x values. A negative count gives no series.
void ReportChart::setSeriesCount(int count) {
    d->makeBars(std::max(count, 0));
    d->changed();
}

int ReportChart::seriesCount() const {
    return int(d->series.size());
}

void ReportChart::setPointCount(int series, int count) {
    if (Impl::Series* s = d->at(series)) {
        s->points = std::max(count, 0);
        s->y.resize(s->points);
        // x grows to hold the longest series but is never shortened here.
        if (d->x.size() < s->points) {
            d->x.resize(s->points);
        }
        d->changed();
    }
}

int ReportChart::pointCount(int series) const {
    const Impl::Series* s = d->at(series);
    return s ? s->points : 0;
}

bool ReportChart::setXValue(int point, double x) {
    // Valid points run from 1 to x's size, which setPointCount() sets. Anything else returns false
    // and changes nothing.
    if (point < 1 || point > d->x.size()) {
        return false;
    }
    d->x[point - 1] = x;
    d->changed();
    return true;
}

double ReportChart::xValue(int point) const {
    return point >= 1 && point <= d->x.size() ? d->x[point - 1] : 0;
}

bool ReportChart::setYValue(int series, int point, double y) {
    Impl::Series* s = d->at(series);
    // The point must lie within this series' own point count.
    if (s == nullptr || point < 1 || point > s->points) {
        return false;
    }
    s->y[point - 1] = y;
    d->changed();
    return true;
}

double ReportChart::yValue(int series, int point) const {
    const Impl::Series* s = d->at(series);
    return s != nullptr && point >= 1 && point <= s->points ? s->y[point - 1] : 0;
}

void ReportChart::setSeriesLabel(int series, const QString& label) {
    if (Impl::Series* s = d->at(series)) {
        s->label = label;
        d->changed();
    }
}

QString ReportChart::seriesLabel(int series) const {
    const Impl::Series* s = d->at(series);
    return s ? s->label : QString();
}

void ReportChart::setSeriesColor(int series, const QColor& color) {
    if (Impl::Series* s = d->at(series)) {
        s->color = color;
        d->changed();
    }
}

QColor ReportChart::seriesColor(int series) const {
    const Impl::Series* s = d->at(series);
    return s ? s->color : QColor();
}

QStringList ReportChart::legendLabels() const {
    QStringList labels;
    for (const Impl::Series& s : d->series) {
        if (s.shown && !s.label.isEmpty()) {
            labels << s.label;
        }
    }
    return labels;
}

void ReportChart::setSeriesShown(int series, bool shown) {
    if (Impl::Series* s = d->at(series)) {
        s->shown = shown;
        d->changed();
    }
}

bool ReportChart::isSeriesShown(int series) const {
    const Impl::Series* s = d->at(series);
    return s != nullptr && s->shown;
}

void ReportChart::setXRange(double min, double max) {
    // Turns off automatic x scaling until setAutoXRange() is called.
    d->autoX = false;
    d->plot->xAxis->setRange(min, max);
    d->changed();
}

double ReportChart::xAxisMin() const {
    return d->plot->xAxis->range().lower;
}
double ReportChart::xAxisMax() const {
    return d->plot->xAxis->range().upper;
}

void ReportChart::setAutoXRange() {
    d->autoX = true;
    d->changed();
}

double ReportChart::yAxisMax() const {
    return d->plot->yAxis->range().upper;
}
double ReportChart::yAxisMin() const {
    return d->plot->yAxis->range().lower;
}

void ReportChart::setYAxisMax(double max) {
    // Fixes only the upper end. The lower end keeps whatever value it last had.
    d->yFixed = true;
    d->yFixedMax = max;
    d->changed();
}

void ReportChart::setAutoYAxisMax() {
    d->yFixed = false;
    d->changed();
}

void ReportChart::setTimeAxisLabels() {
    d->valueAxis = false;
    d->plot->xAxis->setTicker(d->timeTicker);
    d->plot->xAxis->setTickLabelRotation(0);
    d->changed();
}

// The first label switches the x axis to the text ticker. A label for an x that already has one
// replaces it.
void ReportChart::addValueLabel(double x, const QString& text) {
    if (!d->valueAxis) {
        d->valueAxis = true;
        d->plot->xAxis->setTicker(d->valueTicker);
    }
    d->valueLabels.insert(x, text);
    d->changed();
}

void ReportChart::clearValueLabels() {
    // The axis keeps the text ticker, now without labels, until setTimeAxisLabels() is called.
    d->valueLabels.clear();
    d->valueTicker->clear();
    d->changed();
}

// Applies every pending change and redraws at once, without the queue, so the axes and ticks are
// current when this returns.
void ReportChart::replotNow() {
    d->apply();
    if (!d->plot->isVisible()) {
        // A hidden widget gets its resize events only when shown; lay out at our size now.
        d->plot->setViewport(rect());
    }
    d->plot->replot(QCustomPlot::rpImmediateRefresh);
}

// Replots first so that the tick labels reflect the current data and width.
QStringList ReportChart::xTickLabels() {
    replotNow();
    const QVector<QString> labels = d->plot->xAxis->tickVectorLabels();
    return QStringList(labels.cbegin(), labels.cend());
}

double ReportChart::xTickLabelRotation() {
    replotNow();
    return d->plot->xAxis->tickLabelRotation();
}

namespace {

// Falls back to 96 dpi when the widget has no screen.
double screenDpi(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    return screen != nullptr ? screen->logicalDotsPerInch() : 96.0;
}

}  // namespace

// The output format follows the suffix: "pdf", "png", and BMP for any other. QSaveFile writes to a
// temporary file that commit() puts in place, so on any failure an existing file at path stays as
// it was.
bool ReportChart::saveToFile(const QString& path, QString* error) {
    auto fail = [error](const QString& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    replotNow();

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(file.errorString());
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) {
        const double dpi = screenDpi(this);
        QPdfWriter writer(&file);
        writer.setResolution(qRound(dpi));
        writer.setCreator(QStringLiteral("Tarvelin"));
        writer.setTitle(header().section(QLatin1Char('\n'), 0, 0));
        // The page size in points is pixels × 72 / dpi. For example, 800 px at 96 dpi gives 600
        // pt, so with the writer's resolution set to the same dpi the chart fills the page at its
        // on-screen size.
        writer.setPageLayout(
            QPageLayout(QPageSize(QSizeF(w * 72.0 / dpi, h * 72.0 / dpi), QPageSize::Point,
                                  QString(), QPageSize::ExactMatch),
                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QCPPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return fail(QStringLiteral("the PDF could not be started"));
        }
        // Drawn as vectors without cached pixmaps, so the PDF stays sharp at any zoom.
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNoCaching);
        d->plot->toPainter(&painter, w, h);
        painter.end();
    } else {
        const QByteArray format = suffix == QLatin1String("png") ? "PNG" : "BMP";
        // A scale of 1.0 makes the image exactly w × h pixels, the widget's size.
        const QImage image = d->plot->toPixmap(w, h, 1.0).toImage();
        QImageWriter writer(&file, format);
        if (!writer.write(image)) {
            const QString why = writer.errorString();
            file.cancelWriting();
            return fail(why);
        }
    }
    if (!file.commit()) {
        return fail(file.errorString());
    }
    return true;
}

bool ReportChart::printTo(QPrinter& printer, QString* error) {
    auto fail = [error](const QString& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    const int w = std::max(width(), 1);
    const int h = std::max(height(), 1);
    replotNow();

    // Fonts are sized by the device's resolution: printing at the screen's keeps text and
    // lines in the proportions seen on screen.
    const double dpi = screenDpi(this);
    printer.setResolution(qRound(dpi));
    printer.setFullPage(false);
    QCPPainter painter;
    if (!painter.begin(&printer)) {
        return fail(QStringLiteral("the printer could not start the print job"));
    }
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The chart is scaled down to fit the printable area but never enlarged. For example, a 1000
    // px chart on a 700 px page is scaled by 0.7.
    const double scale = std::min(double(page.width()) / w, double(page.height()) / h);
    if (scale < 1.0) {
        painter.scale(scale, scale);
    }
    d->plot->toPainter(&painter, w, h);
    if (!painter.end()) {
        return fail(QStringLiteral("the print job could not be finished"));
    }
    // The printer's state is checked after end(), because a job can fail only when it is sent.
    if (printer.printerState() == QPrinter::Error) {
        return fail(QStringLiteral("the printer reported an error"));
    }
    return true;
}

}  // namespace tarvelin
