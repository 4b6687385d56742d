#include "core/acquire/CallPairing.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

namespace tarvelin {

namespace {

/** Adds \a bytes to \a h eight at a time: a day looks up a million keys, and the general
    string hash costs two calls per key. */
std::uint64_t hashBytes(std::string_view bytes, std::uint64_t h) {
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ULL;
    const char* p = bytes.data();
    size_t n = bytes.size();
    h = (h ^ n) * kOdd;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        h = (h ^ word) * kOdd;
        h ^= h >> 29;
    }
    if (n > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, n);
        h = (h ^ word) * kOdd;
        h ^= h >> 29;
    }
    return h;
}

/** The high half picks the slot and tags it, so a growing table needs no key's bytes. */
std::uint64_t hashOf(std::string_view guid, std::string_view port) {
    std::uint64_t h = hashBytes(port, hashBytes(guid, 0));
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
}

constexpr std::uint64_t slotOf(std::uint64_t hashOrSlot, std::uint64_t mask) {
    return (hashOrSlot >> 32) & mask;
}

}  // namespace

void CallPairer::grow() {
    std::vector<std::uint64_t> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? 1024 : old.size() * 2, 0);
    const std::uint64_t mask = m_slots.size() - 1;
    for (const std::uint64_t slot : old) {
        if (slot == 0) {
            continue;
        }
        std::uint64_t i = slotOf(slot, mask);
        while (m_slots[i] != 0) {
            i = (i + 1) & mask;
        }
        m_slots[i] = slot;
    }
}

CallPairer::Probe CallPairer::probe(std::string_view guid, std::string_view port) const {
    const std::uint64_t hash = hashOf(guid, port);
    Probe at;
    at.tag = hash & 0xFFFFFFFF00000000ULL;
    const std::uint64_t mask = m_slots.size() - 1;
    for (at.slot = slotOf(hash, mask); m_slots[at.slot] != 0; at.slot = (at.slot + 1) & mask) {
        if ((m_slots[at.slot] & 0xFFFFFFFF00000000ULL) != at.tag) {
            continue;
        }
        const auto index = static_cast<std::uint32_t>(m_slots[at.slot]) - 1;
        const Key& k = m_keys[index];
        // Lengths are compared apart, so ("ab", "c") and ("a", "bc") stay two keys.
        if (k.guidLength == guid.size() && k.portLength == port.size() && guidOf(index) == guid &&
            portOf(index) == port) {
            at.key = index;
            return at;
        }
    }
    return at;
}

std::uint32_t CallPairer::insert(const Probe& at, const Key& key) {
    const auto index = static_cast<std::uint32_t>(m_keys.size());
    m_keys.push_back(key);
    m_slots[at.slot] = at.tag | (std::uint64_t(index) + 1);
    if (m_keys.size() * 2 > m_slots.size()) {
        grow();
    }
    return index;
}

std::optional<std::uint32_t> CallPairer::keyOf(std::string_view guid, std::string_view port,
                                               bool create) {
    if (m_slots.empty()) {
        if (!create) {
            return std::nullopt;
        }
        grow();
    }
    const Probe at = probe(guid, port);
    if (at.key || !create) {
        return at.key;
    }
    Key key{};
    key.bytes = m_bytes.append(guid, port);
    key.guidLength = static_cast<std::uint32_t>(guid.size());
    key.portLength = static_cast<std::uint32_t>(port.size());
    return insert(at, key);
}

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
    const std::uint32_t key = *keyOf(*e.guid, *e.port, true);
    if (!e.time) {
        if (hangup) {
            ++m_keys[key].badHangups;  // decided when its start finds no other hang-up
        } else {
            ++m_setAside.unreadable;
        }
        return;
    }
    if (hangup) {
        m_hangups.push_back(Hangup{*e.time, key});
    } else {
        m_starts.push_back(Start{*e.time, key, *e.callType, e.portsAvailable.value_or(kNoCount),
                                 e.portsInUse.value_or(kNoCount)});
    }
    ++m_keys[key].events;
}

