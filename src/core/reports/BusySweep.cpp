/*
 * Packs a day's calls into a small byte layout and reads it back, and adds calls over a UTC
 * stretch into busy-port figures. The layout is one layout byte, a call count, then for each call
 * its start (zigzagged for the first, the difference from the one before after that) and its
 * length, each number in 7-bit groups. A BusySweep takes calls through add as packed events until
 * they would number as many as the stretch's seconds, then keeps a per-second change array from
 * then on; result replays either form in time order.
 */
#include "core/reports/BusySweep.h"

#include <algorithm>

namespace tarvelin {

namespace {

constexpr char kSpansLayout = 1;
constexpr WallSeconds kQuarter = 900;
constexpr WallSeconds kDay = 86400;

// Low seven bits first, with the high bit set on every byte but the last: 300 becomes 0xAC 0x02,
// and zero still writes one byte.
void putNumber(QByteArray& out, quint64 value) {
    do {
        const auto byte = char(value & 0x7f);
        value >>= 7;
        out.append(value ? char(byte | 0x80) : byte);
    } while (value);
}

// Reads one number written by putNumber and moves \a at past it; nullopt when the bytes end before
// a byte without the high bit, or after ten bytes, which is all a 64-bit value can take.
std::optional<quint64> takeNumber(const QByteArray& in, qsizetype& at) {
    quint64 value = 0;
    for (int shift = 0; shift < 64 && at < in.size(); shift += 7) {
        const auto byte = quint8(in.at(at++));
        value |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80)) {
            return value;
        }
    }
    return std::nullopt;
}

// Rounds toward minus infinity, so a second before 1970 lands on the day before: floorDiv(-1,
// 86400) is -1 where plain division gives 0.
WallSeconds floorDiv(WallSeconds a, WallSeconds b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

QByteArray callSpansBytes(std::span<const RawPortRecord> records) {
    std::vector<std::pair<WallSeconds, qint64>> calls;
    calls.reserve(records.size());
    for (const RawPortRecord& r : records) {
        if (r.seconds > 0) {  // a call of 0 seconds occupies nothing
            calls.emplace_back(r.startUtc, r.seconds);
        }
    }
    // Sorting by start makes every later difference non-negative, so it fits the unsigned
    // encoding; calls with the same start stay ordered by length.
    std::sort(calls.begin(), calls.end());
    QByteArray out;
    out.reserve(qsizetype(calls.size()) * 4 + 16);
    out.append(kSpansLayout);
    putNumber(out, calls.size());
    WallSeconds previous = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        const auto [start, seconds] = calls[i];
        if (i == 0) {
            // The first start as it is, zigzagged: a start may lie before 1970.
            putNumber(out, quint64((start << 1) ^ (start >> 63)));
        } else {
            putNumber(out, quint64(start - previous));
        }
        putNumber(out, quint64(seconds));
        previous = start;
    }
    return out;
}

bool readCallSpans(const QByteArray& bytes,
                   const std::function<void(WallSeconds start, WallSeconds end)>& take) {
    if (bytes.isEmpty() || bytes.at(0) != kSpansLayout) {
        return false;
    }
    qsizetype at = 1;
    const std::optional<quint64> count = takeNumber(bytes, at);
    if (!count) {
        return false;
    }
    WallSeconds start = 0;
    // The layout is checked while the calls are read, so \a take may already have been given some
    // calls when false comes back for a cut-off number or bytes left after the last call.
    for (quint64 i = 0; i < *count; ++i) {
        const std::optional<quint64> step = takeNumber(bytes, at);
        const std::optional<quint64> seconds = takeNumber(bytes, at);
        if (!step || !seconds) {
            return false;
        }
        // Undoes the zigzag on the first start (3 gives -2, 2 gives 1), then adds each later
        // difference to the start before it.
        start =
            i == 0 ? WallSeconds(*step >> 1) ^ -WallSeconds(*step & 1) : start + WallSeconds(*step);
        take(start, start + WallSeconds(*seconds));
    }
    return at == bytes.size();
}

BusySweep::BusySweep(WallSeconds start, WallSeconds end)
    : m_start(start), m_end(std::max(start, end)) {}

