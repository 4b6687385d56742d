/*
 * Loads one local day of port activity from the session's source into the local analysis database
 * and session.raw, and builds the texts that report the result. loadDay first resets session.load
 * and session.raw. It reads the day's rows through BackupCallReader when the source has an SQLite
 * handle, and through a SQL query otherwise, and feeds every row to CallPairer. It reads just past
 * either end of the day only while the pairer still has calls open there. Each paired call is
 * mapped to the program's call type, converted to local time and appended between one begin and
 * one commit of RawPortDataAppender, then counted in session.load. The message functions turn
 * those counters into sentences.
 */
#include "acquire/CallDataLoad.h"

#include "acquire/BackupCallReader.h"
#include "data/LocalDatabase.h"
#include "data/Session.h"
#include "data/SqlHelpers.h"
#include "support/ProgressSink.h"

#include <QSqlError>
#include <QSqlQuery>

#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarvelin {

// Any code not listed, such as 0, which the pairer treats as a hang-up, gives nullopt. loadDay
// then stores nothing for that call and counts it nowhere.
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

QString loadSummaryText(const CallCounters& c) {
    // Only non-negative numbers get a leading space, so 5 reads "Inbound Calls= 5" and -1 reads
    // "Inbound Calls=-1".
    auto n = [](qint64 v) {
        return (v >= 0 ? QStringLiteral(" ") : QString()) + QString::number(v);
    };
    return QStringLiteral("Inbound Calls=") + n(c.inbound) + QStringLiteral(", MWI Dialouts=") +
           n(c.mwi) + QStringLiteral(", Notification Dialouts=") + n(c.notification) +
           QStringLiteral(", TRAP Dialouts=") + n(c.trap);
}

namespace {
QString dayText(QDate day) {
    return day.toString(Qt::ISODate);
}
}  // namespace

QString noCallDataText(QDate day) {
    return QStringLiteral("No call data found for ") + dayText(day);
}

QString noPortUsageText(QDate day) {
    return QStringLiteral("No port usage data found in the logs parsed for ") + dayText(day) +
           QStringLiteral(
               "\r\nThis could mean simply that there was no call activity for the time(s) "
               "selected or that the logs you are pointing at were generated with a version of "
               "Halcyra Ostrelle earlier than 1.1.");
}

// A LoadState with only skippedRows set makes setAsideText give the unreadable-row clause alone,
// or an empty string when skipped is 0 or less.
QString skippedRowsText(qint64 skipped) {
    LoadState state;
    state.skippedRows = skipped;
    return setAsideText(state);
}

// Each counter above zero adds one clause, always in this order; emptyPortRows is not among them.
// Three clauses read "A, B and C", one reads "A" alone, and every result ends with the same
// closing sentence.
QString setAsideText(const LoadState& load) {
    QStringList parts;
    if (load.skippedRows > 0) {
        parts << QStringLiteral(
                     "%1 row(s) of call data could not be read (a time, call type or port count "
                     "was missing, not a whole number, negative or too large)")
                     .arg(load.skippedRows);
    }
    if (load.endBeforeStart > 0) {
        parts << QStringLiteral("%1 call(s) ended before they started").arg(load.endBeforeStart);
    }
    if (load.duplicateStarts > 0) {
        parts << QStringLiteral("%1 duplicate start row(s) of a call were counted once")
                     .arg(load.duplicateStarts);
    }
    if (load.crossedMidnight > 0) {
        parts << QStringLiteral("%1 call(s) crossed midnight, so they belong to neither day")
                     .arg(load.crossedMidnight);
    }
    if (parts.isEmpty()) {
        return {};
    }
    // Taking the last clause out first lets the rest be joined by commas and placed before " and
    // ". With two clauses there is no comma: "A and B".
    QString list = parts.takeLast();
    if (!parts.isEmpty()) {
        list = parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + list;
    }
    return list + QStringLiteral(
                      "; these were left out of this load. The other calls were loaded; check "
                      "the source if the counts look low.");
}

