#include "core/acquire/CallDataLoad.h"

#include "core/acquire/BackupCallReader.h"
#include "core/acquire/CallPairing.h"
#include "core/acquire/OdbcBlockReader.h"
#include "core/acquire/ServerEventReader.h"
#include "core/acquire/SourceActivity.h"
#include "core/data/DataCoverage.h"
#include "core/data/LocalDatabase.h"
#include "core/data/Session.h"
#include "core/data/SqlHelpers.h"
#include "core/support/ProcessMemory.h"
#include "core/support/ProgressSink.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarvelin {

std::optional<int> mapServerCallType(int serverCode) {
    switch (serverCode) {
        case 1:
            return CallTypeInbound;
        case 3:
            return CallTypeMWI;
        case 4:
            return CallTypeNotification;
        case 5:
            return CallTypeTRAP;
        default:
            return std::nullopt;
    }
}

CallRecord callRecordOf(const PairedCall& call, UtcToLocalConverter& toLocal) {
    const std::optional<int> callType = mapServerCallType(call.serverCallType);
    if (!callType) {
        return {};
    }
    if (!call.portsAvailable || !call.portsInUse || *call.portsAvailable < 0 ||
        *call.portsInUse < 0) {
        // Never kept with fields left over from another row.
        return {std::nullopt, true};
    }
    RawPortRecord r;
    r.callType = *callType;
    r.startTime = toLocal(call.startUtc);
    r.endTime = toLocal(call.hangupUtc);
    r.startUtc = call.startUtc;
    r.linesAvailableToTakeCalls = *call.portsAvailable;
    r.linesInUse = *call.portsInUse;
    r.startMinute = minuteOfDay(r.startTime);
    r.endMinute = minuteOfDay(r.endTime);
    // The real length of the call: over a change of offset the local readings differ by the
    // change as well.
    r.seconds = call.hangupUtc - call.startUtc;
    r.inProgress = call.inProgress;
    return {r, false};
}

QString loadSummaryText(const CallCounters& c) {
    auto n = [](qint64 v) {
        return (v >= 0 ? QStringLiteral(" ") : QString()) + QString::number(v);
    };
    //: the counts of a load; each %n is a number with a blank before it when not negative
    return QCoreApplication::translate(
               "CallDataLoad",
               "Inbound Calls=%1, MWI Dialouts=%2, Notification Dialouts=%3, TRAP Dialouts=%4")
        .arg(n(c.inbound), n(c.mwi), n(c.notification), n(c.trap));
}

namespace {
QString dayText(QDate day) {
    return day.toString(Qt::ISODate);
}
}  // namespace

QString noCallDataText(QDate day) {
    return QCoreApplication::translate("CallDataLoad", "No call data found for %1")
        .arg(dayText(day));
}

QString noPortUsageText(QDate day) {
    return QCoreApplication::translate(
               "CallDataLoad",
               "No port usage data found in the logs parsed for %1\r\nThis could mean simply "
               "that there was no call activity for the time(s) selected or that the logs you are "
               "pointing at were generated with a version of Halcyra Ostrelle earlier than 1.1.")
        .arg(dayText(day));
}

QString skippedRowsText(qint64 skipped) {
    LoadState state;
    state.skippedRows = skipped;
    return setAsideText(state);
}

QString setAsideText(const LoadState& load) {
    QStringList parts;
    if (load.skippedRows > 0) {
        parts << QCoreApplication::translate(
                     "CallDataLoad",
                     "%1 row(s) of call data could not be read (a time, call type or port count "
                     "was missing, not a whole number, negative or too large)")
                     .arg(load.skippedRows);
    }
    if (load.endBeforeStart > 0) {
        parts << QCoreApplication::translate("CallDataLoad", "%1 call(s) ended before they started")
                     .arg(load.endBeforeStart);
    }
    if (load.duplicateStarts > 0) {
        parts << QCoreApplication::translate(
                     "CallDataLoad", "%1 duplicate start row(s) of a call were counted once")
                     .arg(load.duplicateStarts);
    }
    if (load.crossedMidnight > 0) {
        parts << QCoreApplication::translate(
                     "CallDataLoad", "%1 call(s) crossed midnight, so they belong to neither day")
                     .arg(load.crossedMidnight);
    }
    if (parts.isEmpty()) {
        return {};
    }
    QString list = parts.takeLast();
    if (!parts.isEmpty()) {
        QString head = parts.takeFirst();
        for (const QString& part : parts) {
            //: joins two items of a list of what a load left out, not the last two
            head = QCoreApplication::translate("CallDataLoad", "%1, %2").arg(head, part);
        }
        //: joins the last item to a list of what a load left out
        list = QCoreApplication::translate("CallDataLoad", "%1 and %2").arg(head, list);
    }
    //: %1 is the list of what a load left out
    return QCoreApplication::translate(
               "CallDataLoad",
               "%1; these were left out of this load. The other calls were loaded; check the "
               "source if the counts look low.")
        .arg(list);
}

QString emptyPortNamesText(qint64 count) {
    if (count <= 0) {
        return {};
    }
    return QCoreApplication::translate(
               "CallDataLoad",
               "Invalid empty PortName value passed into iGetPortIDFromName function: %1 "
               "call(s) had an empty port name. They are counted, and stored with port number "
               "-1, so they appear in no per-port report.")
        .arg(count);
}

PortNumbers::PortNumbers(PortDictionary& ports) : m_ports(ports) {}

int PortNumbers::operator()(std::string_view name) {
    const auto it = m_known.find(name);
    if (it != m_known.end()) {
        return it->second;
    }
    const int number = m_ports.portIdOf(portNameFromBytes(name));
    m_known.emplace(std::string(name), number);
    return number;
}

