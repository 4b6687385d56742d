#include "chart/ChartPainter.h"

#include "chart/DistinctNames.h"
#include "chart/DrawingFile.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tarvelin {

namespace {

constexpr double kMargin = 8;
constexpr QRgb kAxisColor = 0x606060;
constexpr QRgb kTextColor = 0x303030;
constexpr QRgb kGridColor = 0xdddddd;
constexpr QRgb kPeakColor = 0x202020;
constexpr QRgb kNoDataColor = 0xEDEDED;
constexpr QRgb kNoDataHatchColor = 0xC4C4C4;

QFont chartFont(int pixelSize, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QColor color(std::uint32_t rgb) {
    return QColor::fromRgb(QRgb(0xff000000u | rgb));
}

/** Between the Y axis and the first column, and after the last: a column at the edge of
    the view stays clear of the axis line. */
constexpr double kInset = 3;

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
            if (!model.hasData(c)) {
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
    const double width = m_size.width();
    const double height = m_size.height();
    double top = kMargin;
    double bottom = height - kMargin;

    // Header: shrinks until its widest line fits.
    const double available = std::max(width - 2 * kMargin, 40.0);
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
    {
        const QFontMetricsF fm(chartFont(m_headerPx, true));
        m_headerHeight = fm.lineSpacing() * m_header.size();
        m_headerRect = QRectF(kMargin, top, available, m_headerHeight);
        top += m_headerHeight + (m_header.isEmpty() ? 0 : 4);
    }

    // Legend: one row, wrapped when it does not fit.
    {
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
                item.textAt = QPointF(left + item.textAt.x(),
                                      y + fm.ascent() + (rowHeight - fm.height()) / 2);
                m_legend.push_back(item);
            }
            y += rowHeight;
        }
        m_legendRect = QRectF(kMargin, top, available, y - top);
        top = y + (m_legend.empty() ? 0 : 6);
    }

    // Footnote and X title along the bottom.
    const QFontMetricsF tickFm(chartFont(11));
    const QFontMetricsF titleFm(chartFont(12, true));
    if (!m_model.footnote.isEmpty()) {
        const QFontMetricsF fm(chartFont(11, false, true));
        // Drawn at the right: the rect is the text's own, so what lies left of it is free.
        const double w = std::min(fm.horizontalAdvance(m_model.footnote) + 4, available);
        m_footRect = QRectF(kMargin + available - w, bottom - fm.height(), w, fm.height());
        bottom -= fm.height() + 2;
    }
    if (!m_model.xTitle.isEmpty()) {
        const double w = std::min(titleFm.horizontalAdvance(m_model.xTitle) + 8, available);
        m_xTitleRect =
            QRectF(kMargin + (available - w) / 2, bottom - titleFm.height(), w, titleFm.height());
        bottom -= titleFm.height() + 4;
    }

    // Y axis: the scale decides how wide its labels are.
    m_yMax = m_view.yMax.value_or(autoYMax(m_model, m_view));
    if (m_yMax <= 0) {
        m_yMax = 1;
    }
    m_yStep = niceStep(m_yMax, m_model.wholeValues);
    double labelWidth = 0;
    for (double v = 0; v <= m_yMax + 1e-9; v += m_yStep) {
        labelWidth = std::max(labelWidth, tickFm.horizontalAdvance(tickText(v)));
    }
    double left = kMargin;
    if (!m_model.yTitle.isEmpty()) {
        m_yTitleRect = QRectF(left, top, titleFm.height(), 0);
        left += titleFm.height() + 6;
    }
    left = std::max(left + labelWidth + 8, m_view.minPlotLeft);
    const double right = width - kMargin - 12;
    const double plotWidth = std::max(right - left, 10.0 + 2 * kInset);
    const double dataLeft = left + kInset;
    const double dataWidth = plotWidth - 2 * kInset;
    const double span = m_view.last - m_view.first;
    const double perCategory = dataWidth / span;

