/*
 * Turns a sizing result and its options into localized texts: the table of figures, a plain-text
 * summary, a note on stretches without records, and a chart of weekly high values with the growth
 * line, its band and the port count's capacity. sizingFigures builds the figure rows in a fixed
 * order. The summary joins every row, while the chart's header takes only the last row's short
 * value, so the run-out row must stay last. erlangsAtTarget turns the port count into the traffic
 * it carries at the blocking target. The chart draws that traffic as a flat line.
 */
#include "core/reports/SizingReport.h"

#include "core/support/Localize.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace tarvelin {

namespace {

// Two decimals in the default locale: 3.5 reads "3.50 erlangs" in an English locale.
QString erlangs(double value) {
    //: traffic in erlangs
    return QCoreApplication::translate("SizingReport", "%1 erlangs")
        .arg(QLocale().toString(value, 'f', 2));
}

// Only exactly one port takes the singular; zero reads "0 ports".
QString portsText(int ports) {
    return ports == 1 ? QCoreApplication::translate("SizingReport", "1 port")
                      : QCoreApplication::translate("SizingReport", "%1 ports").arg(ports);
}

// Callers pass the option clamped to the counted days, so one counted day gives the singular
// sentence.
QString busiestDaysText(int days) {
    return days == 1
               ? QCoreApplication::translate("SizingReport", "The mean DBH of the busiest day")
               : QCoreApplication::translate("SizingReport", "The mean DBH of the %1 busiest days")
                     .arg(days);
}

QString busiestHoursText(int days) {
    return days == 1
               ? QCoreApplication::translate("SizingReport", "The busiest hour of the busiest day")
               : QCoreApplication::translate("SizingReport",
                                             "The busiest hour, averaged over the %1 busiest days")
                     .arg(days);
}

// The long day form for sentences; the figures' short values and the chart use the short date form
// with an explicit locale instead.
QString weekText(QDate monday) {
    return localize::dayText(monday, localize::DayForm::Long);
}

QString clockText(int minute) {
    return minuteText(minute);
}

/** How many stretches without any record the texts name; the rest is an ellipsis. */
constexpr qsizetype kStretchesNamed = 12;

}  // namespace

// Bisection for the largest traffic whose Erlang B blocking on ports stays at or below target.
// With no ports, nothing is carried and the result is 0.
double erlangsAtTarget(int ports, double target) {
    if (ports <= 0) {
        return 0;
    }
    double low = 0;
    double high = double(ports);
    // The bracket needs an upper end whose blocking is above the target. Starting at the port
    // count and doubling finds one, since blocking rises with traffic.
    while (erlangB(ports, high) <= target) {
        high *= 2;
    }
    // A hundred halvings shrink the bracket far below any displayed precision.
    for (int i = 0; i < 100; ++i) {
        const double mid = (low + high) / 2;
        (erlangB(ports, mid) <= target ? low : high) = mid;
    }
    // Returning the lower end keeps the result on the side that still meets the target.
    return low;
}

// Translated in the ChartModel context, not SizingReport, and shared by the summary and the chart
// header.
QString portCountByHandText(const SizingOptions& o) {
    //: %1 is a number of ports, %2 says it was set by hand and how many the port list has
    return QCoreApplication::translate("ChartModel", "Port count %1: %2")
        .arg(QString::number(o.portCount), portCountNote(o.portCountSource));
}

