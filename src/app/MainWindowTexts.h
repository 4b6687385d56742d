#pragma once

#include "core/reports/ReportKind.h"

#include <QString>
#include <QTime>

#include <array>

namespace tarvelin {

/** The report tabs of the main window, in their order. */
inline constexpr std::array<ReportKind, kReportKindCount> kReportTabs = {
    ReportKind::PortAvailability, ReportKind::CallDistribution, ReportKind::PortTimeUse,
    ReportKind::CallTraffic, ReportKind::Capacity};

/** The texts of a report's tab in the main window, in the present language. */
struct ReportTabTexts {
    QString tab;
    /** What the report shows. */
    QString description;
    /** What its axes are. */
    QString axis;
};
ReportTabTexts reportTabTexts(ReportKind kind);

/** The load's status caption, the longest the status panel shows. */
QString loadCaption();

/** The range check of the two per-port report buttons: start must lie before end. */
bool reportRangeIsValid(const QTime& start, const QTime& end);
QString reportRangeMessage();

}  // namespace tarvelin