    // X labels.
    m_labels.clear();
    m_labelAngle = 0;
    double labelHeight = tickFm.height();
    const auto xAt = [&](double category) {
        return dataLeft + (category - m_view.first) * perCategory;
    };
    if (m_model.axis == ChartAxis::Minutes) {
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
            m_labels.push_back({xAt(m), minuteText(m)});
        }
    } else {
        // Port names: whole when they fit across, else upright, shortened in the middle to a
        // bounded height; when even one line per port does not fit, the ports with the
        // highest values keep their labels.
        const int first = std::max(0, int(std::floor(m_view.first)));
        const int last = std::min(m_model.categoryCount(), int(std::ceil(m_view.last)));
        double widest = 0;
        for (int c = first; c < last; ++c) {
            widest = std::max(widest, tickFm.horizontalAdvance(m_model.names.value(c)));
        }
        const double maxExtent = std::clamp(height * 0.22, 48.0, 200.0);
        if (widest + 6 <= perCategory) {
            for (int c = first; c < last; ++c) {
                m_labels.push_back({xAt(c + 0.5), m_model.names.value(c)});
            }
        } else {
            m_labelAngle = -90;
            m_labelExtent = std::min(widest, maxExtent);
            labelHeight = m_labelExtent;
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
        }
    }
    bottom -= labelHeight + 8;
    // Room above the columns for the peak mark.
    top += m_model.peak ? 14 : 4;
    m_plot = QRectF(std::round(left), std::round(top), std::round(plotWidth),
                    std::round(std::max(bottom - top, 10.0)));
    m_data = m_plot.adjusted(kInset, 0, -kInset, 0);
    if (!m_model.yTitle.isEmpty()) {
        // Along the plot; where the plot is shorter than the title (a small window, a long
        // German title), on down past it, where the column left of the X labels is empty,
        // and in a smaller font: the title is never cut.
        const double room = std::max(height - kMargin - m_plot.top(), m_plot.height());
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
    // Labels were placed before the plot was rounded to whole pixels: move them with it.
    const double scale = m_data.width() / dataWidth;
    for (Label& label : m_labels) {
        label.x = m_data.left() + (label.x - dataLeft) * scale;
    }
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

void ChartPainter::paintColumns(QPainter& p) const {
    const std::vector<int> shown = shownColumns();
    const int n = m_model.categoryCount();
    if (shown.empty() || n == 0) {
        return;
    }
    const auto value = [&](int s, int c) {
        const auto& v = m_model.series[s].values;
        return c < int(v.size()) ? std::max(v[c], 0.0) : 0.0;
    };
    // A value above zero keeps at least one pixel.
    const auto top = [&](double base, double v) {
        const double y = yOf(base + v);
        return v > 0 ? std::min(y, yOf(base) - 1) : y;
    };
    const double perCategory = m_data.width() / (m_view.last - m_view.first);
    const auto draw = [&](double x0, double x1, const std::vector<std::pair<int, double>>& parts) {
        if (m_model.layout == ColumnLayout::Stacked) {
            double base = 0;
            for (const auto& [s, v] : parts) {
                if (v <= 0) {
                    continue;
                }
                const double y0 = yOf(base);
                const double y1 = top(base, v);
                p.fillRect(QRectF(x0, y1, x1 - x0, y0 - y1), color(m_model.series[s].rgb));
                base += v;
            }
        } else {
            // Tallest first, so the shorter stay in front and every value can be read.
            std::vector<std::pair<int, double>> sorted = parts;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const auto& a, const auto& b) { return a.second > b.second; });
            for (const auto& [s, v] : sorted) {
                if (v <= 0) {
                    continue;
                }
                const double y1 = top(0, v);
                p.fillRect(QRectF(x0, y1, x1 - x0, yOf(0) - y1), color(m_model.series[s].rgb));
            }
        }
    };

    std::vector<std::pair<int, double>> parts(shown.size());
    if (perCategory >= 2) {
        const double w = std::clamp(m_model.columnWidth, 0.05, 1.0);
        const int first = std::max(0, int(std::floor(m_view.first)));
        const int last = std::min(n, int(std::ceil(m_view.last)));
        for (int c = first; c < last; ++c) {
            if (!m_model.hasData(c)) {
                continue;
            }
            for (size_t i = 0; i < shown.size(); ++i) {
                parts[i] = {shown[i], value(shown[i], c)};
            }
            const double x0 = std::round(xOf(c + (1 - w) / 2));
            const double x1 = std::max(std::round(xOf(c + (1 + w) / 2)), x0 + 1);
            draw(x0, x1, parts);
        }
        return;
    }
    // Narrower than two pixels: one column per pixel, standing for the categories it covers.
    const int pixels = int(std::ceil(m_data.width()));
    for (int px = 0; px < pixels; ++px) {
        auto [c0, c1] = pixelCategories(px);
        if (c0 >= n) {
            break;
        }
        // A pixel on the edge of a stretch without data stands for its covered part only.
        while (c0 <= c1 && !m_model.hasData(c0)) {
            ++c0;
        }
        while (c1 >= c0 && !m_model.hasData(c1)) {
            --c1;
        }
        if (c1 < c0) {
            continue;
        }
        if (m_model.layout == ColumnLayout::Stacked) {
            const int best = drawnCategory(c0, c1);
            for (size_t i = 0; i < shown.size(); ++i) {
                parts[i] = {shown[i], value(shown[i], best)};
            }
        } else {
            for (size_t i = 0; i < shown.size(); ++i) {
                const bool lowest = m_model.series[shown[i]].extreme == Extreme::Lowest;
                double v = value(shown[i], c0);
                for (int c = c0 + 1; c <= c1; ++c) {
                    v = lowest ? std::min(v, value(shown[i], c)) : std::max(v, value(shown[i], c));
                }
                parts[i] = {shown[i], v};
            }
        }
        const double x0 = m_data.left() + px;
        draw(x0, x0 + 1, parts);
    }
}