// The full sentence for the ports run-out row. Three states return at once. RunsOut falls through
// to the code below, which relies on runoutWeek being set: computeSizing chooses RunsOut only when
// it found a run-out week.
QString runoutText(const SizingResult& z, const SizingOptions& o) {
    switch (z.growth) {
        case GrowthState::NotEnoughWeeks:
            //: %1 is the number of weeks with at least 4 counted days
            return QCoreApplication::translate(
                       "SizingReport",
                       "Not enough weeks for a forecast: %1 of the 6 needed have at least 4 "
                       "counted days.")
                .arg(z.weeks.size());
        case GrowthState::NotGrowing:
            return QCoreApplication::translate(
                       "SizingReport", "The traffic is not growing: the %1 are enough on the line.")
                .arg(portsText(o.portCount));
        case GrowthState::NotWithinTwoYears:
            return QCoreApplication::translate(
                       "SizingReport", "The %1 are enough on the line for at least 2 years.")
                .arg(portsText(o.portCount));
        case GrowthState::RunsOut:
            break;
    }
    QString text = QCoreApplication::translate("SizingReport", "The %1 run out in the week of %2.")
                       .arg(portsText(o.portCount), weekText(*z.runoutWeek));
    // The earliest week comes from the steeper slope and the latest from the flatter one. When
    // both lines hit the same week, the interval adds nothing.
    if (z.runoutEarliest && z.runoutLatest && z.runoutEarliest == z.runoutLatest) {
        // A line without scatter: its interval has no width.
    } else if (z.runoutEarliest && z.runoutLatest) {
        //: %1 and %2 are weeks
        text += QLatin1Char(' ') +
                QCoreApplication::translate("SizingReport",
                                            "With 90 % confidence between the weeks of %1 and %2.")
                    .arg(weekText(*z.runoutEarliest), weekText(*z.runoutLatest));
    } else if (z.runoutEarliest) {
        // The flatter line did not run out within the 104 weeks computeSizing looks ahead, so only
        // a lower bound can be given.
        text += QLatin1Char(' ') +
                QCoreApplication::translate("SizingReport",
                                            "With 90 % confidence not before the week of %1.")
                    .arg(weekText(*z.runoutEarliest));
    }
    return text;
}

