#pragma once

#include "core/acquire/RangeReader.h"
#include "core/data/DataCoverage.h"
#include "core/data/RawPortRecord.h"
#include "core/data/WallClock.h"
#include "core/reports/Capacity.h"
#include "core/reports/Sizing.h"

#include <QDate>
#include <QString>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <span>
#include <vector>

namespace tarvelin {

class CallSource;

/**
 * What a range of days keeps of one local day: the calls of each type, the capacity figures
 * and hours, and the per-minute readings that a comparison with another day draws. Computed
 * from the day's RawPortData exactly as the one-day reports compute them.
 */
struct DayResult {
    QDate day;
    CallCounters calls;
    CapacityFigures figures;
    /** 24, by local hour. */
    std::vector<CapacityHour> hours;
    /** 1440 per local minute: the highest busy ports (-1 for a minute without seconds), and
        the port availability's busy ports. */
    std::vector<int> minuteHighestBusy;
    std::vector<int> minutePortsInUse;
    /** The call traffic report's calls started in each local minute (1440), one vector per
        call type (CallType value - 1), so a comparison can follow the types shown. */
    std::array<std::vector<int>, 4> minuteCallsOfType;
    /** The calls of the types in \a types (CallType values) started in \a minute. */
    int callsAt(int minute, std::span<const int> types) const;
    /** The traffic by local quarter hour, which sizing over a range needs. */
    QuarterTraffic quarters;
    /** How much of the day the source's records covered when it was counted: a day without
        data is a gap, not a quiet day, and a partial day stands for less than a day. */
    DayCover cover;
    /** Whether the source held any row in the day, of a call or not. */
    bool hasRecords = false;
    bool operator==(const DayResult& other) const;
};

/** The result of \a day from its RawPortData \a raw and call counts; it has records when
    \a raw holds any (a range sets it from the rows it read, calls or not). */
DayResult dayResultOf(std::span<const RawPortRecord> raw, const CallCounters& calls,
                      const LocalZone& zone, QDate day, int portCount, double blockingTarget);

/** A day's result as bytes for the kept results, and back (nullopt for bytes of another
    layout). */
QByteArray dayResultBytes(const DayResult& result);
std::optional<DayResult> dayResultFromBytes(const QByteArray& bytes, QDate day);

/** A source as the kept results know it: where it is, and which state of it was read. */
struct SourceIdentity {
    /** "backup:" and the canonical path, or "server:" with the server and database. */
    QString origin;
    /** Which state of a backup was read (see backupIdentity); for a server, always the same. */
    QString version;
    bool operator==(const SourceIdentity&) const = default;
};

/** The backup \a path as it is now: file system identity and times, SQLite's change counter,
    the same for its WAL file, and for a file changed within two seconds of \a nowMs (0: now)
    a hash of the content. Any change to the data gives another version. */
SourceIdentity backupIdentity(const QString& path, qint64 nowMs = 0);
SourceIdentity serverIdentity(const QString& server, const QString& database);

/** Raised whenever the way a day is counted changes: every kept day goes stale. 2: a day
    without traffic has no busy hour; 3: a day carries the coverage it was counted with; 4: a
    hang-up ends its call before a start of the same call id in that second begins one,
    minutes and quarter hours hold the real seconds that fall in them, and a day says whether
    it held any record. */
inline constexpr int kCountingRulesVersion = 4;

/** How long kept days of a range stay, unless a setting says otherwise. */
inline constexpr int kDefaultKeepDays = 400;

/** What a range is asked for. */
struct RangeRequest {
    QDate first;
    QDate last;
    LocalZone zone;
    int portCount = 0;
    double blockingTarget = 0.01;
    SourceIdentity source;
    /** The folder of the kept results; empty keeps nothing. */
    QString dataDir;
    /** Read kept days and keep new ones. */
    bool useKept = true;
    /** Days ending after this UTC instant are not over and are never kept (0: now). */
    WallSeconds nowUtc = 0;
    /** Kept days older than this many days before today are dropped. */
    int keepDays = kDefaultKeepDays;
    /** Two: the days are counted on a second thread while the scan reads on. */
    RangeThreads threads = RangeThreads::Two;
    /** Keep each day's calls' spans as well (see callSpansBytes), which a fleet's coincident
        peak reads; a day kept without them is counted again. */
    bool callSpans = false;
};

struct RangeOutcome {
    /** The days finished, in order: every day of the range unless cancelled or failed. */
    std::vector<DayResult> days;
    bool cancelled = false;
    /** Why the source could not be read; the finished days are still given. */
    QString error;
    /** Why kept results could not be read or written; the days are still right. */
    QString keepError;
    /** A damaged kept-results file set aside, said once. */
    QString keepNotice;
    /** With RangeRequest::callSpans: the spans of the days counted but not kept (a day not
        over yet, or no kept results); the others are in the kept results. */
    std::map<QDate, QByteArray> unkeptSpans;
    /** Raw rows read from the source, and days taken from the kept results. */
    qint64 rowsRead = 0;
    int keptDays = 0;
};

/** The longest range that may be asked for. */
inline constexpr int kMaxRangeDays = 366;

/**
 * The days of \a request: the kept ones read back, the others read from \a source in one
 * scan and kept as each finishes. Without a source only kept days answer. Each day carries its
 * coverage by the source's span; a day the span does not reach is not read, and a kept day counted
 * with another coverage than today's (the data has grown since) is counted again. \a progress gets
 * the share done (0..1) and returns false to cancel; it is asked at least every few thousand rows.
 */
RangeOutcome runRange(CallSource* source, const RangeRequest& request,
                      const std::function<bool(double done)>& progress = {});

/** "2026-03-10". */
QString isoDayText(QDate day);

}  // namespace tarvelin
