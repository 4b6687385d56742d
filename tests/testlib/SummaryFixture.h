#pragma once

#include "core/data/PortDictionary.h"
#include "core/data/RawPortRecord.h"
#include "core/reports/ReportTables.h"

#include <QSqlDatabase>

#include <vector>

namespace tarvelin::test {

/** A RawPortData row with the fields the computations read. */
inline RawPortRecord rawCall(int port, int type, int startMinute, int endMinute,
                             qint64 seconds = 60, int available = 10, int inUse = 2) {
    RawPortRecord r;
    r.port = port;
    r.callType = type;
    r.startMinute = startMinute;
    r.endMinute = endMinute;
    r.seconds = seconds;
    r.linesAvailableToTakeCalls = available;
    r.linesInUse = inUse;
    return r;
}

/** A small day on three ports whose four summaries are checked in under expected/. */
inline std::vector<RawPortRecord> summaryFixtureCalls() {
    const auto call = rawCall;
    return {
        call(1, 1, 0, 2, 130, 7, 1),    call(2, 1, 59, 61, 95, 6, 2),
        call(3, 3, 60, 60, 20, 5, 3),   call(1, 2, 61, 75, 840, 7, 1),
        call(2, 4, 600, 601, 45, 4, 4), call(1, 1, 1439, 0, 75, 8, 0),
        call(3, 1, 750, 752, -1, 6, 2), call(3, 7, 800, 801, 10, 6, 2),
    };
}

inline constexpr int kFixtureMaxLinesAvailable = 8;
inline constexpr int kFixtureMaxPortId = 3;

inline PortDictionary summaryFixturePorts() {
    PortDictionary ports;
    ports.insert(QStringLiteral("Port A"), 1);
    ports.insert(QStringLiteral("Port B"), 2);
    ports.insert(QStringLiteral("Port C"), 3);
    return ports;
}

/** Computes the four result tables of the fixture over the whole day into \a db. */
inline bool writeSummaryFixture(QSqlDatabase db) {
    const auto raw = summaryFixtureCalls();
    const PortDictionary ports = summaryFixturePorts();
    const MinuteWindow day{0, 1439};
    return writePortAvailability(db, computePortAvailability(raw, kFixtureMaxLinesAvailable)) &&
           writeCallTraffic(db, computeCallTraffic(raw)) &&
           writeCallDistribution(db, computeCallDistribution(raw, day, kFixtureMaxPortId, ports)) &&
           writePortTimeUsage(db, computePortTimeUsage(raw, day, kFixtureMaxPortId, ports));
}

}  // namespace tarvelin::test
