#include "core/reports/Sizing.h"

#include "core/reports/DayResults.h"

#include <QtNumeric>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace tarvelin {

namespace {

/** The mean of the \a count largest of \a values (all of them when fewer). */
double meanOfLargest(std::vector<double> values, int count) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end(), std::greater<>());
    const size_t n = std::min(values.size(), size_t(std::max(count, 1)));
    return std::accumulate(values.begin(), values.begin() + n, 0.0) / double(n);
}

/** Continued fraction of the regularized incomplete beta function (modified Lentz). */
double betaFraction(double a, double b, double x) {
    constexpr double kTiny = 1e-300;
    double c = 1;
    double d = 1 - (a + b) * x / (a + 1);
    d = 1 / (std::abs(d) < kTiny ? kTiny : d);
    double h = d;
    for (int m = 1; m <= 300; ++m) {
        const double m2 = 2.0 * m;
        double aa = m * (b - m) * x / ((a + m2 - 1) * (a + m2));
        d = 1 + aa * d;
        d = 1 / (std::abs(d) < kTiny ? kTiny : d);
        c = 1 + aa / c;
        c = std::abs(c) < kTiny ? kTiny : c;
        h *= d * c;
        aa = -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1));
        d = 1 + aa * d;
        d = 1 / (std::abs(d) < kTiny ? kTiny : d);
        c = 1 + aa / c;
        c = std::abs(c) < kTiny ? kTiny : c;
        const double step = d * c;
        h *= step;
        if (std::abs(step - 1) < 1e-15) {
            break;
        }
    }
    return h;
}

double incompleteBeta(double a, double b, double x) {
    if (x <= 0) {
        return 0;
    }
    if (x >= 1) {
        return 1;
    }
    const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                  a * std::log(x) + b * std::log1p(-x));
    return x < (a + 1) / (a + b + 2) ? front * betaFraction(a, b, x) / a
                                     : 1 - front * betaFraction(b, a, 1 - x) / b;
}

double studentCdf(double t, int degrees) {
    const double v = degrees;
    const double tail = 0.5 * incompleteBeta(v / 2, 0.5, v / (v + t * t));
    return t >= 0 ? 1 - tail : tail;
}

/** The Monday of \a day's ISO week. */
QDate mondayOf(QDate day) {
    return day.addDays(1 - day.dayOfWeek());
}

double weekNumber(QDate monday) {
    return double(monday.toJulianDay()) / 7.0;
}

/** A that carries \a carried on \a ports ports: A (1 - B(N, A)) = carried. */
double offeredFor(double carried, int ports) {
    double low = carried;
    double high = std::max(carried * 2, carried + 1);
    const auto carriedAt = [&](double a) { return a * (1 - erlangB(ports, a)); };
    while (carriedAt(high) < carried) {
        high *= 2;
    }
    for (int i = 0; i < 200 && high - low > 1e-12 * high; ++i) {
        const double mid = (low + high) / 2;
        (carriedAt(mid) < carried ? low : high) = mid;
    }
    return (low + high) / 2;
}

/** The clock hour of a time-consistent busy hour: its first quarter hour and its mean. */
struct BusyQuarterHour {
    int startQuarter = 0;
    double erlangs = 0;
};

/** \a a * \a b, or nullopt when it does not fit. */
std::optional<qint64> product(qint64 a, qint64 b) {
    qint64 r = 0;
    return qMulOverflow(a, b, &r) ? std::nullopt : std::optional<qint64>(r);
}

/**
 * The clock hour, on quarter hours, whose traffic averaged over \a days is highest: each day
 * carries its call-seconds in the hour over the hour's real seconds that day. The sums are
 * whole call-seconds over the least common multiple of the hours' lengths, so equal hours
 * compare equal and the earliest of them wins. A range without traffic has none.
 */
