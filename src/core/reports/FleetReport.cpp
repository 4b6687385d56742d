/*
 * Turns a fleet's per-site and per-pool results into four outputs: a CSV, run-out alert lines, a
 * summary in words, and a report document with tables and one chart per pool. outcome.sites is
 * read by the same index as sites, so both vectors must be the same length and in the same order.
 * Every listing walks the sites in fleetSiteOrder, so the CSV, the alerts, the summary and the
 * Sites table all show sites in one order. Pools always come after the sites, in the order of
 * outcome.pools, with outcome.all last.
 */
#include "core/reports/FleetReport.h"

#include "core/reports/TrendsChart.h"
#include "core/support/CsvWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tarvelin {

namespace {

// Four decimals whatever the size, so 12.3 is written "12.3000" and the column lines up.
QString erlangs(double value) {
    return QString::number(value, 'f', 4);
}

QString dayText(const std::optional<QDate>& day) {
    return day ? day->toString(Qt::ISODate) : QString();
}

/** An instant as the CSV writes it: in \a zone for a site, in UTC for a pool. */
QString instantText(const std::optional<WallSeconds>& utc, const QTimeZone* zone) {
    // A missing instant becomes an empty cell rather than a made-up time.
    if (!utc) {
        return {};
    }
    // With a zone, the UTC seconds are shown as that site's wall clock. Pools pass no zone and
    // stay in UTC, because their sites' clocks may differ.
    return formatWallClock(zone ? LocalZone(*zone).utcToLocal(*utc) : *utc);
}

// Ok and Partial both count as readable, so a partial site still gets figures. Only an unreachable
// one is left blank.
bool readable(const FleetSiteResult& r) {
    return r.status != FleetSiteResult::Status::Unreachable;
}

/** The pool's saving: ports its sites need on their own less those it needs shared. */
int saving(const FleetPoolResult& pool) {
    // The result can be zero or negative when sharing does not help. For example, 30 ports needed
    // apart and 22 shared gives 8.
    return pool.separatePortsNeeded - pool.busy.portsNeeded;
}

}  // namespace

// Unreachable sites and sites without sizing have no run-out. This matches the test fleetSiteOrder
// applies, so alerts and ordering agree.
std::optional<int> fleetWeeksToRunout(const FleetSiteResult& site) {
    return readable(site) && site.sizing ? weeksToRunout(*site.sizing) : std::nullopt;
}

// Starts from the identity order 0..n-1 and sorts the indices, not the sites, so callers can index
// both sites and outcome.sites.
std::vector<int> fleetSiteOrder(const std::vector<FleetSite>& sites, const FleetOutcome& outcome) {
    std::vector<int> order(sites.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = int(i);
    }
    const auto runout = [&](int i) -> std::optional<QDate> {
        const FleetSiteResult& r = outcome.sites[size_t(i)];
        return readable(r) && r.sizing ? r.sizing->runoutWeek : std::nullopt;
    };
    // Sites with a run-out week come before those without. Earlier weeks come first, and ties on
    // week (or both missing) fall back to name. For example, with a (none), b (later week) and c
    // (earlier week), the order is c, b, a. stable_sort keeps file order for equal names.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const std::optional<QDate> ra = runout(a);
        const std::optional<QDate> rb = runout(b);
        if (ra.has_value() != rb.has_value()) {
            return ra.has_value();
        }
        if (ra && *ra != *rb) {
            return *ra < *rb;
        }
        return sites[size_t(a)].name < sites[size_t(b)].name;
    });
    return order;
}

QString fleetStatusText(const FleetSiteResult& site) {
    // Unreachable breaks out of the switch so that, along with any other value, it reaches the
    // final return and carries the reason.
    switch (site.status) {
        case FleetSiteResult::Status::Ok:
            return QStringLiteral("ok");
        case FleetSiteResult::Status::Partial:
            return QStringLiteral("partial");
        case FleetSiteResult::Status::Unreachable:
            break;
    }
    return QStringLiteral("unreachable: ") + site.reason;
}

