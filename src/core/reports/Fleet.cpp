/*
 * Reads each site of a fleet through runRange on worker threads, then adds the sites' call spans
 * second by second into one sweep per named pool and one for the whole fleet, so a coincident peak
 * and busy hour can be set against the members' separate figures. runFleet first fixes the fleet's
 * UTC span and day count, and preparePools builds every shared sweep before any reader thread
 * starts. readSites then hands out site indexes from an atomic counter. Each readSite writes only
 * its own slot of keys and results, and adds its spans to its pools' sweeps under their mutexes.
 * After all threads are joined, pool() totals the members that could be read, while fleetSourceOf
 * settles each server's login and password before the run.
 */
#include "core/reports/Fleet.h"

#include "core/data/PortDictionary.h"
#include "core/reports/BusySweep.h"
#include "core/reports/Capacity.h"
#include "core/reports/KeptResults.h"
#include "core/support/StreamPrompt.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace tarvelin {

namespace {

// A quarter hour in seconds: the step of the busy-hour search and the unit every sweep's start is
// rounded to.
constexpr WallSeconds kQuarter = 900;

// Rounds down to a quarter hour, negative instants included: C++'s % keeps the sign, so the inner
// sum brings the remainder into 0..899. 1000 gives 900; -100 gives -900, not 0.
WallSeconds quarterFloor(WallSeconds t) {
    return t - ((t % kQuarter) + kQuarter) % kQuarter;
}

/** The UTC stretch of a site's local days first .. last. */
UtcWindow siteWindow(const FleetSite& site, const FleetRequest& request) {
    const LocalZone zone(site.zone);
    // From the start of the first local day to the end of the last, in UTC, so for a zone ahead of
    // UTC the stretch begins on the UTC day before its first local day.
    return {zone.dayWindow(request.first).start, zone.dayWindow(request.last).end};
}

/** What a site is kept under, as its range keeps it. */
struct SiteKey {
    // Built from the same source identity, zone id, port count and target that readSite passes to
    // runRange, so readSpans finds the days that range has just kept.
    KeptKey kept;
    // The site's UTC stretch, which bounds its own sweep.
    UtcWindow window;
};

// Host:port for a server site, which readSite passes to serverIdentity; the backup's path
// otherwise.
QString sourceOrigin(const FleetSite& site) {
    return site.isServer() ? site.host + QLatin1Char(':') + site.port : site.backupPath;
}

/** The figures of a sweep, with its day peaks laid from \a firstDay on. */
BusyFigures figuresOf(const BusySweep& sweep, WallSeconds sweepStart, int ports, double target,
                      QDate firstDay, int days) {
    const BusySweep::Result r = sweep.result();
    BusyFigures f;
    f.peak = r.peak;
    f.peakUtc = r.peakUtc;
    // busyHour yields the first quarter of the busiest hour and its busy seconds; busy seconds
    // over an hour divided by 3600 are Erlangs, so 7200 give 2 Erlangs. Without traffic no busy
    // hour is set and the Erlangs stay 0.
    if (const auto hour = BusySweep::busyHour(r.quarterSeconds)) {
        // The quarter index counts from the sweep's start, which every caller rounds to a quarter
        // hour first.
        f.busyHourStartUtc = sweepStart + WallSeconds(hour->first) * kQuarter;
        f.busyHourErlangs = double(hour->second) / 3600.0;
    }
    f.ports = ports;
    f.portsNeeded = portsNeeded(f.busyHourErlangs, target);
    // Erlang B is asked only with traffic; with none the blocking stays 0.
    f.blockingAtPorts = f.busyHourErlangs > 0 ? erlangB(ports, f.busyHourErlangs) : 0;
    // One slot per UTC day of the fleet, so every site and pool lines up from the fleet's first
    // UTC day.
    f.dayPeaks.assign(size_t(std::max(days, 0)), 0);
    // The sweep's day 0 is the UTC day of its start, and offset shifts it onto the fleet's days: a
    // sweep starting one UTC day after the fleet's first has offset 1, so its day 0 lands in slot
    // 1. Days falling outside the fleet's span are dropped.
    const qint64 offset = firstDay.daysTo(wallDate(sweepStart));
    for (size_t d = 0; d < r.dayPeaks.size(); ++d) {
        const qint64 at = qint64(d) + offset;
        if (at >= 0 && at < days) {
            f.dayPeaks[size_t(at)] = r.dayPeaks[d];
        }
    }
    return f;
}

using Spans = std::vector<std::pair<WallSeconds, WallSeconds>>;

/** A site's calls: the kept days' and those not kept; false with \a error when the kept
    ones could not be read. */
bool readSpans(Spans& spans, KeptResults& kept, const SiteKey& key, const FleetRequest& request,
               const std::map<QDate, QByteArray>& unkept, QString* error) {
    // The day itself is not needed: each day's bytes are decoded into start and end pairs and
    // appended.
    const auto add = [&](QDate, const QByteArray& bytes) {
        readCallSpans(bytes,
                      [&](WallSeconds start, WallSeconds end) { spans.emplace_back(start, end); });
    };
    // The kept days of the whole range come first, including those runRange has just kept for this
    // site; the days it could not keep are added from unkept.
    if (!kept.readSpans(key.kept, request.first, request.last, add)) {
        *error = kept.lastError();
        return false;
    }
    for (const auto& [day, bytes] : unkept) {
        add(day, bytes);
    }
    return true;
}

/** A pool's calls added as its sites are read, on whichever thread reads them. */
struct PoolSweep {
    // start is the quarter-rounded instant the sweep's quarters and days count from; figuresOf
    // needs it again.
    PoolSweep(WallSeconds start, WallSeconds end) : start(start), sweep(start, end) {}
    WallSeconds start;
    // Several reader threads may add to the same pool at once, so every add takes this lock, once
    // per site's span list.
    std::mutex mutex;
    BusySweep sweep;

