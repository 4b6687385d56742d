/*
 * Draws a report chart from a ChartModel and a ChartView. The view holds the shown x range, the
 * per-series visibility, an optional fixed y maximum and a minimum plot left. Painting, tooltips,
 * label queries, layout measures and printing each build a fresh ChartPainter from model, view and
 * a size, so nothing of the layout is cached. Wheel input does not change the range here:
 * Ctrl+wheel emits zoomRequested with whole notches and the pointer's spot, and other wheel moves
 * emit scrollRequested as a share of the range. A non-empty placeholder text replaces the chart.
 */
#include "ui/widgets/ReportChart.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tarvelin {

namespace {

QString valueText(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', value == std::floor(value) ? 0 : 2);
}

}  // namespace

ReportChart::ReportChart(QWidget* parent) : QWidget(parent) {
    // Opaque painting means paintEvent must cover every pixel; the placeholder branch fills the
    // whole rect for that reason.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(200, 150);
}

ReportChart::~ReportChart() = default;

void ReportChart::setModel(ChartModel model) {
    m_model = std::move(model);
    // Existing flags are kept, and any added series start shown.
    m_view.shown.resize(m_model.series.size(), true);
    // The range is reset only when it is empty or reversed, or ends past the category count (at
    // least 1). For example, last 48 with 24 categories resets to 0..24; a valid zoom survives a
    // new model.
    if (m_view.last <= m_view.first || m_view.last > std::max(m_model.categoryCount(), 1)) {
        setAutoXRange();
    }
    update();
}

QString ReportChart::header() const {
    return m_model.header.join(QLatin1Char('\n'));
}

void ReportChart::setXRange(double first, double last) {
    m_view.first = first;
    m_view.last = last;
    update();
}

void ReportChart::setAutoXRange() {
    m_view.first = 0;
    // The maximum of 1 keeps an empty model's range at 0..1 rather than empty.
    m_view.last = std::max(m_model.categoryCount(), 1);
    update();
}

void ReportChart::setSeriesShown(int series, bool shown) {
    // Indexes outside the flags are ignored.
    if (series >= 0 && series < int(m_view.shown.size())) {
        m_view.shown[series] = shown;
        update();
    }
}

bool ReportChart::isSeriesShown(int series) const {
    return series >= 0 && series < int(m_view.shown.size()) && m_view.shown[series];
}

QStringList ReportChart::legendLabels() const {
    return ChartPainter(m_model, m_view, size()).legend();
}

double ReportChart::yAxisMax() const {
    // A fixed maximum wins; autoYMax is still evaluated, because value_or takes its argument
    // eagerly.
    return m_view.yMax.value_or(ChartPainter::autoYMax(m_model, m_view));
}

void ReportChart::setYAxisMax(double max) {
    m_view.yMax = max;
    update();
}

void ReportChart::setAutoYAxisMax() {
    m_view.yMax.reset();
    update();
}

QStringList ReportChart::xTickLabels() const {
    return ChartPainter(m_model, m_view, size()).xLabels();
}

double ReportChart::xTickLabelRotation() const {
    return ChartPainter(m_model, m_view, size()).xLabelAngle();
}

QString ReportChart::toolTipAt(QPoint point) const {
    const int category = ChartPainter(m_model, m_view, size()).categoryAt(point);
    if (category < 0) {
        return {};
    }
    // The category caption comes first, and a "No data" line follows when the category as a whole
    // has none.
    QStringList lines = {m_model.categoryText(category)};
    if (!m_model.hasData(category)) {
        lines << QCoreApplication::translate("ChartPainter", "No data");
    }
    // Another day's line may have data where this day has none.
    for (int s = 0; s < int(m_model.series.size()); ++s) {
        const ChartSeries& series = m_model.series[s];
        if (m_view.isShown(s) && category < int(series.values.size()) &&
            m_model.seriesHasData(s, category)) {
            lines << QStringLiteral("%1: %2").arg(series.name, valueText(series.values[category]));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void ReportChart::setPlaceholder(const QString& text) {
    m_placeholder = text;
    update();
}

void ReportChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_placeholder.isEmpty()) {
        painter.fillRect(rect(), Qt::white);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                         m_placeholder);
        return;
    }
    ChartPainter(m_model, m_view, size()).paint(painter);
}