std::optional<BusyQuarterHour> timeConsistentBusyHour(std::span<const SizingDay> days) {
    constexpr int kStarts = kQuarterHours - 3;
    // Per start of the hour: per real length of the hour, the call-seconds of its days. An
    // hour that a clock change skipped whole carries nothing that day.
    std::vector<std::map<qint64, qint64>> sums(kStarts);
    std::optional<qint64> common = 1;
    for (int start = 0; start < kStarts; ++start) {
        for (const SizingDay& d : days) {
            qint64 busy = 0;
            qint64 seconds = 0;
            for (int q = start; q < start + 4; ++q) {
                busy += d.quarters.busySeconds[q];
                seconds += d.quarters.seconds[q];
            }
            if (busy > 0 && seconds > 0) {
                sums[start][seconds] += busy;
                if (common) {
                    common = product(*common / std::gcd(*common, seconds), seconds);
                }
            }
        }
    }
    // Each hour's sum: exact over the common multiple, and as near as long double comes for
    // lengths of hours that no zone has, whose common multiple does not fit.
    std::vector<qint64> exact(kStarts, 0);
    std::vector<long double> near(kStarts, 0);
    bool exactAll = common.has_value();
    for (int start = 0; start < kStarts; ++start) {
        for (const auto& [seconds, busy] : sums[start]) {
            near[start] += static_cast<long double>(busy) / static_cast<long double>(seconds);
            const std::optional<qint64> part =
                exactAll ? product(busy, *common / seconds) : std::nullopt;
            exactAll = part && !qAddOverflow(exact[start], *part, &exact[start]);
        }
    }
    std::optional<BusyQuarterHour> best;
    int bestStart = 0;
    for (int start = 0; start < kStarts; ++start) {
        const bool higher =
            exactAll ? exact[start] > exact[bestStart] : near[start] > near[bestStart];
        if (near[start] > 0 && (!best || higher)) {
            bestStart = start;
            const double total =
                exactAll ? double(exact[start]) / double(*common) : double(near[start]);
            best = BusyQuarterHour{start, total / double(days.size())};
        }
    }
    return best;
}

/** The runs of consecutive days among \a days that hold no record at all. */
std::vector<DayStretch> stretchesWithoutRecords(std::span<const SizingDay> days) {
    std::vector<QDate> silent;
    for (const SizingDay& d : days) {
        if (!d.hasRecords) {
            silent.push_back(d.day);
        }
    }
    std::sort(silent.begin(), silent.end());
    std::vector<DayStretch> stretches;
    for (const QDate day : silent) {
        if (!stretches.empty() && stretches.back().last.addDays(1) == day) {
            stretches.back().last = day;
        } else if (stretches.empty() || stretches.back().last != day) {
            stretches.push_back({day, day});
        }
    }
    return stretches;
}

}  // namespace

int DayStretch::days() const {
    return int(first.daysTo(last)) + 1;
}

double studentT(double probability, int degrees) {
    double low = -1e3;
    double high = 1e3;
    for (int i = 0; i < 200; ++i) {
        const double mid = (low + high) / 2;
        (studentCdf(mid, degrees) < probability ? low : high) = mid;
    }
    return (low + high) / 2;
}

QuarterTraffic quarterTrafficOf(const CapacityResult& capacity) {
    QuarterTraffic q;
    for (const CapacityMinute& minute : capacity.minutes) {
        const int quarter = minute.minute / 15;
        q.seconds[quarter] += minute.seconds;
        q.busySeconds[quarter] += minute.busySeconds;
    }
    return q;
}

std::vector<SizingDay> countedSizingDays(std::span<const DayResult> days) {
    std::vector<SizingDay> counted;
    counted.reserve(days.size());
    for (const DayResult& d : days) {
        if (d.cover.coverage == DayCoverage::Complete) {
            counted.push_back({d.day, d.figures.busyHourErlangs, d.quarters, d.hasRecords});
        }
    }
    return counted;
}

double growthLineAt(const SizingResult& result, QDate monday) {
    return result.intercept + result.slope * weekNumber(monday);
}

std::pair<double, double> growthBandAt(const SizingResult& result, QDate monday) {
    const double dx = weekNumber(monday) - result.pivotWeek;
    const double a = result.pivotValue + result.slopeLow * dx;
    const double b = result.pivotValue + result.slopeHigh * dx;
    return {std::min(a, b), std::max(a, b)};
}

std::optional<int> weeksToRunout(const SizingResult& result) {
    if (!result.runoutWeek || result.weeks.empty()) {
        return std::nullopt;
    }
    return int(result.weeks.back().monday.daysTo(*result.runoutWeek) / 7);
}

