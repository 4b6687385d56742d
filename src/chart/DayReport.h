#pragma once

#include "core/reports/DayReportContent.h"

#include <QByteArray>
#include <QLocale>
#include <QPageSize>
#include <QString>

namespace tarvelin {

/** The paper of \a locale: Letter where it measures in US units, A4 elsewhere. */
QPageSize localePaperSize(const QLocale& locale = QLocale());

/** The document as PDF bytes: title page with the figures and contents, then each report's
    chart across the page and its summary table; every page has the header and "Page n of
    N". Charts and text stay vectors and text. \a pageCount receives the number of pages. */
QByteArray dayReportPdf(const DayReport& report, const QPageSize& paper, int* pageCount = nullptr);

}  // namespace tarvelin
