#pragma once

#include "data/WallClock.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    int serverCallType = 0;
    WallSeconds startUtc = 0;
    WallSeconds hangupUtc = 0;
    std::optional<int> portsAvailable;
    std::optional<int> portsInUse;
    /** The start row's PortID and CallGUID bytes. */
    const std::string* port = nullptr;
    const std::string* guid = nullptr;
};

/**
 * Pairs the start and hang-up rows of one day. Both events of a call carry the same call id
 * and port. Per call id and port, in time order, a start takes the first hang-up after it; a
 * second start at the same second is a duplicate row and is counted once; a start whose only
 * remaining hang-up lies before it ends before it starts. A start still open at the end of
 * the day, or a hang-up without a start at its beginning, is looked for just outside the day
 * to tell how many calls crossed midnight.
 */
class CallPairer {
public:
    /** How far outside the day the other event of a call that crosses midnight is sought. */
    static constexpr WallSeconds kMidnightMargin = 12 * 3600;

    explicit CallPairer(UtcWindow window) : m_window(window) {}

    /** An event read inside the day. */
    void add(const ActivityEvent& event);
    /** Pairs what was added. */
    void pair();

    /** After pair(): whether events outside the day may still change the count of calls
        that crossed midnight. */
    bool wantsEventsAfter() const { return m_openAtEnd > 0; }
    bool wantsEventsBefore() const { return m_openAtStart > 0; }
    /** Events after the day, in ascending time order; false once nothing more is wanted. */
    bool addAfter(const ActivityEvent& event);
    /** Events before the day, in descending time order; false once nothing more is wanted. */
    bool addBefore(const ActivityEvent& event);

    /** The calls in the order (start time, port bytes, call id bytes). */
    const std::vector<PairedCall>& calls() const { return m_calls; }
    const SetAsideCounts& setAside() const { return m_setAside; }

private:
    struct Key {
        std::string guid;
        std::string port;
        // what the day leaves open for the search outside it: 1 wanted, 0 not (any more)
        bool openAtEnd = false;
        bool openAtStart = false;
        int badHangups = 0;  // hang-ups of this call whose time cannot be read
    };
    struct Event {
        std::uint32_t key = 0;
        std::uint32_t seq = 0;
        WallSeconds time = 0;
        bool hangup = false;
        int callType = 0;
        std::optional<int> portsAvailable;
        std::optional<int> portsInUse;
    };

    std::optional<std::uint32_t> keyOf(const ActivityEvent& e, bool create);

    UtcWindow m_window;
    std::vector<Key> m_keys;
    std::unordered_map<std::string, std::uint32_t> m_keyIndex;
    std::string m_scratch;
    std::vector<Event> m_events;
    std::vector<PairedCall> m_calls;
    SetAsideCounts m_setAside;
    qint64 m_openAtEnd = 0;
    qint64 m_openAtStart = 0;
};

/** A port name read as bytes: UTF-8 where it is valid, every other byte written as \xHH,
    so that names that differ only in undecodable bytes stay distinct. */
QString portNameFromBytes(std::string_view bytes);

}  // namespace tarvelin
