#pragma once

#include "core/data/SiteZone.h"
#include "core/reports/ChartModel.h"
#include "core/reports/ReportKind.h"
#include "core/reports/ReportTables.h"
#include "core/reports/Sizing.h"
#include "core/reports/Summaries.h"
#include "core/reports/TrendsChart.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace tarvelin {

class PortDictionary;
class ReportEngine;

/** One report in the day report: what it shows, its chart and its summary. */
struct DayReportSection {
    ReportKind kind = ReportKind::PortAvailability;
    QString title;
    QString description;
    ChartModel chart;
    SummaryTable summary;
    /** A range report's sections: the heat map drawn in place of the chart, a section without
        a chart (the days), a summary without columns left out, one without a totals line,
        and one whose few columns take the page's width. */
    std::optional<HeatMap> heatMap;
    bool hasChart = true;
    bool totals = true;
    bool wideColumns = false;
};

/** Everything the day report document shows, as a plain value. */
struct DayReport {
    /** The document's name ("Fleet report"); empty: the day's or the range's. */
    QString title;
    /** The heading of the figures in words; empty: the day's or the range's. */
    QString figuresHeading;
    /** Where the calls came from ("Backup file SampleData.mdb", "Server ostrelle1"). */
    QString sourceText;
    QDate day;
    /** The last day of a range report (its first is \a day); invalid for a day's report. */
    QDate lastDay;
    /** "Europe/Berlin (UTC+01:00)". */
    QString zoneText;
    /** 0 for a document of many sources, which names no one port count. */
    int portCount = 0;
    PortCountSource portCountSource;
    /** "Tarvelin 1.0.34". */
    QString program;
    QDateTime madeAt;
    /** The capacity figures in words; the sizing in words for a range. */
    QString figuresText;
    /** Port availability, call traffic, call distribution, port time use, capacity. */
    std::vector<DayReportSection> sections;
};

/** "Tarvelin 1.0.34", as the documents name the program that made them. */
QString programText();

/** What names the source in the document: the backup's file name or the server's name. */
QString dayReportSourceText(SourceKind kind, const QString& source);

/**
 * Runs every report on the loaded day through the report engine and gathers their charts and
 * summaries. The per-port reports cover \a portWindow; a per-port table kept for another
 * time window (by an open report window) is put back afterwards, so its summary stays its own.
 */
DayReport collectDayReport(ReportEngine& engine, const PortDictionary& ports,
                           const QString& sourceText, MinuteWindow portWindow = {},
                           const QDateTime& madeAt = QDateTime::currentDateTime());

/**
 * The range report of \a days (in order): the sizing of their complete days in words on the
 * title page, then the sizing chart with its figures, the daily peaks, the calls per day,
 * the heat map and the days.
 */
DayReport rangeReport(const std::vector<DayResult>& days, const SizingOptions& options,
                      const LocalZone& zone, const QString& sourceText,
                      const QDateTime& madeAt = QDateTime::currentDateTime());

/** "DayReport_2026-03-07.pdf" in \a folder, as the CSV files are named; today stands in for an
    invalid \a day. */
QString defaultDayReportPath(const QDate& day, const QString& folder);

}  // namespace tarvelin
