#include "core/reports/Capacity.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvelin {

namespace {

constexpr int kMinutes = 1440;
constexpr qint64 kHourSeconds = 3600;

QString clockText(const QTime& time, bool seconds) {
    return time.toString(seconds ? QStringLiteral("H:mm:ss") : QStringLiteral("H:mm"));
}

/** Numbers in the words of the default locale: the windows' language (decimal commas in
    German); the command keeps its own English. */
QLocale numberLocale() {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString erlangText(double erlangs) {
    return numberLocale().toString(erlangs, 'f', 1);
}

/** Seconds of the day from \a from on that fall in one local minute, up to the next run. */
struct MinuteRun {
    qint64 from = 0;
    int minute = 0;
    /** It begins the minute: the clock reads a whole minute at its first second. */
    bool whole = false;
};

/** The local minutes of the \a length seconds from the UTC instant \a start, as runs: each
    second goes to the local minute it falls in, also where a zone change moves the clock by
    an amount that is not whole minutes (or a day begins off a whole minute). */
std::vector<MinuteRun> localMinuteRuns(UtcToLocalConverter& toLocal, WallSeconds start,
                                       qint64 length) {
    std::vector<MinuteRun> runs;
    runs.reserve(kMinutes + 2);
    qint64 t = 0;
    while (t < length) {
        const WallSeconds local = toLocal(start + t);
        const qint64 second = ((local % 60) + 60) % 60;
        qint64 end = std::min(length, t + 60 - second);
        // A change inside the rest of the minute ends the run at its first second.
        if (toLocal(start + end - 1) != local + (end - 1 - t)) {
            qint64 u = t + 1;
            while (toLocal(start + u) == local + (u - t)) {
                ++u;
            }
            end = u;
        }
        runs.push_back({t, minuteOfDay(local), second == 0});
        t = end;
    }
    return runs;
}

}  // namespace

std::vector<double> blockingTargets() {
    return {0.001, 0.005, 0.01, 0.02, 0.05};
}

double erlangB(int ports, double traffic) {
    if (traffic <= 0) {
        return ports <= 0 ? 1.0 : 0.0;
    }
    double b = 1.0;
    // Once B has underflowed to zero it stays there: a port count of a billion costs no
    // more than the few hundred steps that take it there.
    for (int n = 1; n <= ports && b > 0; ++n) {
        b = traffic * b / (n + traffic * b);
    }
    return b;
}

int portsNeeded(double traffic, double target) {
    if (traffic <= 0) {
        return 0;
    }
    double b = 1.0;
    // B falls with every port; far more ports than erlangs always reach any sane target.
    const int limit = int(traffic * 10) + 1000;
    for (int n = 1; n <= limit; ++n) {
        b = traffic * b / (n + traffic * b);
        if (b <= target) {
            return n;
        }
    }
    return limit;
}

QString targetText(double share) {
    const QString fixed = QString::number(share, 'f', 4);
    if (fixed.toDouble() == share) {
        return fixed;
    }
    return QString::number(share, 'f', QLocale::FloatingPointShortest);
}

QString percentText(double share) {
    const double percent = share * 100;
    if (percent == 0) {
        return QStringLiteral("0%");
    }
    const QLocale locale = numberLocale();
    if (std::abs(percent) < 0.000001) {
        //: a blocking share too small to write; %1 is the smallest share written, with its %
        return QCoreApplication::translate("Capacity", "less than %1")
            .arg(locale.toString(0.000001, 'f', 6) + QLatin1Char('%'));
    }
    // Three significant digits, never an exponent, at most six decimals.
    const int decimals = std::clamp(2 - int(std::floor(std::log10(std::abs(percent)))), 0, 6);
    QString text = locale.toString(percent, 'f', decimals);
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(locale.zeroDigit())) {
            text.chop(1);
        }
        if (text.endsWith(point)) {
            text.chop(point.size());
        }
    }
    return text + QLatin1Char('%');
}

QString portCountNote(const PortCountSource& source) {
    if (!source.byHand) {
        return {};
    }
    //: the Ports control was set by hand; %1 is the number of ports in the server's port list
    return QCoreApplication::translate("Capacity", "set by hand; the port list has %1")
        .arg(source.listSize);
}

QString portCountText(int count, const PortCountSource& source) {
    const QString note = portCountNote(source);
    return note.isEmpty() ? QString::number(count)
                          : QStringLiteral("%1 (%2)").arg(QString::number(count), note);
}

