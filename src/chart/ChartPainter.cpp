/*
 * Draws a chart whose layout ChartPainter's constructor has already fixed, onto any QPainter.
 * paint draws in layers: background, header, legend, shaded band, stretches without data, grid and
 * Y ticks, columns and lines clipped to the data area, the peak mark, axes, X labels, titles and
 * footnote, so each later layer covers the earlier ones. Columns and lines map categories and
 * values to pixels with xOf and yOf. When a category is narrower than two pixels, each pixel
 * column stands for the categories pixelCategories gives it. renderChartImage and saveChartFile
 * both build a painter for the given size and call paint, one onto an image and the other through
 * saveDrawing.
 */
#include "chart/ChartPainter.h"

#include "chart/ChartStyle.h"
#include "chart/DrawingFile.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tarvelin {

using namespace chartstyle;

void ChartPainter::paintColumns(QPainter& p) const {
    const std::vector<int> shown = shownColumns();
    const int n = m_model.categoryCount();
    if (shown.empty() || n == 0) {
        return;
    }
    // Categories past the end of a series count as 0, and negative values are raised to 0, so no
    // column ever reaches below the axis.
    const auto value = [&](int s, int c) {
        const auto& v = m_model.series[s].values;
        return c < int(v.size()) ? std::max(v[c], 0.0) : 0.0;
    };
    // A value above zero keeps at least one pixel.
    const auto top = [&](double base, double v) {
        // Screen y grows downward, so a higher value gives a smaller y. With yMax 1000 and a plot
        // 200 px tall, a value of 2 is 0.4 px high, so its top is forced to one pixel above its
        // base.
        const double y = yOf(base + v);
        return v > 0 ? std::min(y, yOf(base) - 1) : y;
    };
    const double perCategory = m_data.width() / (m_view.last - m_view.first);
    const auto draw = [&](double x0, double x1, const std::vector<std::pair<int, double>>& parts) {
        // Stacked parts are drawn in series order, each starting from the running base where the
        // previous one ended.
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
            // Every part starts at zero, so the tallest is drawn first and the shorter ones land
            // on top. The stable sort keeps series order among equal values.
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
        // The column width is a fraction of a category, limited to between 0.05 and 1. For
        // example, 0.8 draws category 3 from 3.1 to 3.9.
        const double w = std::clamp(m_model.columnWidth, 0.05, 1.0);
        // The view's bounds may be fractional, so the range is widened to whole categories and cut
        // to those that exist.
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
            // Both edges are rounded to whole pixels, and the right edge stays at least one pixel
            // past the left, so a column never vanishes.
            const double x1 = std::max(std::round(xOf(c + (1 + w) / 2)), x0 + 1);
            draw(x0, x1, parts);
        }
        return;
    }
    // Narrower than two pixels: one column per pixel, standing for the categories it covers.
    const int pixels = int(std::ceil(m_data.width()));
    for (int px = 0; px < pixels; ++px) {
        auto [c0, c1] = pixelCategories(px);
        // Once a pixel starts past the last category, every pixel after it does too.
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
        // The whole pixel covers only categories without data, so nothing is drawn in it.
        if (c1 < c0) {
            continue;
        }
        if (m_model.layout == ColumnLayout::Stacked) {
            // A whole stack is taken from the one category with the largest stacked total, so the
            // pixel shows a stack that exists instead of combining each series' maximum from
            // different categories.
            const int best = drawnCategory(c0, c1);
            for (size_t i = 0; i < shown.size(); ++i) {
                parts[i] = {shown[i], value(shown[i], best)};
            }
        } else {
            for (size_t i = 0; i < shown.size(); ++i) {
                const bool lowest = m_model.series[shown[i]].extreme == Extreme::Lowest;
                double v = value(shown[i], c0);
                for (int c = c0 + 1; c <= c1; ++c) {
                    // Each series keeps its own extreme across the covered categories. With values
                    // 3, 7 and 5, a Lowest series draws 3 and any other series draws 7.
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
        // Only shown line series are drawn, and nothing is drawn when there are no categories.
        if (series.style != SeriesStyle::Line || !m_view.isShown(s) || n == 0) {
            continue;
        }
        QPen pen(color(series.rgb), 2);
        // A flat cap keeps the line from reaching past its first and last points.
        pen.setCapStyle(Qt::FlatCap);
        if (series.dashed) {
            // Qt counts the dash pattern in pen widths, so at width 2 this gives 8 px dashes with
            // 4 px gaps.
            pen.setDashPattern({4, 2});
        }
        p.setPen(pen);
        QPainterPath path;
        // One extra category on each side lets the line run out to the edge of the clip instead of
        // stopping inside the view.
        const int first = std::max(0, int(std::floor(m_view.first)) - 1);
        const int last = std::min(n, int(std::ceil(m_view.last)) + 1);
        // A value between stretches without data has no neighbour to draw a line to: it is
        // drawn as a dot, so a lone day of a range is seen.
        std::vector<QPointF> lone;
        // run counts the points with data since the last gap. While it is 0, the next point begins
        // a new stretch.
        int run = 0;
        for (int c = first; c < last && c < int(series.values.size()); ++c) {
            if (!m_model.seriesHasData(s, c)) {
                run = 0;
                continue;
            }
            const QPointF point(xOf(c + 0.5), yOf(series.values[c]));
            const bool alone = !m_model.seriesHasData(s, c + 1) || c + 1 >= last ||
                               c + 1 >= int(series.values.size());
            // The first point of a stretch becomes a dot when it has no neighbour to join.
            // Otherwise it starts a subpath, and every later point of the stretch extends it.
            if (run == 0 && alone) {
                lone.push_back(point);
            } else if (run == 0) {
                path.moveTo(point);
            } else {
                path.lineTo(point);
            }
            ++run;
        }
        p.drawPath(path);
        // The brush fills only the dots and is cleared afterwards, so later drawing is not filled.
        p.setBrush(color(series.rgb));
        for (const QPointF& point : lone) {
            p.drawEllipse(point, 2.5, 2.5);
        }
        p.setBrush(Qt::NoBrush);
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
    // A peak on the stacked total is marked only while at least one column series is shown.
    if (peak.series == kStackTotal && shownColumns().empty()) {
        return;
    }
    const double centre = xOf(peak.category + 0.5);
    // A peak outside the data area gets no mark. outsideViewNote has already named it in the
    // header.
    if (centre < m_data.left() || centre > m_data.right()) {
        return;
    }
    // Clamping to the plot top keeps a value above a fixed yMax marked at the top. The triangle
    // points down at 3 px above the value, 10 px wide and 8 px tall, inside the room layOut
    // reserves above the plot.
    const double y = std::max(yOf(peak.value), m_plot.top()) - 3;
    QPainterPath mark;
    mark.moveTo(centre, y);
    mark.lineTo(centre - 5, y - 8);
    mark.lineTo(centre + 5, y - 8);
    mark.closeSubpath();
    // Antialiasing is on only for the slanted edges of the triangle. The pixel-aligned fills stay
    // sharp without it.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(mark, color(kPeakColor));
    p.setRenderHint(QPainter::Antialiasing, false);
}

void ChartPainter::paint(QPainter& p) const {
    // save and restore bracket all drawing, so the caller's painter state comes back unchanged.
    p.save();
    p.fillRect(QRectF(QPointF(0, 0), m_size), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // Header.
    p.setPen(color(kTextColor));
    // layOutHeader chose this size: the largest from 16 down to 9 at which the widest header line
    // fits.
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
            // A dashed swatch shows two 3 px bars, each 40% of the swatch width, one at each end.
            // On a 14 px swatch that is 5.6 px dashes with a 2.8 px gap.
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
        // The band is cut to the data area and skipped when none of it lies in view.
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
        // The hatch is laid over a solid fill, so the grid drawn later cannot make the stretch
        // look like data.
        p.fillRect(area, QBrush(color(kNoDataHatchColor), Qt::BDiagPattern));
        const QString text = gap.notYet ? QCoreApplication::translate("ChartPainter", "Not yet")
                                        : QCoreApplication::translate("ChartPainter", "No data");
        p.setFont(chartFont(11, false, true));
        const QFontMetricsF fm(p.font());
        // The label is written only when its text plus 8 px fits the stretch. The patch behind it,
        // 3 px wider on each side, keeps the hatch from crossing the text.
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
    // The small tolerance keeps the top tick when sums drift: 0.1 added three times is just above
    // 0.3.
    for (double v = 0; v <= m_yMax + 1e-9; v += m_yStep) {
        const double y = std::round(yOf(v));
        // No dotted line is drawn at zero, because the X axis lies there.
        if (v > 0) {
            p.setPen(QPen(color(kGridColor), 0, Qt::DotLine));
            p.drawLine(QPointF(m_plot.left(), y), QPointF(m_plot.right(), y));
        }
        p.setPen(color(kAxisColor));
        p.drawLine(QPointF(m_plot.left() - 4, y), QPointF(m_plot.left(), y));
        p.setPen(color(kTextColor));
        // The label sits right-aligned in a 200 px box ending 6 px left of the plot. layOutYAxis
        // left room for the widest of these texts.
        p.drawText(QRectF(m_plot.left() - 200 - 6, y - tickFm.height() / 2, 200, tickFm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, tickText(v));
    }

    // Data.
    p.save();
    // The clip cuts columns and lines at the data area's sides, including the extra neighbours
    // paintLines draws, and leaves 14 px free above it.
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
    // The axes are drawn after the data, so they lie over the columns' lower and left edges.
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
            // After turning by -90 degrees the box runs upward from the tick. Right alignment puts
            // the end of the name next to the axis, and the text reads from bottom to top.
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
        // Turning at the title rect's bottom-left makes the rect's height the text's width, so the
        // text is centred along the length that layOutYTitle sized for it.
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
    // The size is raised to at least 1×1 so a zero or negative size still gives an image. The
    // painter is ended before the image is returned.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ChartPainter(model, view, size).paint(painter);
    painter.end();
    return image;
}

bool saveChartFile(const ChartModel& model, const ChartView& view, QSize size, const QString& path,
                   QString* error) {
    // The first header line, or an empty string when there is none, goes to saveDrawing along with
    // a callback that lays out and paints a fresh ChartPainter. The result and any error text come
    // from saveDrawing.
    return saveDrawing(
        path, size, model.header.value(0),
        [&](QPainter& painter) { ChartPainter(model, view, size).paint(painter); }, error);
}

}  // namespace tarvelin
