#include "core/acquire/LatestCallDay.h"

#include "core/data/SqlHelpers.h"

#include <QSqlQuery>
#include <QStringList>

namespace tarvelin {

namespace {

// The call types that a load reports; the others are hang-ups or codes it leaves out.
const QString kReportedTypes = QStringLiteral("(1, 3, 4, 5)");
// Text that is no date sorts after every date in a copy; a floor keeps it out of MAX.
const QString kEarliest = QStringLiteral("1900-01-01 00:00:00");

/** Runs \a sql with its "?" placeholders filled by \a times: bound for a backup, written
    as literals for a server, whose driver would compare a bound text with a timestamp. */
bool runWithTimes(QSqlQuery& q, SourceDialect dialect, QString sql, const QStringList& times) {
    if (dialect == SourceDialect::LocalFile) {
        if (!q.prepare(sql)) {
            return false;
        }
        for (const QString& t : times) {
            q.addBindValue(t);
        }
        return q.exec();
    }
    for (const QString& t : times) {
        // Our own "yyyy-MM-dd HH:mm:ss" text: digits, dashes, colons and one blank.
        sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + t + QLatin1Char('\''));
    }
    return q.exec(sql);
}

/** The latest reported start before \a beforeUtc (UTC text). */
std::optional<WallSeconds> latestStartBefore(QSqlDatabase db, SourceDialect dialect,
                                             const QString& beforeUtc) {
    QSqlQuery q(db);
    const QString sql =
        QStringLiteral("SELECT MAX(CreatedDateTime) FROM tbl_PortActivity WHERE CallType IN ") +
        kReportedTypes + QStringLiteral(" AND CreatedDateTime >= ? AND CreatedDateTime < ?");
    if (!runWithTimes(q, dialect, sql, {kEarliest, beforeUtc}) || !q.next()) {
        return std::nullopt;
    }
    return wallClockFromSql(q.value(0));
}

/** True when a call of a reported type starts and hangs up inside \a window. */
bool hasWholeCall(QSqlDatabase db, SourceDialect dialect, const UtcWindow& window) {
    QSqlQuery q(db);
    const QString sql =
        QStringLiteral(
            "SELECT COUNT(*) FROM tbl_PortActivity c INNER JOIN tbl_PortActivity h "
            "ON c.CallGUID = h.CallGUID AND c.PortID = h.PortID WHERE c.CallType IN ") +
        kReportedTypes +
        QStringLiteral(
            " AND h.CallType = 0 AND c.CreatedDateTime >= ? AND c.CreatedDateTime < ? "
            "AND h.CreatedDateTime >= ? AND h.CreatedDateTime < ?");
    const QString start = formatWallClock(window.start);
    const QString end = formatWallClock(window.end);
    return runWithTimes(q, dialect, sql, {start, end, start, end}) && q.next() &&
           q.value(0).toLongLong() > 0;
}

}  // namespace

std::optional<QDate> latestDayWithCalls(QSqlDatabase source, SourceDialect dialect,
                                        const LocalZone& zone, int maxDaysTried) {
    QString before = QStringLiteral("9999-12-31 23:59:59");
    for (int tried = 0; tried < maxDaysTried; ++tried) {
        const auto start = latestStartBefore(source, dialect, before);
        if (!start) {
            return std::nullopt;
        }
        const QDate day = wallDate(zone.utcToLocal(*start));
        const UtcWindow window = zone.dayWindow(day);
        if (hasWholeCall(source, dialect, window)) {
            return day;
        }
        before = formatWallClock(window.start);
    }
    return std::nullopt;
}

}  // namespace tarvelin
