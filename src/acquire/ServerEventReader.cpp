/*
 * Reads a time range of port activity rows from a server database through Qt SQL and hands each
 * row, as an ActivityEvent, to a callback. serverActivitySql builds the query for the range and
 * order. readServerActivity runs it forward-only, converts each row, and stops early when the
 * callback returns false.
 */
#include "acquire/ServerEventReader.h"

#include "data/SqlHelpers.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace tarvelin {

// The start bound is inclusive and the end bound exclusive. Order::Stored adds no ORDER BY clause.
QString serverActivitySql(const UtcWindow& range, BackupCallReader::Order order) {
    QString sql = QStringLiteral(
                      "SELECT callguid, calltype, createddatetime, portid, "
                      "portsavailabletotakecalls, portsinuse FROM tbl_portactivity "
                      "WHERE createddatetime >= '%1' AND createddatetime < '%2'")
                      .arg(sqlTimeBound(range.start), sqlTimeBound(range.end));
    if (order == BackupCallReader::Order::Ascending) {
        sql += QStringLiteral(" ORDER BY createddatetime");
    } else if (order == BackupCallReader::Order::Descending) {
        sql += QStringLiteral(" ORDER BY createddatetime DESC");
    }
    return sql;
}

bool readServerActivity(QSqlDatabase db, const UtcWindow& range, BackupCallReader::Order order,
                        const std::function<bool(const ActivityEvent&)>& take, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(serverActivitySql(range, order))) {
        *error = q.lastError().text();
        return false;
    }
    // The views in e point into guid and port and hold only until the next row, so take must copy
    // what it keeps.
    ActivityEvent e;
    QByteArray guid;
    QByteArray port;
    while (q.next()) {
        const QVariant g = q.value(0);
        const QVariant p = q.value(3);
        guid = g.toString().toUtf8();
        port = p.toString().toUtf8();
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
        // take returning false ends the read early and still counts as success.
        if (!take(e)) {
            return true;
        }
    }
    // q.next() also returns false when the read fails; lastError tells that apart from the end of
    // the rows.
    if (q.lastError().isValid()) {
        *error = q.lastError().text();  // a read that broke off is no complete range
        return false;
    }
    return true;
}

}  // namespace tarvelin