// Seven rows in this order: busiest day, time-consistent busy hour, normal load, high load,
// offered traffic, growth, ports run out. An empty ports text means the row has no port figure,
// and the summary then adds no "needs" clause.
std::vector<SizingFigure> sizingFigures(const SizingResult& z, const SizingOptions& o) {
    std::vector<SizingFigure> f;
    const QLocale locale;
    // meanOfLargest averages all days when there are fewer than asked. Clamping makes the text
    // match that: 12 counted days with normalDays 30 reads "the 12 busiest days".
    const int normal = std::min(o.normalDays, z.countedDays);
    const int high = std::min(o.highDays, z.countedDays);
    // Days that carried nothing have no busy hour: neither has a range of them.
    const QString none =
        z.countedDays > 0 ? QCoreApplication::translate("SizingReport", "None: no traffic carried")
                          : QString();
    // A busiest day exists only when some day carried traffic; otherwise the value reads none and
    // the ports stay empty.
    f.push_back({QCoreApplication::translate("SizingReport", "Busiest day"),
                 z.busiestDay
                     ? QCoreApplication::translate("SizingReport", "%1 on %2")
                           .arg(erlangs(z.busiestDayErlangs),
                                localize::dayText(*z.busiestDay, localize::DayForm::Date, locale))
                     : none,
                 z.busiestDay ? portsText(z.portsNeededBusiestDay) : QString(),
                 //: %1 is the number of counted days
                 QCoreApplication::translate("SizingReport",
                                             "The busiest hour of the busiest of the %1 days "
                                             "counted")
                     .arg(z.countedDays),
                 //: %1 is the number of counted days
                 QCoreApplication::translate(
                     "SizingReport",
                     "The highest daily busy hour (DBH) of the counted days (%1): 60 minutes on "
                     "whole minutes, the earliest of equals")
                     .arg(z.countedDays)});
    f.push_back({QCoreApplication::translate("SizingReport", "Time-consistent busy hour"),
                 z.tcbhStartMinute ? QCoreApplication::translate("SizingReport", "%1 from %2 to %3")
                                         .arg(erlangs(z.tcbhErlangs), clockText(*z.tcbhStartMinute),
                                              clockText((*z.tcbhStartMinute + 60) % 1440))
                                   : none,
                 z.tcbhStartMinute ? portsText(z.portsNeededTcbh) : QString(),
                 QCoreApplication::translate("SizingReport",
                                             "The hour of the clock that is busiest on the "
                                             "average day"),
                 QCoreApplication::translate(
                     "SizingReport",
                     "The clock hour starting on a quarter hour whose traffic averaged over the "
                     "counted days is highest (TCBH)")});
    f.push_back({QCoreApplication::translate("SizingReport", "Normal load"),
                 erlangs(z.normalLoadErlangs), portsText(z.portsNeededNormal),
                 busiestHoursText(normal), busiestDaysText(normal)});
    f.push_back({QCoreApplication::translate("SizingReport", "High load"),
                 erlangs(z.highLoadErlangs), portsText(z.portsNeededHigh),
                 busiestHoursText(high) + QStringLiteral("; ") +
                     QCoreApplication::translate("SizingReport", "the load to size the ports on"),
                 busiestDaysText(high) + QStringLiteral("; ") +
                     QCoreApplication::translate(
                         "SizingReport", "size on it and the growth until the next change")});
    QString offered;
    // SameAsCarried shows the high load. Estimated shows both the offered and the carried traffic.
    // Saturated names only the ports, since no offered traffic could be estimated.
    switch (z.offeredState) {
        case OfferedState::SameAsCarried:
            offered = QCoreApplication::translate("SizingReport", "As carried: %1")
                          .arg(erlangs(z.highLoadErlangs));
            break;
        case OfferedState::Estimated:
            offered = QCoreApplication::translate("SizingReport", "%1 offered, %2 carried")
                          .arg(erlangs(z.offeredErlangs), erlangs(z.highLoadErlangs));
            break;
        case OfferedState::Saturated:
            offered = QCoreApplication::translate("SizingReport",
                                                  "Saturated: the %1 carried all they could")
                          .arg(portsText(o.portCount));
            break;
    }
    // Ports are sized on offeredErlangs. In SameAsCarried this is the high load, or an estimate at
    // most 0.5 % above it. Saturated has no estimate and so no port figure.
    f.push_back({QCoreApplication::translate("SizingReport", "Offered traffic"), offered,
                 z.offeredState == OfferedState::Saturated
                     ? QString()
                     : portsText(portsNeeded(z.offeredErlangs, o.blockingTarget)),
                 QCoreApplication::translate("SizingReport",
                                             "The high load with the calls turned away while "
                                             "every port was busy"),
                 QCoreApplication::translate(
                     "SizingReport",
                     "Lost calls cleared: the A with A (1 - B(N, A)) equal to the carried high "
                     "load on N = %1 ports; none when the high load reaches N")
                     .arg(o.portCount)});
    QString growth;
    // The interval's bounds appear only once at least six weeks gave a line.
    if (z.growth == GrowthState::NotEnoughWeeks) {
        growth = QCoreApplication::translate("SizingReport", "Not enough weeks (%1 of 6)")
                     .arg(z.weeks.size());
    } else {
        //: %1 is the slope, %2 and %3 its 90 % interval, all in erlangs a week
        growth = QCoreApplication::translate("SizingReport", "%1 erlangs a week (90 %: %2 to %3)")
                     .arg(locale.toString(z.slope, 'f', 3), locale.toString(z.slopeLow, 'f', 3),
                          locale.toString(z.slopeHigh, 'f', 3));
    }
    f.push_back({QCoreApplication::translate("SizingReport", "Growth"), growth, QString(),
                 QCoreApplication::translate("SizingReport",
                                             "How much the busiest hours grow from one week to "
                                             "the next"),
                 QCoreApplication::translate(
                     "SizingReport",
                     "A least-squares line through each week's high value (the mean of its 3 "
                     "busiest DBH; weeks with at least 4 counted days, 6 weeks at least), with "
                     "the 90 % interval of its slope (Student t)")});
    f.push_back({QCoreApplication::translate("SizingReport", "Ports run out"), runoutText(z, o),
                 QString(),
                 //: %1 is a number of ports ("48 ports"), %2 the blocking target
                 QCoreApplication::translate("SizingReport",
                                             "When the growing traffic needs more than the %1 at "
                                             "%2 blocking")
                     .arg(portsText(o.portCount), percentText(o.blockingTarget)),
                 QCoreApplication::translate(
                     "SizingReport",
                     "The first week after the last counted one whose value on the line needs "
                     "more than %1 at %2 blocking")
                     .arg(portsText(o.portCount), percentText(o.blockingTarget))});
    // Every row's short value defaults to its full value; only the run-out row gets a shorter one
    // below.
    for (SizingFigure& figure : f) {
        figure.shortValue = figure.value;
    }
    QString runout;
    const auto week = [&locale](QDate monday) {
        return localize::dayText(monday, localize::DayForm::Date, locale);
    };
    // The short form of the run-out row, for the chart header: states as a few words, the run-out
    // week as a date.
    switch (z.growth) {
        case GrowthState::NotEnoughWeeks:
            runout = QCoreApplication::translate("SizingReport", "Not enough weeks");
            break;
        case GrowthState::NotGrowing:
            runout = QCoreApplication::translate("SizingReport", "Not growing");
            break;
        case GrowthState::NotWithinTwoYears:
            runout = QCoreApplication::translate("SizingReport", "Not within 2 years");
            break;
        case GrowthState::RunsOut:
            //: %1 is the Monday of a week
            runout =
                QCoreApplication::translate("SizingReport", "Week of %1").arg(week(*z.runoutWeek));
            // The interval is added only when the steeper line runs out in a different week. A
            // flatter line that never runs out within two years reads "later".
            if (z.runoutEarliest && z.runoutEarliest != z.runoutWeek) {
                //: %1 and %2 are the weeks of the 90 % interval; %2 may be "later"
                runout +=
                    QStringLiteral(" ") +
                    QCoreApplication::translate("SizingReport", "(90 %: %1 to %2)")
                        .arg(week(*z.runoutEarliest),
                             z.runoutLatest ? week(*z.runoutLatest)
                                            : QCoreApplication::translate("SizingReport", "later"));
            }
            break;
    }
    // f.back() is the ports run-out row, pushed last above.
    f.back().shortValue = runout;
    return f;
}

