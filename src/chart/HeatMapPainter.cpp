/*
 * Lays out a heat map once and then draws it. The constructor fixes the title size, the row label
 * width, the grid and the colour scale for one size. paint() draws with those rectangles, and
 * cellRect() and cellAt() divide the same grid into 24 hour columns and equal rows, so hover hits
 * match the drawing. heatMapCellText() builds the hover text. renderHeatMapImage() and
 * saveHeatMapFile() both build a painter at the target size and paint with shape antialiasing off
 * and text antialiasing on. The painter keeps a reference to the map, so the map must outlive it.
 */
#include "chart/HeatMapPainter.h"

#include "chart/DrawingFile.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tarvelin {

namespace {

// The gap in pixels kept round the title, the labels and the grid on every side.
constexpr double kMargin = 10;

// The size is truncated and kept at one pixel or more, so a tiny layout still yields a usable
// font.
QFont fontOf(double pixels, bool bold = false) {
    QFont f;
    f.setPixelSize(std::max(1, int(pixels)));
    f.setBold(bold);
    return f;
}

}  // namespace

// Interpolates linearly between neighbouring stops. For example, share 0.6 gives x = 2.4, so it
// lies 0.4 of the way from the third stop to the fourth.
QColor HeatMapPainter::colourAt(double share) {
    // Light yellow through orange to dark red: readable in grey as well.
    static const QColor stops[] = {QColor(0xFF, 0xF7, 0xD9), QColor(0xFE, 0xC4, 0x4F),
                                   QColor(0xF0, 0x6A, 0x28), QColor(0xB1, 0x1F, 0x25),
                                   QColor(0x5A, 0x0A, 0x14)};
    // There are four gaps between the five stops.
    constexpr int n = int(std::size(stops)) - 1;
    const double x = std::clamp(share, 0.0, 1.0) * n;
    // Share 1 gives x = 4, and capping i at 3 with t = 1 lands exactly on the last stop instead of
    // reading past the array.
    const int i = std::min(int(x), n - 1);
    const double t = x - i;
    const QColor& a = stops[i];
    const QColor& b = stops[i + 1];
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Everything paint() and the cell lookups need is computed here. A new size needs a new painter.
HeatMapPainter::HeatMapPainter(const HeatMap& map, QSizeF size) : m_map(map), m_size(size) {
    const QFontMetricsF label(fontOf(12));
    m_labelWidth = 0;
    for (const QString& row : map.rows) {
        m_labelWidth = std::max(m_labelWidth, label.horizontalAdvance(row));
    }
    // Eight pixels of slack; paint() uses the width less 6 for the label box, leaving a gap before
    // the grid.
    m_labelWidth += 8;
    // The title shrinks until it fits on one line, and wraps onto two when even the smallest
    // size does not fit: it is never cut (long day names, long zone names, German).
    const double titleWidth = std::max(size.width() - 2 * kMargin, 40.0);
    double titleHeight = 24;
    // Tries 15, 14, 13 and 12 px and stops at the first that fits. If none fits, the loop ends at
    // 11 px, which is then used untested.
    for (m_titlePx = 15; m_titlePx > 11; --m_titlePx) {
        if (QFontMetricsF(fontOf(m_titlePx, true)).horizontalAdvance(map.title) <= titleWidth) {
            break;
        }
    }
    const QFontMetricsF titleFm(fontOf(m_titlePx, true));
    // Only a title still too wide at its final size gets the height of its word-wrapped text plus
    // 4; otherwise the title line is 24 px tall.
    if (titleFm.horizontalAdvance(map.title) > titleWidth) {
        titleHeight = titleFm
                          .boundingRect(QRectF(0, 0, titleWidth, 1000),
                                        Qt::AlignHCenter | Qt::TextWordWrap, map.title)
                          .height() +
                      4;
    }
    m_title = QRectF(kMargin, kMargin, titleWidth, titleHeight);
    const double scaleWidth = 80;
    // Room for one line of hour labels sits between the title and the grid.
    const double top = m_title.bottom() + 8 + label.height();  // hour labels above the grid
    const double left = kMargin + m_labelWidth;
    const double right = size.width() - kMargin - scaleWidth;
    const double bottom = size.height() - kMargin;
    // Both sides are kept at one pixel or more, so a very small size gives no negative or
    // zero-width grid.
    m_grid = QRectF(left, top, std::max(1.0, right - left), std::max(1.0, bottom - top));
    // The scale is 18 px wide, starts 16 px right of the grid and spans the grid's height.
    // Together with its tick labels it uses the 80 px held back on the right.
    m_scale = QRectF(right + 16, top, 18, m_grid.height());
}

QRectF HeatMapPainter::cellRect(int row, int hour) const {
    // A map with no rows still divides by one, not zero.
    const int rows = std::max<int>(1, int(m_map.rows.size()));
    const double w = m_grid.width() / 24;
    const double h = m_grid.height() / rows;
    return QRectF(m_grid.left() + hour * w, m_grid.top() + row * h, w, h);
}

std::optional<std::pair<int, int>> HeatMapPainter::cellAt(QPointF point) const {
    if (!m_grid.contains(point) || m_map.rows.isEmpty()) {
        return std::nullopt;
    }
    // A point on the right or bottom edge divides to 24 or to the row count; clamping keeps it in
    // the last cell.
    const int hour = std::clamp(int((point.x() - m_grid.left()) / (m_grid.width() / 24)), 0, 23);
    const int rows = int(m_map.rows.size());
    const int row =
        std::clamp(int((point.y() - m_grid.top()) / (m_grid.height() / rows)), 0, rows - 1);
    return std::make_pair(row, hour);
}

void HeatMapPainter::paint(QPainter& p) const {
    p.save();
    p.fillRect(QRectF(QPointF(0, 0), m_size), Qt::white);
    p.setPen(Qt::black);
    p.setFont(fontOf(m_titlePx, true));
    p.drawText(m_title, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, m_map.title);

    const QFont small = fontOf(12);
    p.setFont(small);
    const QFontMetricsF fm(small);
    const double cellW = m_grid.width() / 24;
    // Every hour is labelled when "00" plus 4 px fits in a cell; otherwise only 00, 03, … 21 are
    // labelled.
    const int step = cellW >= fm.horizontalAdvance(QStringLiteral("00")) + 4 ? 1 : 3;
    for (int h = 0; h < 24; h += step) {
        const QRectF r = cellRect(0, h);
        p.drawText(QRectF(r.left(), m_grid.top() - fm.height() - 2, r.width(), fm.height()),
                   Qt::AlignCenter, QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
    }
    // Colours run from zero to the maximum. A maximum of zero or less uses 1, so an all-zero map
    // is drawn in the lightest colour without dividing by zero.
    const double range = m_map.maxValue > 0 ? m_map.maxValue : 1;
    const double rowH = m_grid.height() / std::max<int>(1, int(m_map.rows.size()));
    const bool rowLabels = rowH >= 6;
    for (int row = 0; row < int(m_map.rows.size()); ++row) {
        // Rows shorter than 6 px get no labels. Rows shorter than the text height less 2 are
        // labelled every ceil(text height / row height) rows: 15 px text on 7 px rows labels every
        // third row.
        if (rowLabels &&
            (rowH >= fm.height() - 2 || row % int(std::ceil(fm.height() / rowH)) == 0)) {
            const QRectF r = cellRect(row, 0);
            p.setPen(Qt::black);
            p.drawText(QRectF(kMargin, r.top(), m_labelWidth - 6, r.height()),
                       Qt::AlignRight | Qt::AlignVCenter, m_map.rows[row]);
        }
        for (int h = 0; h < 24; ++h) {
            const double v = m_map.cells[row][h];
            const QRectF r = cellRect(row, h);
            // A NaN cell has no value and is drawn grey; heatMapCellText tells why.
            if (std::isnan(v)) {
                p.fillRect(r, QColor(0xE0, 0xE0, 0xE0));
                continue;
            }
            p.fillRect(r, colourAt(v / range));
        }
    }
    // Thin white lines part the cells; the busiest hours get a dark frame on top.
    p.setPen(QPen(Qt::white, 1));
    for (int h = 1; h < 24; ++h) {
        const double x = m_grid.left() + h * cellW;
        p.drawLine(QPointF(x, m_grid.top()), QPointF(x, m_grid.bottom()));
    }
    // The row dividers are skipped when rows are under 4 px, where they would cover the colours.
    if (rowH >= 4) {
        for (int row = 1; row < int(m_map.rows.size()); ++row) {
            const double y = m_grid.top() + row * rowH;
            p.drawLine(QPointF(m_grid.left(), y), QPointF(m_grid.right(), y));
        }
    }
    p.setPen(QPen(QColor(0x00, 0x4C, 0x99), 2.5));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < int(m_map.busiestHour.size()); ++row) {
        if (m_map.busiestHour[row] >= 0) {
            // A negative busiest hour means the row has none. The 1.25 px inset is half the 2.5 px
            // pen, so the frame stays inside its cell.
            p.drawRect(cellRect(row, m_map.busiestHour[row]).adjusted(1.25, 1.25, -1.25, -1.25));
        }
    }
    p.setPen(QPen(Qt::gray, 1));
    p.drawRect(m_grid);

    // The colour scale, lowest at the bottom.
    const int steps = std::max(1, int(m_scale.height()));
    // One 1 px strip per pixel of scale height, from share 1 at the top down toward 0 at the
    // bottom.
    for (int i = 0; i < steps; ++i) {
        const double share = 1.0 - double(i) / steps;
        p.fillRect(QRectF(m_scale.left(), m_scale.top() + i, m_scale.width(), 1.0),
                   colourAt(share));
    }
    p.setPen(Qt::gray);
    p.drawRect(m_scale);
    p.setPen(Qt::black);
    // Five ticks, at 0, ¼, ½, ¾ and the full range, from the bottom up.
    for (int k = 0; k <= 4; ++k) {
        const double value = range * k / 4;
        const double y = m_scale.bottom() - m_scale.height() * k / 4;
        p.drawLine(QPointF(m_scale.right(), y), QPointF(m_scale.right() + 3, y));
        // Whole busy-port counts read as whole numbers on the scale too.
        const QString text = heatValueText(m_map, value);
        p.drawText(QRectF(m_scale.right() + 5, y - fm.height() / 2, 60, fm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    p.restore();
}

QString heatMapCellText(const HeatMap& map, int row, int hour) {
    // Out-of-range rows or hours yield an empty string rather than indexing past the cells.
    if (row < 0 || row >= int(map.cells.size()) || hour < 0 || hour > 23) {
        return {};
    }
    const double v = map.cells[row][hour];
    // The end hour is hour + 1, so hour 23 reads "23:00–24:00".
    const QString hours = QStringLiteral("%1:00\u2013%2:00").arg(hour).arg(hour + 1);
    // Without counts for the row, the count is taken as 1, so a NaN cell reads "no such hour"
    // rather than "no data".
    const int count = row < int(map.counts.size()) ? map.counts[row][hour] : 1;
    if (std::isnan(v)) {
        if (map.weekdays) {
            //: a heat map cell of a weekday without a complete day; %1 is the row, %2 the hour
            return QCoreApplication::translate("HeatMapPainter", "%1, %2: no complete day")
                .arg(map.rows[row], hours);
        }
        if (count == 0) {
            //: a heat map cell outside the data; %1 is the row, %2 the hour
            return QCoreApplication::translate("HeatMapPainter", "%1, %2: no data")
                .arg(map.rows[row], hours);
        }
        //: a heat map cell of an hour the day did not have; %1 is the row, %2 the hour
        return QCoreApplication::translate("HeatMapPainter", "%1, %2: no such hour")
            .arg(map.rows[row], hours);
    }
    QString text;
    // The four-argument arg() fills %1 to %4, and the following arg(count) then fills the lowest
    // remaining marker, %5.
    if (map.weekdays) {
        //: a heat map cell; %1 is the row, %2 the hour, %3 what is measured, %4 its mean value,
        //: %5 how many complete days the mean is of
        text = QCoreApplication::translate("HeatMapPainter", "%1, %2\n%3: %4 (mean of %5 days)")
                   .arg(map.rows[row], hours, map.measureName, heatValueText(map, v))
                   .arg(count);
    } else {
        //: a heat map cell; %1 is the row, %2 the hour, %3 what is measured, %4 its value
        text = QCoreApplication::translate("HeatMapPainter", "%1, %2\n%3: %4")
                   .arg(map.rows[row], hours, map.measureName, heatValueText(map, v));
    }
    // The row's busiest hour gets an extra line in its hover text.
    if (row < int(map.busiestHour.size()) && map.busiestHour[row] == hour) {
        text += QLatin1Char('\n') +
                QCoreApplication::translate("HeatMapPainter", "Busiest hour of the row");
    }
    return text;
}

// The image is at least 1×1, and the painter is given the image's actual size so the layout
// matches it.
QImage renderHeatMapImage(const HeatMap& map, QSize size) {
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    HeatMapPainter(map, image.size()).paint(p);
    return image;
}

bool saveHeatMapFile(const HeatMap& map, QSize size, const QString& path, QString* error) {
    return saveDrawing(
        path, size, map.title,
        [&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            // The lambda receives the same 1×1 minimum that saveDrawing applies to its page, so
            // the layout fills the page. saveDrawing calls it before returning, so the
            // by-reference captures are still valid.
            HeatMapPainter(map, size.expandedTo(QSize(1, 1))).paint(painter);
        },
        error);
}

}  // namespace tarvelin