void ChartPainter::paintLines(QPainter& p) const {
    const int n = m_model.categoryCount();
    for (int s = 0; s < int(m_model.series.size()); ++s) {
        const ChartSeries& series = m_model.series[s];
        if (series.style != SeriesStyle::Line || !m_view.isShown(s) || n == 0) {
            continue;
        }
        QPen pen(color(series.rgb), 2);
        pen.setCapStyle(Qt::FlatCap);
        if (series.dashed) {
            pen.setDashPattern({4, 2});
        }
        p.setPen(pen);
        QPainterPath path;
        const int first = std::max(0, int(std::floor(m_view.first)) - 1);
        const int last = std::min(n, int(std::ceil(m_view.last)) + 1);
        bool started = false;
        for (int c = first; c < last && c < int(series.values.size()); ++c) {
            if (!m_model.hasData(c)) {
                started = false;
                continue;
            }
            const QPointF point(xOf(c + 0.5), yOf(series.values[c]));
            if (!started) {
                path.moveTo(point);
                started = true;
            } else {
                path.lineTo(point);
            }
        }
        p.drawPath(path);
    }
}

void ChartPainter::paintPeak(QPainter& p) const {
    if (!m_model.peak) {
        return;
    }
    const ChartPeak& peak = *m_model.peak;
    // On the value the header names, over the series that holds it; nothing when that series
    // is hidden, since no column or line would be under the mark.
    if (peak.series != kStackTotal && !m_view.isShown(peak.series)) {
        return;
    }
    if (peak.series == kStackTotal && shownColumns().empty()) {
        return;
    }
    const double centre = xOf(peak.category + 0.5);
    if (centre < m_data.left() || centre > m_data.right()) {
        return;
    }
    const double y = std::max(yOf(peak.value), m_plot.top()) - 3;
    QPainterPath mark;
    mark.moveTo(centre, y);
    mark.lineTo(centre - 5, y - 8);
    mark.lineTo(centre + 5, y - 8);
    mark.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(mark, color(kPeakColor));
    p.setRenderHint(QPainter::Antialiasing, false);
}

