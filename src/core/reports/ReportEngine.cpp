/*
 * The report engine holds one loaded day and builds report tables from its records. It caches the
 * capacity result, optionally writes raw records and result tables to the local database, and
 * remembers which port-report windows were stored. It reads those tables back instead of computing
 * them again. setDay clears the previous day's tables and caches before taking the new day.
 */
#include "core/reports/ReportEngine.h"

#include "core/data/LocalDatabase.h"
#include "core/data/PortDictionary.h"
#include "core/support/ProgressSink.h"

#include <QCoreApplication>

#include <algorithm>

namespace tarvelin {

namespace {
// A shared empty day stands in for no day, so m_day is never null and methods can read its records
// without checks.
const std::shared_ptr<const LoadedDay>& noDay() {
    static const auto none = std::make_shared<const LoadedDay>();
    return none;
}
}  // namespace

ReportEngine::ReportEngine(LocalDatabase& localDb, Prompt& prompt, const PortDictionary& ports)
    : m_localDb(localDb), m_prompt(prompt), m_ports(ports), m_day(noDay()) {}

// Emptying the local tables and the stored list together means nothing from the previous day can
// pass keptTableFits.
void ReportEngine::clearDay() {
    m_localDb.clearTables(m_prompt);
    m_day = noDay();
    m_stored.clear();
    m_capacity.reset();
}

QString ReportEngine::setDay(std::shared_ptr<const LoadedDay> day) {
    clearDay();
    m_day = day ? std::move(day) : noDay();
    if (!m_localDb.keepsRawPortData()) {
        return {};
    }
    // Kept only where something reads it back.
    RawPortDataAppender appender(m_localDb.database());
    // Each append runs only while every earlier step succeeded; the first failure stops the loop
    // and its message comes from appender.lastError().
    bool written = appender.begin();
    for (size_t i = 0; written && i < m_day->records.size(); ++i) {
        written = appender.append(m_day->records[i]);
    }
    if (written && appender.commit()) {
        return {};
    }
    return QCoreApplication::translate("CallDataLoad",
                                       "The local analysis database could not be written: %1")
        .arg(appender.lastError());
}

int ReportEngine::portCount() const {
    // An override of 0 or less falls back to the dictionary's size.
    return m_portCountOverride > 0 ? m_portCountOverride : m_ports.size();
}

PortCountSource ReportEngine::portCountSource() const {
    return {m_portCountOverride > 0, m_ports.size()};
}

const CapacityResult& ReportEngine::capacity() {
    const int ports = portCount();
    // Recomputed when nothing is cached or when the port count or blocking target differ from
    // those it was built with; changing an override from 0 to 48 forces a new computation.
    if (!m_capacity || m_capacityPortCount != ports || m_capacityTarget != m_blockingTarget) {
        m_capacity = std::make_shared<const CapacityResult>(
            computeCapacity(m_day->records, m_day->zone, m_day->day, ports, m_blockingTarget));
        m_capacityPortCount = ports;
        m_capacityTarget = m_blockingTarget;
    }
    return *m_capacity;
}

// The per-minute tables count as kept when they hold at least two rows. Distribution and time-use
// count only when m_stored has an entry of that kind with the same window, and capacity never
// does.
bool ReportEngine::keptTableFits(ReportKind kind, MinuteWindow window) const {
    if (!m_storeResultTables) {
        return false;
    }
    const QSqlDatabase db = m_localDb.database();
    switch (kind) {
        case ReportKind::PortAvailability:
            // A new day empties the per-minute tables; a full one belongs to this day.
            return tableRowCount(db, QStringLiteral("PortAvailability")) >= 2;
        case ReportKind::CallTraffic:
            return tableRowCount(db, QStringLiteral("CallTraffic")) >= 2;
        case ReportKind::CallDistribution:
        case ReportKind::PortTimeUse:
            break;
        case ReportKind::Capacity:
            return false;
    }
    return std::any_of(m_stored.begin(), m_stored.end(), [&](const StoredReport& s) {
        return s.kind == kind && s.startMinute == window.startMinute &&
               s.endMinute == window.endMinute;
    });
}

// A read error is put in the table and returns false, so run() falls back to computing.
bool ReportEngine::readKept(ReportTable& table) const {
    const QSqlDatabase db = m_localDb.database();
    QString error;
    switch (table.kind) {
        case ReportKind::PortAvailability:
            table.portAvailability = readPortAvailability(db, &error);
            break;
        case ReportKind::CallTraffic:
            table.callTraffic = readCallTraffic(db, &error);
            break;
        case ReportKind::CallDistribution:
            table.callDistribution = readCallDistribution(db, &error);
            break;
        case ReportKind::PortTimeUse:
            table.portTimeUsage = readPortTimeUsage(db, &error);
            break;
        case ReportKind::Capacity:
            break;
    }
    table.error = error;
    return error.isEmpty();
}

void ReportEngine::compute(ReportTable& table, ProgressSink* progress) {
    const int maxPort = std::max(m_day->maxPortId, 0);
    // Port reports count progress over port ids, the others over the minutes of a day; the bar is
    // set to its end once the work is done.
    const int steps = isPortReport(table.kind) ? maxPort : kMinutesPerDay;
    if (progress) {
        progress->begin(QCoreApplication::translate("ReportEngine", "Crunching database..."),
                        steps);
        progress->yield();
    }
    const QSqlDatabase db = m_localDb.database();
    const std::vector<RawPortRecord>& records = m_day->records;
    QString error;
    bool stored = false;
    switch (table.kind) {
        case ReportKind::PortAvailability:
            table.portAvailability = computePortAvailability(records, m_day->maxLinesAvailable);
            stored =
                m_storeResultTables && writePortAvailability(db, table.portAvailability, &error);
            break;
        case ReportKind::CallTraffic:
            table.callTraffic = computeCallTraffic(records);
            stored = m_storeResultTables && writeCallTraffic(db, table.callTraffic, &error);
            break;
        case ReportKind::CallDistribution:
            table.callDistribution =
                computeCallDistribution(records, table.window, maxPort, m_ports);
            stored =
                m_storeResultTables && writeCallDistribution(db, table.callDistribution, &error);
            break;
        case ReportKind::PortTimeUse:
            table.portTimeUsage = computePortTimeUsage(records, table.window, maxPort, m_ports);
            stored = m_storeResultTables && writePortTimeUsage(db, table.portTimeUsage, &error);
            break;
        case ReportKind::Capacity:
            // Capacity has no table to write; only port reports are recorded below.
            stored = true;
            break;
    }
    table.computed = true;
    table.error = error;
    // The old entry of this kind is dropped before any new one is added, so a failed write leaves
    // no window marked as stored.
    std::erase_if(m_stored, [&](const StoredReport& s) { return s.kind == table.kind; });
    if (stored && isPortReport(table.kind)) {
        m_stored.push_back({table.kind, table.window.startMinute, table.window.endMinute});
    }
    if (progress) {
        progress->setValue(steps);
        progress->end();
    }
}

ReportTable ReportEngine::run(ReportKind kind, MinuteWindow window, ProgressSink* progress) {
    ReportTable table;
    table.kind = kind;
    // Non-port reports use an empty window, which keeps their lookups independent of the window
    // passed in.
    table.window = isPortReport(kind) ? window : MinuteWindow{};
    if (kind == ReportKind::Capacity || kind == ReportKind::PortAvailability) {
        // Port availability carries the capacity result beside its own table; capacity alone
        // returns at once.
        table.capacity = capacity();
        if (kind == ReportKind::Capacity) {
            table.computed = true;
            return table;
        }
    }
    if (keptTableFits(kind, table.window) && readKept(table)) {
        return table;
    }
    compute(table, progress);
    return table;
}

}  // namespace tarvelin