QString emptyPortNamesText(qint64 count) {
    // Zero or a negative count gives an empty string.
    if (count <= 0) {
        return {};
    }
    return QStringLiteral(
               "Invalid empty PortName value passed into iGetPortIDFromName function: %1 "
               "call(s) had an empty port name. They are counted, and stored with port number "
               "-1, so they appear in no per-port report.")
        .arg(count);
}

namespace {

/** Port numbers by the source's bytes: one dictionary look-up per distinct name. A name's
    number never changes once given, so remembering it is safe. */
class PortNumbers {
public:
    // The dictionary is held by reference and must outlive this object; in loadDay both live for
    // the whole write loop.
    explicit PortNumbers(PortDictionary& ports) : m_ports(ports) {}
    // Looks up by the source's bytes, not by the decoded name, so the cache key is exactly what
    // the pairer compared when it paired calls.
    int operator()(const std::string& name) {
        const auto it = m_known.find(name);
        if (it != m_known.end()) {
            return it->second;
        }
        const int number = m_ports.iGetPortIDFromName(portNameFromBytes(name));
        // Every result is remembered, including a negative one, so a name is looked up in the
        // dictionary once even if many calls share it.
        m_known.emplace(name, number);
        return number;
    }

private:
    PortDictionary& m_ports;
    std::unordered_map<std::string, int> m_known;
};

/** The port activity of \a range from a server, in \a order; false with \a error when the
    read fails or breaks off. */
bool readServerEvents(QSqlDatabase db, const UtcWindow& range, BackupCallReader::Order order,
                      const std::function<bool(const ActivityEvent&)>& take, QString* error) {
    QSqlQuery q(db);
    // Rows are taken once, in order, so the driver need not keep earlier rows for scrolling back.
    q.setForwardOnly(true);
    // The two bounds are our own digits, never outside text.
    QString sql = QStringLiteral(
                      "SELECT callguid, calltype, createddatetime, portid, "
                      "portsavailabletotakecalls, portsinuse FROM tbl_portactivity "
                      "WHERE createddatetime >= '%1' AND createddatetime < '%2'")
                      .arg(sqlTimeBound(range.start), sqlTimeBound(range.end));
    // Order::Stored adds no ORDER BY. pair() sorts the events itself, so the order rows come back
    // in does not matter there. Only the reads outside the day need time order, because their
    // first accepted event decides.
    if (order == BackupCallReader::Order::Ascending) {
        sql += QStringLiteral(" ORDER BY createddatetime");
    } else if (order == BackupCallReader::Order::Descending) {
        sql += QStringLiteral(" ORDER BY createddatetime DESC");
    }
    if (!q.exec(sql)) {
        *error = q.lastError().text();
        return false;
    }
    // e, guid and port are reused for every row. The views in e point into guid and port, so they
    // hold only until the next row; take must copy anything it keeps, as CallPairer::keyOf does.
    ActivityEvent e;
    QByteArray guid;
    QByteArray port;
    while (q.next()) {
        const QVariant g = q.value(0);
        const QVariant p = q.value(3);
        guid = g.toString().toUtf8();
        port = p.toString().toUtf8();
        // A NULL column becomes nullopt, while an empty string becomes an empty view. The pairer
        // sets the first aside and pairs the second like any other key.
        e.guid = g.isNull() ? std::nullopt
                            : std::optional<std::string_view>(
                                  std::string_view(guid.constData(), size_t(guid.size())));
        e.port = p.isNull() ? std::nullopt
                            : std::optional<std::string_view>(
                                  std::string_view(port.constData(), size_t(port.size())));
        e.callType = intFromSql(q.value(1));
        e.time = wallClockFromSql(q.value(2));
        e.portsAvailable = intFromSql(q.value(4));
        e.portsInUse = intFromSql(q.value(5));
        // take returning false is a normal early stop, not an error; addAfter and addBefore use it
        // once nothing more is wanted.
        if (!take(e)) {
            return true;
        }
    }
    // q.next() returns false both at the end of the rows and when the read fails; only lastError
    // tells them apart.
    if (q.lastError().isValid()) {
        *error = q.lastError().text();  // a read that broke off is no complete day
        return false;
    }
    return true;
}

}  // namespace

