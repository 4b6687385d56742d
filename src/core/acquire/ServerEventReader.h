#pragma once

#include "core/acquire/CallSource.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <vector>

namespace tarvelin {

/** How much of a server day one query asks for. An ODBC driver may hold a whole result in
    memory before handing over its first row (psqlODBC does unless told otherwise): a day read
    in parts of a few hours keeps that to one part. */
constexpr WallSeconds kServerPartSeconds = 2 * 3600;

/**
 * The parts a server read of \a range is made in, in reading order; contiguous, half-open,
 * covering \a range exactly. Rows in stored order (a day) come in parts of
 * kServerPartSeconds. Rows in time order (the search just outside a day for the other half of
 * a call that crossed midnight, which nearly always ends within minutes) come in windows
 * growing away from the near end: 10 minutes, then to 1 hour, 4 hours and the rest, so a
 * search that is done early fetches little even where the driver fetches a whole result.
 */
std::vector<UtcWindow> serverReadParts(const UtcWindow& range, RowOrder order);

/** The server's query for the port activity of \a range in \a order; the two bounds are our
    own digits, never outside text. */
QString serverActivitySql(const UtcWindow& range, RowOrder order);

/**
 * Reads the port activity rows of \a range from a server connection (any driver but the
 * backup's SQLite one) in \a order, handing each to \a take; \a take returning false stops
 * the read, which is no failure. False with \a error when the read fails or breaks off.
 */
bool readServerActivity(QSqlDatabase db, const UtcWindow& range, RowOrder order,
                        const std::function<bool(const ActivityEvent&)>& take, QString* error);

}  // namespace tarvelin
