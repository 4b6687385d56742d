#pragma once

#include "core/data/DataCoverage.h"
#include "core/data/RawPortRecord.h"
#include "core/data/WallClock.h"

#include <QDate>

#include <optional>
#include <vector>

namespace tarvelin {

/** What a load left out, rule by rule. */
struct LoadWarnings {
    /** Rows skipped as unreadable, and calls stored with an empty port name. */
    qint64 skippedRows = 0;
    qint64 emptyPortRows = 0;
    /** Calls left out because their hang-up lies before their start, second start rows of a
        call, and calls left out because they crossed midnight. */
    qint64 endBeforeStart = 0;
    qint64 duplicateStarts = 0;
    qint64 crossedMidnight = 0;
};

/**
 * One local day as a load made it: a record per call the program reports (RawPortData), in
 * the order (start, port, call id), with what they count to, what the source's records cover
 * of the day and what the load left out. A value: the load returns it, a live refresh makes
 * the next one, and the reports read it.
 */
struct LoadedDay {
    QDate day;
    /** The zone the day is local to. */
    LocalZone zone;
    std::vector<RawPortRecord> records;
    CallCounters counters;
    int maxLinesAvailable = 0;
    int maxPortId = 0;
    LoadWarnings warnings;
    /** How the source's records cover the day: minutes outside are no data, not minutes
        without calls. A day put together without a load is taken as whole. */
    DayCover cover = DayCover::wholeDay();
    /** A day still being written (live): the instant it was read up to, and how many of its
        calls had no hang-up by then. Unset for a day loaded once. */
    std::optional<WallSeconds> asOfUtc;
    qint64 callsInProgress = 0;

    /** Counts records into counters, the maxima, empty ports and calls in progress. */
    void tally() {
        counters = {};
        maxLinesAvailable = 0;
        maxPortId = 0;
        warnings.emptyPortRows = 0;
        callsInProgress = 0;
        for (const RawPortRecord& r : records) {
            counters.count(r.callType);
            maxLinesAvailable = qMax(maxLinesAvailable, r.linesAvailableToTakeCalls);
            maxPortId = qMax(maxPortId, r.port);
            if (r.port < 0) {
                ++warnings.emptyPortRows;
            }
            if (r.inProgress) {
                ++callsInProgress;
            }
        }
    }
};

}  // namespace tarvelin
