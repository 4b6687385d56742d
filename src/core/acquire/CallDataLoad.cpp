/*
 * Turns one local day of port activity from a CallSource into loaded records, and builds the texts
 * that tell the user what a load found or left out. loadDay reads the day's UTC window through
 * readPairedDay, which feeds rows into a CallPairer (in two parts where the source can), pairs
 * them, then reads rows just past either edge of the day for calls still open. Only after the
 * source's read has ended does RecordMaker turn each paired call into a RawPortRecord, numbering
 * ports through a per-load PortNumbers cache. The pairer's set-aside counts and the rows with
 * unreadable port counts become LoadWarnings, which setAsideText joins into one sentence.
 */
#include "core/acquire/CallDataLoad.h"

#include "core/acquire/CallPairing.h"
#include "core/data/DataCoverage.h"
#include "core/data/PortDictionary.h"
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

// Any other code, such as 0 or 2, gives nullopt; callRecordOf then makes no record and does not
// count the row as unreadable.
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
    // Missing or negative port counts give no record but set the unreadable mark, so RecordMaker
    // counts the row towards skippedRows.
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
    // The minutes follow the local clock while seconds follows UTC: across a one-hour change
    // forward, local 01:59 to 03:01 are 62 minutes apart on the clock, yet seconds is 120.
    r.startMinute = minuteOfDay(r.startTime);
    r.endMinute = minuteOfDay(r.endTime);
    // The real length of the call: over a change of offset the local readings differ by the
    // change as well.
    r.seconds = call.hangupUtc - call.startUtc;
    r.inProgress = call.inProgress;
    return {r, false};
}

