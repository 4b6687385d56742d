#pragma once

#include "app/MainWindowState.h"
#include "core/acquire/CallDataLoad.h"
#include "core/data/DataCoverage.h"
#include "core/data/SiteZone.h"

#include <QDate>
#include <QLocale>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tarvelin {

struct LoadedDay;

/** What the main window shows after a load: warnings, the summary, more warnings, and what
    is said in passing. */
struct LoadReport {
    /** Shown before the summary: what the load set aside is the reason a day looks empty. */
    QStringList warningsBefore;
    /** The summary, made again from the same data when the language changes. */
    std::function<QString()> summary;
    QStringList warningsAfter;
    /** What nearly every day's load sets aside (calls over midnight): nothing went wrong, so
        it is said without a box to click away. */
    QStringList inPassing;
};

/** The first line of a load's summary: which day its counts are of. */
QString loadedDayText(QDate day, const QLocale& locale);

/** The report of a load of \a day that ended with \a outcome and left \a load. */
LoadReport loadReport(const LoadOutcome& outcome, const LoadedDay& load, QDate day);

/** The first and last local days a source holds events on. */
struct SourceDays {
    QDate first;
    QDate last;
};

/** The local days in \a zone between the source's earliest and latest stored events; none
    when it holds no dated events. */
std::optional<SourceDays> sourceDays(const std::optional<DataSpan>& span, const LocalZone& zone);

/** The day a freshly opened source starts at: the latest with calls, else the last day it
    holds; none when it tells neither. */
std::optional<QDate> openingDay(QSqlDatabase source, SourceDialect dialect, const LocalZone& zone,
                                const std::optional<SourceDays>& days);

/** The source's span in words, in \a locale and the present language: "Data from Wed 9 Dec
    2026 00:00 to Sat 12 Dec 18:52, America/New_York", the zone's name never broken over two
    lines; says so when there is none. */
QString dataSpanText(const std::optional<DataSpan>& span, const LocalZone& zone,
                     const QLocale& locale);

/** \a span grown to take in the calls of \a live, today as a refresh read it: the span the
    records have reached, without asking the source again. */
std::optional<DataSpan> spanWithLiveDay(const std::optional<DataSpan>& span, const LoadedDay& live);

/** How the day picker marks a day: with data (bold), partial (italic, with \a tip), or
    outside the data (grey). */
struct DayMark {
    QDate day;
    DayCoverage coverage = DayCoverage::None;
    QString tip;
};

/** The marks of the span's days and \a margin days either side; none without a span. */
std::vector<DayMark> dayMarks(const std::optional<DataSpan>& span, const LocalZone& zone,
                              const QLocale& locale, int margin = 31);

/** Empty when \a day holds data or the source holds none; else why it is not loaded ("No
    call data was recorded on ..."), naming the span. */
QString noDataOnDayText(QDate day, const std::optional<DataSpan>& span, const LocalZone& zone,
                        const QLocale& locale);

}  // namespace tarvelin