    void add(const Spans& spans) {
        std::lock_guard lock(mutex);
        for (const auto& [from, to] : spans) {
            sweep.add(from, to);
        }
    }
};

// The run's shared state. What runFleet and preparePools set is only read while sites are read,
// apart from keys, results and the sweeps, which are written as noted on each.
struct Fleet {
    const std::vector<FleetSite>& sites;
    const std::vector<FleetSource>& sources;
    const FleetRequest& request;
    const FleetProgress& progress;
    const std::atomic<bool>& cancel;
    // The UTC day of the fleet's earliest start and how many UTC days its span touches; every
    // dayPeaks vector laid by figuresOf has utcDays slots.
    QDate firstUtcDay;
    int utcDays = 0;
    // One per site, resized before the threads start and written by readSite at its own index
    // only, so no two threads write the same element.
    std::vector<SiteKey> keys;
    /** Each site's pools: its own, if any, and the whole fleet. */
    std::vector<std::vector<PoolSweep*>> poolsOf;
    // Named pools' sweeps, created in preparePools; the map itself does not change while sites are
    // read.
    std::map<QString, std::unique_ptr<PoolSweep>> poolSweeps;
    std::unique_ptr<PoolSweep> allSweep;
    // Guards keepNotice only.
    std::mutex mutex;
    QString keepNotice;

    void noteKeeping(const QString& text) {
        std::lock_guard lock(mutex);
        // The first notice from any site wins and later ones are dropped, so the outcome says it
        // once.
        if (keepNotice.isEmpty()) {
            keepNotice = text;
        }
    }

    /** The port count of a site: its own, else its source's port list. */
    std::optional<int> portsOf(int index, CallSource& source, QString* why) {
        // A port count from the fleet file wins; the source is asked only without one.
        if (sites[size_t(index)].ports) {
            return *sites[size_t(index)].ports;
        }
        QStringList said;
        // Whatever the source says while building the list is gathered, so a failure can quote it.
        StreamPrompt prompt([&said](const QString& line) { said << line; });
        PortDictionary ports;
        // Any outcome but Built makes the site unreachable, with what the source said.
        if (source.readPortList(ports, prompt) == PortListOutcome::Built) {
            return ports.size();
        }
        //: %1 is what the server said
        *why = QCoreApplication::translate("Fleet", "its port list could not be read (%1)")
                   .arg(said.join(QLatin1Char(' ')).simplified());
        return std::nullopt;
    }

