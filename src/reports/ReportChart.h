#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class QPrinter;

namespace tarvelin {

/**
 * The bar chart of every report window. Series and points are numbered from 1; all series
 * share the X values of the points (set once per point). Every bar is one X unit wide and
 * spans [x, x + 1), so minute m covers m .. m + 1 and port position i covers i .. i + 1.
 *
 * Changes between hold() and release() are drawn once, on release; outside a hold each
 * change schedules one queued redraw.
 */
class ReportChart : public QWidget {
    Q_OBJECT

public:
    /** How several shown series share one X position: on top of each other (the heights
        add up), or side by side inside the position. */
    /** Stacked: series on top of each other (parts of one total). Grouped: side by side.
        Overlaid: every series from zero, later ones in front, see-through (measures of the
        same thing that do not add up). */
    enum class BarLayout { Stacked, Grouped, Overlaid };

    explicit ReportChart(QWidget* parent = nullptr);
    ~ReportChart() override;

    // Held repainting: nested holds are counted; the last release redraws once.
    void hold();
    void release();
    bool isHeld() const;

    /** Title above the plot; "\r\n" or "\n" start a new line. */
    void setHeader(const QString& text);
    QString header() const;
    /** Small note below the plot (e.g. what one column stands for); empty hides it. */
    void setFootnote(const QString& text);
    QString footnote() const;
    void setAxisTitles(const QString& xTitle, const QString& yTitle);
    QString xAxisTitle() const;
    QString yAxisTitle() const;

    void setBarLayout(BarLayout layout);
    BarLayout barLayout() const;
    /** Width of the bars of one X position, in X units (at most 1, the default). */
    void setBarWidth(double width);

    /** Sizes the data storage: \a count series, each with no points yet. */
    void setSeriesCount(int count);
    int seriesCount() const;
    void setPointCount(int series, int count);
    int pointCount(int series) const;
    /** X of point \a point, shared by all series (false when out of range). */
    bool setXValue(int point, double x);
    double xValue(int point) const;
    bool setYValue(int series, int point, double y);
    double yValue(int series, int point) const;

    /** Legend text of a series; a series without a label has no legend entry. */
    void setSeriesLabel(int series, const QString& label);
    QString seriesLabel(int series) const;
    void setSeriesColor(int series, const QColor& color);
    QColor seriesColor(int series) const;
    /** Legend texts of the shown, labelled series, in series order. */
    QStringList legendLabels() const;

    /** Shows or excludes a series: an excluded series is hidden and left out of the
        automatic Y scale, which follows the shown series. */
    void setSeriesShown(int series, bool shown);
    bool isSeriesShown(int series) const;

    /** The visible X range. */
    void setXRange(double min, double max);
    double xAxisMin() const;
    double xAxisMax() const;
    /** The X range that covers every point (the chart's own choice). */
    void setAutoXRange();

    /** The Y maximum: the automatic one unless set. */
    double yAxisMax() const;
    double yAxisMin() const;
    /** Fixes the Y maximum; the automatic scale no longer changes it. */
    void setYAxisMax(double max);
    /** Back to the automatic Y maximum. */
    void setAutoYAxisMax();

    /** X-axis labels "0:00" .. "24:00" at 0, 180, .. 1440, finer when zoomed in. */
    void setTimeAxisLabels();
    /** X-axis labels at given X values (port names), centred on the bars; rotated or
        thinned when they would overlap. */
    void addValueLabel(double x, const QString& text);
    void clearValueLabels();

    /** The tick labels drawn on the X axis by the last redraw (redraws now if needed). */
    QStringList xTickLabels();
    double xTickLabelRotation();

    /**
     * Draws the chart at its current size into \a path: PNG or PDF by the extension
     * (".png", ".pdf"), BMP otherwise. The file is written under a temporary name and
     * renamed, so a failure leaves any existing file untouched.
     */
    bool saveToFile(const QString& path, QString* error = nullptr);

    /** Draws the chart on one page of \a printer, top-left, scaled down to fit (never up).
        Begins and ends the print job. */
    bool printTo(QPrinter& printer, QString* error = nullptr);

    /** Redraws now (tests and screenshots; the program relies on queued redraws). */
    void replotNow();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /** Shrinks the header font when the header would not fit the width. */
    void fitHeader();
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace tarvelin
