#pragma once

#include "chart/ChartPainter.h"
#include "core/reports/ChartModel.h"
#include "core/reports/TimeAxisNavigation.h"

#include <QWidget>

class QPrinter;

namespace tarvelin {

/**
 * The chart of a report window: draws a ChartModel through ChartPainter, names the minute or
 * port under the pointer with every shown series' value, and turns the mouse wheel into
 * scroll and zoom requests for the window's navigation. Printing and files use the same
 * painter, so paper and files show what the window shows.
 */
class ReportChart : public QWidget {
    Q_OBJECT

public:
    explicit ReportChart(QWidget* parent = nullptr);
    ~ReportChart() override;

    /** Draws \a model; the shown series and a fixed Y maximum stay as they were. */
    void setModel(ChartModel model);
    const ChartModel& model() const { return m_model; }
    const ChartView& view() const { return m_view; }
    QString header() const;

    /** The visible categories, \a first .. \a last (last excluded). */
    void setXRange(double first, double last);
    double xAxisMin() const { return m_view.first; }
    double xAxisMax() const { return m_view.last; }
    /** Every category. */
    void setAutoXRange();

    /** Shows or excludes series \a series (0-based); an excluded series leaves the legend
        and the automatic Y scale. */
    void setSeriesShown(int series, bool shown);
    bool isSeriesShown(int series) const;
    QStringList legendLabels() const;

    double yAxisMax() const;
    /** Fixes the Y maximum; the automatic scale no longer changes it. */
    void setYAxisMax(double max);
    void setAutoYAxisMax();

    /** The X labels drawn at the present size, and their angle. */
    QStringList xTickLabels() const;
    double xTickLabelRotation() const;
    /** What hovering at \a point shows: the category and each shown series' value. */
    QString toolTipAt(QPoint point) const;
    /** The category under \a point and how far across the view it lies. */
    PointerSpot spotAt(QPointF point) const;
    /** Keeps the plot's left edge at least \a left pixels in, so charts stacked in one
        window put the same category at the same x. */
    void setMinimumPlotLeft(double left);
    /** Where the plot's left edge falls at the present size without that minimum. */
    double naturalPlotLeft() const;

    /** While \a text is set, the chart draws it in place of its model: a chart with nothing
        to show yet says what to do rather than drawing empty axes. */
    void setPlaceholder(const QString& text);
    const QString& placeholder() const { return m_placeholder; }

    /** Draws the chart at its present size into \a path (PNG, BMP or PDF by extension). */
    bool saveToFile(const QString& path, QString* error = nullptr) const;
    /** Draws the chart on one page of \a printer, laid out for the page's printable area so
        nothing is cut. Begins and ends the print job. */
    bool printTo(QPrinter& printer, QString* error = nullptr) const;
    /** The chart as the window shows it, at \a size (its own size when empty). */
    QImage image(QSize size = {}) const;

signals:
    /** The wheel or touchpad moved the view by \a share of its width (positive: later or
        further right); a wheel notch is kWheelNotchShare. */
    void scrollRequested(double share);
    /** Ctrl and the wheel: \a steps notches (positive: zoom in) with the pointer at
        \a spot. */
    void zoomRequested(int steps, tarvelin::PointerSpot spot);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    ChartModel m_model;
    ChartView m_view;
    QString m_placeholder;
    int m_wheelRemainder = 0;
};

}  // namespace tarvelin