SizingResult computeSizing(std::span<const SizingDay> days, const SizingOptions& options) {
    SizingResult r;
    r.countedDays = int(days.size());
    if (days.empty()) {
        return r;
    }
    const auto needed = [&](double erlangs) {
        return portsNeeded(erlangs, options.blockingTarget);
    };

    // Daily busy hours: the busiest day, normal and high load. Days without traffic have no
    // busy hour, so a range of them has no busiest day.
    std::vector<double> dbh;
    for (const SizingDay& d : days) {
        dbh.push_back(d.busyHourErlangs);
        if (d.busyHourErlangs > 0 &&
            (!r.busiestDay || d.busyHourErlangs > r.busiestDayErlangs ||
             (d.busyHourErlangs == r.busiestDayErlangs && d.day < *r.busiestDay))) {
            r.busiestDay = d.day;
            r.busiestDayErlangs = d.busyHourErlangs;
        }
    }
    r.normalLoadErlangs = meanOfLargest(dbh, options.normalDays);
    r.highLoadErlangs = meanOfLargest(dbh, options.highDays);

    if (const std::optional<BusyQuarterHour> tcbh = timeConsistentBusyHour(days)) {
        r.tcbhStartMinute = tcbh->startQuarter * 15;
        r.tcbhErlangs = tcbh->erlangs;
    }
    r.withoutRecords = stretchesWithoutRecords(days);

    r.portsNeededBusiestDay = needed(r.busiestDayErlangs);
    r.portsNeededTcbh = needed(r.tcbhErlangs);
    r.portsNeededNormal = needed(r.normalLoadErlangs);
    r.portsNeededHigh = needed(r.highLoadErlangs);

    // Offered traffic, lost calls cleared.
    r.offeredErlangs = r.highLoadErlangs;
    if (options.portCount > 0 && r.highLoadErlangs >= options.portCount) {
        r.offeredState = OfferedState::Saturated;
    } else if (options.portCount > 0 && r.highLoadErlangs > 0) {
        r.offeredErlangs = offeredFor(r.highLoadErlangs, options.portCount);
        if (r.offeredErlangs > r.highLoadErlangs * 1.005) {
            r.offeredState = OfferedState::Estimated;
        }
    }

    // Weekly high values and the growth line.
    std::map<QDate, std::vector<double>> byWeek;
    for (const SizingDay& d : days) {
        byWeek[mondayOf(d.day)].push_back(d.busyHourErlangs);
    }
    for (const auto& [monday, values] : byWeek) {
        if (values.size() >= 4) {
            r.weeks.push_back({monday, int(values.size()), meanOfLargest(values, 3)});
        }
    }
    const int n = int(r.weeks.size());
    if (n < 6) {
        return r;
    }
    double meanX = 0;
    double meanY = 0;
    for (const SizingWeek& w : r.weeks) {
        meanX += weekNumber(w.monday);
        meanY += w.value;
    }
    meanX /= n;
    meanY /= n;
    double sxx = 0;
    double sxy = 0;
    for (const SizingWeek& w : r.weeks) {
        const double dx = weekNumber(w.monday) - meanX;
        sxx += dx * dx;
        sxy += dx * (w.value - meanY);
    }
    r.slope = sxy / sxx;
    r.intercept = meanY - r.slope * meanX;
    r.pivotWeek = meanX;
    r.pivotValue = meanY;
    double residuals = 0;
    for (const SizingWeek& w : r.weeks) {
        const double e = w.value - growthLineAt(r, w.monday);
        residuals += e * e;
    }
    const double standardError = std::sqrt(residuals / (n - 2) / sxx);
    const double t = studentT(0.95, n - 2);
    r.slopeLow = r.slope - t * standardError;
    r.slopeHigh = r.slope + t * standardError;

    // The first week after the last counted one that needs more ports than there are; the
    // interval's lines turn about the weeks' mean.
    const QDate last = r.weeks.back().monday;
    const auto runout = [&](double slope) -> std::optional<QDate> {
        SizingResult line;
        line.slope = slope;
        line.intercept = meanY - slope * meanX;
        for (int week = 1; week <= 104; ++week) {
            const QDate monday = last.addDays(7 * week);
            const double value = growthLineAt(line, monday);
            if (value > 0 && erlangB(options.portCount, value) > options.blockingTarget) {
                return monday;
            }
        }
        return std::nullopt;
    };
    r.runoutWeek = runout(r.slope);
    r.runoutEarliest = runout(r.slopeHigh);
    r.runoutLatest = runout(r.slopeLow);
    r.growth = r.runoutWeek   ? GrowthState::RunsOut
               : r.slope <= 0 ? GrowthState::NotGrowing
                              : GrowthState::NotWithinTwoYears;
    return r;
}

}  // namespace tarvelin
