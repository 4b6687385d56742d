#include "core/reports/ReportEngine.h"

#include "core/data/LocalDatabase.h"
#include "core/data/Session.h"
#include "core/support/ProgressSink.h"

#include <QCoreApplication>

#include <algorithm>

namespace tarvelin {

namespace {

/** The day's capacity, computed once per load, port count and target. */
const CapacityResult& capacityOf(Session& session) {
    LoadState& load = session.load;
    const int ports = capacityPortCount(session);
    if (!load.capacity || load.capacityPortCount != ports ||
        load.capacityTarget != session.blockingTarget) {
        load.capacity = std::make_shared<const CapacityResult>(computeCapacity(
            session.raw, session.zone, load.reportDay, ports, session.blockingTarget));
        load.capacityPortCount = ports;
        load.capacityTarget = session.blockingTarget;
    }
    return *load.capacity;
}

/** The stored table of \a kind still answers a request for \a window in this load. */
bool keptTableFits(const Session& session, ReportKind kind, MinuteWindow window) {
    if (!session.storeResultTables) {
        return false;
    }
    const QSqlDatabase db = session.localDb.database();
    switch (kind) {
        case ReportKind::PortAvailability:
            // The load empties the per-minute tables; a full one belongs to this load.
            return tableRowCount(db, QStringLiteral("PortAvailability")) >= 2;
        case ReportKind::CallTraffic:
            return tableRowCount(db, QStringLiteral("CallTraffic")) >= 2;
        case ReportKind::CallDistribution:
        case ReportKind::PortTimeUse:
            break;
        case ReportKind::Capacity:
            return false;
    }
    const auto& stored = session.load.storedReports;
    return std::any_of(stored.begin(), stored.end(), [&](const StoredReport& s) {
        return s.kind == kind && s.startMinute == window.startMinute &&
               s.endMinute == window.endMinute;
    });
}

void rememberStored(Session& session, ReportKind kind, MinuteWindow window) {
    auto& stored = session.load.storedReports;
    std::erase_if(stored, [kind](const StoredReport& s) { return s.kind == kind; });
    stored.push_back({kind, window.startMinute, window.endMinute});
}

void forgetStored(Session& session, ReportKind kind) {
    std::erase_if(session.load.storedReports,
                  [kind](const StoredReport& s) { return s.kind == kind; });
}

bool readKept(Session& session, ReportTable& table) {
    const QSqlDatabase db = session.localDb.database();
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

void compute(Session& session, ReportTable& table, ProgressSink* progress) {
    const int maxPort = std::max(session.load.maxPortId, 0);
    const int steps = isPortReport(table.kind) ? maxPort : kMinutesPerDay;
    if (progress) {
        progress->begin(QCoreApplication::translate("ReportEngine", "Crunching database..."),
                        steps);
        progress->yield();
    }
    const QSqlDatabase db = session.localDb.database();
    QString error;
    bool stored = false;
    switch (table.kind) {
        case ReportKind::PortAvailability:
            table.portAvailability =
                computePortAvailability(session.raw, session.load.maxLinesAvailable);
            stored = session.storeResultTables &&
                     writePortAvailability(db, table.portAvailability, &error);
            break;
        case ReportKind::CallTraffic:
            table.callTraffic = computeCallTraffic(session.raw);
            stored = session.storeResultTables && writeCallTraffic(db, table.callTraffic, &error);
            break;
        case ReportKind::CallDistribution:
            table.callDistribution =
                computeCallDistribution(session.raw, table.window, maxPort, session.ports);
            stored = session.storeResultTables &&
                     writeCallDistribution(db, table.callDistribution, &error);
            break;
        case ReportKind::PortTimeUse:
            table.portTimeUsage =
                computePortTimeUsage(session.raw, table.window, maxPort, session.ports);
            stored =
                session.storeResultTables && writePortTimeUsage(db, table.portTimeUsage, &error);
            break;
        case ReportKind::Capacity:
            stored = true;
            break;
    }
    table.computed = true;
    table.error = error;
    if (stored && isPortReport(table.kind)) {
        rememberStored(session, table.kind, table.window);
    } else if (!stored) {
        forgetStored(session, table.kind);
    }
    if (progress) {
        progress->setValue(steps);
        progress->end();
    }
}

}  // namespace

ReportTable runReport(Session& session, ReportKind kind, MinuteWindow window,
                      ProgressSink* progress) {
    ReportTable table;
    table.kind = kind;
    table.window = isPortReport(kind) ? window : MinuteWindow{};
    if (kind == ReportKind::Capacity || kind == ReportKind::PortAvailability) {
        table.capacity = capacityOf(session);
        if (kind == ReportKind::Capacity) {
            table.computed = true;
            return table;
        }
    }
    if (keptTableFits(session, kind, table.window) && readKept(session, table)) {
        return table;
    }
    compute(session, table, progress);
    return table;
}

int capacityPortCount(const Session& session) {
    return session.capacityPortCount > 0 ? session.capacityPortCount : session.ports.size();
}

PortCountSource capacityPortCountSource(const Session& session) {
    return {session.capacityPortCount > 0, session.ports.size()};
}

}  // namespace tarvelin
