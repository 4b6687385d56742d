// Where everything of a chart goes: the axes' ranges and ticks, the room of the header,
// legend, labels and titles, and the mapping between categories and pixels. The drawing
// itself is in ChartPainter.cpp.
#include "chart/ChartPainter.h"

#include "chart/ChartStyle.h"
#include "chart/DistinctNames.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace tarvelin {

using namespace chartstyle;

namespace {

/** A step of 1, 2 or 5 times a power of ten that gives about six ticks; whole numbers when
    \a whole, where 2.5 would label fractional ticks with rounded numbers. */
double niceStep(double top, bool whole) {
    if (top <= 0) {
        return 1;
    }
    const double rough = top / 6.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (whole && m == 2.5) {
            continue;
        }
        step = m * magnitude;
        if (step >= rough) {
            break;
        }
    }
    return whole ? std::max(step, 1.0) : step;
}

double niceCeiling(double value, bool whole) {
    if (value <= 0) {
        return 1;
    }
    const double step = niceStep(value, whole);
    return std::ceil(value * 1.02 / step) * step;
}

/** Enough decimals to tell the ticks of \a step apart, none for whole steps. */
int decimalsFor(double step) {
    int decimals = 0;
    while (decimals < 6 && std::abs(step * std::pow(10.0, decimals) -
                                    std::round(step * std::pow(10.0, decimals))) > 1e-6) {
        ++decimals;
    }
    return decimals;
}

}  // namespace

ChartView ChartView::whole(const ChartModel& model) {
    ChartView view;
    view.first = 0;
    view.last = std::max(model.categoryCount(), 1);
    view.shown.assign(model.series.size(), true);
    return view;
}

ChartPainter::ChartPainter(const ChartModel& model, const ChartView& view, QSizeF size)
    : m_model(model), m_view(view), m_size(size) {
    if (m_view.last <= m_view.first) {
        m_view.first = 0;
        m_view.last = std::max(model.categoryCount(), 1);
    }
    layOut();
}

double ChartPainter::autoYMax(const ChartModel& model, const ChartView& view) {
    double top = 0;
    const int n = model.categoryCount();
    std::vector<double> stacked(n, 0.0);
    for (int s = 0; s < int(model.series.size()); ++s) {
        const ChartSeries& series = model.series[s];
        if (!view.isShown(s)) {
            continue;
        }
        const int count = std::min(n, int(series.values.size()));
        for (int c = 0; c < count; ++c) {
            if (!model.seriesHasData(s, c)) {
                continue;
            }
            const double v = series.values[c];
            if (series.style == SeriesStyle::Columns && model.layout == ColumnLayout::Stacked) {
                stacked[c] += std::max(v, 0.0);
                top = std::max(top, stacked[c]);
            } else {
                top = std::max(top, v);
            }
        }
    }
    return niceCeiling(top, model.wholeValues);
}

std::vector<int> ChartPainter::shownColumns() const {
    std::vector<int> shown;
    for (int s = 0; s < int(m_model.series.size()); ++s) {
        if (m_view.isShown(s) && m_model.series[s].style == SeriesStyle::Columns) {
            shown.push_back(s);
        }
    }
    return shown;
}

QStringList ChartPainter::legend() const {
    QStringList texts;
    for (const LegendItem& item : m_legend) {
        texts << item.text;
    }
    return texts;
}

QStringList ChartPainter::xLabels() const {
    QStringList texts;
    for (const Label& label : m_labels) {
        texts << label.text;
    }
    return texts;
}

QStringList ChartPainter::yLabels() const {
    QStringList texts;
    for (double v = 0; v <= m_yMax + 1e-9; v += m_yStep) {
        texts << tickText(v);
    }
    return texts;
}

std::vector<QRectF> ChartPainter::textAreas() const {
    std::vector<QRectF> areas = {m_headerRect, m_legendRect, m_xTitleRect, m_yTitleRect};
    const QFontMetricsF fm(chartFont(11));
    for (const Label& label : m_labels) {
        const double w = fm.horizontalAdvance(label.text);
        if (m_labelAngle == 0) {
            areas.push_back(QRectF(label.x - w / 2, m_plot.bottom() + 4, w, fm.height()));
        } else {
            areas.push_back(QRectF(label.x - fm.height() / 2, m_plot.bottom() + 4, fm.height(), w));
        }
    }
    if (!m_footRect.isEmpty()) {
        areas.push_back(m_footRect);
    }
    return areas;
}

