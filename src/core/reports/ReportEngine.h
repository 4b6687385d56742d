#pragma once

#include "core/reports/Capacity.h"
#include "core/reports/ReportKind.h"
#include "core/reports/ReportTables.h"

#include <QString>

#include <vector>

namespace tarvelin {

class ProgressSink;
struct Session;

/** The result table of one report run; only the vector of its kind is filled. */
struct ReportTable {
    ReportKind kind = ReportKind::PortAvailability;
    /** The time window of a per-port report (the per-minute reports cover the whole day). */
    MinuteWindow window;
    std::vector<PortAvailabilityRow> portAvailability;
    std::vector<CallTrafficRow> callTraffic;
    std::vector<CallDistributionRow> callDistribution;
    std::vector<PortTimeUsageRow> portTimeUsage;
    /** The capacity report; also filled for port availability, whose chart draws the ports
        busy with calls in progress. */
    CapacityResult capacity;
    /** True when this run computed the table; false when it read the kept one. */
    bool computed = false;
    /** Why the table could not be stored or read back; the rows are still the day's. */
    QString error;
};

/** Whether \a kind has a port axis (and so a time window); otherwise a minute axis. */
constexpr bool isPortReport(ReportKind kind) {
    return kind == ReportKind::CallDistribution || kind == ReportKind::PortTimeUse;
}

/**
 * Runs one report on the loaded day: computes its result table from the loaded calls and
 * stores it in the working database, or reads the stored table back when nothing it depends
 * on has changed since (same load; for a per-port report, the same time window). Every view
 * and the headless command get their tables here.
 */
ReportTable runReport(Session& session, ReportKind kind, MinuteWindow window = {},
                      ProgressSink* progress = nullptr);

/** The port count the capacity report measures against: the override, else the port list. */
int capacityPortCount(const Session& session);
/** Whether that port count was set by hand, and the port list's size beside it. */
PortCountSource capacityPortCountSource(const Session& session);

}  // namespace tarvelin