bool busyHourRunning(const CapacityFigures& f, std::optional<WallSeconds> asOfUtc) {
    return f.busyHourStartUtc && asOfUtc && *f.busyHourStartUtc + kHourSeconds > *asOfUtc;
}

QString capacitySentence(const CapacityFigures& f, const PortCountSource& source,
                         std::optional<WallSeconds> asOfUtc) {
    QStringList parts;
    if (f.peakUtc) {
        //: %3 is a clock time
        parts << QCoreApplication::translate("Capacity", "Peak %1 of %2 ports busy at %3.")
                     .arg(f.peakBusy)
                     .arg(f.portCount)
                     .arg(clockText(f.peakTime, true));
    } else {
        parts << QCoreApplication::translate("Capacity", "No port was busy on this day.");
    }
    if (busyHourRunning(f, asOfUtc)) {
        //: a busy hour that has not ended yet (live); %1 is a clock time, %2 erlangs
        parts << QCoreApplication::translate("Capacity",
                                             "Busy hour from %1, still running, carried %2 "
                                             "erlangs so far.")
                     .arg(clockText(f.busyHourStart, false), erlangText(f.busyHourErlangs));
    } else if (f.busyHourStartUtc) {
        //: %1 and %2 are clock times, %3 a number of erlangs
        parts << QCoreApplication::translate("Capacity", "Busy hour %1\u2013%2 carried %3 erlangs.")
                     .arg(clockText(f.busyHourStart, false), clockText(f.busyHourEnd, false),
                          erlangText(f.busyHourErlangs));
    }
    if (f.portCount > 0 && f.allBusySeconds > 0) {
        //: %1 is a number of seconds
        parts << QCoreApplication::translate("Capacity", "Every port busy for %1 s.")
                     .arg(f.allBusySeconds);
    } else if (f.portCount > 0) {
        parts << QCoreApplication::translate("Capacity", "No moment with every port busy.");
    }
    if (f.busyHourStartUtc && f.busyHourErlangs > 0) {
        //: %3 and %5 are percentages; %4 is the smallest number of ports blocking at most %5
        parts << QCoreApplication::translate(
                     "Capacity",
                     "At the busy hour's %1 erlangs, %2 ports block %3 of calls; "
                     "%4 ports are the fewest for %5.")
                     .arg(erlangText(f.busyHourErlangs), QString::number(f.portCount),
                          percentText(f.blockingAtPortCount), QString::number(f.portsNeeded),
                          percentText(f.blockingTarget));
    } else {
        // Erlang B blocks nothing when nothing is offered: no port is needed.
        parts << QCoreApplication::translate("Capacity",
                                             "No traffic was carried, so no port is needed.");
    }
    if (source.byHand) {
        //: %1 is a number of ports, %2 says where it came from
        parts << QCoreApplication::translate("Capacity", "Port count %1: %2.")
                     .arg(QString::number(f.portCount), portCountNote(source));
    }
    return parts.join(QLatin1Char(' '));
}