// Every row must fill all 19 header columns, and the cell counts below are set to match. A site
// row gives 4 identity cells plus 15 more. A pool row also ends on column 19.
QByteArray fleetCsvBytes(const std::vector<FleetSite>& sites, const FleetOutcome& outcome) {
    CsvWriter csv;
    for (const char* column :
         {"site", "pool", "status", "time_zone", "days_complete", "peak_busy_ports", "peak_time",
          "busy_hour_erlangs", "ports", "ports_needed", "blocking_at_ports", "tcbh_erlangs",
          "normal_load_erlangs", "high_load_erlangs", "growth_erlangs_per_week", "runout_week",
          "sum_of_peaks", "separate_ports_needed", "busy_hour_start"}) {
        csv << QString::fromLatin1(column);
    }
    csv.endLine();
    // Six cells shared by site and pool rows: peak, its time, busy-hour erlangs, ports, ports
    // needed, and blocking with eight decimals.
    const auto busyFields = [&csv](const BusyFigures& b, const QTimeZone* zone) {
        csv << b.peak << instantText(b.peakUtc, zone) << erlangs(b.busyHourErlangs) << b.ports
            << b.portsNeeded << QString::number(b.blockingAtPorts, 'f', 8);
    };
    for (const int i : fleetSiteOrder(sites, outcome)) {
        const FleetSite& site = sites[size_t(i)];
        const FleetSiteResult& r = outcome.sites[size_t(i)];
        csv.text(site.name).text(site.pool).text(fleetStatusText(r));
        csv << QString::fromUtf8(site.zone.id());
        // An unreachable site fills columns 5 to 19 with 15 empty cells after its four identity
        // cells.
        if (!readable(r)) {
            for (int empty = 0; empty < 15; ++empty) {
                csv << QString();
            }
            csv.endLine();
            continue;
        }
        csv << r.daysComplete;
        busyFields(r.busy, &site.zone);
        // From here on, a readable site's sizing is dereferenced without a check, so it must be
        // set.
        const SizingResult& z = *r.sizing;
        // Load figures are only written when at least one day was counted, and the slope only when
        // there were enough weeks for a growth line. Otherwise the cells stay empty, not zero.
        const bool counted = z.countedDays > 0;
        const bool line = z.growth != GrowthState::NotEnoughWeeks;
        // Cells 12 to 19: three load figures, slope, run-out week, two empty pool-only cells
        // (sum_of_peaks, separate_ports_needed), and the busy hour start.
        csv << (counted ? erlangs(z.tcbhErlangs) : QString())
            << (counted ? erlangs(z.normalLoadErlangs) : QString())
            << (counted ? erlangs(z.highLoadErlangs) : QString())
            << (line ? erlangs(z.slope) : QString()) << dayText(z.runoutWeek) << QString()
            << QString() << instantText(r.busy.busyHourStartUtc, &site.zone);
        csv.endLine();
    }
    // A pool row: status, zone "UTC" and an empty days_complete cell (5 cells), six busy figures
    // (11), five empty site-only cells (16), then sum of peaks, separate ports and busy hour start
    // (19).
    const auto poolRow = [&](const FleetPoolResult& p, const QString& name, const QString& pool) {
        csv.text(name).text(pool);
        // The status reads "unreachable" when no member was read, "ok" when all were, and
        // "partial" otherwise.
        const bool all = p.readMembers == int(p.members.size());
        csv << (p.readMembers == 0 ? QStringLiteral("unreachable: no site of it could be read")
                : all              ? QStringLiteral("ok")
                                   : QStringLiteral("partial"))
            << QStringLiteral("UTC") << QString();
        busyFields(p.busy, nullptr);
        for (int empty = 0; empty < 5; ++empty) {
            csv << QString();
        }
        csv << p.sumOfPeaks << p.separatePortsNeeded
            << instantText(p.busy.busyHourStartUtc, nullptr);
        csv.endLine();
    };
    for (const FleetPoolResult& p : outcome.pools) {
        poolRow(p, QStringLiteral("pool:") + p.name, p.name);
    }
    // The whole fleet goes last, named "all" with an empty pool cell, so it cannot be mistaken for
    // a pool row, which is named "pool:NAME".
    poolRow(outcome.all, QStringLiteral("all"), QString());
    return csv.bytes();
}

