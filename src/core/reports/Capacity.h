#pragma once

#include "core/data/RawPortRecord.h"
#include "core/data/WallClock.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <span>
#include <vector>

namespace tarvelin {

/** Busy ports over the seconds of one local minute of the day. */
struct CapacityMinute {
    int minute = 0;
    /** Empty for a minute that has no seconds (skipped by a spring-forward change). */
    std::optional<int> highest;
    std::optional<int> lowest;
    std::optional<double> mean;
    int callsStarted = 0;
    /** Its real seconds in the day (60; 120 when a fall-back change repeats it, 0 when a
        change skips it, fewer when a change falls inside it) and the call-seconds in them. */
    qint64 seconds = 0;
    qint64 busySeconds = 0;
    bool operator==(const CapacityMinute&) const = default;
};

/** One local hour of the day: traffic carried and how close the ports came to running out. */
struct CapacityHour {
    int hour = 0;  // 0 .. 23
    /** Seconds of the day in this hour: 3600, 7200 for a repeated hour, 0 for a skipped one. */
    qint64 seconds = 0;
    int highestBusy = 0;
    /** Erlangs: call-seconds inside the hour divided by its seconds. */
    double carried = 0;
    double inbound = 0;
    double dialout = 0;
    int callsStarted = 0;
    qint64 allBusySeconds = 0;
    bool operator==(const CapacityHour&) const = default;
};

/** The day's figures. */
struct CapacityFigures {
    int portCount = 0;
    qint64 daySeconds = 0;
    int peakBusy = 0;
    /** First second at which the peak is reached, as a UTC instant and a local clock time. */
    std::optional<WallSeconds> peakUtc;
    QTime peakTime;
    /** The 60-minute window with the most call-seconds. */
    std::optional<WallSeconds> busyHourStartUtc;
    QTime busyHourStart;
    QTime busyHourEnd;
    int busyHourStartMinute = 0;
    double busyHourErlangs = 0;
    qint64 allBusySeconds = 0;
    double allBusyShare = 0;
    int serverZeroMinutes = 0;
    double blockingTarget = 0.01;
    /** Erlang-B blocking of the busy-hour traffic on portCount ports. */
    double blockingAtPortCount = 0;
    /** The fewest ports whose blocking at the busy-hour traffic is at most the target. */
    int portsNeeded = 0;
    bool operator==(const CapacityFigures&) const = default;
};

struct CapacityResult {
    std::vector<CapacityMinute> minutes;  // 1440, by local minute of the day
    std::vector<CapacityHour> hours;      // 24, by local hour
    CapacityFigures figures;
    bool operator==(const CapacityResult&) const = default;
};

/** The most ports a port count set by hand may name. */
inline constexpr int kMaxPortCount = 100000;

/** What the capacity report is asked: the port count to measure against and the target. */
struct CapacityOptions {
    /** The number of ports; 0 takes the source's port list. */
    int portCountOverride = 0;
    /** Blocking probability the ports-needed figure aims at (0.01 is 1%). */
    double blockingTarget = 0.01;
    bool operator==(const CapacityOptions&) const = default;
};

/** The blocking targets offered: 0.1%, 0.5%, 1%, 2% and 5%. */
std::vector<double> blockingTargets();

/**
 * Exact busy ports of the local day \a day in \a zone from the loaded calls. A call occupies
 * its port over [start, start + Seconds) in whole real seconds: a call that ends in the
 * second another starts does not overlap it, and one of 0 seconds occupies nothing. One
 * sweep over the calls' start and end events; the per-second counts are never stored per call.
 */
CapacityResult computeCapacity(std::span<const RawPortRecord> raw, const LocalZone& zone, QDate day,
                               int portCount, double blockingTarget);

/** Erlang B: the blocking probability of \a traffic erlangs offered to \a ports ports, by the
    stable recursion B(0) = 1, B(n) = A B(n-1) / (n + A B(n-1)). */
double erlangB(int ports, double traffic);

/** The smallest number of ports whose Erlang-B blocking at \a traffic is at most \a target;
    0 for no traffic. */
int portsNeeded(double traffic, double target);

/** Where the port count that capacity measures against came from: the port list, or typed in
    by hand over a port list of \a listSize ports. Every output that names a hand-set count
    says so, so a count meant for one server is never read as another's. */
struct PortCountSource {
    bool byHand = false;
    int listSize = 0;
};
/** "" for the port list's count; "set by hand; the port list has 48" otherwise. */
QString portCountNote(const PortCountSource& source);
/** \a count with its note: "20 (set by hand; the port list has 48)", or "48". */
QString portCountText(int count, const PortCountSource& source);

/** Whether the busy hour of a day read up to \a asOfUtc (live) has not ended by then: its
    traffic is the traffic so far. */
bool busyHourRunning(const CapacityFigures& figures, std::optional<WallSeconds> asOfUtc);

/** The day's figures in words; \a asOfUtc is the instant a day still being written was read
    up to. */
QString capacitySentence(const CapacityFigures& figures, const PortCountSource& source = {},
                         std::optional<WallSeconds> asOfUtc = {});

/** A blocking target as a share for files: four decimals ("0.0100"), or as many as it takes
    to read back the same double. */
QString targetText(double share);

/** A share as a percentage text with as many decimals as it needs ("1%", "0.0001%"). */
QString percentText(double share);

}  // namespace tarvelin
