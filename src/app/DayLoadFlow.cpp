#include "app/DayLoadFlow.h"

#include "core/acquire/LatestCallDay.h"
#include "core/acquire/RawDataBackup.h"
#include "core/data/WallClock.h"
#include "core/reports/Session.h"
#include "core/support/Localize.h"

#include <QCoreApplication>

namespace tarvelin {

LoadReport loadReport(const LoadOutcome& outcome, const LoadedDay& load, QDate day) {
    LoadReport report;
    if (outcome.status != LoadStatus::Failed) {
        if (const QString text = setAsideText(load.warnings); !text.isEmpty()) {
            // Calls over midnight belong to neither day every night; anything else set aside
            // is wrong in the data, and so is the reason a day that looks empty looks so.
            const LoadWarnings& w = load.warnings;
            const bool routine = outcome.status == LoadStatus::Loaded && w.skippedRows == 0 &&
                                 w.endBeforeStart == 0 && w.duplicateStarts == 0;
            (routine ? report.inPassing : report.warningsBefore) << text;
        }
    }
    switch (outcome.status) {
        case LoadStatus::Loaded:
            // The counts alone would not say which day they are of once another is chosen.
            report.summary = [counters = load.counters, day] {
                return loadedDayText(day, localize::uiLocale()) + QStringLiteral("\r\n") +
                       loadSummaryText(counters);
            };
            break;
        case LoadStatus::NoCallData:
            report.summary = [day] { return noCallDataText(day); };
            break;
        case LoadStatus::NoPortUsage:
            report.summary = [day] { return noPortUsageText(day); };
            break;
        case LoadStatus::Failed:
            // The source's own words: kept as they came.
            report.summary = [error = outcome.error] { return error; };
            report.warningsAfter << outcome.error;
            return report;
    }
    if (const QString text = emptyPortNamesText(load.warnings.emptyPortRows); !text.isEmpty()) {
        report.warningsAfter << text;
    }
    return report;
}

QString loadedDayText(QDate day, const QLocale& locale) {
    //: the first line of the load's summary; %1 is the day, written out
    return QCoreApplication::translate("tarvelin::MainWindow", "Day loaded: %1")
        .arg(localize::dayText(day, localize::DayForm::Long, locale));
}

std::optional<SourceDays> sourceDays(const std::optional<DataSpan>& span, const LocalZone& zone) {
    // The site's local days: taken as UTC, the last local day east of UTC would be out of
    // reach.
    if (const auto days = coveredDays(span, zone)) {
        return SourceDays{days->first, days->second};
    }
    return std::nullopt;
}

std::optional<QDate> openingDay(QSqlDatabase source, SourceDialect dialect, const LocalZone& zone,
                                const std::optional<SourceDays>& days) {
    // Start where there is something to see: the latest stored date may hold no calls (a
    // copy made early in the day).
    if (const auto day = latestDayWithCalls(source, dialect, zone)) {
        return day;
    }
    if (days) {
        return days->last;
    }
    return std::nullopt;
}

namespace {

/** A local record time as the window's language writes it; the year only when asked. */
QString spanTime(WallSeconds utc, const LocalZone& zone, const QLocale& locale, bool withYear) {
    const WallSeconds local = zone.utcToLocal(utc);
    const localize::DayForm form =
        withYear ? localize::DayForm::Short : localize::DayForm::ShortNoYear;
    //: a day and a clock time in the main window's span of the data; %1 is the day, %2 the time
    return QCoreApplication::translate("tarvelin::MainWindow", "%1 %2")
        .arg(localize::dayText(wallDate(local), form, locale),
             locale.toString(wallTime(local), QStringLiteral("HH:mm")));
}

}  // namespace

QString dataSpanText(const std::optional<DataSpan>& span, const LocalZone& zone,
                     const QLocale& locale) {
    // A line may break after a slash: a word joiner keeps "America/New_York" whole.
    const QString zoneName =
        QString::fromUtf8(zone.zone().id()).replace(QLatin1Char('/'), QStringLiteral("/\u2060"));
    if (!span) {
        return QCoreApplication::translate("tarvelin::MainWindow",
                                           "No call data in this source, %1")
            .arg(zoneName);
    }
    const bool sameYear = wallDate(zone.utcToLocal(span->first)).year() ==
                          wallDate(zone.utcToLocal(span->last)).year();
    return QCoreApplication::translate("tarvelin::MainWindow", "Data from %1 to %2, %3")
        .arg(spanTime(span->first, zone, locale, true),
             spanTime(span->last, zone, locale, !sameYear), zoneName);
}

std::optional<DataSpan> spanWithLiveDay(const std::optional<DataSpan>& span, const LoadedDay& live) {
    std::optional<DataSpan> grown = span;
    for (const RawPortRecord& r : live.records) {
        // A call in progress has no hang-up yet: its start is the last record it has.
        const WallSeconds first = r.startUtc;
        const WallSeconds last = r.inProgress ? r.startUtc : r.startUtc + r.seconds;
        if (!grown) {
            grown = DataSpan{first, last};
            continue;
        }
        grown->first = std::min(grown->first, first);
        grown->last = std::max(grown->last, last);
    }
    return grown;
}

std::vector<DayMark> dayMarks(const std::optional<DataSpan>& span, const LocalZone& zone,
                              const QLocale& locale, int margin) {
    std::vector<DayMark> marks;
    if (!span) {
        return marks;
    }
    const QDate first = wallDate(zone.utcToLocal(span->first));
    const QDate last = wallDate(zone.utcToLocal(span->last));
    for (QDate day = first.addDays(-margin); day <= last.addDays(margin); day = day.addDays(1)) {
        const DayCover cover = dayCover(span, zone, day);
        DayMark mark{day, cover.coverage, {}};
        if (cover.coverage == DayCoverage::Partial) {
            const auto clock = [&locale](int minute) {
                return locale.toString(QTime(minute / 60, minute % 60), QStringLiteral("HH:mm"));
            };
            mark.tip = QCoreApplication::translate("tarvelin::MainWindow",
                                                   "Partial day: the data covers %1 to %2 only")
                           .arg(clock(cover.firstMinute), clock(cover.lastMinute));
        } else if (cover.coverage == DayCoverage::None) {
            mark.tip =
                QCoreApplication::translate("tarvelin::MainWindow", "No call data on this day");
        }
        marks.push_back(mark);
    }
    return marks;
}

QString noDataOnDayText(QDate day, const std::optional<DataSpan>& span, const LocalZone& zone,
                        const QLocale& locale) {
    // A source without records: the load's own "No call data found" says it.
    if (!span || dayCover(span, zone, day).coverage != DayCoverage::None) {
        return {};
    }
    const QString dayText = localize::dayText(day, localize::DayForm::Long, locale);
    const bool sameYear = wallDate(zone.utcToLocal(span->first)).year() ==
                          wallDate(zone.utcToLocal(span->last)).year();
    return QCoreApplication::translate(
               "tarvelin::MainWindow",
               "No call data was recorded on %1: the data runs from %2 to %3.")
        .arg(dayText, spanTime(span->first, zone, locale, true),
             spanTime(span->last, zone, locale, !sameYear));
}

}  // namespace tarvelin
