/*
 * Stacks several chart models one above the other, each drawn by ChartPainter at the same size
 * with its whole view (every series shown, automatic Y scale). paintSheet is shared by the image
 * path and the file path, so both place the charts identically. Each chart's slot starts at its
 * index times the slot height.
 */
#include "chart/ChartSheet.h"

#include "chart/DrawingFile.h"

#include <QImage>
#include <QPainter>

namespace tarvelin {

namespace {

void paintSheet(QPainter& p, const std::vector<ChartModel>& models, QSize each) {
    for (size_t i = 0; i < models.size(); ++i) {
        p.save();
        p.translate(0, double(i) * each.height());
        ChartPainter(models[i], ChartView::whole(models[i]), each).paint(p);
        p.restore();
    }
}

}  // namespace

QImage renderChartSheet(const std::vector<ChartModel>& models, QSize each) {
    // Each dimension is raised to at least 1 pixel, and an empty list still gets one blank white
    // slot. For example, three models at 400×300 give a 400×900 image.
    each = each.expandedTo(QSize(1, 1));
    QImage image(each.width(), each.height() * int(std::max<size_t>(models.size(), 1)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paintSheet(p, models, each);
    return image;
}

bool saveChartSheetFile(const std::vector<ChartModel>& models, QSize each, const QString& path,
                        QString* error) {
    each = each.expandedTo(QSize(1, 1));
    const QSize size(each.width(), each.height() * int(std::max<size_t>(models.size(), 1)));
    return saveDrawing(
        path, size, models.empty() ? QString() : models.front().header.value(0),
        [&](QPainter& painter) { paintSheet(painter, models, each); }, error);
}

}  // namespace tarvelin
