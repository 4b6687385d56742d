#pragma once

#include "core/data/LoadedDay.h"
#include "core/reports/Capacity.h"
#include "core/reports/ReportKind.h"
#include "core/reports/ReportTables.h"

#include <QString>

#include <memory>
#include <vector>

namespace tarvelin {

class LocalDatabase;
class PortDictionary;
class ProgressSink;
class Prompt;

/** A per-port result table stored in the working database, and the minutes it covers. */
struct StoredReport {
    ReportKind kind = ReportKind::PortAvailability;
    int startMinute = 0;
    int endMinute = 0;
};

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
 * The reports of one loaded day. Every view and the headless command get their tables here:
 * run() computes a result table from the day's records and stores it in the working database,
 * or reads the stored table back when nothing it depends on has changed since (the same day;
 * for a per-port report, the same time window). The day's capacity is kept for as long as the
 * day, port count and target stay.
 */
class ReportEngine {
public:
    ReportEngine(LocalDatabase& localDb, Prompt& prompt, const PortDictionary& ports);

    /** The day the reports are of: the working database's tables are emptied (problems go
        to the prompt) and every table and figure is computed anew. The records go to
        RawPortData as well where the working database keeps that table: the error when they
        could not. */
    QString setDay(std::shared_ptr<const LoadedDay> day);
    /** No day: the tables are emptied as for a new one. */
    void clearDay();
    const LoadedDay& day() const { return *m_day; }
    std::shared_ptr<const LoadedDay> dayShared() const { return m_day; }

    /** The capacity report's port count (0: the port list's size) and blocking target. */
    void setPortCountOverride(int count) { m_portCountOverride = count; }
    int portCountOverride() const { return m_portCountOverride; }
    void setBlockingTarget(double target) { m_blockingTarget = target; }
    double blockingTarget() const { return m_blockingTarget; }
    /** false: tables are handed back without being stored in the working database, for a
        run in which nothing reads a stored table back. */
    void setStoreResultTables(bool store) { m_storeResultTables = store; }

    /** The port count the capacity report measures against: the override, else the port
        list's size; whether it was set by hand, with the list's size beside it. */
    int portCount() const;
    PortCountSource portCountSource() const;

    ReportTable run(ReportKind kind, MinuteWindow window = {}, ProgressSink* progress = nullptr);
    /** The per-port tables stored since the day was set, with their windows. */
    const std::vector<StoredReport>& storedReports() const { return m_stored; }

private:
    const CapacityResult& capacity();
    bool keptTableFits(ReportKind kind, MinuteWindow window) const;
    bool readKept(ReportTable& table) const;
    void compute(ReportTable& table, ProgressSink* progress);

    LocalDatabase& m_localDb;
    Prompt& m_prompt;
    const PortDictionary& m_ports;
    std::shared_ptr<const LoadedDay> m_day;
    std::vector<StoredReport> m_stored;
    std::shared_ptr<const CapacityResult> m_capacity;
    int m_capacityPortCount = 0;
    double m_capacityTarget = 0;
    int m_portCountOverride = 0;
    double m_blockingTarget = 0.01;
    bool m_storeResultTables = true;
};

}  // namespace tarvelin
