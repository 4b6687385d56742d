#pragma once

#include "core/data/RawPortRecord.h"
#include "core/data/WallClock.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace tarvelin {

class CallSource;

/** The calls of one local day of a range, counted as a load of that day alone counts them. */
struct RangeDay {
    QDate day;
    /** RawPortData of the day in the load's order. Port numbers are not given (0): no figure
        of a range depends on them, and numbering needs the desktop's port list. */
    std::vector<RawPortRecord> raw;
    CallCounters counters;
    /** Rows read inside the day's window. */
    qint64 rowsRead = 0;
};

/** How many threads read a range: one, or two (the days of a backup with an index on the
    time split between them; otherwise one reads while the other pairs and counts). Either
    way the same days, handed over in the same order. */
enum class RangeThreads { One, Two };

struct RangeReadOutcome {
    bool cancelled = false;
    /** Empty when the read succeeded (or was cancelled). */
    QString error;
    qint64 rowsRead = 0;
};

/**
 * Reads the local days \a first .. \a last of \a source in \a zone, a day at a time where the
 * source reads days apart, else with one scan of the raw rows in time order, and hands each
 * day to \a onDay as soon as it is read.
 * Each day's rows are paired on their own, by the one-day rules: a call counts on the day
 * that holds both its start and its hang-up; one that crosses midnight counts on neither.
 * \a keepGoing is asked every few thousand rows (with a backup's days split between two
 * threads, at least every 50 ms) with the share of the range read so far; false cancels
 * (the days already handed over stay handed over). \a onDay returning false cancels as well.
 *
 * With two threads, a day is paired, made into records and given to \a prepare on a helper
 * thread, and the days of a source that reads them apart are read there too, each thread
 * through a source of its own opened at \a source's address; \a onDay and \a keepGoing are
 * still called on the calling thread, in day order, and \a onDay of a day is called after its
 * \a prepare has returned. \a prepare may run on two threads at once, for different days, and
 * must touch nothing the calling thread uses meanwhile but what belongs to its day.
 */
RangeReadOutcome readCallRange(CallSource& source, const LocalZone& zone, QDate first, QDate last,
                               const std::function<bool(RangeDay&&)>& onDay,
                               const std::function<bool(double done)>& keepGoing,
                               const std::function<void(RangeDay&)>& prepare = {},
                               RangeThreads threads = RangeThreads::Two);

}  // namespace tarvelin
