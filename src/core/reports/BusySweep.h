#pragma once

#include "core/data/RawPortRecord.h"
#include "core/data/WallClock.h"

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tarvelin {

/**
 * The calls of a day as what the busy ports of several sites added at the same instant need:
 * each call's [start, end) in UTC seconds, and nothing else. Packed small, since a fleet keeps
 * them for every site and day: starts in order as differences, lengths beside them.
 */
QByteArray callSpansBytes(std::span<const RawPortRecord> records);
/** Calls \a take with each call's UTC start and end; false for bytes of another layout. */
bool readCallSpans(const QByteArray& bytes,
                   const std::function<void(WallSeconds start, WallSeconds end)>& take);

/**
 * The busy ports of calls added together over a stretch of UTC time, second by second: the
 * most busy at one second (a call occupies [start, end)), the call-seconds of each UTC quarter
 * hour, and the most busy of each UTC day. Calls of several sites added to one sweep give
 * their coincident peak. Holds the calls' start and end events, or a count per second once
 * that takes less room, so a sweep never needs more than four bytes a second of its stretch.
 */
class BusySweep {
public:
    /** A sweep of [\a start, \a end); \a start is on a UTC quarter hour. */
    BusySweep(WallSeconds start, WallSeconds end);

    /** Adds a call; the part outside the sweep's stretch is left out. */
    void add(WallSeconds start, WallSeconds end);

    struct Result {
        int peak = 0;
        /** The first second with the peak busy; unset without a call. */
        std::optional<WallSeconds> peakUtc;
        /** Call-seconds of each UTC quarter hour from the start. */
        std::vector<qint64> quarterSeconds;
        /** The most busy of each UTC day that the stretch touches, from the day of start. */
        std::vector<int> dayPeaks;
    };
    Result result() const;

    /** The 60 minutes starting on a quarter hour with the most call-seconds (the earliest of
        equals): the index of its first quarter, and its call-seconds; nullopt with fewer
        than four quarters or no traffic. */
    static std::optional<std::pair<int, qint64>> busyHour(const std::vector<qint64>& quarters);

private:
    void toCounts();

    WallSeconds m_start = 0;
    WallSeconds m_end = 0;
    /** Events: second from the start << 1, | 1 for a start (so ends come first at a tie). */
    std::vector<std::uint32_t> m_events;
    /** Once events would take more room: the change of busy ports at each second. */
    std::vector<std::int32_t> m_changes;
};

}  // namespace tarvelin
