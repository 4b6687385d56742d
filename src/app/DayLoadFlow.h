#pragma once

#include "app/MainWindowState.h"
#include "core/acquire/CallDataLoad.h"
#include "core/data/SiteZone.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace tarvelin {

struct LoadState;

/** What the main window shows after a load: messages, the summary, more messages. */
struct LoadReport {
    /** Shown before the summary: what the load set aside is the reason a day looks empty. */
    QStringList noticesBefore;
    /** The summary, made again from the same data when the language changes. */
    std::function<QString()> summary;
    QStringList noticesAfter;
};

/** The report of a load of \a day that ended with \a outcome and left \a load. */
LoadReport loadReport(const LoadOutcome& outcome, const LoadState& load, QDate day);

/** The first and last local days a source holds events on. */
struct SourceDays {
    QDate first;
    QDate last;
};

/** The local days in \a zone between the source's earliest and latest stored events; none
    when it holds no dated events. */
std::optional<SourceDays> sourceDays(QSqlDatabase source, const LocalZone& zone);

/** The day a freshly opened source starts at: the latest with calls, else the last day it
    holds; none when it tells neither. */
std::optional<QDate> openingDay(QSqlDatabase source, SourceDialect dialect, const LocalZone& zone,
                                const std::optional<SourceDays>& days);

}  // namespace tarvelin