CapacityResult computeCapacity(std::span<const RawPortRecord> raw, const LocalZone& zone, QDate day,
                               int portCount, double blockingTarget) {
    CapacityResult result;
    result.minutes.resize(kMinutes);
    result.hours.resize(24);
    for (int m = 0; m < kMinutes; ++m) {
        result.minutes[m].minute = m;
    }
    for (int h = 0; h < 24; ++h) {
        result.hours[h].hour = h;
    }
    CapacityFigures& f = result.figures;
    f.portCount = std::max(portCount, 0);
    f.blockingTarget = blockingTarget;

    const UtcWindow window = zone.dayWindow(day);
    const qint64 length = std::max<qint64>(window.end - window.start, 0);
    f.daySeconds = length;

    // Start and end events of every counted call, as changes of the busy count per second.
    std::vector<int> delta(length + 1, 0);
    std::vector<int> inboundDelta(length + 1, 0);
    std::vector<bool> serverZero(kMinutes, false);
    for (const RawPortRecord& r : raw) {
        if (r.callType < CallTypeInbound || r.callType > CallTypeTRAP) {
            continue;
        }
        if (r.startMinute >= 0 && r.startMinute < kMinutes) {
            ++result.minutes[r.startMinute].callsStarted;
            ++result.hours[r.startMinute / 60].callsStarted;
            if (r.linesAvailableToTakeCalls <= 0) {
                serverZero[r.startMinute] = true;
            }
        }
        const qint64 from = std::clamp<qint64>(r.startUtc - window.start, 0, length);
        const qint64 to = std::clamp<qint64>(
            r.startUtc + std::max<qint64>(r.seconds, 0) - window.start, 0, length);
        if (to <= from) {
            continue;
        }
        ++delta[from];
        --delta[to];
        if (r.callType == CallTypeInbound) {
            ++inboundDelta[from];
            --inboundDelta[to];
        }
    }
    f.serverZeroMinutes = int(std::count(serverZero.begin(), serverZero.end(), true));

    UtcToLocalConverter toLocal(zone);
    const std::vector<MinuteRun> runs = localMinuteRuns(toLocal, window.start, length);

    std::vector<qint64> minuteSum(kMinutes, 0);
    std::vector<qint64> minuteSeconds(kMinutes, 0);
    std::vector<qint64> hourBusy(24, 0);
    std::vector<qint64> hourInbound(24, 0);
    std::vector<qint64> prefix(length + 1, 0);
    int busy = 0;
    int inbound = 0;
    size_t run = 0;
    int m = 0;
    for (qint64 t = 0; t < length; ++t) {
        busy += delta[t];
        inbound += inboundDelta[t];
        prefix[t + 1] = prefix[t] + busy;
        if (run < runs.size() && runs[run].from == t) {
            m = runs[run++].minute;
        }
        const int h = m / 60;
        CapacityMinute& minute = result.minutes[m];
        minute.highest = std::max(minute.highest.value_or(busy), busy);
        minute.lowest = std::min(minute.lowest.value_or(busy), busy);
        minuteSum[m] += busy;
        ++minuteSeconds[m];
        CapacityHour& hour = result.hours[h];
        ++hour.seconds;
        hour.highestBusy = std::max(hour.highestBusy, busy);
        hourBusy[h] += busy;
        hourInbound[h] += inbound;
        if (f.portCount > 0 && busy >= f.portCount) {
            ++hour.allBusySeconds;
            ++f.allBusySeconds;
        }
        if (busy > f.peakBusy) {
            f.peakBusy = busy;
            f.peakUtc = window.start + t;
        }
    }
    for (int m = 0; m < kMinutes; ++m) {
        CapacityMinute& minute = result.minutes[m];
        minute.seconds = minuteSeconds[m];
        minute.busySeconds = minuteSum[m];
        if (minuteSeconds[m] > 0) {
            minute.mean = double(minuteSum[m]) / double(minuteSeconds[m]);
        }
    }
    for (int h = 0; h < 24; ++h) {
        CapacityHour& hour = result.hours[h];
        if (hour.seconds > 0) {
            hour.carried = double(hourBusy[h]) / double(hour.seconds);
            hour.inbound = double(hourInbound[h]) / double(hour.seconds);
            hour.dialout = hour.carried - hour.inbound;
        }
    }
    if (f.peakUtc) {
        f.peakTime = wallTime(toLocal(*f.peakUtc));
    }
    f.allBusyShare = length > 0 ? double(f.allBusySeconds) / double(length) : 0;

    // The busy hour: windows of 3600 s from each whole local minute that end inside the day.
    // A day without traffic has none (not an empty one at midnight).
    qint64 best = 0;
    for (const MinuteRun& r : runs) {
        const qint64 s = r.from;
        if (!r.whole || s + kHourSeconds > length) {
            continue;
        }
        const qint64 seconds = prefix[s + kHourSeconds] - prefix[s];
        if (seconds > best) {
            best = seconds;
            f.busyHourStartUtc = window.start + s;
        }
    }
    if (f.busyHourStartUtc) {
        f.busyHourErlangs = double(best) / double(kHourSeconds);
        const WallSeconds start = toLocal(*f.busyHourStartUtc);
        f.busyHourStart = wallTime(start);
        f.busyHourStartMinute = minuteOfDay(start);
        f.busyHourEnd = wallTime(toLocal(*f.busyHourStartUtc + kHourSeconds));
    }
    f.blockingAtPortCount = erlangB(f.portCount, f.busyHourErlangs);
    f.portsNeeded = portsNeeded(f.busyHourErlangs, blockingTarget);
    return result;
}

}  // namespace tarvelin
