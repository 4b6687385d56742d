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
            report.noticesBefore << text;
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
            report.noticesAfter << outcome.error;
            return report;
    }
    if (const QString text = emptyPortNamesText(load.warnings.emptyPortRows); !text.isEmpty()) {
        report.noticesAfter << text;
    }
    return report;
}

QString loadedDayText(QDate day, const QLocale& locale) {
    //: the first line of the load's summary; %1 is the day, written out
    return QCoreApplication::translate("tarvelin::MainWindow", "Day loaded: %1")
        .arg(locale.toString(day, QLocale::LongFormat));
}

std::optional<SourceDays> sourceDays(QSqlDatabase source, const LocalZone& zone) {
    const StoredRange range = storedEventRange(source);
    const auto first = range.valid ? parseWallClock(range.minUtc) : std::nullopt;
    const auto last = range.valid ? parseWallClock(range.maxUtc) : std::nullopt;
    if (!first || !last) {
        return std::nullopt;
    }
    // The site's local days: taken as UTC, the last local day east of UTC would be out of
    // reach.
    return SourceDays{wallDate(zone.utcToLocal(*first)), wallDate(zone.utcToLocal(*last))};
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
    const QDateTime when(wallDate(local), wallTime(local));
    if (withYear) {
        //: A date and time in the main window's span of the data (a QDateTime format)
        return locale.toString(
            when, QCoreApplication::translate("tarvelin::MainWindow", "ddd d MMM yyyy HH:mm"));
    }
    //: The same without the year, for the span's end in the year it starts
    return locale.toString(when,
                           QCoreApplication::translate("tarvelin::MainWindow", "ddd d MMM HH:mm"));
}

}  // namespace

QString dataSpanText(const std::optional<DataSpan>& span, const LocalZone& zone,
                     const QLocale& locale) {
    const QString zoneName = QString::fromUtf8(zone.zone().id());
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
    const QString dayText = locale.toString(day, QLocale::LongFormat);
    const bool sameYear = wallDate(zone.utcToLocal(span->first)).year() ==
                          wallDate(zone.utcToLocal(span->last)).year();
    return QCoreApplication::translate(
               "tarvelin::MainWindow",
               "No call data was recorded on %1: the data runs from %2 to %3.")
        .arg(dayText, spanTime(span->first, zone, locale, true),
             spanTime(span->last, zone, locale, !sameYear));
}

}  // namespace tarvelin
