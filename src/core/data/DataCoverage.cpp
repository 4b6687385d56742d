#include "core/data/DataCoverage.h"

#include "core/data/SqlHelpers.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace tarvelin {

namespace {

/** One MIN or MAX at a time: SQLite answers a lone one from the index, both in one query
    from a scan. The bounds are our own date text; text that is no date sorts after every
    date in a backup, and they keep it out. */
std::optional<WallSeconds> extreme(QSqlDatabase db, const char* function, const QString& from,
                                   const QString& to, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = QStringLiteral(
                            "SELECT %1(CreatedDateTime) FROM tbl_PortActivity "
                            "WHERE CreatedDateTime >= '%2' AND CreatedDateTime <= '%3'")
                            .arg(QLatin1String(function), from, to);
    if (!q.exec(sql)) {
        if (error) {
            *error = q.lastError().text();
        }
        return std::nullopt;
    }
    return q.next() ? wallClockFromSql(q.value(0)) : std::nullopt;
}

constexpr WallSeconds kMinute = 60;

WallSeconds minuteFloor(WallSeconds t) {
    return t - ((t % kMinute) + kMinute) % kMinute;
}

}  // namespace

std::optional<DataSpan> readDataSpan(QSqlDatabase source, std::optional<UtcWindow> within,
                                     QString* error) {
    const QString from =
        within ? formatWallClock(within->start) : QStringLiteral("0001-01-01 00:00:00");
    const QString to =
        within ? formatWallClock(within->end - 1) : QStringLiteral("9999-12-31 23:59:59");
    const auto first = extreme(source, "MIN", from, to, error);
    if (!first) {
        return std::nullopt;
    }
    const auto last = extreme(source, "MAX", from, to, error);
    if (!last) {
        return std::nullopt;
    }
    return DataSpan{*first, *last};
}

DayCover dayCover(const std::optional<DataSpan>& span, const LocalZone& zone, QDate day) {
    DayCover cover;
    if (!span) {
        return cover;
    }
    const UtcWindow window = zone.dayWindow(day);
    // Covered: every minute from the first record's to the last record's, both whole.
    const WallSeconds from = std::max(minuteFloor(span->first), window.start);
    const WallSeconds to = std::min(minuteFloor(span->last) + kMinute, window.end);
    if (to <= from) {
        return cover;
    }
    cover.coveredSeconds = to - from;
    cover.coverage =
        from == window.start && to == window.end ? DayCoverage::Complete : DayCoverage::Partial;
    // Local minutes: a clock change moves the day's minutes, not its covered instants.
    cover.firstMinute = from == window.start ? 0 : minuteOfDay(zone.utcToLocal(from));
    cover.lastMinute = to == window.end ? 24 * 60 - 1 : minuteOfDay(zone.utcToLocal(to - 1));
    return cover;
}

std::optional<std::pair<QDate, QDate>> coveredDays(const std::optional<DataSpan>& span,
                                                   const LocalZone& zone) {
    if (!span) {
        return std::nullopt;
    }
    return std::pair{wallDate(zone.utcToLocal(span->first)), wallDate(zone.utcToLocal(span->last))};
}

QString coverageName(DayCoverage coverage) {
    switch (coverage) {
        case DayCoverage::Complete:
            return QStringLiteral("complete");
        case DayCoverage::Partial:
            return QStringLiteral("partial");
        case DayCoverage::None:
            break;
    }
    return QStringLiteral("none");
}

}  // namespace tarvelin