QString loadSummaryText(const CallCounters& c) {
    // Puts a blank before a count that is not negative, so 5 reads "Inbound Calls= 5" while -1
    // reads "Inbound Calls=-1".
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

// Gives the same text as a load whose only warning is skipped rows.
QString skippedRowsText(qint64 skipped) {
    LoadWarnings warnings;
    warnings.skippedRows = skipped;
    return setAsideText(warnings);
}

// Joins the non-zero counts in a fixed order: skipped, ended early, duplicate, crossed midnight.
// When every count is zero or less, it gives an empty string.
QString setAsideText(const LoadWarnings& load) {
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
    // With parts A, B and C: list is C, head is A, and the loop makes "A, B"; the result is "A, B
    // and C". Two parts give "A and B", one part stands alone.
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
    // A count of zero or less gives an empty string.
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

// Looks each distinct name up in the dictionary only once per PortNumbers; the cache key is kept
// as its own std::string rather than as the view.
int PortNumbers::operator()(std::string_view name) {
    const auto it = m_known.find(name);
    if (it != m_known.end()) {
        return it->second;
    }
    const int number = m_ports.portIdOf(portNameFromBytes(name));
    m_known.emplace(std::string(name), number);
    return number;
}

RecordMaker::RecordMaker(const LocalZone& zone, PortDictionary* ports) : m_toLocal(zone) {
    // Without a dictionary, no port number is looked up for the records.
    if (ports) {
        m_portNumber.emplace(*ports);
    }
}

std::optional<RawPortRecord> RecordMaker::operator()(const CallPairer& pairer,
                                                     const PairedCall& call) {
    // A row with unreadable port counts is counted for unreadable(); a port number is looked up
    // only when a record was made.
    CallRecord made = callRecordOf(call, m_toLocal);
    if (made.portsUnreadable) {
        ++m_unreadable;
    } else if (made.record && m_portNumber) {
        made.record->port = (*m_portNumber)(pairer.portOf(call));
    }
    return made.record;
}

CallSource::Read readPairedDay(CallSource& source, const UtcWindow& window,
                               std::optional<CallPairer>& pairer, QString* error) {
    using Read = CallSource::Read;
    // Emplaced afresh on each call, so a call made again starts from an empty pairer rather than
    // from the rows of an earlier attempt.
    pairer.emplace(window);
    // A busy day is read in two parts at once where the source can, each paired apart until
    // both are in; otherwise every row goes to the first.
    CallPairer later(window);
    Read r = source.readInTwo(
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
    // The second part's rows are joined only once both parts have been read with success, and
    // pairing runs over all of them; wantsEventsAfter and wantsEventsBefore are asked only after
    // pair().
    pairer->addLater(std::move(later));
    pairer->pair();
    // For calls the day leaves open, the rows just outside it tell how many crossed midnight.
    if (pairer->wantsEventsAfter()) {
        // Read ascending from the day's end, so addAfter can stop the read by returning false; the
        // BackupCallReader contract treats that stop as no failure.
        r = source.read(
            {window.end, window.end + CallPairer::kMidnightMargin}, RowOrder::Ascending,
            [&](const ActivityEvent& e) { return pairer->addAfter(e); }, error);
        if (r != Read::Ok) {
            return r;
        }
    }
    if (pairer->wantsEventsBefore()) {
        // Read descending from the day's start, nearest rows first; this read's result is what the
        // function returns.
        r = source.read(
            {window.start - CallPairer::kMidnightMargin, window.start}, RowOrder::Descending,
            [&](const ActivityEvent& e) { return pairer->addBefore(e); }, error);
    }
    return r;
}

namespace {

/** The records of the paired calls of \a pairer, in its order, into \a loaded. */
void makeRecords(const CallPairer& pairer, RecordMaker& make, LoadedDay& loaded,
                 ProgressSink& progress) {
    const std::vector<PairedCall>& calls = pairer.calls();
    const int expected = static_cast<int>(calls.size());
    progress.begin(QCoreApplication::translate("CallDataLoad", "Reading report database..."),
                   expected);
    loaded.records.reserve(calls.size());
    int sinceYield = 0;
    for (const PairedCall& call : calls) {
        if (std::optional<RawPortRecord> r = make(pairer, call)) {
            loaded.records.push_back(*r);
        }
        // Progress advances every 200 calls, capped at the total: with 350 calls it goes to 200,
        // then to 350 rather than 400.
        if (++sinceYield == 200) {
            sinceYield = 0;
            const int value = progress.value();
            progress.setValue(value + 200 < expected ? value + 200 : expected);
            progress.yield();
        }
    }
    progress.end();
}

}  // namespace

DayLoad loadDay(CallSource& source, const LocalZone& zone, PortDictionary& ports, QDate day,
                ProgressSink& progress) {
    DayLoad load;
    const UtcWindow window = zone.dayWindow(day);
    std::optional<CallPairer> pairer;
    QString why;
    const CallSource::Read read =
        readWholly(source, [&] { return readPairedDay(source, window, pairer, &why); });
    // endRead runs on both paths before the result is used, so the source's read always ends; a
    // failed read gives an error text and no day.
    if (read != CallSource::Read::Ok) {
        source.endRead();
        load.outcome.error = dayReadFailedText(day, why, source.isBackup());
        return load;
    }
    source.endRead();  // ends the read transaction
    // Called only after the source's read has ended.
    pairer->endSearch();
    returnUnusedPages();  // the rows and search tables: the records need the room

    LoadedDay& loaded = load.day;
    loaded.day = day;
    loaded.zone = zone;
    const SetAsideCounts& aside = pairer->setAside();
    loaded.warnings.endBeforeStart = aside.endBeforeStart;
    loaded.warnings.duplicateStarts = aside.duplicateStarts;
    loaded.warnings.crossedMidnight = aside.crossedMidnight;
    // A day where every row was set aside is still loaded, so that its warnings are shown rather
    // than "no call data".
    if (pairer->calls().empty() && aside.rows() == 0) {
        load.outcome.status = LoadStatus::NoCallData;
        return load;
    }
    RecordMaker make(zone, &ports);
    makeRecords(*pairer, make, loaded, progress);
    // Adds the rows the pairer could not read to those whose port counts RecordMaker found
    // unusable.
    loaded.warnings.skippedRows = aside.unreadable + make.unreadable();
    // Frees the pairer's calls before tally, since the records now hold what is needed.
    pairer.reset();
    loaded.tally();
    // A source that cannot tell its span is taken to cover the day: nothing is drawn as
    // missing on a guess.
    QString spanError;
    const auto span = source.dataSpan(std::nullopt, &spanError);
    // When a span is known, or none is known but there was no error, dayCover decides the
    // coverage; an error with no span counts the whole window as covered.
    loaded.cover = span || spanError.isEmpty() ? dayCover(span, zone, day)
                                               : DayCover::wholeDay(window.end - window.start);
    load.outcome.status =
        loaded.counters.total() == 0 ? LoadStatus::NoPortUsage : LoadStatus::Loaded;
    return load;
}

}  // namespace tarvelin