bool ReportChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = toolTipAt(help->pos());
        // An empty text hides any tooltip; true is returned either way, so the base class does not
        // show a tooltip of its own.
        if (text.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), text, this);
        }
        return true;
    }
    return QWidget::event(event);
}

void ReportChart::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // Partial deltas from fine-grained wheels accumulate. Three events of 40 make one step
        // with remainder 0, and -250 makes -2 steps with -10 left, since integer division
        // truncates toward zero.
        m_wheelRemainder += event->angleDelta().y();
        const int steps = m_wheelRemainder / 120;
        if (steps != 0) {
            m_wheelRemainder -= steps * 120;
            emit zoomRequested(steps, spotAt(event->position()));
        }
        event->accept();
        return;
    }
    // Wheel down or left moves on through the day, as a page scrolls down; a touchpad's
    // pixels move the view as far as the pointer would travel over the plot.
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    double share = 0;
    // Pixel deltas are used when present, and the larger axis decides the direction.
    if (!pixels.isNull()) {
        const double width =
            std::max(ChartPainter(m_model, m_view, size()).dataRect().width(), 1.0);
        const int along = std::abs(pixels.x()) > std::abs(pixels.y()) ? pixels.x() : pixels.y();
        // Wheel down gives negative deltas, so the share is positive: -60 pixels over a 600-wide
        // plot gives 0.1.
        share = -along / width;
    } else {
        const int along = std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y();
        // One notch down (-120) gives a share of kWheelNotchShare.
        share = -along / 120.0 * kWheelNotchShare;
    }
    if (share != 0) {
        emit scrollRequested(share);
    }
    event->accept();
}

PointerSpot ReportChart::spotAt(QPointF point) const {
    const QRectF data = ChartPainter(m_model, m_view, size()).dataRect();
    // The pointer's fraction across the plot is clamped to 0..1, with 0.5 for a zero-width plot.
    // With range 6..12 and the pointer a quarter across, the spot is 7.5.
    const double across =
        data.width() > 0 ? std::clamp((point.x() - data.left()) / data.width(), 0.0, 1.0) : 0.5;
    return {m_view.first + across * (m_view.last - m_view.first), across};
}

void ReportChart::setMinimumPlotLeft(double left) {
    // Repaints only when the value changes.
    if (m_view.minPlotLeft != left) {
        m_view.minPlotLeft = left;
        update();
    }
}

double ReportChart::naturalPlotLeft() const {
    // Measured on a copy with no minimum, so the imposed left does not affect the result.
    ChartView view = m_view;
    view.minPlotLeft = 0;
    return ChartPainter(m_model, view, size()).plotRect().left();
}

QImage ReportChart::image(QSize size) const {
    // An empty size means the widget's current size.
    return renderChartImage(m_model, m_view, size.isEmpty() ? this->size() : size);
}

bool ReportChart::saveToFile(const QString& path, QString* error) const {
    return saveChartFile(m_model, m_view, size(), path, error);
}

bool ReportChart::printTo(QPrinter& printer, QString* error) const {
    const auto fail = [error](const QString& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    QPainter painter;
    if (!painter.begin(&printer)) {
        return fail(tr("the printer could not start the print job"));
    }
    // Laid out afresh for the printable area at 96 logical pixels to the inch, so text keeps
    // its size on paper and the whole chart fits the page.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = printer.resolution() / 96.0;
    painter.scale(scale, scale);
    ChartPainter(m_model, m_view, page.size() / scale).paint(painter);
    if (!painter.end()) {
        return fail(tr("the print job could not be finished"));
    }
    // The printer state is checked after end(), since some failures only show once the job is
    // finished.
    if (printer.printerState() == QPrinter::Error) {
        return fail(tr("the printer reported an error"));
    }
    return true;
}

}  // namespace tarvelin
