#pragma once

#include "core/reports/TrendsChart.h"

#include <QColor>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>
#include <utility>

class QImage;
class QPainter;

namespace tarvelin {

/**
 * Lays out and draws a heat map at one size, in logical pixels: the title, the hours across,
 * the rows down, each cell in the colour of its value on a scale from the lowest to the
 * highest value, the busiest hour of each row outlined, and the colour scale beside it.
 * Needs only QtGui, so the headless command draws it too.
 */
class HeatMapPainter {
public:
    HeatMapPainter(const HeatMap& map, QSizeF size);

    void paint(QPainter& painter) const;

    /** The row and hour of the cell under \a point, or none. */
    std::optional<std::pair<int, int>> cellAt(QPointF point) const;
    QRectF cellRect(int row, int hour) const;
    QRectF gridRect() const { return m_grid; }

    /** The colour of a value at \a share (0..1) of the scale: light yellow to dark red. */
    static QColor colourAt(double share);

private:
    const HeatMap& m_map;
    QSizeF m_size;
    QRectF m_title;
    int m_titlePx = 15;
    QRectF m_grid;
    QRectF m_scale;
    double m_labelWidth = 0;
};

/** What hovering over a cell shows: the row, the hour and the value. */
QString heatMapCellText(const HeatMap& map, int row, int hour);

/** The heat map as an image of \a size. */
QImage renderHeatMapImage(const HeatMap& map, QSize size);

/** Draws \a map at \a size into \a path: PDF, PNG or BMP by the extension, written under a
    temporary name and renamed. */
bool saveHeatMapFile(const HeatMap& map, QSize size, const QString& path, QString* error = nullptr);

}  // namespace tarvelin