// On a failed read the local database has already been cleared and session.raw is empty. On a
// failed write, session.raw and session.load are emptied again, keeping only the new generation
// number.
LoadOutcome loadDay(Session& session, QDate day, ProgressSink& progress) {
    LoadState& load = session.load;
    // Each load starts from nothing: maxima carried over from an earlier, busier day
    // would change this day's reports.
    const std::uint64_t generation = load.generation + 1;
    load = LoadState{};
    load.generation = generation;
    session.raw.clear();

    LoadOutcome outcome;
    // Returns with status Failed before the local database is touched.
    if (!session.source.isOpen()) {
        outcome.error = QStringLiteral(
            "No call data source is open. Connect to a server (Connect...) or open a backup "
            "(Debug > Load raw server data from backup), then load the day again.");
        return outcome;
    }
    session.localDb.ClearDatabases(session.prompt);

    // The day's UTC window: the queries below take its start as inclusive and its end as
    // exclusive.
    const UtcWindow window = session.zone.dayWindow(day);
    QSqlDatabase source = session.source.database();
    // Leaves outcome.status at its default, Failed, and puts the source's own message after the
    // day.
    auto readFailed = [&](const QString& why) {
        outcome.error = QStringLiteral("The call data of %1 could not be read from the source: %2")
                            .arg(dayText(day), why);
        return outcome;
    };

    // Every row of the day, paired in memory; then, for calls the day leaves open, the rows
    // just outside it, to tell how many calls crossed midnight.
    using Order = BackupCallReader::Order;
    CallPairer pairer(window);
    std::unique_ptr<BackupCallReader> reader;
    // A source that yields an SQLite handle is read by BackupCallReader; any other source is read
    // by the SQL query in readServerEvents. The read lambda gives both the same shape.
    if (sqlite3* handle = BackupCallReader::handleOf(source)) {
        reader = std::make_unique<BackupCallReader>(handle);
    }
    auto read = [&](const UtcWindow& range, Order order,
                    const std::function<bool(const ActivityEvent&)>& take, QString* error) {
        if (reader) {
            if (reader->readEvents(range, order, take) == BackupCallReader::Result::Ok) {
                return true;
            }
            *error = reader->lastError();
            return false;
        }
        return readServerEvents(source, range, order, take, error);
    };
    QString why;
    if (!read(
            window, Order::Stored,
            [&](const ActivityEvent& e) {
                ++load.rowsRead;
                pairer.add(e);
                return true;
            },
            &why)) {
        return readFailed(why);
    }
    // Must run before wantsEventsAfter and wantsEventsBefore, whose counts pairing sets.
    pairer.pair();
    // Up to twelve hours past the day's end, earliest first, so the first later event of each open
    // call decides it. addAfter ends the read once every open call is decided.
    if (pairer.wantsEventsAfter() &&
        !read(
            {window.end, window.end + CallPairer::kMidnightMargin}, Order::Ascending,
            [&](const ActivityEvent& e) { return pairer.addAfter(e); }, &why)) {
        return readFailed(why);
    }
    // Up to twelve hours before the day, latest first, so the event nearest the start of the day
    // decides each open call.
    if (pairer.wantsEventsBefore() &&
        !read(
            {window.start - CallPairer::kMidnightMargin, window.start}, Order::Descending,
            [&](const ActivityEvent& e) { return pairer.addBefore(e); }, &why)) {
        return readFailed(why);
    }
    reader.reset();  // ends the read transaction

    // These counts start the load's totals; skippedRows can still grow in the loop below.
    const SetAsideCounts& aside = pairer.setAside();
    load.skippedRows = aside.unreadable;
    load.endBeforeStart = aside.endBeforeStart;
    load.duplicateStarts = aside.duplicateStarts;
    load.crossedMidnight = aside.crossedMidnight;
    const std::vector<PairedCall>& calls = pairer.calls();
    // crossedMidnight is not part of rows(), so a day whose only calls crossed midnight is also
    // reported as holding no call data.
    if (calls.empty() && aside.rows() == 0) {
        outcome.status = LoadStatus::NoCallData;
        return outcome;
    }

    // The progress total is the number of paired calls; the loop below steps once per call.
    const int expected = static_cast<int>(calls.size());
    progress.begin(QStringLiteral("Reading report database..."), expected);
    RawPortDataAppender appender(session.localDb.database());
    // Setting the error is enough to stop the loop: it checks the error before each call.
    auto writeFailed = [&] {
        outcome.error = QStringLiteral("The local analysis database could not be written: ") +
                        appender.lastError();
    };
    UtcToLocalConverter toLocal(session.zone);
    PortNumbers portNumber(session.ports);
    int sinceYield = 0;
    // If begin fails, the loop stops at its first call and nothing is stored.
    if (!appender.begin()) {
        writeFailed();
    } else {
        session.raw.reserve(calls.size());
    }
    for (const PairedCall& call : calls) {
        if (!outcome.error.isEmpty()) {
            break;
        }
        const std::optional<int> callType = mapServerCallType(call.serverCallType);
        if (!callType) {
            // hang-ups and codes the program does not report: not an error
        } else if (!call.portsAvailable || !call.portsInUse || *call.portsAvailable < 0 ||
                   *call.portsInUse < 0) {
            ++load.skippedRows;  // never stored with fields left over from another row
        } else {
            RawPortRecord r;
            // call.port points into the pairer's key storage; pairer is still alive here.
            r.port = portNumber(*call.port);
            if (r.port < 0) {
                ++load.emptyPortRows;
            }
            r.callType = *callType;
            r.startTime = toLocal(call.startUtc);
            r.endTime = toLocal(call.hangupUtc);
            r.startUtc = call.startUtc;
            r.linesAvailableToTakeCalls = *call.portsAvailable;
            r.linesInUse = *call.portsInUse;
            r.startMinute = minuteOfDay(r.startTime);
            r.endMinute = minuteOfDay(r.endTime);
            // The real length of the call: over a change of offset the local readings differ
            // by the change as well.
            r.seconds = call.hangupUtc - call.startUtc;
            // Stops at the first failed append; nothing is committed after that, and session.raw
            // is cleared below.
            if (!appender.append(r)) {
                writeFailed();
                break;
            }
            // Counted only after a successful append, so the counters match the stored rows.
            switch (r.callType) {
                case CallTypeInbound:
                    ++load.counters.inbound;
                    break;
                case CallTypeMWI:
                    ++load.counters.mwi;
                    break;
                case CallTypeNotification:
                    ++load.counters.notification;
                    break;
                case CallTypeTRAP:
                    ++load.counters.trap;
                    break;
            }
            // Set only when at least one call is stored; otherwise it keeps the reset value.
            load.dtReportDay = day;
            load.iMaxLinesAvailable = qMax(load.iMaxLinesAvailable, r.linesAvailableToTakeCalls);
            load.iMaxPortID = qMax(load.iMaxPortID, r.port);
            session.raw.push_back(r);
        }
        // Steps every 200 calls, stored or not, capped at the total. With 450 calls the bar moves
        // to 200 and then 400 inside the loop.
        if (++sinceYield == 200) {
            sinceYield = 0;
            const int value = progress.value();
            progress.setValue(value + 200 < expected ? value + 200 : expected);
            progress.yield();
        }
    }
    // Commits only when every append succeeded.
    if (outcome.error.isEmpty() && !appender.commit()) {
        writeFailed();
    }
    progress.end();
    // Any error undoes the in-memory state so no report runs on part of a day.
    if (!outcome.error.isEmpty()) {
        session.raw.clear();
        load = LoadState{};
        load.generation = generation;
        return outcome;
    }
    // NoPortUsage when calls were paired but none was stored, for instance when every call had an
    // unreported type or an unreadable port count.
    outcome.status = load.counters.total() == 0 ? LoadStatus::NoPortUsage : LoadStatus::Loaded;
    return outcome;
}

}  // namespace tarvelin
