#pragma once

#include "core/acquire/CallSource.h"
#include "core/acquire/OdbcConnection.h"
#include "core/reports/DayResults.h"
#include "core/reports/FleetFile.h"
#include "core/reports/Sizing.h"

#include <QDate>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace tarvelin {

/** What a fleet run is asked. */
struct FleetRequest {
    /** Each site's own local days first .. last. */
    QDate first;
    QDate last;
    double blockingTarget = 0.01;
    int normalDays = 30;
    int highDays = 5;
    /** The folder of the kept results: the user's, or for a run that keeps nothing a
        scratch folder of its own (a fleet reads its sites' calls back from there). */
    QString keptDir;
    int keepDays = kDefaultKeepDays;
    /** Sites read at once. */
    int jobs = 2;
    /** Days ending after this UTC instant are not over and are never kept (0: now). */
    WallSeconds nowUtc = 0;
};

/** The sites read at once unless asked otherwise: a backup's reading takes a core, a
    server's mostly waits on the server. */
int defaultFleetJobs(const std::vector<FleetSite>& sites);

/** How a site's source is reached, settled before anything is read: a server's login and
    password are looked up once, on the thread that asks. */
struct FleetSource {
    SourceAddress address;
    /** Why the site cannot be read at all (no password for it); empty when it can. */
    QString unreachable;
};

/** A site's source: its backup, or its server with \a login (the password from \a passwords,
    else \a keyring, which may ask the system keyring); \a odbcTemplate builds the server's
    connection strings. */
FleetSource fleetSourceOf(
    const FleetSite& site, const QString& odbcTemplate, const PasswordFile& passwords,
    const std::function<std::optional<ServerLogin>(const FleetSite&)>& savedLogin);

/** What the busy ports of one site, or of a pool of sites added at the same instants, came
    to over the range. */
struct BusyFigures {
    int peak = 0;
    std::optional<WallSeconds> peakUtc;
    /** The 60 minutes starting on a quarter hour with the most traffic. */
    std::optional<WallSeconds> busyHourStartUtc;
    double busyHourErlangs = 0;
    /** The ports against which blocking is measured, and Erlang B for the busy hour. */
    int ports = 0;
    int portsNeeded = 0;
    double blockingAtPorts = 0;
    /** The most busy of each UTC day from the fleet's first, 0 where none. */
    std::vector<int> dayPeaks;
};

struct FleetSiteResult {
    enum class Status { Ok, Partial, Unreachable };
    Status status = Status::Unreachable;
    QString reason;  // why unreachable
    int daysComplete = 0;
    bool portsFromList = true;
    BusyFigures busy;
    std::optional<SizingResult> sizing;
    qint64 rowsRead = 0;
};

struct FleetPoolResult {
    QString name;
    /** Indexes of its sites, and how many of them could be read. */
    std::vector<int> members;
    int readMembers = 0;
    BusyFigures busy;
    int sumOfPeaks = 0;
    int separatePortsNeeded = 0;
    /** Per UTC day: the members' own peaks of that day added. */
    std::vector<int> daySumOfPeaks;
};

struct FleetOutcome {
    /** In the order of the fleet file. */
    std::vector<FleetSiteResult> sites;
    /** Named pools by name, then the whole fleet as one. */
    std::vector<FleetPoolResult> pools;
    FleetPoolResult all;
    /** The UTC day that dayPeaks start with. */
    QDate firstUtcDay;
    bool cancelled = false;
    /** Said once: a damaged kept-results file set aside, or kept results that could not be
        written (the figures are still right). */
    QString keepNotice;
};

/** Where a site stands while a fleet runs: told from the thread that reads it. */
struct FleetProgress {
    std::function<void(int site, double done)> reading;
    std::function<void(int site, const FleetSiteResult& result)> finished;
};

/**
 * Reads every site of a fleet, \a request.jobs at a time, each on a thread of its own
 * through a source of its own: its days (kept results first, as trends counts them), its
 * busy ports second by second, its sizing. Then each pool's and the whole fleet's busy
 * ports added at the same instants: the coincident peak, the busy hour of the traffic
 * added per UTC quarter hour, and the ports Erlang B asks for it. A site that cannot be
 * read gets its reason; the others are read as if it were not there. \a cancel stops the
 * reading (sites done stay done).
 */
FleetOutcome runFleet(const std::vector<FleetSite>& sites, const std::vector<FleetSource>& sources,
                      const FleetRequest& request, const FleetProgress& progress,
                      const std::atomic<bool>& cancel);

}  // namespace tarvelin
