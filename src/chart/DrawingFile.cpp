#include "chart/DrawingFile.h"

#include "chart/PdfText.h"
#include "core/support/WholeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace tarvelin {

bool saveDrawing(const QString& path, QSize size, const QString& title,
                 const std::function<void(QPainter&)>& paint, QString* error) {
    const auto fail = [error](const QString& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    size = size.expandedTo(QSize(1, 1));
    // Drawn in memory and written in one checked step: a full disk is reported in the
    // system's words and never leaves a cut file in place of a good one.
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) {
        // 96 device units to the inch: one logical pixel is one unit, as on screen.
        constexpr int kDpi = 96;
        QPdfWriter writer(&file);
        writer.setResolution(kDpi);
        writer.setCreator(QStringLiteral("Tarvelin"));
        writer.setTitle(title);
        writer.setPageLayout(
            QPageLayout(QPageSize(QSizeF(size.width() * 72.0 / kDpi, size.height() * 72.0 / kDpi),
                                  QPageSize::Point, QString(), QPageSize::ExactMatch),
                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter;
        if (!painter.begin(&writer)) {
            return fail(QCoreApplication::translate("DrawingFile", "the PDF could not be started"));
        }
        paint(painter);
        painter.end();
    } else {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            paint(painter);
        }
        const QByteArray format = suffix == QLatin1String("png") ? "PNG" : "BMP";
        QImageWriter writer(&file, format);
        if (!writer.write(image)) {
            return fail(writer.errorString());
        }
    }
    file.close();
    QByteArray data = file.data();
    if (suffix == QLatin1String("pdf")) {
        mendPdfText(data);
    }
    QString why;
    const bool written = replaceWholeFile(path, data, &why);
    return written || fail(why);
}

}  // namespace tarvelin
