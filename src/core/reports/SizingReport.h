#pragma once

#include "core/reports/ChartModel.h"
#include "core/reports/Sizing.h"

#include <QString>

#include <vector>

namespace tarvelin {

/** One figure of a range's sizing as the view and the range report show it. */
struct SizingFigure {
    QString name;
    /** The value in words ("8.00 erlangs on Mon 23 Feb"). */
    QString value;
    /** The ports it needs at the target; empty where a figure needs none. */
    QString ports;
    /** How it is made, in the words of someone who sizes ports rather than fits lines. */
    QString rule;
    /** The exact rule that made it, with its terms and formula. */
    QString formula;
    /** The value as short as a table's cell takes it. */
    QString shortValue;
};

/** The busiest day, the time-consistent busy hour, normal and high load, the offered
    traffic, the growth and the run-out, in the user's language. */
std::vector<SizingFigure> sizingFigures(const SizingResult& sizing, const SizingOptions& options);

/** When the ports run out, in words: the week and the interval's earliest and latest, or
    why there is no such week. */
QString runoutText(const SizingResult& sizing, const SizingOptions& options);

/** "Port count 20: set by hand; the port list has 48", for a port count set by hand. */
QString portCountByHandText(const SizingOptions& options);

/** The counted days' stretches without any record, which count as quiet days but may be
    outages, in a sentence with their count and days; empty without any. */
QString withoutRecordsText(const SizingResult& sizing);

/** The sizing in a few sentences, for the range report's title page. */
QString sizingSummaryText(const SizingResult& sizing, const SizingOptions& options);

/** The traffic \a ports ports carry at the blocking \a target: the largest A with
    B(ports, A) at most the target. */
double erlangsAtTarget(int ports, double target);

/**
 * The weeks' high values as columns from the first counted week, then the weeks up to the
 * run-out (at least eight weeks ahead, at most two years) shaded as the forecast; the growth
 * line and its 90 % band, and the traffic the port count carries at the target, as lines.
 */
ChartModel sizingChart(const SizingResult& sizing, const SizingOptions& options,
                       const QString& zoneSuffix);

}  // namespace tarvelin