    // Reads one site on the calling thread from opening to figures. Any failure returns an
    // Unreachable result with its reason, and such a site adds nothing to any pool.
    FleetSiteResult readSite(int index) {
        const FleetSite& site = sites[size_t(index)];
        const FleetSource& where = sources[size_t(index)];
        FleetSiteResult result;
        const auto unreachable = [&](const QString& why) {
            result.status = FleetSiteResult::Status::Unreachable;
            result.reason = why.simplified();
            return result;
        };
        // Set by fleetSourceOf before the run, such as a server with no login or no password.
        if (!where.unreachable.isEmpty()) {
            return unreachable(where.unreachable);
        }
        // A site not yet started when cancel is set is never opened.
        if (cancel.load()) {
            return unreachable(QCoreApplication::translate("Fleet", "not read: cancelled"));
        }
        QString why;
        // Opened and closed on this thread: connections belong to the thread that made them.
        const std::unique_ptr<CallSource> source = openCallSource(where.address, &why);
        if (!source) {
            return unreachable(why);
        }
        const std::optional<int> ports = portsOf(index, *source, &why);
        if (!ports) {
            return unreachable(why);
        }
        // Records whether the count came from the source's port list rather than the file.
        result.portsFromList = !site.ports;
        RangeRequest range;
        range.first = request.first;
        range.last = request.last;
        range.zone = LocalZone(site.zone);
        range.portCount = *ports;
        range.blockingTarget = request.blockingTarget;
        range.source = site.isServer() ? serverIdentity(sourceOrigin(site), reportingDatabaseName())
                                       : backupIdentity(site.backupPath);
        range.dataDir = request.keptDir;
        range.keepDays = request.keepDays;
        range.nowUtc = request.nowUtc;
        // The fleet's jobs share the cores already.
        range.threads = RangeThreads::One;
        // The fleet needs each day's call spans, so runRange keeps them, and a kept day without
        // them is counted again.
        range.callSpans = true;
        // Reports progress on this reader thread and stops runRange as soon as cancel is set.
        RangeOutcome outcome = runRange(source.get(), range, [&](double done) {
            if (progress.reading) {
                progress.reading(index, done);
            }
            return !cancel.load();
        });
        // A keeping problem does not make the site unreachable; it is passed on once for the whole
        // fleet.
        if (!outcome.keepNotice.isEmpty() || !outcome.keepError.isEmpty()) {
            noteKeeping(!outcome.keepNotice.isEmpty() ? outcome.keepNotice : outcome.keepError);
        }
        // Checked before the error, so a cancelled site says it was cancelled.
        if (outcome.cancelled) {
            return unreachable(QCoreApplication::translate("Fleet", "not read: cancelled"));
        }
        if (!outcome.error.isEmpty()) {
            return unreachable(outcome.error);
        }
        result.rowsRead = outcome.rowsRead;
        for (const DayResult& d : outcome.days) {
            result.daysComplete += d.cover.coverage == DayCoverage::Complete ? 1 : 0;
        }
        // Ok only when every day given is complete; one partly covered day makes the site Partial,
        // though all its figures are still given.
        result.status = result.daysComplete == int(outcome.days.size())
                            ? FleetSiteResult::Status::Ok
                            : FleetSiteResult::Status::Partial;
        // Sizing uses only the days countedSizingDays takes from the outcome.
        result.sizing = computeSizing(
            countedSizingDays(outcome.days),
            SizingOptions{*ports, request.blockingTarget, request.normalDays, request.highDays});
        // Must match the key runRange kept the days under (same identity, zone id, ports and
        // target), else readSpans would not find them.
        keys[size_t(index)] = {KeptKey{range.source, QString::fromUtf8(site.zone.id()), *ports,
                                       request.blockingTarget},
                               siteWindow(site, request)};
        const SiteKey& key = keys[size_t(index)];
        // The site's own sweep over its own window, from the quarter hour at or before its start.
        BusySweep sweep(quarterFloor(key.window.start), key.window.end);
        // Opened on this thread over the same folder runRange wrote to.
        KeptResults kept(request.keptDir);
        Spans spans;
        if (!readSpans(spans, kept, key, request, outcome.unkeptSpans, &why)) {
            return unreachable(why);
        }
        for (const auto& [from, to] : spans) {
            sweep.add(from, to);
        }
        // The same spans go to the site's named pool, if any, and to the whole fleet; each pool
        // locks for itself.
        for (PoolSweep* pool : poolsOf[size_t(index)]) {
            pool->add(spans);
        }
        // Day peaks are laid on the fleet's UTC days, not the site's own.
        result.busy = figuresOf(sweep, quarterFloor(key.window.start), *ports,
                                request.blockingTarget, firstUtcDay, utcDays);
        return result;
    }

