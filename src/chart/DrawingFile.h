#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace tarvelin {

/**
 * Writes a drawing of \a size logical pixels into \a path: PDF by the extension ".pdf"
 * (vectors, selectable text, one page of that size titled \a title), PNG by ".png", BMP
 * otherwise. \a paint draws on a white page. The file is written under a temporary name and
 * renamed, so a failure leaves an existing file untouched.
 */
bool saveDrawing(const QString& path, QSize size, const QString& title,
                 const std::function<void(QPainter&)>& paint, QString* error = nullptr);

}  // namespace tarvelin
