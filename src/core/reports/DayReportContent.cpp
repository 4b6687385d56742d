#include "core/reports/DayReportContent.h"

#include "core/data/Session.h"
#include "core/reports/Capacity.h"
#include "core/reports/ReportEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tarvelin {

namespace {

struct SectionText {
    ReportKind kind;
    const char* title;
    const char* description;
};

constexpr SectionText kSections[] = {
    {ReportKind::PortAvailability, QT_TRANSLATE_NOOP("DayReport", "Port Availability"),
     QT_TRANSLATE_NOOP("DayReport",
                       "Ports free to take calls and ports busy, minute by minute: the server's "
                       "counts at each call start, and the ports busy with calls in progress.")},
    {ReportKind::CallTraffic, QT_TRANSLATE_NOOP("DayReport", "Call Traffic"),
     QT_TRANSLATE_NOOP("DayReport", "Calls of each type started in each minute.")},
    {ReportKind::CallDistribution, QT_TRANSLATE_NOOP("DayReport", "Call Distribution"),
     QT_TRANSLATE_NOOP("DayReport", "Calls of each type carried by each port.")},
    {ReportKind::PortTimeUse, QT_TRANSLATE_NOOP("DayReport", "Port Time Use"),
     QT_TRANSLATE_NOOP("DayReport", "Seconds each port spent on each call type.")},
    {ReportKind::Capacity, QT_TRANSLATE_NOOP("DayReport", "Capacity"),
     QT_TRANSLATE_NOOP("DayReport",
                       "The most ports busy in each minute against the port count, the mean of "
                       "each hour and the busy hour (shaded).")},
};

/** Per-port rows in the natural order of the port names ("Port 2" before "Port 10"), as the
    charts show them. */
SummaryTable naturalOrder(SummaryTable table) {
    std::stable_sort(table.rows.begin(), table.rows.end(),
                     [](const QStringList& a, const QStringList& b) {
                         return compareNatural(a.value(0), b.value(0)) < 0;
                     });
    return table;
}

SummaryTable summaryOf(const ReportTable& table, const PortDictionary& ports) {
    switch (table.kind) {
        case ReportKind::PortAvailability:
            return condensePortAvailability(table.portAvailability);
        case ReportKind::CallTraffic:
            return condenseCallTraffic(table.callTraffic);
        case ReportKind::CallDistribution:
            return naturalOrder(condenseCallDistribution(table.callDistribution, ports));
        case ReportKind::PortTimeUse:
            return naturalOrder(condensePortTimeUse(table.portTimeUsage, ports));
        case ReportKind::Capacity:
            return condenseCapacity(table.capacity);
    }
    return {};
}

}  // namespace

QString dayReportSourceText(SourceKind kind, const QString& source) {
    if (kind == SourceKind::Backup) {
        //: %1 is a file name
        return QCoreApplication::translate("DayReport", "Backup file %1")
            .arg(QFileInfo(source).fileName());
    }
    //: %1 is a server's name
    return QCoreApplication::translate("DayReport", "Server %1").arg(source);
}

DayReport collectDayReport(Session& session, const QString& sourceText, MinuteWindow portWindow,
                           const QDateTime& madeAt) {
    DayReport report;
    report.sourceText = sourceText;
    report.day = session.load.reportDay;
    const QDateTime noon(report.day, QTime(12, 0), session.zone.zone());
    report.zoneText = siteZoneText(session.zone.zone(), noon);
    report.portCount = capacityPortCount(session);
    report.portCountSource = capacityPortCountSource(session);
    report.program = QStringLiteral("Tarvelin %1.%2.%3")
                         .arg(TARVELIN_VERSION_MAJOR)
                         .arg(TARVELIN_VERSION_MINOR)
                         .arg(TARVELIN_VERSION_PATCH);
    report.madeAt = madeAt;

    // A per-port table stored for an open window's time window is put back afterwards.
    const std::vector<StoredReport> kept = session.load.storedReports;
    ChartContext context = dayChartContext(session);
    context.day = report.day;
    for (const SectionText& text : kSections) {
        const MinuteWindow window = isPortReport(text.kind) ? portWindow : MinuteWindow{};
        const ReportTable table = runReport(session, text.kind, window);
        ChartContext c = context;
        if (isPortReport(text.kind)) {
            c.from = QTime(window.startMinute / 60, window.startMinute % 60);
            c.to = QTime(window.endMinute / 60, window.endMinute % 60, 59);
        }
        DayReportSection section;
        section.kind = text.kind;
        section.title = QCoreApplication::translate("DayReport", text.title);
        section.description = QCoreApplication::translate("DayReport", text.description);
        section.chart = chartModel(table, c);
        section.summary = summaryOf(table, session.ports);
        markSummaryCoverage(section.summary, c.coveredFrom, c.coveredTo);
        report.sections.push_back(std::move(section));
        if (text.kind == ReportKind::Capacity) {
            report.figuresText = capacitySentence(table.capacity.figures, report.portCountSource);
        }
        for (const StoredReport& stored : kept) {
            if (stored.kind == text.kind && (stored.startMinute != window.startMinute ||
                                             stored.endMinute != window.endMinute)) {
                runReport(session, text.kind, {stored.startMinute, stored.endMinute});
            }
        }
    }
    return report;
}

QString defaultDayReportPath(const QDate& day, const QString& folder) {
    const QDate d = day.isValid() ? day : QDate::currentDate();
    return QDir(folder).filePath(
        QStringLiteral("DayReport_%1_%2_%3.pdf").arg(d.month()).arg(d.day()).arg(d.year()));
}

}  // namespace tarvelin