    void readSites(std::vector<FleetSiteResult>& results) {
        std::atomic<size_t> next{0};
        const auto work = [&] {
            // Each thread takes the next unread index until none is left, so a thread that
            // finishes a fast site goes on while another waits on a slow one.
            for (size_t i = next++; i < sites.size(); i = next++) {
                FleetSiteResult r = readSite(int(i));
                if (progress.finished) {
                    progress.finished(int(i), r);
                }
                // Each index is taken exactly once and results was sized to the site count
                // beforehand, so this needs no lock.
                results[i] = std::move(r);
            }
        };
        // Between one and the number of sites: with 3 sites and 8 jobs, 3 threads work.
        const int jobs = std::clamp(request.jobs, 1, std::max(1, int(sites.size())));
        std::vector<std::thread> threads;
        // The calling thread works too, so jobs - 1 threads are started; all are joined before any
        // result is read.
        for (int j = 1; j < jobs; ++j) {
            threads.emplace_back(work);
        }
        work();
        for (std::thread& t : threads) {
            t.join();
        }
    }

    /** Prepares the sweeps of the pools and of the whole fleet, each over its sites' days. */
    void preparePools() {
        // Each pool's window is the union of its members' windows, and the fleet's the union of
        // all.
        std::map<QString, UtcWindow> windows;
        std::optional<UtcWindow> all;
        const auto widen = [](std::optional<UtcWindow> a, UtcWindow b) {
            return a ? UtcWindow{std::min(a->start, b.start), std::max(a->end, b.end)} : b;
        };
        for (const FleetSite& site : sites) {
            const UtcWindow w = siteWindow(site, request);
            all = widen(all, w);
            if (!site.pool.isEmpty()) {
                const auto at = windows.find(site.pool);
                windows[site.pool] =
                    widen(at == windows.end() ? std::nullopt : std::optional(at->second), w);
            }
        }
        for (const auto& [name, w] : windows) {
            poolSweeps[name] = std::make_unique<PoolSweep>(quarterFloor(w.start), w.end);
        }
        // all is set whenever there is at least one site, which runFleet checks before calling
        // this.
        allSweep = std::make_unique<PoolSweep>(quarterFloor(all->start), all->end);
        // Each site's list holds its named pool first, then the fleet; the pointers stay valid
        // because the sweeps are owned by unique_ptrs that live as long as the Fleet.
        poolsOf.resize(sites.size());
        for (size_t i = 0; i < sites.size(); ++i) {
            if (!sites[i].pool.isEmpty()) {
                // operator[] finds an existing entry here, since every named pool got a sweep in
                // the loop above.
                poolsOf[i].push_back(poolSweeps[sites[i].pool].get());
            }
            poolsOf[i].push_back(allSweep.get());
        }
    }

    // Totals a pool from its read members: Ok and Partial sites both count, Unreachable ones are
    // skipped. ports adds the members' ports, against which the coincident busy hour's blocking is
    // measured.
    FleetPoolResult pool(const QString& name, const std::vector<int>& members, PoolSweep& sweep,
                         const std::vector<FleetSiteResult>& results) const {
        FleetPoolResult p;
        p.name = name;
        p.members = members;
        p.daySumOfPeaks.assign(size_t(utcDays), 0);
        int ports = 0;
        for (const int m : members) {
            const FleetSiteResult& r = results[size_t(m)];
            if (r.status == FleetSiteResult::Status::Unreachable) {
                continue;
            }
            ++p.readMembers;
            p.sumOfPeaks += r.busy.peak;
            p.separatePortsNeeded += r.busy.portsNeeded;
            ports += r.busy.ports;
            // Every read member's dayPeaks has utcDays slots, as figuresOf lays them, so its
            // indexes match daySumOfPeaks.
            for (size_t d = 0; d < r.busy.dayPeaks.size(); ++d) {
                p.daySumOfPeaks[d] += r.busy.dayPeaks[d];
            }
        }
        p.busy = figuresOf(sweep.sweep, sweep.start, ports, request.blockingTarget, firstUtcDay,
                           utcDays);
        return p;
    }
};

}  // namespace

int defaultFleetJobs(const std::vector<FleetSite>& sites) {
    const bool servers =
        std::any_of(sites.begin(), sites.end(), [](const FleetSite& s) { return s.isServer(); });
    // With any server site 8 jobs; otherwise the machine's ideal thread count, at least 2.
    return servers ? 8 : std::max(2, QThread::idealThreadCount());
}

