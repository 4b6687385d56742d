#pragma once

#include "core/data/SiteZone.h"
#include "core/reports/ChartModel.h"
#include "core/reports/ReportKind.h"
#include "core/reports/ReportTables.h"
#include "core/reports/Summaries.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace tarvelin {

struct Session;

/** One report in the day report: what it shows, its chart and its summary. */
struct DayReportSection {
    ReportKind kind = ReportKind::PortAvailability;
    QString title;
    QString description;
    ChartModel chart;
    SummaryTable summary;
};

/** Everything the day report document shows, as a plain value. */
struct DayReport {
    /** Where the calls came from ("Backup file SampleData.mdb", "Server ostrelle1"). */
    QString sourceText;
    QDate day;
    /** "Europe/Berlin (UTC+01:00)". */
    QString zoneText;
    int portCount = 0;
    PortCountSource portCountSource;
    /** "Tarvelin 1.0.34". */
    QString program;
    QDateTime madeAt;
    /** The capacity figures in words. */
    QString figuresText;
    /** Port availability, call traffic, call distribution, port time use, capacity. */
    std::vector<DayReportSection> sections;
};

/** What names the source in the document: the backup's file name or the server's name. */
QString dayReportSourceText(SourceKind kind, const QString& source);

/**
 * Runs every report on the loaded day through the report engine and gathers their charts and
 * summaries. The per-port reports cover \a portWindow; a per-port table kept for another
 * time window (by an open report window) is put back afterwards, so its summary stays its own.
 */
DayReport collectDayReport(Session& session, const QString& sourceText,
                           MinuteWindow portWindow = {},
                           const QDateTime& madeAt = QDateTime::currentDateTime());

/** "DayReport_3_7_2026.pdf" in \a folder, as the CSV files are named; today stands in for an
    invalid \a day. */
QString defaultDayReportPath(const QDate& day, const QString& folder);

}  // namespace tarvelin
