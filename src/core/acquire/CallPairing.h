#pragma once

#include "core/acquire/ChunkedArray.h"
#include "core/data/WallClock.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvelin {

/** One tbl_PortActivity row as read from a source, before any pairing. Keys are bytes (a
    NULL key is \c nullopt); numbers and times are nullopt when they cannot be read. */
struct ActivityEvent {
    std::optional<std::string_view> guid;
    std::optional<std::string_view> port;
    /** nullopt: NULL, or not a whole number in range. */
    std::optional<int> callType;
    std::optional<WallSeconds> time;
    std::optional<int> portsAvailable;
    std::optional<int> portsInUse;
    /** No hang-up yet: hangupUtc is the instant the day was read up to. */
    bool inProgress = false;
};

/** Rows and calls that a load set aside, by the rule that set them aside. */
struct SetAsideCounts {
    qint64 unreadable = 0;       // a value missing, not a whole number, negative or too large
    qint64 endBeforeStart = 0;   // the only hang-up left for the call lies before its start
    qint64 duplicateStarts = 0;  // a second start row of the same call at the same second
    qint64 crossedMidnight = 0;  // start and hang-up on different local days
    qint64 rows() const { return unreadable + endBeforeStart + duplicateStarts; }
};

/** A start row with the hang-up it was paired with. */
struct PairedCall {
    WallSeconds startUtc = 0;
    WallSeconds hangupUtc = 0;
    int serverCallType = 0;
    /** The call's id and port: CallPairer::guidOf() and portOf() give their bytes. */
    std::uint32_t key = 0;
    /** The start row's place among the day's start rows, in the order they were read. */
    std::uint32_t seq = 0;
    std::optional<int> portsAvailable;
    std::optional<int> portsInUse;
    /** No hang-up yet: hangupUtc is the instant the day was read up to. */
    bool inProgress = false;
};

/**
 * Pairs the start and hang-up rows of one day. Both events of a call carry the same call id
 * and port. Per call id and port, in time order, a start takes the first hang-up from its own
 * second on (one in that second makes a call of 0 s); a hang-up ends the call before a start
 * in its second begins the next; a second start at the same second is a duplicate row and is
 * counted once; a start whose only remaining hang-up lies before it ends before it starts.
 * A start still open at the end of the day, or a hang-up without a start at its beginning, is
 * looked for just outside the day to tell how many calls crossed midnight.
 *
 * Rows may come in any order. Keys are kept once each in one block of bytes, found through
 * an open-addressing table; events are grouped per key by counting, so a day costs about
 * one pass over its rows and no allocation per row.
 */
class CallPairer {
public:
    /** How far outside the day the other event of a call that crosses midnight is sought. */
    static constexpr WallSeconds kMidnightMargin = 12 * 3600;

    explicit CallPairer(UtcWindow window) : m_window(window) {}

    /** For a day still being written: a start whose call has no hang-up yet becomes a call
        in progress until \a instant instead of one that may cross midnight. Before pair(). */
    void closeOpenCallsAt(WallSeconds instant) { m_openUntil = instant; }

    /** An event read inside the day. */
    void add(const ActivityEvent& event);
    /** Adds the events of \a later, a pairer of the same day given the rows read after
        this one's, as if they had been added here. */
    void addLater(CallPairer&& later);
    /** Pairs what was added, and lets go of the events. */
    void pair();

    /** After pair(): whether events outside the day may still change the count of calls
        that crossed midnight. */
    bool wantsEventsAfter() const { return m_openAtEnd > 0; }
    bool wantsEventsBefore() const { return m_openAtStart > 0; }
    /** Events after the day, in ascending time order; false once nothing more is wanted. */
    bool addAfter(const ActivityEvent& event);
    /** Events before the day, in descending time order; false once nothing more is wanted. */
    bool addBefore(const ActivityEvent& event);

    /** Once no more events will come: lets go of the table that finds a key by its bytes,
        half the pairer's memory beside the calls. The calls still name their keys. */
    void endSearch() { std::vector<std::uint64_t>().swap(m_slots); }

    /** The calls in the order (start time, port bytes, call id bytes). */
    const std::vector<PairedCall>& calls() const { return m_calls; }
    const SetAsideCounts& setAside() const { return m_setAside; }

    /** The CallGUID and PortID bytes of a call's start row. */
    std::string_view guidOf(const PairedCall& call) const { return guidOf(call.key); }
    std::string_view portOf(const PairedCall& call) const { return portOf(call.key); }

private:
    struct Key {
        // No initial values: a block of keys is not written before it is used.
        ChunkedBytes::Place bytes;  // call id bytes, then port bytes, in m_bytes
        std::uint32_t guidLength;
        std::uint32_t portLength;
        std::uint32_t events;
        int badHangups;  // hang-ups of this call whose time cannot be read
        // what the day leaves open for the search outside it: 1 wanted, 0 not (any more)
        bool openAtEnd;
        bool openAtStart;
    };
    /** A start row, with what its call keeps. A port count that cannot be read is kNoCount:
        a negative count is refused as well, so the two need not be told apart. */
    struct Start {
        WallSeconds time;
        std::uint32_t key;
        int callType;
        int portsAvailable;
        int portsInUse;
    };
#pragma pack(push, 4)
    /** A hang-up row needs only its time and call: 12 bytes where a start takes 24. */
    struct Hangup {
        WallSeconds time;
        std::uint32_t key;
    };
#pragma pack(pop)
    static constexpr int kNoCount = std::numeric_limits<int>::min();
    /** An event's place: its index among the starts, or among the hang-ups with this bit. */
    static constexpr std::uint32_t kHangupBit = 0x80000000U;
    WallSeconds timeOf(std::uint32_t event) const {
        return event & kHangupBit ? m_hangups[event & ~kHangupBit].time : m_starts[event].time;
    }

    std::string_view guidOf(std::uint32_t key) const {
        const Key& k = m_keys[key];
        return m_bytes.at(k.bytes, 0, k.guidLength);
    }
    std::string_view portOf(std::uint32_t key) const {
        const Key& k = m_keys[key];
        return m_bytes.at(k.bytes, k.guidLength, k.portLength);
    }
    std::optional<std::uint32_t> keyOf(std::string_view guid, std::string_view port, bool create);
    /** The key of these bytes, or the empty slot where it would go. */
    struct Probe {
        std::optional<std::uint32_t> key;
        std::uint64_t slot = 0;
        std::uint64_t tag = 0;
    };
    Probe probe(std::string_view guid, std::string_view port) const;
    std::uint32_t insert(const Probe& at, const Key& key);
    void grow();
    /** Puts the calls in the order calls() promises. */
    void sortCalls();

    UtcWindow m_window;
    ChunkedArray<Key> m_keys;
    ChunkedBytes m_bytes;
    /** Per slot: 0 when empty, else the high half of the key's hash and its index + 1. */
    std::vector<std::uint64_t> m_slots;
    ChunkedArray<Start> m_starts;
    ChunkedArray<Hangup> m_hangups;
    std::vector<PairedCall> m_calls;
    SetAsideCounts m_setAside;
    qint64 m_openAtEnd = 0;
    qint64 m_openAtStart = 0;
    std::optional<WallSeconds> m_openUntil;
};

/** A port name read as bytes: UTF-8 where it is valid, every other byte written as \xHH,
    so that names that differ only in undecodable bytes stay distinct. */
QString portNameFromBytes(std::string_view bytes);

}  // namespace tarvelin
