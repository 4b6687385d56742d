/*
 * Pairs the start and hang-up rows of port activity into calls, and turns a port name's bytes into
 * text. add() gives each (call id, port) pair an index in m_keys and keeps each event it can use.
 * pair() sorts those events by key, time, start before hang-up and arrival. For each key, in time
 * order, it matches starts to hang-ups and settles any leftover start against an earlier unused
 * hang-up or a hang-up whose time could not be read. It also marks keys left open at either edge
 * of the day. addAfter and addBefore then read events just outside the day until each open key is
 * decided.
 */
#include "acquire/CallPairing.h"

#include <algorithm>
#include <limits>

namespace tarvelin {

// The caller must make sure guid and port are present. m_scratch is reused so a look-up allocates
// nothing new. With create false, a pair never seen in the day gives nullopt, so events outside
// the day for calls the day did not hold are ignored.
std::optional<std::uint32_t> CallPairer::keyOf(const ActivityEvent& e, bool create) {
    // Length first, so ("ab", "c") and ("a", "bc") never make the same key.
    const auto length = static_cast<std::uint32_t>(e.guid->size());
    m_scratch.assign(reinterpret_cast<const char*>(&length), sizeof length);
    m_scratch.append(*e.guid);
    m_scratch.append(*e.port);
    const auto it = m_keyIndex.find(m_scratch);
    if (it != m_keyIndex.end()) {
        return it->second;
    }
    if (!create) {
        return std::nullopt;
    }
    const auto index = static_cast<std::uint32_t>(m_keys.size());
    m_keys.push_back(Key{std::string(*e.guid), std::string(*e.port)});
    m_keyIndex.emplace(m_scratch, index);
    return index;
}

// The checks run in this order. An unreadable call type is set aside even on a hang-up. A row with
// no call id or no port is counted only when it is a start. A hang-up with no readable time is
// kept on its key as a bad hang-up, so its key is created first.
void CallPairer::add(const ActivityEvent& e) {
    if (!e.callType) {
        ++m_setAside.unreadable;
        return;
    }
    const bool hangup = *e.callType == 0;
    if (!e.guid || !e.port) {
        // A missing call id or port pairs with nothing; only a start is worth naming.
        if (!hangup) {
            ++m_setAside.unreadable;
        }
        return;
    }
    const std::uint32_t key = *keyOf(e, true);
    if (!e.time) {
        if (hangup) {
            ++m_keys[key].badHangups;  // decided when its start finds no other hang-up
        } else {
            ++m_setAside.unreadable;
        }
        return;
    }
    // seq records arrival order. It is the sort's last tie-breaker, so the result does not depend
    // on the instability of std::sort.
    m_events.push_back(Event{key, static_cast<std::uint32_t>(m_events.size()), *e.time, hangup,
                             *e.callType, e.portsAvailable, e.portsInUse});
}

void CallPairer::pair() {
    std::sort(m_events.begin(), m_events.end(), [](const Event& a, const Event& b) {
        if (a.key != b.key) {
            return a.key < b.key;
        }
        if (a.time != b.time) {
            return a.time < b.time;
        }
        if (a.hangup != b.hangup) {
            return !a.hangup;  // a start and its hang-up in the same second: a call of 0 s
        }
        return a.seq < b.seq;
    });

    std::vector<size_t> unpaired;
    std::vector<WallSeconds> orphans;
    std::vector<bool> orphanUsed;
    // Handles each key's run of events [first, last) in turn; the sort made every run contiguous.
    for (size_t first = 0; first < m_events.size();) {
        const std::uint32_t keyIndex = m_events[first].key;
        Key& key = m_keys[keyIndex];
        size_t last = first;
        while (last < m_events.size() && m_events[last].key == keyIndex) {
            ++last;
        }
        unpaired.clear();
        orphans.clear();
        bool orphanBeforeAnyStart = false;
        constexpr size_t kNone = std::numeric_limits<size_t>::max();
        // Index of the start waiting for a hang-up, or kNone.
        size_t pending = kNone;
        for (size_t i = first; i < last; ++i) {
            const Event& e = m_events[i];
            if (!e.hangup) {
                // Starts at 100, 100 and a hang-up at 160 give one call from 100 to 160 and one
                // duplicate start.
                if (pending != kNone && m_events[pending].time == e.time) {
                    ++m_setAside.duplicateStarts;
                    continue;
                }
                // A new start leaves the earlier one without a hang-up; the next hang-up goes to
                // the newer start.
                if (pending != kNone) {
                    unpaired.push_back(pending);
                }
                pending = i;
            } else if (pending != kNone) {
                const Event& s = m_events[pending];
                // The call takes its type and port counts from the start row, not from the
                // hang-up.
                m_calls.push_back(PairedCall{s.callType, s.time, e.time, s.portsAvailable,
                                             s.portsInUse, &key.port, &key.guid});
                pending = kNone;
            } else {
                // Set only when the run's very first event is a hang-up with no start before it.
                orphanBeforeAnyStart = orphanBeforeAnyStart || i == first;
                orphans.push_back(e.time);
            }
        }
        if (pending != kNone) {
            unpaired.push_back(pending);
        }
        orphanUsed.assign(orphans.size(), false);
        // Each leftover start is tried in turn: first against the latest unused hang-up before it,
        // then against a bad hang-up. Only the run's final start may be left open at the day's
        // end. For example, hang-up 50, start 100, start 200, hang-up 260 gives a call from 200 to
        // 260, and the start at 100 ends before it starts.
        for (const size_t u : unpaired) {
            const WallSeconds start = m_events[u].time;
            // The closest hang-up before the start that no call took.
            std::optional<size_t> before;
            // The orphans are in time order, so the scan stops at the first one not before the
            // start.
            for (size_t o = 0; o < orphans.size() && orphans[o] < start; ++o) {
                if (!orphanUsed[o]) {
                    before = o;
                }
            }
            if (before) {
                orphanUsed[*before] = true;
                ++m_setAside.endBeforeStart;
            } else if (key.badHangups > 0) {
                --key.badHangups;
                ++m_setAside.unreadable;
            } else if (u == pending) {
                key.openAtEnd = true;  // may hang up after midnight
                ++m_openAtEnd;
            }
        }
        // The day's first hang-up is sought before the day only if no start claimed it.
        if (orphanBeforeAnyStart && !orphanUsed.empty() && !orphanUsed.front()) {
            key.openAtStart = true;  // may have started before midnight
            ++m_openAtStart;
        }
        first = last;
    }

    // Sorting by start time, then port bytes, then call id bytes makes the order of calls
    // independent of the order the source returned rows in.
    std::sort(m_calls.begin(), m_calls.end(), [](const PairedCall& a, const PairedCall& b) {
        if (a.startUtc != b.startUtc) {
            return a.startUtc < b.startUtc;
        }
        if (*a.port != *b.port) {
            return *a.port < *b.port;
        }
        return *a.guid < *b.guid;
    });
}

// Returning false ends the read at once when nothing is open. Rows with a missing value are passed
// over and reading goes on. For an open key, the first later event decides: a hang-up means the
// call crossed midnight, while a start means a new call.
bool CallPairer::addAfter(const ActivityEvent& e) {
    if (m_openAtEnd == 0) {
        return false;
    }
    if (!e.callType || !e.guid || !e.port || !e.time) {
        return true;
    }
    const std::optional<std::uint32_t> key = keyOf(e, false);
    if (!key || !m_keys[*key].openAtEnd) {
        return true;
    }
    if (*e.callType == 0) {
        ++m_setAside.crossedMidnight;
    }
    m_keys[*key].openAtEnd = false;  // the next event of the call decides, either way
    return --m_openAtEnd > 0;
}

// The mirror of addAfter for reading backwards: the latest event before the day decides, and a
// start there means the call crossed midnight.
bool CallPairer::addBefore(const ActivityEvent& e) {
    if (m_openAtStart == 0) {
        return false;
    }
    if (!e.callType || !e.guid || !e.port || !e.time) {
        return true;
    }
    const std::optional<std::uint32_t> key = keyOf(e, false);
    if (!key || !m_keys[*key].openAtStart) {
        return true;
    }
    if (*e.callType != 0) {
        ++m_setAside.crossedMidnight;
    }
    m_keys[*key].openAtStart = false;
    return --m_openAtStart > 0;
}

// ASCII bytes are copied as they are; valid UTF-8 sequences are decoded. Anything else is written
// one byte at a time as uppercase \xHH, and decoding starts again at the next byte.
QString portNameFromBytes(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            out += QLatin1Char(static_cast<char>(c));
            ++i;
            continue;
        }
        // The length and smallest value of a well-formed sequence with this lead byte.
        size_t length = 0;
        char32_t value = 0;
        char32_t minimum = 0;
        // Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF leave length at 0, so they are always escaped.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            value = c & 0x1F;
            minimum = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            value = c & 0x0F;
            minimum = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            value = c & 0x07;
            minimum = 0x10000;
        }
        // A sequence cut off by the end of the bytes is invalid.
        bool valid = length > 0 && i + length <= n;
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (p[i + k] & 0xC0) == 0x80;
            value = (value << 6) | (p[i + k] & 0x3F);
        }
        // Rejects overlong forms, surrogates and values beyond Unicode. For example, 0xC0 0x80
        // becomes "\xC0\x80": the lead byte is rejected, and the lone continuation byte is then
        // escaped on its own.
        valid =
            valid && value >= minimum && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        if (valid) {
            out += QString::fromUcs4(&value, 1);
            i += length;
        } else {
            // Only the lead byte is escaped; the bytes after it are examined again as new input.
            out += QStringLiteral("\\x") +
                   QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
            ++i;
        }
    }
    return out;
}

}  // namespace tarvelin
