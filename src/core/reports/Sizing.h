#pragma once

#include "core/reports/Capacity.h"

#include <QDate>

#include <array>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace tarvelin {

struct DayResult;

/** Quarter hours of a local day, by wall-clock time: 0 is 00:00-00:15, 95 is 23:45-24:00. */
inline constexpr int kQuarterHours = 96;

/** A day's traffic by local quarter hour: the call-seconds in it and its real seconds (900;
    1800 when a fall-back change repeats it; 0 when a spring-forward change skips it; what is
    left of it when a change of half an hour falls in its hour). */
struct QuarterTraffic {
    std::array<qint64, kQuarterHours> busySeconds{};
    std::array<qint64, kQuarterHours> seconds{};
    bool operator==(const QuarterTraffic&) const = default;
};

/** The quarter hours of a day's capacity result. */
QuarterTraffic quarterTrafficOf(const CapacityResult& capacity);

/** What sizing needs of one counted day. */
struct SizingDay {
    QDate day;
    /** The daily busy hour's traffic (DBH), in erlangs. */
    double busyHourErlangs = 0;
    QuarterTraffic quarters;
    /** Whether the source held any record of the day. One without counts as a quiet day,
        though it may have been an outage. */
    bool hasRecords = true;
};

/** Consecutive days, \a first to \a last. */
struct DayStretch {
    QDate first;
    QDate last;
    int days() const;
    bool operator==(const DayStretch&) const = default;
};

struct SizingOptions {
    int portCount = 0;
    double blockingTarget = 0.01;
    /** Normal load is the mean DBH of this many busiest days, high load of this many. */
    int normalDays = 30;
    int highDays = 5;
    /** Whether portCount was set by hand: every text that names it then says so. */
    PortCountSource portCountSource;
};

/** One ISO week with enough counted days for the growth line. */
struct SizingWeek {
    QDate monday;
    int countedDays = 0;
    /** The mean of the week's three busiest DBH values. */
    double value = 0;
};

enum class OfferedState { SameAsCarried, Estimated, Saturated };
enum class GrowthState { NotEnoughWeeks, NotGrowing, RunsOut, NotWithinTwoYears };

struct SizingResult {
    int countedDays = 0;
    /** The day with the highest DBH; none without traffic. */
    std::optional<QDate> busiestDay;
    double busiestDayErlangs = 0;
    /** Time-consistent busy hour: its start as a local minute of the day, and its mean;
        none without traffic. */
    std::optional<int> tcbhStartMinute;
    double tcbhErlangs = 0;
    double normalLoadErlangs = 0;
    double highLoadErlangs = 0;
    int portsNeededBusiestDay = 0;
    int portsNeededTcbh = 0;
    int portsNeededNormal = 0;
    int portsNeededHigh = 0;
    /** The traffic offered that would leave the high load carried on the port count. */
    OfferedState offeredState = OfferedState::SameAsCarried;
    double offeredErlangs = 0;

    std::vector<SizingWeek> weeks;
    GrowthState growth = GrowthState::NotEnoughWeeks;
    /** value = intercept + slope * (Monday's day number / 7); slope in erlangs per week,
        with its 90 % interval. */
    double intercept = 0;
    double slope = 0;
    double slopeLow = 0;
    double slopeHigh = 0;
    /** The weeks' mean (week number, value), about which the interval's lines turn. */
    double pivotWeek = 0;
    double pivotValue = 0;
    /** Mondays of the first week whose value on the line (or on the interval's steeper and
        flatter lines) needs more ports than the port count. */
    std::optional<QDate> runoutWeek;
    std::optional<QDate> runoutEarliest;
    std::optional<QDate> runoutLatest;

    /** Runs of counted days without a single record: counted as quiet, but possibly
        outages. */
    std::vector<DayStretch> withoutRecords;
};

/** What sizing counts of a range's \a days: the complete ones, since a partial day's busy
    hour may lie where the data does not reach. */
std::vector<SizingDay> countedSizingDays(std::span<const DayResult> days);

/** Sizing over \a days, the counted days of a range (any order). */
SizingResult computeSizing(std::span<const SizingDay> days, const SizingOptions& options);

/** The value of \a result's growth line in the week of \a monday. */
double growthLineAt(const SizingResult& result, QDate monday);
/** The lower and upper edge of the growth line's 90 % band in the week of \a monday: the
    lines with the interval's slopes through the weeks' mean. */
std::pair<double, double> growthBandAt(const SizingResult& result, QDate monday);

/** Weeks from the last counted week to the run-out week (nullopt without one). */
std::optional<int> weeksToRunout(const SizingResult& result);

/** The quantile of Student's t distribution with \a degrees of freedom at \a probability. */
double studentT(double probability, int degrees);

}  // namespace tarvelin
