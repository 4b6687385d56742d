/*
 * Turns a day's capacity figures and a sizing result into "alert:" lines for a scheduled run.
 * crossedAlerts() checks only the limits that are set, each in turn. runoutAlert() checks how soon
 * the ports run out. Percentages that would print the same are rewritten so the value and its
 * limit read apart.
 */
#include "cli/Alerts.h"

#include "core/reports/Capacity.h"
#include "core/reports/Sizing.h"

namespace tarvelin {

namespace {

/** A value and the limit it crossed, written so that they differ: three significant digits
    where those tell them apart, more where they do not. */
std::pair<QString, QString> distinctPercents(double value, double limit) {
    QString a = percentText(value);
    QString b = percentText(limit);
    // Adds two significant digits per pass, up to 17, until the texts differ. For value 0.0100004
    // against limit 0.01, both still read "1%" at 5 digits, and at 7 digits they read "1.00004%"
    // and "1%".
    for (int digits = 3; a == b && digits <= 17; digits += 2) {
        a = QString::number(value * 100, 'g', digits) + QLatin1Char('%');
        b = QString::number(limit * 100, 'g', digits) + QLatin1Char('%');
    }
    return {a, b};
}

}  // namespace

QStringList crossedAlerts(const CapacityFigures& f, const AlertLimits& limits) {
    QStringList lines;
    // The peak crosses when it reaches the limit; the other two limits cross only when they are
    // exceeded.
    if (limits.peakBusy && f.peakBusy >= *limits.peakBusy) {
        lines << QStringLiteral("alert: peak %1 of %2 ports busy at %3 (limit %4)")
                     .arg(f.peakBusy)
                     .arg(f.portCount)
                     .arg(f.peakTime.toString(QStringLiteral("HH:mm:ss")))
                     .arg(*limits.peakBusy);
    }
    if (limits.allBusySeconds && f.allBusySeconds > *limits.allBusySeconds) {
        lines << QStringLiteral("alert: every one of %1 ports busy for %2 s (limit %3 s)")
                     .arg(f.portCount)
                     .arg(f.allBusySeconds)
                     .arg(*limits.allBusySeconds);
    }
    if (limits.blocking && f.blockingAtPortCount > *limits.blocking) {
        // The value and limit are formatted together, so they are never shown as equal.
        const auto [blocking, limit] = distinctPercents(f.blockingAtPortCount, *limits.blocking);
        // After %1 and %2 are filled, the four-string arg() fills %3 to %6 in order.
        lines << QStringLiteral(
                     "alert: blocking %1 on %2 ports at %3 erlangs in the busy hour %4-%5 "
                     "(limit %6)")
                     .arg(blocking)
                     .arg(f.portCount)
                     .arg(QString::number(f.busyHourErlangs, 'f', 1),
                          f.busyHourStart.toString(QStringLiteral("HH:mm")),
                          f.busyHourEnd.toString(QStringLiteral("HH:mm")), limit);
    }
    return lines;
}

QString runoutAlert(const SizingResult& sizing, int portCount, int weeks) {
    const std::optional<int> after = weeksToRunout(sizing);
    // No run-out week, or one more than the given number of weeks away, gives an empty string.
    if (!after || *after > weeks) {
        return {};
    }
    // A single week is written as "1 week" and any other count as "n weeks".
    return QStringLiteral(
               "alert: the %1 ports run out in the week of %2, %3 after the last counted week "
               "(limit %4)")
        .arg(portCount)
        .arg(sizing.runoutWeek->toString(Qt::ISODate),
             *after == 1 ? QStringLiteral("1 week") : QStringLiteral("%1 weeks").arg(*after))
        .arg(weeks);
}

}  // namespace tarvelin