// The limit is inclusive. With weeks 8, a site 8 weeks out gets an alert and one 9 weeks out does
// not.
QStringList fleetRunoutAlerts(const std::vector<FleetSite>& sites, const FleetOutcome& outcome,
                              int weeks) {
    QStringList lines;
    for (const int i : fleetSiteOrder(sites, outcome)) {
        const FleetSiteResult& r = outcome.sites[size_t(i)];
        const std::optional<int> after = fleetWeeksToRunout(r);
        if (!after || *after > weeks) {
            continue;
        }
        // The two-string arg fills %3 and %4 in one pass, and the last arg fills %5. A count of 1
        // is written "1 week", anything else "N weeks".
        lines << QStringLiteral(
                     "alert: site %1: the %2 ports run out in the week of %3, %4 after the last "
                     "counted week (limit %5)")
                     .arg(sites[size_t(i)].name)
                     .arg(r.busy.ports)
                     .arg(r.sizing->runoutWeek->toString(Qt::ISODate),
                          *after == 1 ? QStringLiteral("1 week")
                                      : QStringLiteral("%1 weeks").arg(*after))
                     .arg(weeks);
    }
    return lines;
}

// Builds up to three kinds of sentences, joined with single spaces: the run-out count (always
// present), one per pool that saves ports, and the unreadable sites (only if there are any).
QString fleetSummaryText(const std::vector<FleetSite>& sites, const FleetOutcome& outcome,
                         int weeks) {
    QStringList soon;
    QStringList unreachable;
    for (const int i : fleetSiteOrder(sites, outcome)) {
        const FleetSiteResult& r = outcome.sites[size_t(i)];
        // Unreachable sites are listed apart and never counted as running out. Both lists follow
        // the site order.
        if (!readable(r)) {
            unreachable << sites[size_t(i)].name;
        } else if (const std::optional<int> after = fleetWeeksToRunout(r);
                   after && *after <= weeks) {
            //: a site and the week its ports run out
            soon << QCoreApplication::translate("FleetReport", "%1 (week of %2)")
                        .arg(sites[size_t(i)].name, r.sizing->runoutWeek->toString(Qt::ISODate));
        }
    }
    QStringList sentences;
    //: %1 sites of %2 run out within %3 weeks; %4 names them
    sentences << (soon.isEmpty() ? QCoreApplication::translate(
                                       "FleetReport", "None of %1 sites runs out within %2 weeks.")
                                       .arg(sites.size())
                                       .arg(weeks)
                                 : QCoreApplication::translate(
                                       "FleetReport", "%1 of %2 sites run out within %3 weeks: %4.")
                                       .arg(soon.size())
                                       .arg(sites.size())
                                       .arg(weeks)
                                       .arg(soon.join(QStringLiteral(", "))));
    for (const FleetPoolResult& p : outcome.pools) {
        // A pool is only worth a sentence when more than one of its sites was read and sharing
        // saves at least one port.
        if (p.readMembers > 1 && saving(p) > 0) {
            //: %1 is a pool, %2 ports saved, %3 ports the pool needs, %4 what its sites need
            sentences << QCoreApplication::translate(
                             "FleetReport",
                             "Pooling the %1 sites saves %2 ports (%3 shared against %4 on their "
                             "own); their coincident peak is %5 where their own peaks add up to "
                             "%6.")
                             .arg(p.name)
                             .arg(saving(p))
                             .arg(p.busy.portsNeeded)
                             .arg(p.separatePortsNeeded)
                             .arg(p.busy.peak)
                             .arg(p.sumOfPeaks);
        }
    }
    if (!unreachable.isEmpty()) {
        //: %1 is how many, %2 their names
        sentences << QCoreApplication::translate("FleetReport", "%1 site(s) could not be read: %2.")
                         .arg(unreachable.size())
                         .arg(unreachable.join(QStringLiteral(", ")));
    }
    return sentences.join(QLatin1Char(' '));
}

