#pragma once

#include "core/acquire/DataSource.h"
#include "core/data/WallClock.h"

#include <QDate>
#include <QSqlDatabase>

#include <optional>

namespace tarvelin {

/**
 * The latest local day, in \a zone, that a load would find calls on: a start of a reported
 * call type and its hang-up on the same port, both inside the day. Days whose only starts
 * are unreported codes or calls cut by midnight are passed over, up to \a maxDaysTried days
 * that have starts. nullopt when the source holds no such day or cannot be read.
 */
std::optional<QDate> latestDayWithCalls(QSqlDatabase source, SourceDialect dialect,
                                        const LocalZone& zone, int maxDaysTried = 366);

}  // namespace tarvelin
