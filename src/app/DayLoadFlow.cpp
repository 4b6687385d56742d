#include "app/DayLoadFlow.h"

#include "core/acquire/LatestCallDay.h"
#include "core/acquire/RawDataBackup.h"
#include "core/data/Session.h"
#include "core/data/WallClock.h"

namespace tarvelin {

LoadReport loadReport(const LoadOutcome& outcome, const LoadState& load, QDate day) {
    LoadReport report;
    if (outcome.status != LoadStatus::Failed) {
        if (const QString text = setAsideText(load); !text.isEmpty()) {
            report.noticesBefore << text;
        }
    }
    switch (outcome.status) {
        case LoadStatus::Loaded:
            report.summary = [counters = load.counters] { return loadSummaryText(counters); };
            break;
        case LoadStatus::NoCallData:
            report.summary = [day] { return noCallDataText(day); };
            break;
        case LoadStatus::NoPortUsage:
            report.summary = [day] { return noPortUsageText(day); };
            break;
        case LoadStatus::Failed:
            // The source's own words: kept as they came.
            report.summary = [error = outcome.error] { return error; };
            report.noticesAfter << outcome.error;
            return report;
    }
    if (const QString text = emptyPortNamesText(load.emptyPortRows); !text.isEmpty()) {
        report.noticesAfter << text;
    }
    return report;
}

std::optional<SourceDays> sourceDays(QSqlDatabase source, const LocalZone& zone) {
    const StoredRange range = storedEventRange(source);
    const auto first = range.valid ? parseWallClock(range.minUtc) : std::nullopt;
    const auto last = range.valid ? parseWallClock(range.maxUtc) : std::nullopt;
    if (!first || !last) {
        return std::nullopt;
    }
    // The site's local days: taken as UTC, the last local day east of UTC would be out of
    // reach.
    return SourceDays{wallDate(zone.utcToLocal(*first)), wallDate(zone.utcToLocal(*last))};
}

std::optional<QDate> openingDay(QSqlDatabase source, SourceDialect dialect, const LocalZone& zone,
                                const std::optional<SourceDays>& days) {
    // Start where there is something to see: the latest stored date may hold no calls (a
    // copy made early in the day).
    if (const auto day = latestDayWithCalls(source, dialect, zone)) {
        return day;
    }
    if (days) {
        return days->last;
    }
    return std::nullopt;
}

}  // namespace tarvelin