FleetSource fleetSourceOf(
    const FleetSite& site, const QString& odbcTemplate, const PasswordFile& passwords,
    const std::function<std::optional<ServerLogin>(const FleetSite&)>& savedLogin) {
    FleetSource source;
    // A backup needs nothing but its path.
    if (!site.isServer()) {
        source.address.dialect = SourceDialect::LocalFile;
        source.address.backupPath = site.backupPath;
        return source;
    }
    // The login column wins; a saved login fills in only when the column is empty.
    ServerLogin login{site.host, site.port, site.login, {}};
    const std::optional<ServerLogin> saved = savedLogin ? savedLogin(site) : std::nullopt;
    if (login.login.isEmpty() && saved) {
        login.login = saved->login;
    }
    if (login.login.isEmpty()) {
        //: %1 is the server and port
        source.unreachable = QCoreApplication::translate(
                                 "Fleet",
                                 "no login for %1: give it in the column login, or save one in "
                                 "the desktop program")
                                 .arg(site.host + QLatin1Char(':') + site.port);
        return source;
    }
    // The password file comes first; a saved password is used only when it belongs to the login in
    // use, so a column login never gets another login's saved password.
    if (const auto password = passwords.passwordFor(site.host, site.port, login.login)) {
        login.password = *password;
    } else if (saved && saved->login == login.login && !saved->password.isEmpty()) {
        login.password = saved->password;
    } else {
        //: %1 is login@server:port
        source.unreachable =
            QCoreApplication::translate("Fleet",
                                        "no password for %1: add a line to --password-file or "
                                        "save the login in the desktop program")
                .arg(login.login + QLatin1Char('@') + site.host + QLatin1Char(':') + site.port);
        return source;
    }
    // The reporting and the directory database are reached through the same template and login.
    source.address.dialect = SourceDialect::Server;
    source.address.reportingConnection =
        buildOdbcConnectionString(odbcTemplate, login, reportingDatabaseName());
    source.address.directoryConnection =
        buildOdbcConnectionString(odbcTemplate, login, directoryDatabaseName());
    return source;
}

FleetOutcome runFleet(const std::vector<FleetSite>& sites, const std::vector<FleetSource>& sources,
                      const FleetRequest& request, const FleetProgress& progress,
                      const std::atomic<bool>& cancel) {
    Fleet fleet{sites, sources, request, progress, cancel};
    FleetOutcome outcome;
    // Sites and sources that do not pair up give an empty outcome.
    if (sites.empty() || sites.size() != sources.size()) {
        return outcome;
    }
    WallSeconds start = 0;
    WallSeconds end = 0;
    // The fleet's span is the union of every site's window.
    for (size_t i = 0; i < sites.size(); ++i) {
        const UtcWindow w = siteWindow(sites[i], request);
        start = i == 0 ? w.start : std::min(start, w.start);
        end = i == 0 ? w.end : std::max(end, w.end);
    }
    fleet.firstUtcDay = wallDate(start);
    // end is exclusive, so its last second decides the last UTC day. A one-day range at a site one
    // hour ahead of UTC runs from 23:00 UTC the day before to 23:00 UTC, which touches two UTC
    // days, so utcDays is 2.
    fleet.utcDays = int(fleet.firstUtcDay.daysTo(wallDate(end - 1)) + 1);
    fleet.keys.resize(sites.size());
    outcome.firstUtcDay = fleet.firstUtcDay;
    outcome.sites.resize(sites.size());
    // The sweeps must exist before the reader threads start adding to them.
    fleet.preparePools();
    fleet.readSites(outcome.sites);
    // Taken after reading ends, so it is set even when cancel came after every site had finished.
    outcome.cancelled = cancel.load();

    std::map<QString, std::vector<int>> pools;
    std::vector<int> everyone;
    // std::map orders the named pools by name; the whole fleet comes separately as all.
    for (size_t i = 0; i < sites.size(); ++i) {
        if (!sites[i].pool.isEmpty()) {
            pools[sites[i].pool].push_back(int(i));
        }
        everyone.push_back(int(i));
    }
    for (const auto& [name, members] : pools) {
        outcome.pools.push_back(
            fleet.pool(name, members, *fleet.poolSweeps.at(name), outcome.sites));
    }
    outcome.all = fleet.pool(QStringLiteral("all"), everyone, *fleet.allSweep, outcome.sites);
    outcome.keepNotice = fleet.keepNotice;
    return outcome;
}

}  // namespace tarvelin