void CallPairer::addLater(CallPairer&& later) {
    // The later pairer's bytes are taken over whole; only keys new here are added, each
    // pointing at its bytes there.
    const auto blocksBefore = static_cast<std::uint32_t>(m_bytes.blocks());
    m_bytes.takeOver(std::move(later.m_bytes));
    std::vector<std::uint32_t> keyOfLater(later.m_keys.size());
    for (std::uint32_t i = 0; i < later.m_keys.size(); ++i) {
        if (m_slots.empty()) {
            grow();
        }
        Key theirs = later.m_keys[i];
        theirs.bytes.block += blocksBefore;
        const Probe at = probe(m_bytes.at(theirs.bytes, 0, theirs.guidLength),
                               m_bytes.at(theirs.bytes, theirs.guidLength, theirs.portLength));
        std::uint32_t key = 0;
        if (at.key) {
            key = *at.key;
            m_keys[key].events += theirs.events;
            m_keys[key].badHangups += theirs.badHangups;
        } else {
            key = insert(at, theirs);
        }
        keyOfLater[i] = key;
    }
    later.m_keys.release();
    std::vector<std::uint64_t>().swap(later.m_slots);
    for (std::size_t i = 0; i < later.m_starts.size(); ++i) {
        Start s = later.m_starts[i];
        s.key = keyOfLater[s.key];
        m_starts.push_back(s);
    }
    later.m_starts.release();
    for (std::size_t i = 0; i < later.m_hangups.size(); ++i) {
        Hangup h = later.m_hangups[i];
        h.key = keyOfLater[h.key];
        m_hangups.push_back(h);
    }
    later.m_hangups.release();
    // Before pairing only rows are set aside.
    m_setAside.unreadable += later.m_setAside.unreadable;
    later.m_setAside = {};
}

void CallPairer::pair() {
    // Events grouped per key by counting, then each (small) group in time order.
    std::vector<std::uint32_t> first(m_keys.size() + 1, 0);
    for (size_t k = 0; k < m_keys.size(); ++k) {
        first[k + 1] = first[k] + m_keys[k].events;
    }
    std::vector<std::uint32_t> order(m_starts.size() + m_hangups.size());
    {
        std::vector<std::uint32_t> next(first.begin(), first.end() - 1);
        for (std::uint32_t i = 0; i < m_starts.size(); ++i) {
            order[next[m_starts[i].key]++] = i;
        }
        for (std::uint32_t i = 0; i < m_hangups.size(); ++i) {
            order[next[m_hangups[i].key]++] = i | kHangupBit;
        }
    }
    // Within a second the hang-ups come first; rows of one kind at one second keep the order
    // they were read in.
    const auto earlier = [this](std::uint32_t a, std::uint32_t b) {
        const WallSeconds ta = timeOf(a);
        const WallSeconds tb = timeOf(b);
        if (ta != tb) {
            return ta < tb;
        }
        const bool ha = a & kHangupBit;
        const bool hb = b & kHangupBit;
        if (ha != hb) {
            return ha;
        }
        return a < b;
    };

    const auto callOf = [this](std::uint32_t start, WallSeconds hangup) {
        const Start& s = m_starts[start];
        PairedCall call;
        call.startUtc = s.time;
        call.hangupUtc = hangup;
        call.serverCallType = s.callType;
        call.key = s.key;
        call.seq = start;
        if (s.portsAvailable != kNoCount) {
            call.portsAvailable = s.portsAvailable;
        }
        if (s.portsInUse != kNoCount) {
            call.portsInUse = s.portsInUse;
        }
        return call;
    };
    std::vector<size_t> unpaired;
    std::vector<WallSeconds> orphans;
    std::vector<bool> orphanUsed;
    m_calls.reserve(m_starts.size());
    for (std::uint32_t keyIndex = 0; keyIndex < m_keys.size(); ++keyIndex) {
        const size_t begin = first[keyIndex];
        const size_t end = first[keyIndex + 1];
        if (begin == end) {
            continue;
        }
        std::sort(order.begin() + std::ptrdiff_t(begin), order.begin() + std::ptrdiff_t(end),
                  earlier);
        Key& key = m_keys[keyIndex];
        unpaired.clear();
        orphans.clear();
        bool orphanBeforeAnyStart = false;
        constexpr size_t kNone = std::numeric_limits<size_t>::max();
        size_t pending = kNone;
        // A second at a time: its hang-ups [i, starts), then its starts [starts, next).
        for (size_t i = begin, next = begin; i < end; i = next) {
            const WallSeconds time = timeOf(order[i]);
            size_t starts = i;
            while (starts < end && (order[starts] & kHangupBit) && timeOf(order[starts]) == time) {
                ++starts;
            }
            next = starts;
            while (next < end && timeOf(order[next]) == time) {
                ++next;
            }
            size_t hangup = i;
            // A hang-up ends the call before a start of the same id begins one: a call id
            // used again on its port hangs up and starts in one second.
            if (pending != kNone && hangup < starts) {
                m_calls.push_back(callOf(order[pending], time));
                pending = kNone;
                ++hangup;
            }
            if (starts < next) {
                if (pending != kNone) {
                    unpaired.push_back(pending);
                }
                pending = starts;
                // A second start row at the same second is the same call.
                m_setAside.duplicateStarts += qint64(next - starts - 1);
                if (hangup < starts) {  // a start and its hang-up in one second: a call of 0 s
                    m_calls.push_back(callOf(order[pending], time));
                    pending = kNone;
                    ++hangup;
                }
            } else if (i == begin) {
                orphanBeforeAnyStart = true;
            }
            for (; hangup < starts; ++hangup) {
                orphans.push_back(time);
            }
        }
        if (pending != kNone) {
            unpaired.push_back(pending);
        }
        orphanUsed.assign(orphans.size(), false);
        for (const size_t u : unpaired) {
            const WallSeconds start = m_starts[order[u]].time;
            // The closest hang-up before the start that no call took.
            std::optional<size_t> before;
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
            } else if (u == pending && m_openUntil) {
                m_calls.push_back(callOf(order[u], std::max(start, *m_openUntil)));
                m_calls.back().inProgress = true;
            } else if (u == pending) {
                key.openAtEnd = true;  // may hang up after midnight
                ++m_openAtEnd;
            }
        }
        if (orphanBeforeAnyStart && !orphanUsed.empty() && !orphanUsed.front()) {
            key.openAtStart = true;  // may have started before midnight
            ++m_openAtStart;
        }
    }
    // Only the keys are needed from here on.
    m_starts.release();
    m_hangups.release();
    sortCalls();
}

