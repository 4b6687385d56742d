#pragma once

#include "app/MainWindowState.h"
#include "core/reports/ReportKind.h"

#include <QDate>
#include <QLocale>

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

/** The tooltip of the Run Report buttons in \a state: why they are disabled, or which day
    they report (\a loadedDay, written in \a locale). */
QString runReportTip(MainState state, QDate loadedDay, const QLocale& locale);

/** What the main window says while no source is open: how to open one. */
QString emptyStartText();

/** The main window's title: the program, and the loaded day when \a loadedDay is one. */
QString mainWindowTitle(QDate loadedDay, const QLocale& locale);

/** The range check of the two per-port report buttons: start must lie before end. */
bool reportRangeIsValid(const QTime& start, const QTime& end);
QString reportRangeMessage();

}  // namespace tarvelin