LoadOutcome loadDay(Session& session, QDate day, ProgressSink& progress) {
    LoadState& load = session.load;
    // Each load starts from nothing: maxima carried over from an earlier, busier day
    // would change this day's reports.
    load = LoadState{};
    session.raw.clear();

    LoadOutcome outcome;
    if (!session.source.isOpen()) {
        outcome.error = QCoreApplication::translate(
            "CallDataLoad",
            "No call data source is open. Connect to a server (Connect...) or open a backup "
            "(Debug > Load raw server data from backup), then load the day again.");
        return outcome;
    }
    session.localDb.clearTables(session.prompt);

    const UtcWindow window = session.zone.dayWindow(day);
    QSqlDatabase source = session.source.database();

    // Every row of the day, paired in memory; then, for calls the day leaves open, the rows
    // just outside it, to tell how many calls crossed midnight.
    using Order = BackupCallReader::Order;
    using Read = SourceActivity::Read;
    SourceActivity rows(session.source);
    std::optional<CallPairer> pairer;
    auto readDay = [&](QString* error) {
        pairer.emplace(window);
        // A busy day of a backup is read in two parts at once, each paired apart until both
        // are in; otherwise every row goes to the first.
        CallPairer later(window);
        Read r = rows.readStoredInTwo(
            window,
            [&](const ActivityEvent& e) {
                pairer->add(e);
                return true;
            },
            [&](const ActivityEvent& e) {
                later.add(e);
                return true;
            },
            error);
        if (r != Read::Ok) {
            return r;
        }
        pairer->addLater(std::move(later));
        pairer->pair();
        if (pairer->wantsEventsAfter()) {
            r = rows.read(
                {window.end, window.end + CallPairer::kMidnightMargin}, Order::Ascending,
                [&](const ActivityEvent& e) { return pairer->addAfter(e); }, error);
            if (r != Read::Ok) {
                return r;
            }
        }
        if (pairer->wantsEventsBefore()) {
            r = rows.read(
                {window.start - CallPairer::kMidnightMargin, window.start}, Order::Descending,
                [&](const ActivityEvent& e) { return pairer->addBefore(e); }, error);
        }
        return r;
    };
    QString why;
    Read result = readDay(&why);
    if (result == Read::Refused) {
        // The driver would not fetch in blocks: the whole day again, row by row.
        rows.fetchRowByRow();
        result = readDay(&why);
    }
    if (result != Read::Ok) {
        outcome.error = dayReadFailedText(day, why, rows.isBackup());
        return outcome;
    }
    rows.finish();  // ends the read transaction
    pairer->endSearch();
    returnUnusedPages();  // the rows and search tables: the records need the room

    const SetAsideCounts& aside = pairer->setAside();
    load.skippedRows = aside.unreadable;
    load.endBeforeStart = aside.endBeforeStart;
    load.duplicateStarts = aside.duplicateStarts;
    load.crossedMidnight = aside.crossedMidnight;
    const std::vector<PairedCall>& calls = pairer->calls();
    if (calls.empty() && aside.rows() == 0) {
        outcome.status = LoadStatus::NoCallData;
        return outcome;
    }

    const int expected = static_cast<int>(calls.size());
    progress.begin(QCoreApplication::translate("CallDataLoad", "Reading report database..."),
                   expected);
    std::optional<RawPortDataAppender> appender;
    if (session.localDb.keepsRawPortData()) {
        appender.emplace(session.localDb.database());
    }
    auto writeFailed = [&] {
        outcome.error = QCoreApplication::translate(
                            "CallDataLoad", "The local analysis database could not be written: %1")
                            .arg(appender->lastError());
    };
    UtcToLocalConverter toLocal(session.zone);
    PortNumbers portNumber(session.ports);
    int sinceYield = 0;
    if (appender && !appender->begin()) {
        writeFailed();
    } else {
        session.raw.reserve(calls.size());
    }
    for (const PairedCall& call : calls) {
        if (!outcome.error.isEmpty()) {
            break;
        }
        CallRecord made = callRecordOf(call, toLocal);
        if (made.portsUnreadable) {
            ++load.skippedRows;
        } else if (made.record) {
            RawPortRecord& r = *made.record;
            r.port = portNumber(pairer->portOf(call));
            if (r.port < 0) {
                ++load.emptyPortRows;
            }
            if (appender && !appender->append(r)) {
                writeFailed();
                break;
            }
            load.counters.count(r.callType);
            load.reportDay = day;
            load.maxLinesAvailable = qMax(load.maxLinesAvailable, r.linesAvailableToTakeCalls);
            load.maxPortId = qMax(load.maxPortId, r.port);
            session.raw.push_back(r);
        }
        if (++sinceYield == 200) {
            sinceYield = 0;
            const int value = progress.value();
            progress.setValue(value + 200 < expected ? value + 200 : expected);
            progress.yield();
        }
    }
    if (outcome.error.isEmpty() && appender && !appender->commit()) {
        writeFailed();
    }
    progress.end();
    if (!outcome.error.isEmpty()) {
        session.raw.clear();
        load = LoadState{};
        return outcome;
    }
    // A source that cannot tell its span is taken to cover the day: nothing is drawn as
    // missing on a guess.
    QString spanError;
    const auto span = readDataSpan(source, std::nullopt, &spanError);
    load.cover = span || spanError.isEmpty() ? dayCover(span, session.zone, day)
                                             : DayCover::wholeDay(window.end - window.start);
    outcome.status = load.counters.total() == 0 ? LoadStatus::NoPortUsage : LoadStatus::Loaded;
    return outcome;
}

}  // namespace tarvelin
