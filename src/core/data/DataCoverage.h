#pragma once

#include "core/data/WallClock.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <utility>

namespace tarvelin {

/** The first and last record a source holds, as UTC instants. Inside this span, a minute
    without records is a minute without calls; outside it, nothing is known. */
struct DataSpan {
    WallSeconds first = 0;
    WallSeconds last = 0;
    bool operator==(const DataSpan&) const = default;
};

/**
 * The span of \a source's records, or of those inside \a within: two look-ups along the
 * time index. nullopt when there is no dated record; \a error is set when the source could
 * not be read.
 */
std::optional<DataSpan> readDataSpan(QSqlDatabase source,
                                     std::optional<UtcWindow> within = std::nullopt,
                                     QString* error = nullptr);

/** How much of a local day the data covers, counted in whole minutes: a day is complete
    when records reach its first and its last minute, partial when the data starts or ends
    inside it, none when no record falls in it. */
enum class DayCoverage { Complete, Partial, None };

struct DayCover {
    DayCoverage coverage = DayCoverage::None;
    /** The covered local minutes of the day, first to last; empty (last < first) for none. */
    int firstMinute = 0;
    int lastMinute = -1;
    /** Real seconds of the day inside the covered minutes. */
    qint64 coveredSeconds = 0;

    bool covers(int minute) const { return minute >= firstMinute && minute <= lastMinute; }
    /** Every minute covered: what is assumed where nothing says otherwise. */
    static DayCover wholeDay(qint64 seconds = 24 * 3600) {
        return {DayCoverage::Complete, 0, 24 * 60 - 1, seconds};
    }
    bool operator==(const DayCover&) const = default;
};

/** How \a span covers the local \a day in \a zone; none without a span. */
DayCover dayCover(const std::optional<DataSpan>& span, const LocalZone& zone, QDate day);

/** The first and last local days in \a zone that \a span covers in part or whole; every
    day between them has coverage, every day outside none. nullopt without a span. */
std::optional<std::pair<QDate, QDate>> coveredDays(const std::optional<DataSpan>& span,
                                                   const LocalZone& zone);

/** "complete", "partial" or "none", as files write it. */
QString coverageName(DayCoverage coverage);

}  // namespace tarvelin
