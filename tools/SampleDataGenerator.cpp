/*
 * Generates reproducible call records for a telephony server from a seed. For each local day, a
 * DayPlan draws the offered calls from its own seeded generator: counts per call type, start times
 * weighted by hour-of-day profiles, log-normal durations, phone numbers and identifier bits, all
 * sorted by time. generateSampleData then walks the days in order and assigns each arrival a port
 * from a PortPool. A priority queue of pending hang-ups frees ports first, and it carries across
 * days, so a call that crosses midnight still occupies its port. The result holds the calls, start
 * and hang-up events with the port counts at each event, and summary statistics. Free functions
 * format identifiers, phone numbers, port names and UTC timestamps.
 */
#include "SampleDataGenerator.h"

#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace tarvelin::sampledata {

namespace {

// Own generator and distributions: the standard library's distributions differ between
// implementations, and the rows must not.
class Rng {
public:
    // Each of the four state words takes the next splitMix output, with seed advanced by
    // reference, so even a small seed such as 1 fills all the state bits.
    explicit Rng(quint64 seed) {
        for (quint64& word : m_state) {
            word = splitMix(seed);
        }
    }

    // Uses only shifts, xors, multiplies and rotations on 64-bit words, so the sequence for a seed
    // is the same on every platform.
    quint64 next() {
        const quint64 result = rotl(m_state[1] * 5, 7) * 9;
        const quint64 t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }

    /** [0, 1) */
    double uniform() { return double(next() >> 11) * 0x1.0p-53; }

    /** [0, n) */
    quint64 below(quint64 n) { return quint64((static_cast<unsigned __int128>(next()) * n) >> 64); }

    // Because uniform() is below 1, chance(1.0) is always true and chance(0.0) never is.
    bool chance(double p) { return uniform() < p; }

