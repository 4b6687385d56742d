#pragma once

#include "chart/ChartPainter.h"

#include <QSize>
#include <QString>

#include <vector>

namespace tarvelin {

/** \a models one above the other, each at \a each, as one image. */
QImage renderChartSheet(const std::vector<ChartModel>& models, QSize each);

/** The same into \a path: PDF (one page), PNG or BMP by the extension, written under a
    temporary name and renamed. */
bool saveChartSheetFile(const std::vector<ChartModel>& models, QSize each, const QString& path,
                        QString* error = nullptr);

}  // namespace tarvelin
