#include "chart/ChartSheet.h"

#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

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
    const auto fail = [error](const QString& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    each = each.expandedTo(QSize(1, 1));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(file.errorString());
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) {
        constexpr int kDpi = 96;
        const double height = double(each.height()) * double(std::max<size_t>(models.size(), 1));
        QPdfWriter writer(&file);
        writer.setResolution(kDpi);
        writer.setCreator(QStringLiteral("Tarvelin"));
        writer.setPageLayout(
            QPageLayout(QPageSize(QSizeF(each.width() * 72.0 / kDpi, height * 72.0 / kDpi),
                                  QPageSize::Point, QString(), QPageSize::ExactMatch),
                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return fail(QStringLiteral("the PDF could not be started"));
        }
        paintSheet(painter, models, each);
        painter.end();
    } else {
        const QByteArray format = suffix == QLatin1String("png") ? "PNG" : "BMP";
        QImageWriter writer(&file, format);
        if (!writer.write(renderChartSheet(models, each))) {
            const QString why = writer.errorString();
            file.cancelWriting();
            return fail(why);
        }
    }
    if (!file.commit()) {
        return fail(file.errorString());
    }
    return true;
}

}  // namespace tarvelin
