#include "core/acquire/RangeReader.h"

#include "core/acquire/BackupCallReader.h"
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/CallPairing.h"
#include "core/acquire/ServerEventReader.h"

#include <memory>

namespace tarvelin {

RangeReadOutcome readCallRange(QSqlDatabase source, const LocalZone& zone, QDate first, QDate last,
                               const std::function<bool(RangeDay&&)>& onDay,
                               const std::function<bool(double done)>& keepGoing) {
    RangeReadOutcome outcome;
    if (!first.isValid() || !last.isValid() || last < first) {
        return outcome;
    }
    const UtcWindow whole{zone.dayWindow(first).start, zone.dayWindow(last).end};
    const double span = double(std::max<WallSeconds>(whole.end - whole.start, 1));
    UtcToLocalConverter toLocal(zone);

    QDate day = first;
    UtcWindow window = zone.dayWindow(day);
    auto pairer = std::make_unique<CallPairer>(window);
    qint64 dayRows = 0;
    bool stopped = false;

    // Pairs what the day collected and hands it over; the days without rows, too.
    auto finishDay = [&]() {
        pairer->pair();
        RangeDay done;
        done.day = day;
        done.rowsRead = dayRows;
        done.raw.reserve(pairer->calls().size());
        for (const PairedCall& call : pairer->calls()) {
            if (const CallRecord made = callRecordOf(call, toLocal); made.record) {
                done.counters.count(made.record->callType);
                done.raw.push_back(*made.record);
            }
        }
        if (!onDay(std::move(done))) {
            stopped = true;
            return;
        }
        day = day.addDays(1);
        window = zone.dayWindow(day);
        pairer = std::make_unique<CallPairer>(window);
        dayRows = 0;
    };

    auto take = [&](const ActivityEvent& e) {
        // Rows come in time order; an unreadable time stays with the day being read, where
        // it only counts as set aside.
        while (e.time && *e.time >= window.end && day <= last) {
            finishDay();
            if (stopped) {
                return false;
            }
        }
        if (day > last) {
            return false;
        }
        ++outcome.rowsRead;
        ++dayRows;
        pairer->add(e);
        if ((outcome.rowsRead & 0xFFF) == 0 && keepGoing &&
            !keepGoing(e.time ? double(*e.time - whole.start) / span : 0.0)) {
            stopped = true;
            return false;
        }
        return true;
    };

    QString why;
    bool ok = true;
    if (sqlite3* handle = BackupCallReader::handleOf(source)) {
        BackupCallReader reader(handle);
        ok = reader.readEvents(whole, BackupCallReader::Order::Ascending, take) ==
             BackupCallReader::Result::Ok;
        if (!ok) {
            why = reader.lastError();
        }
    } else {
        ok = readServerActivity(source, whole, BackupCallReader::Order::Ascending, take, &why);
    }
    if (!ok) {
        outcome.error = why;
        return outcome;
    }
    while (!stopped && day <= last) {
        finishDay();
        if (!stopped && day <= last && keepGoing &&
            !keepGoing(double(window.start - whole.start) / span)) {
            stopped = true;
        }
    }
    outcome.cancelled = stopped;
    return outcome;
}

}  // namespace tarvelin