// Empty when no stretch exists, so the summary adds no line. The day total counts every stretch,
// including those past the named ones.
QString withoutRecordsText(const SizingResult& z) {
    if (z.withoutRecords.empty()) {
        return {};
    }
    const QLocale locale;
    int days = 0;
    QStringList stretches;
    for (const DayStretch& s : z.withoutRecords) {
        days += s.days();
        // A long list is cut short: the CSV of the command gives every stretch.
        if (stretches.size() < kStretchesNamed) {
            const QString first = localize::dayText(s.first, localize::DayForm::Date, locale);
            // A one-day stretch shows its date alone; longer ones show first and last joined by an
            // en dash.
            stretches << (s.first == s.last
                              ? first
                              : first + QStringLiteral(" \u2013 ") +
                                    localize::dayText(s.last, localize::DayForm::Date, locale));
        } else if (stretches.size() == kStretchesNamed) {
            stretches << QStringLiteral("\u2026");
        }
    }
    const QString inAll = days == 1
                              ? QCoreApplication::translate("SizingReport", "1 day")
                              : QCoreApplication::translate("SizingReport", "%1 days").arg(days);
    const QString list = stretches.join(QStringLiteral(", "));
    if (z.withoutRecords.size() == 1) {
        //: %1 is the number of days ("3 days"), %2 the days
        return QCoreApplication::translate(
                   "SizingReport",
                   "1 stretch of whole days without any record (%1), possibly an outage: %2")
            .arg(inAll, list);
    }
    //: %1 is the number of stretches, %2 their days in all ("21 days"), %3 the stretches
    return QCoreApplication::translate(
               "SizingReport",
               "%1 stretches of whole days without any record (%2), possibly outages: %3")
        .arg(QString::number(z.withoutRecords.size()), inAll, list);
}

QString sizingSummaryText(const SizingResult& z, const SizingOptions& o) {
    // Without a complete day every figure would be zero or none, so one sentence replaces them
    // all.
    if (z.countedDays == 0) {
        return QCoreApplication::translate("SizingReport",
                                           "No complete day in the range: nothing to size.");
    }
    QStringList lines;
    // One line per figure, name and full value, with the ports needed at the blocking target when
    // the row has them.
    for (const SizingFigure& f : sizingFigures(z, o)) {
        QString line = f.name + QStringLiteral(": ") + f.value;
        if (!f.ports.isEmpty()) {
            //: %1 is a number of ports, %2 the blocking target
            line +=
                QStringLiteral("; ") + QCoreApplication::translate("SizingReport", "needs %1 at %2")
                                           .arg(f.ports, percentText(o.blockingTarget));
        }
        lines << line;
    }
    if (const QString silent = withoutRecordsText(z); !silent.isEmpty()) {
        lines << silent;
    }
    // Placed last, after the note on days without records.
    if (o.portCountSource.byHand) {
        lines << portCountByHandText(o);
    }
    return lines.join(QLatin1Char('\n'));
}

