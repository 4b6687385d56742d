#pragma once

#include "core/reports/ChartModel.h"
#include "core/reports/DayReportContent.h"
#include "core/reports/Fleet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace tarvelin {

/** The order a fleet's sites are shown in: the soonest run-out week first, sites without one
    after, then by name. */
std::vector<int> fleetSiteOrder(const std::vector<FleetSite>& sites, const FleetOutcome& outcome);

/** A site's status as the CSV writes it: "ok", "partial" or "unreachable: REASON". */
QString fleetStatusText(const FleetSiteResult& site);

/** Weeks from the site's last counted week to its run-out week; nullopt without one. */
std::optional<int> fleetWeeksToRunout(const FleetSiteResult& site);

/**
 * The fleet as CSV: a row per site in fleetSiteOrder, then one per pool ("pool:NAME"), then
 * "all", the whole fleet as one pool. Columns: site, pool, status, time_zone, days_complete,
 * peak_busy_ports, peak_time (a site's local time, a pool's UTC), busy_hour_erlangs, ports,
 * ports_needed, blocking_at_ports, tcbh_erlangs, normal_load_erlangs, high_load_erlangs,
 * growth_erlangs_per_week, runout_week (sizing's, for sites only), sum_of_peaks and
 * separate_ports_needed (pools only), busy_hour_start (as peak_time).
 */
QByteArray fleetCsvBytes(const std::vector<FleetSite>& sites, const FleetOutcome& outcome);

/** "alert: site east-01: the 24 ports run out in the week of 2026-05-04, 3 weeks after the
    last counted week (limit 8)", one per site whose run-out is at most \a weeks away. */
QStringList fleetRunoutAlerts(const std::vector<FleetSite>& sites, const FleetOutcome& outcome,
                              int weeks);

/** The fleet in words, for the report's first page: how many sites run out within
    \a weeks and which, and what pooling saves. */
QString fleetSummaryText(const std::vector<FleetSite>& sites, const FleetOutcome& outcome,
                         int weeks);

/** A pool's coincident peak by UTC day against the sum of its sites' own peaks. */
ChartModel fleetPoolChart(const FleetPoolResult& pool, QDate firstUtcDay);

/** The fleet report's document: the summary in words, the sites, the pools, and a chart
    for each pool. */
DayReport fleetReport(const std::vector<FleetSite>& sites, const FleetOutcome& outcome,
                      const FleetRequest& request, const QString& fleetFile, int weeks,
                      const QDateTime& madeAt = QDateTime::currentDateTime());

}  // namespace tarvelin
