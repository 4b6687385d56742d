#pragma once

#include "core/acquire/CallPairing.h"
#include "core/data/DataCoverage.h"
#include "core/data/WallClock.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tarvelin {

class PortDictionary;
class Prompt;

/** The order in which a read hands its rows over: as the source stores them (the cheapest),
    or by time. */
enum class RowOrder { Stored, Ascending, Descending };

/** Takes one row of a read; false stops the read, which is no failure. */
using RowTaker = std::function<bool(const ActivityEvent&)>;

/** Which form of the queries a source takes. */
enum class SourceDialect { Server, LocalFile };

/** How reads reach a backup day's rows: chosen by the day's share of the file, or fixed (for
    tests) to the index on the time or one scan of the table. */
enum class BackupAccess { Choose, TimeIndex, TableScan };
/** How a server's rows are fetched: in blocks of bound rows, or row by row (what a driver
    that refuses blocks gets, and what tests compare blocks with). */
enum class ServerFetch { Blocks, RowByRow };

/** How a source reads: asked for before a read, or what the last one did (an access that
    is never Choose; RowByRow as well when blocks were refused). */
struct ReadTuning {
    BackupAccess backupAccess = BackupAccess::Choose;
    ServerFetch serverFetch = ServerFetch::Blocks;
};

/** How reading the port list ended. */
enum class PortListOutcome {
    Built,    // the dictionary holds the source's ports
    NoPorts,  // the server has none: noPortsMessage() was shown; the program must end
    Failed    // the list could not be read (reported); the dictionary is empty
};

/**
 * Where a source's data is: enough to open it again, on another thread. A server's
 * connection strings hold the password: they are never shown, logged or stored.
 */
struct SourceAddress {
    SourceDialect dialect = SourceDialect::LocalFile;
    /** The backup file. */
    QString backupPath;
    /** The server's reporting database (the rows), and its directory database (the port
        list; empty when it was not given). */
    QString reportingConnection;
    QString directoryConnection;
};

/**
 * Where the port activity comes from: a raw data backup file or the reporting server. Every
 * read of rows goes through a source: a day's load, a live refresh and a range alike. A source
 * owns its connections and holds no state shared with another, so several can be read at
 * once, each on the thread that opened it (a connection belongs to that thread); close it
 * there too.
 *
 * Reads of one source run in one snapshot where the source has them (a backup's read
 * transaction) until endRead().
 */
class CallSource {
public:
    enum class Read {
        Ok,
        Failed,   // the source could not be read; the error says why
        Refused,  // the driver would not fetch in blocks after rows were handed over: the
                  // caller starts again (see readWholly), the source now reads row by row
    };

    virtual ~CallSource();
    CallSource(const CallSource&) = delete;
    CallSource& operator=(const CallSource&) = delete;

    const SourceAddress& address() const { return m_address; }
    SourceDialect dialect() const { return m_address.dialect; }
    bool isBackup() const { return m_address.dialect == SourceDialect::LocalFile; }
    /** The source's own connection, for queries of its own: the days that hold calls, a copy
        of the server's tables. */
    virtual QSqlDatabase database() const = 0;

    /** The first and last record whose time can be read, of all or of those inside
        \a within; nullopt when there is none, with \a error set when the source could not be
        read. */
    std::optional<DataSpan> dataSpan(std::optional<UtcWindow> within = std::nullopt,
                                     QString* error = nullptr) const;
    /** Fills \a ports with the source's port list, numbered in order; problems go to
        \a prompt. */
    virtual PortListOutcome readPortList(PortDictionary& ports, Prompt& prompt) = 0;

    /** The rows with a time in \a range, in \a order. */
    virtual Read read(const UtcWindow& range, RowOrder order, const RowTaker& take,
                      QString* error) = 0;
    /** The rows read() gives in stored order, read in two parts at once where the source and
        the size of the read allow it: the first part's to \a first, the rest to \a second on a
        thread of its own, as if they had come after. Otherwise every row goes to \a first. */
    virtual Read readInTwo(const UtcWindow& range, const RowTaker& first, const RowTaker& second,
                           QString* error);
    /** The rows written since \a from, up to (not including) \a upTo: a live refresh. */
    Read readSince(WallSeconds from, WallSeconds upTo, const RowTaker& take, QString* error) {
        return read({from, upTo}, RowOrder::Stored, take, error);
    }
    /** Whether the source reads one day's rows without passing over the others' (an index
        on the time): a range then reads its days apart, on threads of their own. */
    virtual bool readsDaysApart() { return false; }
    /** The rows of one day, in no particular order, the cheapest way. */
    virtual Read readDay(const UtcWindow& day, const RowTaker& take, QString* error) {
        return read(day, RowOrder::Stored, take, error);
    }

    /** Ends the snapshot of the reads so far, and notes how they went (lastRead()). */
    virtual void endRead() {}
    /** How later reads go (kept until changed), and how the last ones went. */
    void tune(const ReadTuning& tuning) { m_tuning = tuning; }
    ReadTuning tuning() const { return m_tuning; }
    ReadTuning lastRead() const { return m_lastRead; }

protected:
    explicit CallSource(SourceAddress address) : m_address(std::move(address)) {}
    ReadTuning m_tuning;
    ReadTuning m_lastRead;

private:
    SourceAddress m_address;
};

/** Opens the source at \a address on a connection of its own, for the calling thread;
    nullptr with \a error when it cannot be opened. */
std::unique_ptr<CallSource> openCallSource(const SourceAddress& address, QString* error);

/**
 * Runs \a attempt, which reads through \a source and starts from nothing each time; when one
 * of its reads was refused after rows were handed over, runs it once more, row by row.
 */
CallSource::Read readWholly(CallSource& source, const std::function<CallSource::Read()>& attempt);

/** A connection name no other connection of this process has, starting with \a stem. */
QString uniqueConnectionName(const QString& stem);

/** The message for a day whose rows could not be read, with what to do about it. */
QString dayReadFailedText(QDate day, const QString& why, bool backup);

/** The message when a load or refresh is asked for with no source open. */
QString noSourceOpenText();

}  // namespace tarvelin