// Day d on the x axis is firstUtcDay plus d. The coincident series sets the number of days. A
// sum-of-peaks list that is shorter is padded with 0 rather than cutting the chart short.
ChartModel fleetPoolChart(const FleetPoolResult& pool, QDate firstUtcDay) {
    ChartModel m;
    m.axis = ChartAxis::Ports;  // named categories: one per UTC day
    m.xTitle = QCoreApplication::translate("FleetReport", "Day (UTC)");
    m.yTitle = QCoreApplication::translate("FleetReport", "Ports busy");
    // A pool whose name is "all" gets the whole-fleet title instead of "pool all".
    const QString name = pool.name == QLatin1String("all")
                             ? QCoreApplication::translate("FleetReport", "the whole fleet")
                             : QCoreApplication::translate("FleetReport", "pool %1").arg(pool.name);
    //: %1 is a pool
    m.header = {
        QCoreApplication::translate("FleetReport", "Coincident peak against the sum of peaks, %1")
            .arg(name)};
    ChartSeries together;
    together.name = QCoreApplication::translate("FleetReport", "Busy at once (coincident peak)");
    together.rgb = 0xD55E00;
    together.style = SeriesStyle::Line;
    ChartSeries apart;
    apart.name = QCoreApplication::translate("FleetReport", "Each site's own peak, added");
    apart.rgb = 0x0072B2;
    apart.style = SeriesStyle::Line;
    for (size_t d = 0; d < pool.busy.dayPeaks.size(); ++d) {
        m.keys.push_back(int(d));
        m.names << shortDayText(firstUtcDay.addDays(qint64(d)));
        together.values.push_back(pool.busy.dayPeaks[d]);
        apart.values.push_back(d < pool.daySumOfPeaks.size() ? pool.daySumOfPeaks[d] : 0);
    }
    //: %1 and %2 are numbers of ports
    m.header << QCoreApplication::translate("FleetReport",
                                            "Coincident peak %1; the sites' own peaks add up to %2")
                    .arg(pool.busy.peak)
                    .arg(pool.sumOfPeaks);
    m.series = {std::move(together), std::move(apart)};
    return m;
}