QString ChartPainter::outsideViewNote() const {
    const auto side = [&](double first, double last) {
        return last <= m_view.first ? -1 : first >= m_view.last ? 1 : 0;
    };
    if (m_model.peak) {
        const int c = m_model.peak->category;
        if (const int where = side(c, c + 1)) {
            const QString at = m_model.categoryText(c);
            return where < 0
                       ? QCoreApplication::translate("ChartPainter", "Peak at %1, before this view")
                             .arg(at)
                       : QCoreApplication::translate("ChartPainter", "Peak at %1, after this view")
                             .arg(at);
        }
    }
    if (m_model.band) {
        if (const int where = side(m_model.band->first, m_model.band->last)) {
            return where < 0 ? QCoreApplication::translate("ChartPainter", "%1, before this view")
                                   .arg(m_model.band->name)
                             : QCoreApplication::translate("ChartPainter", "%1, after this view")
                                   .arg(m_model.band->name);
        }
    }
    return {};
}

void ChartPainter::layOut() {
    // What the header names but the view does not show is said where it lies.
    m_header = m_model.header;
    if (const QString note = outsideViewNote(); !note.isEmpty()) {
        m_header << note;
    }
    // Down from the top: header, then legend; up from the bottom: footnote and X title.
    const double available = std::max(m_size.width() - 2 * kMargin, 40.0);
    double top = layOutHeader(kMargin, available);
    top = layOutLegend(top, available);
    double bottom = layOutFoot(m_size.height() - kMargin, available);

    const double left = layOutYAxis(top);
    const double right = m_size.width() - kMargin - 12;
    const double plotWidth = std::max(right - left, 10.0 + 2 * kInset);
    const double dataLeft = left + kInset;
    const double dataWidth = plotWidth - 2 * kInset;
    const double perCategory = dataWidth / (m_view.last - m_view.first);

    bottom -= layOutXLabels(dataLeft, perCategory) + 8;
    // Room above the columns for the peak mark.
    top += m_model.peak ? 14 : 4;
    m_plot = QRectF(std::round(left), std::round(top), std::round(plotWidth),
                    std::round(std::max(bottom - top, 10.0)));
    m_data = m_plot.adjusted(kInset, 0, -kInset, 0);
    layOutYTitle();
    // Labels were placed before the plot was rounded to whole pixels: move them with it.
    const double scale = m_data.width() / dataWidth;
    for (Label& label : m_labels) {
        label.x = m_data.left() + (label.x - dataLeft) * scale;
    }
}

double ChartPainter::layOutHeader(double top, double available) {
    // The font shrinks until the widest line fits.
    for (m_headerPx = 16; m_headerPx > 9; --m_headerPx) {
        const QFontMetricsF fm(chartFont(m_headerPx, true));
        double widest = 0;
        for (const QString& line : m_header) {
            widest = std::max(widest, fm.horizontalAdvance(line));
        }
        if (widest <= available) {
            break;
        }
    }
    const QFontMetricsF fm(chartFont(m_headerPx, true));
    m_headerHeight = fm.lineSpacing() * m_header.size();
    m_headerRect = QRectF(kMargin, top, available, m_headerHeight);
    return top + m_headerHeight + (m_header.isEmpty() ? 0 : 4);
}

double ChartPainter::layOutLegend(double top, double available) {
    // One row, wrapped when it does not fit.
    const QFontMetricsF fm(chartFont(12));
    const double rowHeight = std::max(fm.lineSpacing(), 12.0);
    std::vector<std::vector<LegendItem>> rows(1);
    std::vector<double> rowWidths(1, 0);
    // Items flow left to right and wrap to a new row when the next would not fit.
    const auto place = [&](LegendItem item) {
        const double itemWidth = 20 + fm.horizontalAdvance(item.text);
        if (!rows.back().empty() && rowWidths.back() + 18 + itemWidth > available) {
            rows.emplace_back();
            rowWidths.push_back(0);
        }
        const double x = rows.back().empty() ? 0 : rowWidths.back() + 18;
        item.swatch = QRectF(x, 0, 14, 10);
        item.textAt = QPointF(x + 20, 0);
        rows.back().push_back(item);
        rowWidths.back() = x + itemWidth;
    };
    for (int s = 0; s < int(m_model.series.size()); ++s) {
        const ChartSeries& series = m_model.series[s];
        if (m_view.isShown(s) && !series.name.isEmpty()) {
            place({{},
                   {},
                   series.name,
                   series.rgb,
                   series.style == SeriesStyle::Line,
                   series.dashed});
        }
    }
    if (m_model.band && !m_model.band->name.isEmpty()) {
        place({{}, {}, m_model.band->name, m_model.band->rgb, false});
    }
    double y = top;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].empty()) {
            continue;
        }
        const double left = kMargin + (available - rowWidths[r]) / 2;
        for (LegendItem item : rows[r]) {
            item.swatch.translate(left, y + (rowHeight - 10) / 2);
            item.textAt =
                QPointF(left + item.textAt.x(), y + fm.ascent() + (rowHeight - fm.height()) / 2);
            m_legend.push_back(item);
        }
        y += rowHeight;
    }
    m_legendRect = QRectF(kMargin, top, available, y - top);
    return y + (m_legend.empty() ? 0 : 6);
}

