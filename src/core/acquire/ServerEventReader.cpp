/*
 * Splits a server read into time windows, builds the port activity query for one window, and
 * streams that query's rows to a callback. serverReadParts decides the windows, serverActivitySql
 * turns one window into SQL, and readServerActivity runs it on a QtSql connection, turning each
 * row into an ActivityEvent. The callers in ServerSource and SourceActivity loop over the windows
 * and stop once the callback returns false.
 */
#include "core/acquire/ServerEventReader.h"

#include "core/data/SqlHelpers.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace tarvelin {

std::vector<UtcWindow> serverReadParts(const UtcWindow& range, RowOrder order) {
    std::vector<UtcWindow> parts;
    // An empty or inverted range gives no parts, so the callers' loops query nothing.
    if (range.end <= range.start) {
        return parts;
    }
    if (order == RowOrder::Stored) {
        // Fixed steps from the start, with the last part clipped to the end. For example, a 5-hour
        // range gives the parts 0–2 h, 2–4 h and 4–5 h.
        for (WallSeconds from = range.start; from < range.end; from += kServerPartSeconds) {
            parts.push_back({from, std::min(range.end, from + kServerPartSeconds)});
        }
        return parts;
    }
    // Distances from the near end at which a part ends; the last part takes the rest.
    static constexpr WallSeconds kSteps[] = {10 * 60, 3600, 4 * 3600};
    const WallSeconds length = range.end - range.start;
    WallSeconds done = 0;
    // Each step shorter than the range adds a part from the previous step to this one, and the
    // first step at or past the length stops the loop. For example, an ascending read of 7200 s
    // gives [start, +600], then [+600, +3600], and 14400 stops the loop; the last part is [+3600,
    // end].
    for (const WallSeconds step : kSteps) {
        if (step >= length) {
            break;
        }
        // Descending mirrors the same windows from range.end, so the rows next to the near end are
        // fetched first.
        parts.push_back(order == RowOrder::Ascending
                            ? UtcWindow{range.start + done, range.start + step}
                            : UtcWindow{range.end - step, range.end - done});
        done = step;
    }
    parts.push_back(order == RowOrder::Ascending ? UtcWindow{range.start + done, range.end}
                                                 : UtcWindow{range.start, range.end - done});
    return parts;
}

QString serverActivitySql(const UtcWindow& range, RowOrder order) {
    QString sql = QStringLiteral(
                      "SELECT callguid, calltype, createddatetime, portid, "
                      "portsavailabletotakecalls, portsinuse FROM tbl_portactivity "
                      "WHERE createddatetime >= '%1' AND createddatetime < '%2'")
                      .arg(sqlTimeBound(range.start), sqlTimeBound(range.end));
    // Stored order adds no ORDER BY, so rows come in whatever order the server returns them.
    if (order == RowOrder::Ascending) {
        sql += QStringLiteral(" ORDER BY createddatetime");
    } else if (order == RowOrder::Descending) {
        sql += QStringLiteral(" ORDER BY createddatetime DESC");
    }
    return sql;
}

bool readServerActivity(QSqlDatabase db, const UtcWindow& range, RowOrder order,
                        const std::function<bool(const ActivityEvent&)>& take, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(serverActivitySql(range, order))) {
        *error = q.lastError().text();
        return false;
    }
    // e's string_views point into guid and port, which the next row overwrites, so take must copy
    // any text it keeps beyond its own call.
    ActivityEvent e;
    QByteArray guid;
    QByteArray port;
    while (q.next()) {
        const QVariant g = q.value(0);
        const QVariant p = q.value(3);
        guid = g.toString().toUtf8();
        port = p.toString().toUtf8();
        // A NULL column gives nullopt, which keeps it apart from an empty string.
        e.guid = g.isNull() ? std::nullopt
                            : std::optional<std::string_view>(
                                  std::string_view(guid.constData(), size_t(guid.size())));
        e.port = p.isNull() ? std::nullopt
                            : std::optional<std::string_view>(
                                  std::string_view(port.constData(), size_t(port.size())));
        e.callType = intFromSql(q.value(1));
        e.time = wallClockFromSql(q.value(2));
        e.portsAvailable = intFromSql(q.value(4));
        e.portsInUse = intFromSql(q.value(5));
        // A stop asked for by take counts as success, and the error check below is skipped.
        if (!take(e)) {
            return true;
        }
    }
    if (q.lastError().isValid()) {
        *error = q.lastError().text();  // a read that broke off is no complete range
        return false;
    }
    return true;
}

}  // namespace tarvelin