    // Turns two uniforms into one standard normal value; u1 is flipped into (0, 1] so that log(u1)
    // is never log(0).
    double normal() {
        const double u1 = 1.0 - uniform();  // (0, 1]: log stays finite
        const double u2 = uniform();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

    // Static and taking x by reference, so that DayPlan::daySeed can reuse it to mix a seed, and
    // the constructor can step through several outputs.
    static quint64 splitMix(quint64& x) {
        quint64 z = (x += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    // k must be between 1 and 63; the callers use 7 and 45.
    static quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }
    quint64 m_state[4];
};

// Relative inbound traffic at the middle of each local hour: quiet night, a morning ramp,
// busy office hours with a dip at lunch, a quiet evening.
constexpr std::array<double, 24> kInboundByHour = {0.5,  0.3,  0.25, 0.2,  0.25, 0.5,  1.5,  4.0,
                                                   9.0,  14.0, 15.0, 14.0, 8.5,  11.0, 14.5, 14.0,
                                                   12.0, 7.0,  4.0,  2.5,  1.8,  1.3,  1.0,  0.7};

// Interpolates linearly between the hourly values, which sit at the half hours. At minute 30, x is
// 0 and the result is the value of hour 0. At minute 0, x is -0.5, i wraps to 23, frac is 0.5, and
// the result is 0.7*0.5 + 0.5*0.5 = 0.6.
double inboundWeight(int minuteOfDay) {
    const double x = minuteOfDay / 60.0 - 0.5;
    const double floorX = std::floor(x);
    const double frac = x - floorX;
    const int i = (int(floorX) + 24) % 24;
    return kInboundByHour[i] * (1.0 - frac) + kInboundByHour[(i + 1) % 24] * frac;
}

// Message-waiting and notification dial-outs follow the messages left, a little later,
// over a base that keeps them going all day.
double dialoutWeight(int minuteOfDay) {
    // Adding 1420 modulo 1440 looks 20 minutes earlier on the inbound curve, wrapping past
    // midnight: minute 10 reads minute 1430. The added 2.0 is the all-day base.
    return 2.0 + inboundWeight((minuteOfDay + 1420) % 1440);
}

// Mean and log-space spread of a call's length in seconds; sampleSeconds turns the mean into the
// log-normal location.
struct Lengths {
    double mean;
    double sigma;
};

// Hang-up rows get a fixed one second with no spread.
Lengths lengthsOf(ServerCallType type) {
    switch (type) {
        case Inbound:
            return {120.0, 0.85};
        case MwiDialout:
            return {12.0, 0.4};
        case NotificationDialout:
            return {40.0, 0.6};
        case TrapDialout:
            return {25.0, 0.5};
        case Hangup:
            break;
    }
    return {1.0, 0.0};
}

// Qt numbers days from Monday = 1, so 6 is Saturday and 7 is Sunday.
double dayFactor(QDate day) {
    switch (day.dayOfWeek()) {
        case 6:
            return 0.3;
        case 7:
            return 0.2;
        default:
            return 1.0;
    }
}

// Remainder that is never negative for positive b: floorMod(-30, 86400) is 86370.
qint64 floorMod(qint64 a, qint64 b) {
    const qint64 r = a % b;
    return r < 0 ? r + b : r;
}

qint64 localMidnightUtc(QDate day, const QTimeZone& zone) {
    // A zone that springs forward at midnight has no 00:00 on that day: take the first hour
    // that exists.
    for (int hour = 0; hour < 4; ++hour) {
        const QDateTime local(day, QTime(hour, 0), zone);
        if (local.isValid()) {
            return local.toSecsSinceEpoch();
        }
    }
    // Used only when none of the first four hours exists in the zone: the day then starts at UTC
    // midnight.
    return QDateTime(day, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
}

// One offered call before a port is chosen. seq is its index in the day's list when made, and
// serves both as the sort tie-break and as the identifier's index.
struct Arrival {
    qint64 utc = 0;
    quint32 seq = 0;
    ServerCallType type = Inbound;
    qint32 seconds = 1;
    quint64 guidRandom = 0;
    quint16 guidRandom2 = 0;
    quint64 phoneDigits = 0;
    quint8 phoneLength = 0;
    bool missingHangup = false;
};

// Sets phoneDigits and phoneLength, where a length of 0 means no number. Inbound calls are 12%
// withheld, 25% extensions and 63% external. Notifications are 60% external. Traps are half
// without a number. Extensions are 2000 to 6999.
void choosePhone(Rng& rng, ServerCallType type, Arrival& a) {
    auto extension = [&] {
        a.phoneDigits = 2000 + rng.below(5000);
        a.phoneLength = 4;
    };
    auto external = [&] {
        const quint64 area = 200 + rng.below(790);
        const quint64 exchange = 200 + rng.below(800);
        a.phoneDigits = (area * 1000 + exchange) * 10000 + rng.below(10000);
        a.phoneLength = 10;
    };
    // Drawn for every type, including those that ignore it, before any branch.
    const double u = rng.uniform();
    switch (type) {
        case Inbound:
            if (u < 0.12) {
                a.phoneLength = 0;  // caller withheld the number
            } else if (u < 0.37) {
                extension();
            } else {
                external();
            }
            break;
        case MwiDialout:
            extension();
            break;
        case NotificationDialout:
            u < 0.6 ? external() : extension();
            break;
        case TrapDialout:
            if (u < 0.5) {
                a.phoneLength = 0;
            } else {
                extension();
            }
            break;
        case Hangup:
            break;
    }
}

/** The calls offered on one local day, in time order. */
class DayPlan {
public:
    // The order matters. m_rng is declared first, so it is seeded before anything draws from it.
    // The day bounds come before the profiles, the profiles before durationScale (which reads
    // their totals), and m_scale before add(), whose durations use it.
    DayPlan(const GeneratorOptions& options, QDate day) : m_rng(daySeed(options.seed, day)) {
        m_start = localMidnightUtc(day, options.timeZone);
        m_end = localMidnightUtc(day.addDays(1), options.timeZone);
        buildProfiles(options.timeZone);

        qint64 total = 0;
        if (options.busyDay.isValid() && day == options.busyDay) {
            total = options.busyCalls;
        } else {
            // Shifts ordinary days by between -6% and +6%: 6000 weekday calls on a Saturday with a
            // wobble of 1.0 gives 1800.
            const double wobble = 0.94 + 0.12 * m_rng.uniform();
            total = std::llround(options.callsPerDay * dayFactor(day) * wobble);
        }
        // At least one trap call when any calls are offered, plus 0.08% and 0 to 2 more, never
        // more than the total: 6000 calls give 1 + 5 + 0..2, that is 6 to 8.
        const qint64 trap = std::min<qint64>(
            total, (total > 0 ? 1 : 0) + std::llround(total * 0.0008) + qint64(m_rng.below(3)));
        // Each share is capped by what is left, so no count goes negative. With 6000 calls and 7
        // traps: 1020 MWI, 540 notifications and 4433 inbound.
        const qint64 mwi = std::min<qint64>(total - trap, std::llround(total * 0.17));
        const qint64 notification =
            std::min<qint64>(total - trap - mwi, std::llround(total * 0.09));
        const qint64 inbound = total - trap - mwi - notification;

        m_scale = durationScale(options, inbound, mwi, notification, trap);

        // The extra slot leaves room for the midnight-crossing call.
        m_arrivals.reserve(size_t(total) + 1);
        add(Inbound, inbound, m_inboundCum);
        add(MwiDialout, mwi, m_dialoutCum);
        add(NotificationDialout, notification, m_dialoutCum);
        // Trap dial-outs get an empty profile, so they fall evenly over the day.
        add(TrapDialout, trap, {});

        if (options.oddities) {
            addMidnightCrossing();
            markMissingHangups();
        }
        // Ties on the second are broken by creation order, which keeps the result the same on
        // every run.
        std::sort(m_arrivals.begin(), m_arrivals.end(), [](const Arrival& a, const Arrival& b) {
            return a.utc != b.utc ? a.utc < b.utc : a.seq < b.seq;
        });
    }

    const std::vector<Arrival>& arrivals() const { return m_arrivals; }
    double scale() const { return m_scale; }

private:
    // Mixes the run's seed with the day's Julian number, so a day's plan does not depend on which
    // other days are simulated.
    static quint64 daySeed(quint64 seed, QDate day) {
        quint64 x = seed ^ (quint64(day.toJulianDay()) * 0xD1B54A32D192ED03ULL);
        return Rng::splitMix(x);
    }

    // Builds one slot per UTC minute from local midnight to the next. Each slot records its local
    // minute of day, using the offset before or after the single transition, together with running
    // sums of both weights for weighted sampling. A 23-hour day has 1380 slots, and its local
    // minutes skip the lost hour.
    void buildProfiles(const QTimeZone& zone) {
        // The day has 23, 24 or 25 hours; the offset changes at most once within it.
        const QDateTime startUtc = QDateTime::fromSecsSinceEpoch(m_start, Qt::UTC);
        const int offsetBefore = zone.offsetFromUtc(startUtc);
        qint64 changeAt = m_end;
        int offsetAfter = offsetBefore;
        if (zone.hasTransitions()) {
            const QTimeZone::OffsetData change = zone.nextTransition(startUtc);
            // Only a transition before the next local midnight affects this day.
            if (change.atUtc.isValid() && change.atUtc.toSecsSinceEpoch() < m_end) {
                changeAt = change.atUtc.toSecsSinceEpoch();
                offsetAfter = change.offsetFromUtc;
            }
        }
        // Rounds up a partial last minute; at least one slot keeps back() valid on the vectors.
        const qint64 slotCount = std::max<qint64>(1, (m_end - m_start + 59) / 60);
        m_slotMinute.resize(size_t(slotCount));
        m_inboundCum.resize(size_t(slotCount));
        m_dialoutCum.resize(size_t(slotCount));
        double inSum = 0;
        double outSum = 0;
        for (qint64 i = 0; i < slotCount; ++i) {
            const qint64 utc = m_start + i * 60;
            const qint64 local = utc + (utc < changeAt ? offsetBefore : offsetAfter);
            const int minute = int(floorMod(local, 86400) / 60);
            m_slotMinute[size_t(i)] = minute;
            inSum += inboundWeight(minute);
            outSum += dialoutWeight(minute);
            m_inboundCum[size_t(i)] = inSum;
            m_dialoutCum[size_t(i)] = outSum;
        }
    }

    // Keeps the expected peak load of a very busy day within the ports, as a real server's
    // calls get shorter (or fail) under such load: otherwise nearly all calls would be dropped.
    double durationScale(const GeneratorOptions& options, qint64 inbound, qint64 mwi,
                         qint64 notification, qint64 trap) const {
        // For each slot, it spreads the day's expected talk seconds by weight and divides by 60,
        // which gives the expected number of busy ports. It returns a factor of at most 1 that
        // keeps the peak at 80% of the ports available: with 44 answering ports and an inbound
        // peak of 55, the factor is 0.8*44/55 = 0.64.
        const double inSum = m_inboundCum.back();
        const double outSum = m_dialoutCum.back();
        const double inboundWork = inbound * lengthsOf(Inbound).mean;
        const double dialoutWork = mwi * lengthsOf(MwiDialout).mean +
                                   notification * lengthsOf(NotificationDialout).mean +
                                   trap * lengthsOf(TrapDialout).mean;
        double peakInbound = 0;
        double peakAll = 0;
        for (int minute : m_slotMinute) {
            const double in = inboundWork * inboundWeight(minute) / inSum / 60.0;
            const double out = dialoutWork * dialoutWeight(minute) / outSum / 60.0;
            peakInbound = std::max(peakInbound, in);
            peakAll = std::max(peakAll, in + out);
        }
        const int answering = options.ports - options.dialoutPorts;
        double scale = 1.0;
        if (peakInbound > 0) {
            scale = std::min(scale, 0.8 * answering / peakInbound);
        }
        if (peakAll > 0) {
            scale = std::min(scale, 0.8 * options.ports / peakAll);
        }
        return scale;
    }

    // Picks a slot with probability proportional to its weight, through upper_bound on the running
    // sums, then a random second within it.
    qint64 sampleTime(const std::vector<double>& cum) {
        if (cum.empty()) {
            // Without a profile, any second of the day is equally likely.
            return m_start + qint64(m_rng.below(quint64(m_end - m_start)));
        }
        const double target = m_rng.uniform() * cum.back();
        const auto slot = std::upper_bound(cum.begin(), cum.end(), target) - cum.begin();
        const qint64 utc =
            m_start + std::min<qint64>(slot, qint64(cum.size()) - 1) * 60 + qint64(m_rng.below(60));
        // A partial last slot could reach past the day; the clamp keeps every call inside it.
        return std::min(utc, m_end - 1);
    }

    // Log-normal with the given mean, because subtracting sigma²/2 makes exp(mu + sigma*Z) average
    // to the mean. For inbound, mu is about 4.43 and the median about 84 s before scaling. The
    // result is clamped to between 1 s and 3 h.
    qint32 sampleSeconds(ServerCallType type) {
        const Lengths l = lengthsOf(type);
        const double mu = std::log(l.mean) - l.sigma * l.sigma / 2.0;
        const double seconds = std::exp(mu + l.sigma * m_rng.normal()) * m_scale;
        return qint32(std::clamp(std::llround(seconds), 1LL, 3LL * 3600));
    }

    // The draw order is fixed (length, two identifier draws, then the phone); reordering it
    // changes every row for a given seed.
    Arrival make(ServerCallType type, qint64 utc) {
        Arrival a;
        a.utc = utc;
        a.seq = quint32(m_arrivals.size());
        a.type = type;
        a.seconds = sampleSeconds(type);
        a.guidRandom = m_rng.next();
        a.guidRandom2 = quint16(m_rng.next());
        choosePhone(m_rng, type, a);
        return a;
    }

    void add(ServerCallType type, qint64 count, const std::vector<double>& cum) {
        for (qint64 i = 0; i < count; ++i) {
            const qint64 utc = sampleTime(cum);
            m_arrivals.push_back(make(type, utc));
        }
    }

    // Starts 150 to 209 s before the next local midnight and lasts 400 to 899 s, so it always ends
    // at least 191 s into the next day. Like any arrival, it can still be dropped if no port is
    // free.
    void addMidnightCrossing() {
        Arrival a = make(Inbound, m_end - 150 - qint64(m_rng.below(60)));
        a.seconds = 400 + qint32(m_rng.below(500));
        m_arrivals.push_back(a);
    }

    // Every arrival gets a fresh 0.2% chance, and one random arrival is always marked, so a
    // non-empty day has at least one.
    void markMissingHangups() {
        if (m_arrivals.empty()) {
            return;
        }
        for (Arrival& a : m_arrivals) {
            a.missingHangup = m_rng.chance(0.002);
        }
        m_arrivals[size_t(m_rng.below(m_arrivals.size()))].missingHangup = true;
    }

    Rng m_rng;
    qint64 m_start = 0;
    qint64 m_end = 0;
    double m_scale = 1.0;
    std::vector<int> m_slotMinute;
    std::vector<double> m_inboundCum;
    std::vector<double> m_dialoutCum;
    std::vector<Arrival> m_arrivals;
};

/** The server's ports: which are free, and the counts it logs with each event. */
class PortPool {
public:
    // Ports 0 to answering-1 answer calls and the rest only dial out; m_free counts the free
    // answering ports.
    PortPool(int ports, int dialoutPorts)
        : m_busy(size_t(ports), false), m_answering(ports - dialoutPorts), m_free(m_answering) {}

    /** Inbound calls hunt round the answering ports from the one after the last taken. */
    int takeAnswering() {
        for (int n = 0; n < m_answering; ++n) {
            // With 3 answering ports and port 1 taken last, the search runs 2, 0, 1. It returns -1
            // when all are busy.
            const int port = (m_nextAnswering + n) % m_answering;
            if (!m_busy[size_t(port)]) {
                m_nextAnswering = (port + 1) % m_answering;
                take(port);
                return port;
            }
        }
        return -1;
    }

    /** Dial-outs use the dial-out ports first, then the answering ports from the top down. */
    int takeForDialout() {
        // A dial-out that spills onto an answering port lowers freeAnswering, just as an inbound
        // call does.
        for (int port = m_answering; port < int(m_busy.size()); ++port) {
            if (!m_busy[size_t(port)]) {
                take(port);
                return port;
            }
        }
        for (int port = m_answering - 1; port >= 0; --port) {
            if (!m_busy[size_t(port)]) {
                take(port);
                return port;
            }
        }
        return -1;
    }

    // The port must currently be taken, or the counts stop matching m_busy.
    void release(int port) {
        m_busy[size_t(port)] = false;
        --m_inUse;
        if (port < m_answering) {
            ++m_free;
        }
    }

    int inUse() const { return m_inUse; }
    int freeAnswering() const { return m_free; }

private:
    void take(int port) {
        m_busy[size_t(port)] = true;
        ++m_inUse;
        if (port < m_answering) {
            --m_free;
        }
    }

    std::vector<bool> m_busy;
    int m_answering;
    int m_free;
    int m_inUse = 0;
    int m_nextAnswering = 0;
};

// Writes exactly width digits, zero-padded, with higher digits dropped: 7 at width 2 gives "07",
// and 12345 at width 4 gives "2345". The buffer allows widths up to 4.
void appendDigits(QByteArray& out, int value, int width) {
    char buf[4];
    for (int i = width - 1; i >= 0; --i) {
        buf[i] = char('0' + value % 10);
        value /= 10;
    }
    out.append(buf, width);
}

}  // namespace

// Returns the first problem as a message, or an empty string; the checks run in a fixed order, so
// that order decides which message appears.
QString validateOptions(const GeneratorOptions& o) {
    if (o.ports < 1 || o.ports > kMaxPorts) {
        return QStringLiteral("The number of ports must be between 1 and %1; %2 was given.")
            .arg(kMaxPorts)
            .arg(o.ports);
    }
    if (o.dialoutPorts < 0 || o.dialoutPorts >= o.ports) {
        return QStringLiteral(
                   "The number of dial-out ports must be at least 0 and less than the number of "
                   "ports (%1), so that some ports answer calls; %2 was given.")
            .arg(o.ports)
            .arg(o.dialoutPorts);
    }
    if (!o.firstDay.isValid()) {
        return QStringLiteral("No valid first day was given.");
    }
    if (o.days < 1 || o.days > kMaxDays) {
        return QStringLiteral("The number of days must be between 1 and %1; %2 was given.")
            .arg(kMaxDays)
            .arg(o.days);
    }
    if (o.callsPerDay < 0 || o.callsPerDay > kMaxCallsPerDay) {
        return QStringLiteral("The calls per day must be between 0 and %1; %2 was given.")
            .arg(kMaxCallsPerDay)
            .arg(o.callsPerDay);
    }
    if (o.busyDay.isValid()) {
        // The busy day must fall between the first and last simulated days, both included.
        if (o.busyDay < o.firstDay || o.busyDay > o.firstDay.addDays(o.days - 1)) {
            return QStringLiteral("The busy day %1 lies outside the days simulated (%2 to %3).")
                .arg(o.busyDay.toString(Qt::ISODate), o.firstDay.toString(Qt::ISODate),
                     o.firstDay.addDays(o.days - 1).toString(Qt::ISODate));
        }
        if (o.busyCalls < 0 || o.busyCalls > kMaxCallsPerDay) {
            return QStringLiteral("The busy-day calls must be between 0 and %1; %2 was given.")
                .arg(kMaxCallsPerDay)
                .arg(o.busyCalls);
        }
    }
    if (!o.timeZone.isValid()) {
        return QStringLiteral("The time zone is not valid.");
    }
    return {};
}

// The data is filled in one forward pass over time: before each arrival, calls that have ended
// free their ports, so the counts logged with each event reflect that moment.
SampleData generateSampleData(const GeneratorOptions& options) {
    SampleData data;
    for (int i = 0; i < options.ports; ++i) {
        data.portNames.append(portName(i));
    }

    PortPool pool(options.ports, options.dialoutPorts);
    // (hang-up time, call index): the earliest hang-up first, ties in call order.
    using Pending = std::pair<qint64, quint32>;
    std::priority_queue<Pending, std::vector<Pending>, std::greater<>> pending;

    auto hangUpUntil = [&](qint64 until) {
        // The <= lets a call ending in the same second as a new arrival free its port first.
        while (!pending.empty() && pending.top().first <= until) {
            const auto [at, index] = pending.top();
            pending.pop();
            const SimulatedCall& call = data.calls[index];
            pool.release(call.port);
            // A missing hang-up still frees the port but logs no hang-up event.
            if (call.missingHangup) {
                ++data.stats.missingHangups;
                continue;
            }
            data.events.push_back({at, index, true, pool.inUse(), pool.freeAnswering()});
        }
    };

    for (int d = 0; d < options.days; ++d) {
        const QDate day = options.firstDay.addDays(d);
        const DayPlan plan(options, day);
        // Keeps the smallest scale of any day simulated.
        data.stats.durationScale = std::min(data.stats.durationScale, plan.scale());
        data.calls.reserve(data.calls.size() + plan.arrivals().size());
        data.events.reserve(data.events.size() + 2 * plan.arrivals().size());
        for (const Arrival& a : plan.arrivals()) {
            ++data.stats.offeredCalls;
            hangUpUntil(a.utc);
            // Inbound calls take only answering ports; dial-outs prefer the dial-out ports.
            const int port = a.type == Inbound ? pool.takeAnswering() : pool.takeForDialout();
            if (port < 0) {
                ++data.stats.droppedCalls;  // every suitable port busy
                continue;
            }
            SimulatedCall call;
            call.startUtc = a.utc;
            call.endUtc = a.utc + a.seconds;
            call.guidRandom = a.guidRandom;
            call.guidRandom2 = a.guidRandom2;
            // The identifier's day is the local day whose plan made the call, even when the call
            // crosses midnight.
            call.guidDay = quint32(day.toJulianDay());
            call.guidIndex = a.seq;
            call.phoneDigits = a.phoneDigits;
            call.phoneLength = a.phoneLength;
            call.port = port;
            call.type = a.type;
            call.missingHangup = a.missingHangup;
            const auto index = quint32(data.calls.size());
            data.calls.push_back(call);
            ++data.stats.callsByType[size_t(a.type)];
            data.events.push_back({a.utc, index, false, pool.inUse(), pool.freeAnswering()});
            pending.emplace(call.endUtc, index);
        }
    }
    // Logs every hang-up still pending, including those after the last simulated day.
    hangUpUntil(std::numeric_limits<qint64>::max());
    return data;
}

QString callGuidText(const SimulatedCall& call) {
    // Random bits with the version-4 and variant marks, and a tail made of the day and the
    // call's number within the day, which makes every identifier unique.
    const quint64 r = call.guidRandom;
    // The low 24 bits of the Julian day and of the call's index.
    const quint64 tail = (quint64(call.guidDay & 0xFFFFFF) << 24) | (call.guidIndex & 0xFFFFFF);
    // The groups are 8, 4, "4" plus 3, 4 and 12 hex digits; the fourth group's top bits are forced
    // to binary 10.
    return QStringLiteral("%1-%2-4%3-%4-%5")
        .arg(quint32(r >> 32), 8, 16, QLatin1Char('0'))
        .arg(quint32((r >> 16) & 0xFFFF), 4, 16, QLatin1Char('0'))
        .arg(quint32(r & 0xFFF), 3, 16, QLatin1Char('0'))
        .arg(quint32(0x8000 | (call.guidRandom2 & 0x3FFF)), 4, 16, QLatin1Char('0'))
        .arg(tail, 12, 16, QLatin1Char('0'));
}

// Pads to the stored length, so an extension 2345 gives "2345" and a withheld number gives an
// empty string.
QString phoneNumberText(const SimulatedCall& call) {
    if (call.phoneLength == 0) {
        return QString();
    }
    return QStringLiteral("%1").arg(call.phoneDigits, int(call.phoneLength), 10, QLatin1Char('0'));
}

// Turns the 0-based index into a 1-based name: index 0 gives "Port 1".
QString portName(int portIndex) {
    return QStringLiteral("Port %1").arg(portIndex + 1);
}

// Writes "YYYY-MM-DD hh:mm:ss" in UTC. The day count is turned into a civil date using 400-year
// eras of 146097 days counted from March. Seconds 0 give days 0 and then era 4, doe 135080, yoe
// 369, doy 306 and mp 10, which is 1970-01-01 00:00:00.
void appendUtc(QByteArray& out, qint64 utcSeconds) {
    // Days to civil date (proleptic Gregorian), without a time-zone look-up per row.
    const qint64 days = utcSeconds >= 0 ? utcSeconds / 86400 : (utcSeconds - 86399) / 86400;
    const qint64 secs = utcSeconds - days * 86400;
    const qint64 z = days + 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const int year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
    appendDigits(out, year, 4);
    out.append('-');
    appendDigits(out, month, 2);
    out.append('-');
    appendDigits(out, day, 2);
    out.append(' ');
    appendDigits(out, int(secs / 3600), 2);
    out.append(':');
    appendDigits(out, int(secs / 60 % 60), 2);
    out.append(':');
    appendDigits(out, int(secs % 60), 2);
}

// Same text as appendUtc, returned as a QString.
QString formatUtc(qint64 utcSeconds) {
    QByteArray text;
    appendUtc(text, utcSeconds);
    return QString::fromLatin1(text);
}

}  // namespace tarvelin::sampledata