double ChartPainter::layOutFoot(double bottom, double available) {
    if (!m_model.footnote.isEmpty()) {
        const QFontMetricsF fm(chartFont(11, false, true));
        // Drawn at the right: the rect is the text's own, so what lies left of it is free.
        const double w = std::min(fm.horizontalAdvance(m_model.footnote) + 4, available);
        m_footRect = QRectF(kMargin + available - w, bottom - fm.height(), w, fm.height());
        bottom -= fm.height() + 2;
    }
    if (!m_model.xTitle.isEmpty()) {
        const QFontMetricsF titleFm(chartFont(12, true));
        const double w = std::min(titleFm.horizontalAdvance(m_model.xTitle) + 8, available);
        m_xTitleRect =
            QRectF(kMargin + (available - w) / 2, bottom - titleFm.height(), w, titleFm.height());
        bottom -= titleFm.height() + 4;
    }
    return bottom;
}

double ChartPainter::layOutYAxis(double top) {
    // The scale decides how wide its labels are, and they where the plot starts.
    m_yMax = m_view.yMax.value_or(autoYMax(m_model, m_view));
    if (m_yMax <= 0) {
        m_yMax = 1;
    }
    m_yStep = niceStep(m_yMax, m_model.wholeValues);
    const QFontMetricsF tickFm(chartFont(11));
    double labelWidth = 0;
    for (double v = 0; v <= m_yMax + 1e-9; v += m_yStep) {
        labelWidth = std::max(labelWidth, tickFm.horizontalAdvance(tickText(v)));
    }
    double left = kMargin;
    if (!m_model.yTitle.isEmpty()) {
        const QFontMetricsF titleFm(chartFont(12, true));
        m_yTitleRect = QRectF(left, top, titleFm.height(), 0);
        left += titleFm.height() + 6;
    }
    return std::max(left + labelWidth + 8, m_view.minPlotLeft);
}

double ChartPainter::layOutXLabels(double dataLeft, double perCategory) {
    m_labels.clear();
    m_labelAngle = 0;
    const QFontMetricsF tickFm(chartFont(11));
    if (m_model.axis != ChartAxis::Minutes) {
        return layOutPortLabels(dataLeft, perCategory);
    }
    const double needed = tickFm.horizontalAdvance(QStringLiteral("24:00")) + 24;
    int step = 360;
    for (const int candidate : {1, 5, 10, 15, 30, 60, 120, 180, 360}) {
        if (candidate * perCategory >= needed) {
            step = candidate;
            break;
        }
    }
    const int firstMinute = int(std::ceil(m_view.first / step)) * step;
    for (int m = firstMinute; m <= m_view.last + 1e-9; m += step) {
        m_labels.push_back({dataLeft + (m - m_view.first) * perCategory, minuteText(m)});
    }
    return tickFm.height();
}

double ChartPainter::layOutPortLabels(double dataLeft, double perCategory) {
    // Port names: whole when they fit across, else upright, shortened in the middle to a
    // bounded height; when even one line per port does not fit, the ports with the highest
    // values keep their labels.
    const QFontMetricsF tickFm(chartFont(11));
    const auto xAt = [&](double category) {
        return dataLeft + (category - m_view.first) * perCategory;
    };
    const int first = std::max(0, int(std::floor(m_view.first)));
    const int last = std::min(m_model.categoryCount(), int(std::ceil(m_view.last)));
    double widest = 0;
    for (int c = first; c < last; ++c) {
        widest = std::max(widest, tickFm.horizontalAdvance(m_model.names.value(c)));
    }
    if (widest + 6 <= perCategory) {
        for (int c = first; c < last; ++c) {
            m_labels.push_back({xAt(c + 0.5), m_model.names.value(c)});
        }
        return tickFm.height();
    }
    m_labelAngle = -90;
    m_labelExtent = std::min(widest, std::clamp(m_size.height() * 0.22, 48.0, 200.0));
    const double slot = tickFm.height() + 1;
    std::vector<int> order;
    for (int c = first; c < last; ++c) {
        order.push_back(c);
    }
    if (slot > perCategory) {
        std::vector<double> totals(m_model.categoryCount(), 0.0);
        for (int s : shownColumns()) {
            const auto& values = m_model.series[s].values;
            for (int c = first; c < last && c < int(values.size()); ++c) {
                totals[c] += values[c];
            }
        }
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return totals[a] > totals[b]; });
    }
    QStringList visibleNames;
    for (int c = first; c < last; ++c) {
        visibleNames << m_model.names.value(c);
    }
    const QStringList shortNames = elideDistinct(visibleNames, tickFm, m_labelExtent);
    std::vector<double> taken;
    for (const int c : order) {
        const double x = xAt(c + 0.5);
        const bool clash = std::any_of(taken.begin(), taken.end(),
                                       [&](double t) { return std::abs(t - x) < slot; });
        if (clash) {
            continue;
        }
        taken.push_back(x);
        m_labels.push_back({x, shortNames[c - first]});
    }
    std::sort(m_labels.begin(), m_labels.end(),
              [](const Label& a, const Label& b) { return a.x < b.x; });
    return m_labelExtent;
}

