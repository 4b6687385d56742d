#pragma once

#include <QStringList>

#include <optional>

namespace tarvelin {

struct CapacityFigures;
struct SizingResult;

/** What a scheduled run warns about; an unset limit is not checked. */
struct AlertLimits {
    /** Crossed when the day's peak of busy ports reaches this many or more. */
    std::optional<int> peakBusy;
    /** Crossed when every port was busy for more than this many seconds. */
    std::optional<qint64> allBusySeconds;
    /** Crossed when the Erlang-B blocking at the busy-hour traffic is above this share
        (0.01 for 1%). */
    std::optional<double> blocking;

    bool any() const { return peakBusy || allBusySeconds || blocking; }
};

/** One line per crossed limit, in the order peak, every port busy, blocking:
    "alert: peak 46 of 48 ports busy at 10:42:07 (limit 46)". */
QStringList crossedAlerts(const CapacityFigures& figures, const AlertLimits& limits);

/** The line of a sizing whose run-out week is at most \a weeks after the last counted week:
    "alert: the 48 ports run out in the week of 2026-05-04, 3 weeks after the last counted
    week (limit 4)"; empty when it is not. */
QString runoutAlert(const SizingResult& sizing, int portCount, int weeks);

}  // namespace tarvelin