// The report holds: the summary text, a Sites table, a Pools table, and then one chart section for
// each pool and for the whole fleet.
DayReport fleetReport(const std::vector<FleetSite>& sites, const FleetOutcome& outcome,
                      const FleetRequest& request, const QString& fleetFile, int weeks,
                      const QDateTime& madeAt) {
    DayReport report;
    report.title = QCoreApplication::translate("FleetReport", "Fleet report");
    report.figuresHeading = QCoreApplication::translate("FleetReport", "The fleet in words");
    //: %1 is the fleet file's name, %2 how many sites it has
    report.sourceText = QCoreApplication::translate("FleetReport", "Fleet %1 (%2 sites)")
                            .arg(QFileInfo(fleetFile).fileName())
                            .arg(sites.size());
    report.day = request.first;
    report.lastDay = request.last;
    report.zoneText = QCoreApplication::translate("FleetReport",
                                                  "each site's own local days; pools added in UTC");
    report.program = programText();
    report.madeAt = madeAt;
    report.figuresText = fleetSummaryText(sites, outcome, weeks);

    // Section titles come in untranslated, as literals marked with QT_TRANSLATE_NOOP so they are
    // extracted, and are translated here at run time. The summary kind is set to named rows so the
    // table is keyed by name rather than by hour.
    const auto tableSection = [](const char* title, const QString& description,
                                 const QStringList& headers) {
        DayReportSection s;
        s.kind = ReportKind::Capacity;
        s.title = QCoreApplication::translate("FleetReport", title);
        s.description = description;
        s.hasChart = false;
        s.totals = false;
        s.summary.kind = ReportKind::CallDistribution;  // rows named, not hours
        for (const QString& h : headers) {
            s.summary.columns.append({h, {}, {}});
        }
        return s;
    };
    DayReportSection siteRows = tableSection(
        QT_TRANSLATE_NOOP("FleetReport", "Sites"),
        QCoreApplication::translate(
            "FleetReport",
            "Each site over its own days, the soonest run-out first: its peak of busy ports, "
            "its busiest hour in erlangs, its ports and those Erlang B asks for."),
        {QCoreApplication::translate("FleetReport", "Site"),
         QCoreApplication::translate("FleetReport", "Pool"),
         QCoreApplication::translate("FleetReport", "Status"),
         QCoreApplication::translate("FleetReport", "Peak"),
         QCoreApplication::translate("FleetReport", "Busy hour (E)"),
         QCoreApplication::translate("FleetReport", "Ports"),
         QCoreApplication::translate("FleetReport", "Needed"),
         QCoreApplication::translate("FleetReport", "Run-out week")});
    for (const int i : fleetSiteOrder(sites, outcome)) {
        const FleetSiteResult& r = outcome.sites[size_t(i)];
        const bool ok = readable(r);
        // Each row has eight cells, matching the eight headers. An unreachable site keeps its
        // name, pool and status but leaves the figures empty.
        siteRows.summary.rows.append(
            {sites[size_t(i)].name, sites[size_t(i)].pool, fleetStatusText(r),
             ok ? QString::number(r.busy.peak) : QString(),
             ok ? QString::number(r.busy.busyHourErlangs, 'f', 2) : QString(),
             ok ? QString::number(r.busy.ports) : QString(),
             ok ? QString::number(r.busy.portsNeeded) : QString(),
             ok && r.sizing ? dayText(r.sizing->runoutWeek) : QString()});
    }
    report.sections.push_back(std::move(siteRows));

    DayReportSection poolRows = tableSection(
        QT_TRANSLATE_NOOP("FleetReport", "Pools"),
        QCoreApplication::translate(
            "FleetReport",
            "The sites that share capacity, added at the same instants: the most ports busy at "
            "once against the sites' own peaks added, and the ports they need shared against "
            "those they need on their own."),
        {QCoreApplication::translate("FleetReport", "Pool"),
         QCoreApplication::translate("FleetReport", "Sites"),
         QCoreApplication::translate("FleetReport", "Coincident peak"),
         QCoreApplication::translate("FleetReport", "Sum of peaks"),
         QCoreApplication::translate("FleetReport", "Busy hour (E)"),
         QCoreApplication::translate("FleetReport", "Needed shared"),
         QCoreApplication::translate("FleetReport", "Needed apart"),
         QCoreApplication::translate("FleetReport", "Saved")});
    // Pointers are collected so the whole fleet can be listed after the pools. The same list
    // drives the table and the charts, so their orders match. "all" is recognised by its address,
    // not its name.
    std::vector<const FleetPoolResult*> pools;
    for (const FleetPoolResult& p : outcome.pools) {
        pools.push_back(&p);
    }
    pools.push_back(&outcome.all);
    for (const FleetPoolResult* p : pools) {
        poolRows.summary.rows.append(
            {p == &outcome.all ? QCoreApplication::translate("FleetReport", "all") : p->name,
             QString::number(p->members.size()), QString::number(p->busy.peak),
             QString::number(p->sumOfPeaks), QString::number(p->busy.busyHourErlangs, 'f', 2),
             QString::number(p->busy.portsNeeded), QString::number(p->separatePortsNeeded),
             QString::number(saving(*p))});
    }
    report.sections.push_back(std::move(poolRows));

    // One chart section per entry, the whole fleet included. Unlike the tables, these have a chart
    // and no summary rows.
    for (const FleetPoolResult* p : pools) {
        DayReportSection chart;
        chart.kind = ReportKind::Capacity;
        chart.title = p == &outcome.all
                          ? QCoreApplication::translate("FleetReport", "The whole fleet")
                          : QCoreApplication::translate("FleetReport", "Pool %1").arg(p->name);
        chart.description = QCoreApplication::translate(
            "FleetReport",
            "By UTC day: the most ports busy at the same second across the "
            "sites, and each site's own peak of that day added.");
        chart.chart = fleetPoolChart(*p, outcome.firstUtcDay);
        chart.totals = false;
        chart.summary.kind = ReportKind::CallDistribution;
        report.sections.push_back(std::move(chart));
    }
    return report;
}

}  // namespace tarvelin