void BusySweep::add(WallSeconds start, WallSeconds end) {
    start = std::max(start, m_start);
    end = std::min(end, m_end);
    if (start >= end) {
        return;
    }
    const auto from = std::uint32_t(start - m_start);
    const auto to = std::uint32_t(end - m_start);
    // An end at the stretch's end is not stored: no second after it is swept, so the drop it would
    // make never counts.
    const bool endsInside = end < m_end;
    if (!m_changes.empty()) {
        ++m_changes[from];
        if (endsInside) {
            --m_changes[to];
        }
        return;
    }
    m_events.push_back(from << 1 | 1U);
    if (endsInside) {
        m_events.push_back(to << 1);
    }
    // A count per second takes four bytes a second; events four bytes each.
    if (WallSeconds(m_events.size()) >= m_end - m_start) {
        toCounts();
    }
}

void BusySweep::toCounts() {
    // After the conversion the events are released through the swap, and add and result use only
    // the counts from then on.
    m_changes.assign(size_t(m_end - m_start) + 1, 0);
    for (const std::uint32_t e : m_events) {
        m_changes[e >> 1] += (e & 1U) ? 1 : -1;
    }
    std::vector<std::uint32_t>().swap(m_events);
}

BusySweep::Result BusySweep::result() const {
    Result r;
    const WallSeconds length = m_end - m_start;
    r.quarterSeconds.assign(size_t((length + kQuarter - 1) / kQuarter), 0);
    const WallSeconds firstDay = floorDiv(m_start, kDay);
    r.dayPeaks.assign(size_t(floorDiv(m_end - 1, kDay) - firstDay + 1), 0);
    // Adds \a busy ports over [from, to) of the stretch, quarter by quarter.
    const auto hold = [&](WallSeconds from, WallSeconds to, int busy) {
        if (busy <= 0 || to <= from) {
            return;
        }
        if (busy > r.peak) {
            r.peak = busy;
            r.peakUtc = m_start + from;
        }
        for (WallSeconds t = from; t < to;) {
            // Splits the run at quarter boundaries counted from m_start: busy 2 over [850, 1000)
            // adds 100 to quarter 0 and 200 to quarter 1.
            const WallSeconds quarterEnd = std::min(to, (t / kQuarter + 1) * kQuarter);
            r.quarterSeconds[size_t(t / kQuarter)] += qint64(busy) * (quarterEnd - t);
            t = quarterEnd;
        }
        for (WallSeconds day = floorDiv(m_start + from, kDay);
             day <= floorDiv(m_start + to - 1, kDay); ++day) {
            int& peak = r.dayPeaks[size_t(day - firstDay)];
            peak = std::max(peak, busy);
        }
    };
    int busy = 0;
    if (!m_changes.empty()) {
        WallSeconds since = 0;
        // Walks every second and closes the run of one busy count at each second with a net
        // change; a second whose changes cancel out keeps the run going.
        for (WallSeconds t = 0; t < length; ++t) {
            if (m_changes[size_t(t)] != 0) {
                hold(since, t, busy);
                busy += m_changes[size_t(t)];
                since = t;
            }
        }
        hold(since, length, busy);
        return r;
    }
    std::vector<std::uint32_t> events = m_events;
    std::sort(events.begin(), events.end());
    WallSeconds since = 0;
    for (size_t i = 0; i < events.size();) {
        const WallSeconds t = events[i] >> 1;
        hold(since, t, busy);
        // Every event of this second, ends first: the count then is the second's.
        for (; i < events.size() && WallSeconds(events[i] >> 1) == t; ++i) {
            busy += (events[i] & 1U) ? 1 : -1;
        }
        since = t;
    }
    hold(since, length, busy);
    return r;
}

std::optional<std::pair<int, qint64>> BusySweep::busyHour(const std::vector<qint64>& quarters) {
    std::optional<std::pair<int, qint64>> best;
    // Slides over four consecutive quarters; strictly greater keeps the earliest of equal hours,
    // and a total of zero never becomes the answer.
    for (size_t q = 0; q + 4 <= quarters.size(); ++q) {
        const qint64 seconds = quarters[q] + quarters[q + 1] + quarters[q + 2] + quarters[q + 3];
        if (seconds > 0 && (!best || seconds > best->second)) {
            best = std::pair{int(q), seconds};
        }
    }
    return best;
}

}  // namespace tarvelin