void CallPairer::sortCalls() {
    std::sort(m_calls.begin(), m_calls.end(), [this](const PairedCall& a, const PairedCall& b) {
        if (a.startUtc != b.startUtc) {
            return a.startUtc < b.startUtc;
        }
        if (a.key != b.key) {
            const std::string_view pa = portOf(a.key);
            const std::string_view pb = portOf(b.key);
            if (pa != pb) {
                return pa < pb;
            }
            return guidOf(a.key) < guidOf(b.key);
        }
        return a.seq < b.seq;
    });
}

bool CallPairer::addAfter(const ActivityEvent& e) {
    if (m_openAtEnd == 0) {
        return false;
    }
    if (!e.callType || !e.guid || !e.port || !e.time) {
        return true;
    }
    const std::optional<std::uint32_t> key = keyOf(*e.guid, *e.port, false);
    if (!key || !m_keys[*key].openAtEnd) {
        return true;
    }
    if (*e.callType == 0) {
        ++m_setAside.crossedMidnight;
    }
    m_keys[*key].openAtEnd = false;  // the next event of the call decides, either way
    return --m_openAtEnd > 0;
}

bool CallPairer::addBefore(const ActivityEvent& e) {
    if (m_openAtStart == 0) {
        return false;
    }
    if (!e.callType || !e.guid || !e.port || !e.time) {
        return true;
    }
    const std::optional<std::uint32_t> key = keyOf(*e.guid, *e.port, false);
    if (!key || !m_keys[*key].openAtStart) {
        return true;
    }
    if (*e.callType != 0) {
        ++m_setAside.crossedMidnight;
    }
    m_keys[*key].openAtStart = false;
    return --m_openAtStart > 0;
}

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
        bool valid = length > 0 && i + length <= n;
        for (size_t k = 1; valid && k < length; ++k) {
            valid = (p[i + k] & 0xC0) == 0x80;
            value = (value << 6) | (p[i + k] & 0x3F);
        }
        valid =
            valid && value >= minimum && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF);
        if (valid) {
            out += QString::fromUcs4(&value, 1);
            i += length;
        } else {
            out += QStringLiteral("\\x") +
                   QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
            ++i;
        }
    }
    return out;
}

}  // namespace tarvelin
