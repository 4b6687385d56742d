#pragma once

#include "core/reports/ChartModel.h"

#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class QImage;
class QPainter;

namespace tarvelin {

/** Which part of a chart is in view: the zoom, the series boxes and the Y scale. */
struct ChartView {
    /** The visible categories: first .. last, last excluded. */
    double first = 0;
    double last = 0;
    /** Per series; a series missing here is shown. */
    std::vector<bool> shown;
    /** A fixed top of the Y axis; otherwise it follows the shown series. */
    std::optional<double> yMax;
    /** The plot's left edge lies at least this far in: charts stacked one over another put
        the same category at the same x. */
    double minPlotLeft = 0;

    bool isShown(int series) const {
        return series < 0 || series >= int(shown.size()) || shown[series];
    }
    /** The whole model, every series shown, automatic Y scale. */
    static ChartView whole(const ChartModel& model);
};

/**
 * Lays out and draws a chart model at one size, in logical pixels: on a widget, an image, a
 * PDF page or a printer (the caller scales the painter to the device). Needs only QtGui, so
 * the headless command draws charts without any widget.
 *
 * When a category is narrower than two pixels, each pixel column draws the category of its
 * range with the highest stacked total (stacked), or each series' highest or lowest value
 * over the range (overlaid): every non-zero minute stays visible and no peak is hidden.
 */
class ChartPainter {
public:
    ChartPainter(const ChartModel& model, const ChartView& view, QSizeF size);

    void paint(QPainter& painter) const;

    QRectF plotRect() const { return m_plot; }
    /** Where the categories lie: the plot less a small gap inside each axis. */
    QRectF dataRect() const { return m_data; }
    /** The category under \a point in the plot area, or -1. Where a pixel column stands for
        several categories, the one whose value it draws. */
    int categoryAt(QPointF point) const;
    /** The top of the Y axis in use. */
    double yMax() const { return m_yMax; }
    /** The automatic top of the Y axis for the shown series. */
    static double autoYMax(const ChartModel& model, const ChartView& view);
    /** The X labels drawn, left to right, and their angle (0 or -90 degrees). */
    QStringList xLabels() const;
    double xLabelAngle() const { return m_labelAngle; }
    /** The Y tick labels, bottom to top. */
    QStringList yLabels() const;
    /** Legend texts of the shown series. */
    QStringList legend() const;
    /** The header's lines as drawn: the model's, and where the peak or busy hour lies when
        the view does not show it. */
    QStringList header() const { return m_header; }
    /** The font size the header's lines fit in. */
    int headerPixelSize() const { return m_headerPx; }
    /** Areas of the header, legend, axis titles and X labels, for overlap checks. */
    std::vector<QRectF> textAreas() const;

private:
    struct Label {
        double x = 0;  // centre (ports) or tick position (minutes)
        QString text;
    };
    void layOut();
    // The steps of layOut, in its order; each returns the edge it moved, or what its labels
    // take below the plot.
    double layOutHeader(double top, double available);
    double layOutLegend(double top, double available);
    double layOutFoot(double bottom, double available);
    /** The Y scale and the room of its labels and title: the plot's left edge. */
    double layOutYAxis(double top);
    double layOutXLabels(double dataLeft, double perCategory);
    double layOutPortLabels(double dataLeft, double perCategory);
    /** Along the plot once it is placed. */
    void layOutYTitle();
    QString outsideViewNote() const;
    double xOf(double category) const;
    double yOf(double value) const;
    QString tickText(double value) const;
    /** The categories pixel column \a px of the data area covers, first and last. */
    std::pair<int, int> pixelCategories(int px) const;
    /** Of \a c0 .. \a c1, the category a narrow pixel column draws. */
    int drawnCategory(int c0, int c1) const;
    void paintColumns(QPainter& p) const;
    void paintLines(QPainter& p) const;
    void paintPeak(QPainter& p) const;
    /** Shown column series in model order. */
    std::vector<int> shownColumns() const;

    const ChartModel& m_model;
    ChartView m_view;
    QSizeF m_size;
    QRectF m_plot;
    QRectF m_data;
    double m_yMax = 1;
    double m_yStep = 1;
    QStringList m_header;
    int m_headerPx = 16;
    double m_headerHeight = 0;
    QRectF m_headerRect;
    struct LegendItem {
        QRectF swatch;
        QPointF textAt;
        QString text;
        std::uint32_t rgb = 0;
        bool line = false;
        bool dashed = false;
    };
    std::vector<LegendItem> m_legend;
    /** The Y title's font size: smaller where the plot is short. */
    int m_yTitlePx = 12;
    QRectF m_legendRect;
    QRectF m_xTitleRect;
    QRectF m_yTitleRect;
    QRectF m_footRect;
    std::vector<Label> m_labels;
    double m_labelAngle = 0;
    double m_labelExtent = 0;
};

/**
 * Draws \a model at \a size into \a path: PDF by the extension ".pdf" (vectors, selectable
 * text), PNG by ".png", BMP otherwise. Written under a temporary name and renamed, so a
 * failure leaves an existing file untouched.
 */
bool saveChartFile(const ChartModel& model, const ChartView& view, QSize size, const QString& path,
                   QString* error = nullptr);

/** The chart as an image of \a size (tests and screenshots). */
QImage renderChartImage(const ChartModel& model, const ChartView& view, QSize size);

}  // namespace tarvelin