void ChartPainter::layOutYTitle() {
    if (m_model.yTitle.isEmpty()) {
        return;
    }
    // Along the plot; where the plot is shorter than the title (a small window, a long German
    // title), on down past it, where the column left of the X labels is empty, and in a
    // smaller font: the title is never cut.
    const double room = std::max(m_size.height() - kMargin - m_plot.top(), m_plot.height());
    double advance = 0;
    for (m_yTitlePx = 12; m_yTitlePx >= 9; --m_yTitlePx) {
        advance = QFontMetricsF(chartFont(m_yTitlePx, true)).horizontalAdvance(m_model.yTitle);
        if (advance + 4 <= m_plot.height() || m_yTitlePx == 9) {
            break;
        }
    }
    m_yTitleRect.setTop(m_plot.top());
    m_yTitleRect.setHeight(std::clamp(advance + 4, m_plot.height(), room));
}

double ChartPainter::xOf(double category) const {
    return m_data.left() +
           (category - m_view.first) * m_data.width() / (m_view.last - m_view.first);
}

QString ChartPainter::tickText(double value) const {
    // The windows' decimal separator; the command draws with a dot (its default locale).
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimalsFor(m_yStep));
}

double ChartPainter::yOf(double value) const {
    return m_plot.bottom() - std::clamp(value / m_yMax, 0.0, 1.0) * m_plot.height();
}

std::pair<int, int> ChartPainter::pixelCategories(int px) const {
    const double perCategory = m_data.width() / (m_view.last - m_view.first);
    const int n = m_model.categoryCount();
    const double from = m_view.first + px / perCategory;
    const double to = m_view.first + (px + 1) / perCategory;
    const int c0 = std::max(0, int(std::floor(from + 1e-9)));
    const int c1 = std::min(n - 1, std::max(c0, int(std::ceil(to - 1e-9)) - 1));
    return {c0, c1};
}

int ChartPainter::drawnCategory(int c0, int c1) const {
    // The stacked total, else the first shown series that keeps its highest: the minute a
    // pixel column shows is the one its peak comes from.
    const std::vector<int> shown = shownColumns();
    const auto value = [&](int s, int c) {
        const auto& v = m_model.series[s].values;
        return c < int(v.size()) ? std::max(v[c], 0.0) : 0.0;
    };
    std::vector<int> counted;
    if (m_model.layout == ColumnLayout::Stacked) {
        counted = shown;
    } else {
        for (const int s : shown) {
            if (m_model.series[s].extreme == Extreme::Highest) {
                counted = {s};
                break;
            }
        }
        if (counted.empty() && !shown.empty()) {
            counted = {shown.front()};
        }
    }
    int best = c0;
    double bestTotal = -1;
    for (int c = c0; c <= c1; ++c) {
        double total = 0;
        for (const int s : counted) {
            total += value(s, c);
        }
        if (total > bestTotal) {
            bestTotal = total;
            best = c;
        }
    }
    return best;
}

int ChartPainter::categoryAt(QPointF point) const {
    if (!m_plot.contains(point) || m_model.categoryCount() == 0) {
        return -1;
    }
    const double x = std::clamp(point.x(), m_data.left(), m_data.right() - 1e-6);
    const double perCategory = m_data.width() / (m_view.last - m_view.first);
    if (perCategory < 2) {
        // One pixel column stands for several categories: name the one it draws, so every
        // value drawn (the peak above all) can be read by pointing at it.
        const auto [c0, c1] = pixelCategories(int(std::floor(x - m_data.left())));
        return c0 < m_model.categoryCount() ? drawnCategory(c0, c1) : -1;
    }
    const double c = m_view.first + (x - m_data.left()) / perCategory;
    const int category = int(std::floor(c));
    return category >= 0 && category < m_model.categoryCount() ? category : -1;
}

}  // namespace tarvelin
