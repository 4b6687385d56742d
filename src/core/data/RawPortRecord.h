#pragma once

#include <QtGlobal>

namespace tarvelin {

/** The program's own call types, as stored in RawPortData.CallType. */
enum CallType : int {
    CallTypeInbound = 1,
    CallTypeNotification = 2,
    CallTypeMWI = 3,
    CallTypeTRAP = 4,
};

/**
 * One row of RawPortData: one call on one port. Times are local wall-clock seconds
 * (see WallClock.h); minutes are hour * 60 + minute of those local times.
 */
struct RawPortRecord {
    // In pairs of ints between the 8-byte fields: 64 bytes a call, not 72.
    int port = 0;
    int callType = 0;
    qint64 startTime = 0;
    int linesAvailableToTakeCalls = 0;
    int linesInUse = 0;
    int startMinute = 0;
    int endMinute = 0;
    qint64 endTime = 0;
    qint64 seconds = 0;
    /** The start as a UTC instant (wall-clock seconds): busy time is counted in real
        seconds, across a change of the clock. Kept in memory only. */
    qint64 startUtc = 0;
    /** No hang-up yet: the call is counted up to the instant its day was read to. */
    bool inProgress = false;
};

/** Per-type call counters of one load. */
struct CallCounters {
    qint64 inbound = 0;
    qint64 mwi = 0;
    qint64 notification = 0;
    qint64 trap = 0;
    qint64 total() const { return inbound + mwi + notification + trap; }
    /** Counts one call of \a callType (a CallType value; others are not counted). */
    void count(int callType) {
        switch (callType) {
            case CallTypeInbound:
                ++inbound;
                break;
            case CallTypeMWI:
                ++mwi;
                break;
            case CallTypeNotification:
                ++notification;
                break;
            case CallTypeTRAP:
                ++trap;
                break;
        }
    }
};

}  // namespace tarvelin