void ChartPainter::paint(QPainter& p) const {
    p.save();
    p.fillRect(QRectF(QPointF(0, 0), m_size), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // Header.
    p.setPen(color(kTextColor));
    p.setFont(chartFont(m_headerPx, true));
    {
        const QFontMetricsF fm(p.font());
        double y = m_headerRect.top();
        for (const QString& line : m_header) {
            p.drawText(QRectF(m_headerRect.left(), y, m_headerRect.width(), fm.lineSpacing()),
                       Qt::AlignHCenter | Qt::AlignVCenter, line);
            y += fm.lineSpacing();
        }
    }

    // Legend.
    p.setFont(chartFont(12));
    for (const LegendItem& item : m_legend) {
        if (item.line && item.dashed) {
            // Two dashes, as the line draws them.
            const QRectF bar(item.swatch.left(), item.swatch.center().y() - 1, 0, 3);
            const double dash = item.swatch.width() * 0.4;
            p.fillRect(bar.adjusted(0, 0, dash, 0), color(item.rgb));
            p.fillRect(bar.translated(item.swatch.width() - dash, 0).adjusted(0, 0, dash, 0),
                       color(item.rgb));
        } else if (item.line) {
            p.fillRect(
                QRectF(item.swatch.left(), item.swatch.center().y() - 1, item.swatch.width(), 3),
                color(item.rgb));
        } else {
            p.fillRect(item.swatch, color(item.rgb));
        }
        p.setPen(color(kTextColor));
        p.drawText(item.textAt, item.text);
    }

    // The shaded stretch lies behind the grid and the columns.
    if (m_model.band) {
        const double x0 = std::max(xOf(m_model.band->first), m_data.left());
        const double x1 = std::min(xOf(m_model.band->last), m_data.right());
        if (x1 > x0) {
            p.fillRect(QRectF(x0, m_plot.top(), x1 - x0, m_plot.height()),
                       color(m_model.band->rgb));
        }
    }

    // Stretches without data: hatched and named, so they never read as a quiet time.
    for (const ChartGap& gap : m_model.noData) {
        const double x0 = std::max(xOf(gap.first), m_data.left());
        const double x1 = std::min(xOf(gap.last), m_data.right());
        if (x1 <= x0) {
            continue;
        }
        const QRectF area(x0, m_plot.top(), x1 - x0, m_plot.height());
        p.fillRect(area, color(kNoDataColor));
        p.fillRect(area, QBrush(color(kNoDataHatchColor), Qt::BDiagPattern));
        const QString text = gap.notYet ? QCoreApplication::translate("ChartPainter", "Not yet")
                                        : QCoreApplication::translate("ChartPainter", "No data");
        p.setFont(chartFont(11, false, true));
        const QFontMetricsF fm(p.font());
        if (fm.horizontalAdvance(text) + 8 <= area.width()) {
            const QRectF label(area.left(), area.top() + 4, area.width(), fm.height());
            p.fillRect(QRectF(label.center().x() - fm.horizontalAdvance(text) / 2 - 3, label.top(),
                              fm.horizontalAdvance(text) + 6, fm.height()),
                       color(kNoDataColor));
            p.setPen(color(kTextColor));
            p.drawText(label, Qt::AlignHCenter | Qt::AlignVCenter, text);
        }
    }

    // Grid and Y axis.
    const QFont tickFont = chartFont(11);
    const QFontMetricsF tickFm(tickFont);
    p.setFont(tickFont);
    for (double v = 0; v <= m_yMax + 1e-9; v += m_yStep) {
        const double y = std::round(yOf(v));
        if (v > 0) {
            p.setPen(QPen(color(kGridColor), 0, Qt::DotLine));
            p.drawLine(QPointF(m_plot.left(), y), QPointF(m_plot.right(), y));
        }
        p.setPen(color(kAxisColor));
        p.drawLine(QPointF(m_plot.left() - 4, y), QPointF(m_plot.left(), y));
        p.setPen(color(kTextColor));
        p.drawText(QRectF(m_plot.left() - 200 - 6, y - tickFm.height() / 2, 200, tickFm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, tickText(v));
    }

    // Data.
    p.save();
    p.setClipRect(m_data.adjusted(0, -14, 0, 0));
    paintColumns(p);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintLines(p);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.restore();
    // The mark may stand out over the axes at the view's edge; it is never cut in half.
    paintPeak(p);

    // Axes.
    p.setPen(color(kAxisColor));
    p.drawLine(m_plot.bottomLeft(), m_plot.bottomRight());
    p.drawLine(m_plot.bottomLeft(), m_plot.topLeft());

    // X labels.
    p.setPen(color(kTextColor));
    for (const Label& label : m_labels) {
        p.setPen(color(kAxisColor));
        p.drawLine(QPointF(label.x, m_plot.bottom()), QPointF(label.x, m_plot.bottom() + 4));
        p.setPen(color(kTextColor));
        if (m_labelAngle == 0) {
            const double w = tickFm.horizontalAdvance(label.text);
            p.drawText(QRectF(label.x - w / 2 - 2, m_plot.bottom() + 5, w + 4, tickFm.height()),
                       Qt::AlignCenter, label.text);
        } else {
            p.save();
            p.translate(label.x, m_plot.bottom() + 6);
            p.rotate(-90);
            p.drawText(QRectF(-m_labelExtent, -tickFm.height() / 2, m_labelExtent, tickFm.height()),
                       Qt::AlignRight | Qt::AlignVCenter, label.text);
            p.restore();
        }
    }

    // Titles and footnote.
    p.setFont(chartFont(12, true));
    if (!m_xTitleRect.isEmpty()) {
        p.drawText(m_xTitleRect, Qt::AlignHCenter | Qt::AlignVCenter, m_model.xTitle);
    }
    if (!m_model.yTitle.isEmpty()) {
        p.save();
        p.translate(m_yTitleRect.left(), m_yTitleRect.bottom());
        p.rotate(-90);
        p.setFont(chartFont(m_yTitlePx, true));
        p.drawText(QRectF(0, 0, m_yTitleRect.height(), m_yTitleRect.width()),
                   Qt::AlignHCenter | Qt::AlignVCenter, m_model.yTitle);
        p.restore();
    }
    if (!m_footRect.isEmpty()) {
        p.setFont(chartFont(11, false, true));
        p.setPen(QColor(0x55, 0x55, 0x55));
        p.drawText(m_footRect, Qt::AlignRight | Qt::AlignVCenter, m_model.footnote);
    }
    p.restore();
}

QImage renderChartImage(const ChartModel& model, const ChartView& view, QSize size) {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ChartPainter(model, view, size).paint(painter);
    painter.end();
    return image;
}

bool saveChartFile(const ChartModel& model, const ChartView& view, QSize size, const QString& path,
                   QString* error) {
    return saveDrawing(
        path, size, model.header.value(0),
        [&](QPainter& painter) { ChartPainter(model, view, size).paint(painter); }, error);
}

}  // namespace tarvelin