// One category per week, from the first counted week to an end that leaves room for the forecast.
// Weeks between counted ones that lacked enough days appear with a zero column.
ChartModel sizingChart(const SizingResult& z, const SizingOptions& o, const QString& zoneSuffix) {
    ChartModel m;
    m.axis = ChartAxis::Ports;  // named categories: one per week
    m.xTitle = QCoreApplication::translate("SizingReport", "Week (Monday)");
    m.yTitle = QCoreApplication::translate("SizingReport", "Erlangs");
    m.wholeValues = false;
    m.layout = ColumnLayout::Overlaid;
    m.columnWidth = 0.6;
    m.header = {
        QCoreApplication::translate("SizingReport", "Sizing: weekly high values and growth") +
        zoneSuffix};
    if (o.portCountSource.byHand) {
        m.header << portCountByHandText(o);
    }
    if (z.weeks.empty()) {
        m.header << QCoreApplication::translate("SizingReport",
                                                "No week with at least 4 counted days");
        return m;
    }
    // Growth, band and forecast exist only once computeSizing fitted a line.
    const bool line = z.growth != GrowthState::NotEnoughWeeks;
    // The week alone: the whole sentence is too long for a chart's header.
    const std::vector<SizingFigure> figures = sizingFigures(z, o);
    m.header << figures.back().name + QStringLiteral(": ") + figures.back().shortValue;
    const QDate first = z.weeks.front().monday;
    const QDate last = z.weeks.back().monday;
    // Eight weeks of forecast, stretched to two weeks past any run-out week. Run-out weeks lie up
    // to 104 weeks ahead, so the cap keeps the axis at most two years past the last counted week.
    QDate end = last;
    if (line) {
        end = last.addDays(7 * 8);
        for (const std::optional<QDate>& week : {z.runoutWeek, z.runoutEarliest, z.runoutLatest}) {
            if (week) {
                end = std::max(end, week->addDays(7 * 2));
            }
        }
        end = std::min(end, last.addDays(7 * 104));
    }
    ChartSeries values{QCoreApplication::translate("SizingReport", "Week's high value"),
                       0x56B4E9,
                       {},
                       SeriesStyle::Columns};
    ChartSeries growth{QCoreApplication::translate("SizingReport", "Growth line"),
                       0xD55E00,
                       {},
                       SeriesStyle::Line};
    ChartSeries low{QCoreApplication::translate("SizingReport", "90 % band, lower"),
                    0xE69F00,
                    {},
                    SeriesStyle::Line};
    ChartSeries highSeries{QCoreApplication::translate("SizingReport", "90 % band, upper"),
                           0xE69F00,
                           {},
                           SeriesStyle::Line};
    ChartSeries capacity{QCoreApplication::translate("SizingReport", "%1 at %2")
                             .arg(portsText(o.portCount), percentText(o.blockingTarget)),
                         0x555555,
                         {},
                         SeriesStyle::Line};
    // The traffic the ports carry at the target, drawn flat. It is 0 with no port count, and that
    // series is then not added.
    const double carried = erlangsAtTarget(o.portCount, o.blockingTarget);
    size_t next = 0;
    int index = 0;
    const QLocale locale;
    for (QDate monday = first; monday <= end; monday = monday.addDays(7), ++index) {
        m.keys.push_back(index);
        m.names << localize::dayText(monday, localize::DayForm::Date, locale);
        double value = 0;
        // next walks z.weeks in order. This works because the weeks come out of a map sorted by
        // Monday, and every Monday lies a whole number of weeks from the first.
        if (next < z.weeks.size() && z.weeks[next].monday == monday) {
            value = z.weeks[next++].value;
        }
        values.values.push_back(value);
        capacity.values.push_back(carried);
        if (line) {
            const auto [bandLow, bandHigh] = growthBandAt(z, monday);
            // A falling line or a wide band can go below zero; traffic cannot, so the drawn values
            // stop at 0.
            growth.values.push_back(std::max(0.0, growthLineAt(z, monday)));
            low.values.push_back(std::max(0.0, bandLow));
            highSeries.values.push_back(std::max(0.0, bandHigh));
        }
        // The forecast band starts at the first week after the last counted one. Without a line,
        // end equals last, so the band is never created.
        if (monday == last.addDays(7)) {
            m.band = ChartBand{double(index), 0,
                               QCoreApplication::translate("SizingReport", "Forecast"), 0xEEEEEE};
        }
    }
    // index has been advanced past the final week, so the band ends one past the last key: keys 0
    // to 9 give a band ending at 10.
    if (m.band) {
        m.band->last = double(index);
    }
    m.series.push_back(std::move(values));
    if (line) {
        m.series.push_back(std::move(growth));
        m.series.push_back(std::move(low));
        m.series.push_back(std::move(highSeries));
    }
    // With no port count the capacity line would sit at zero, so it is left out.
    if (o.portCount > 0) {
        m.series.push_back(std::move(capacity));
    }
    return m;
}

}  // namespace tarvelin
