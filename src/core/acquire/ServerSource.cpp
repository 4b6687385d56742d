/*
 * Opens the reporting server as a CallSource and reads its port activity, using an ODBC block
 * reader when one can be had and otherwise reading row by row through QtSql. open logs in twice:
 * first a trial login that keeps the full diagnostics, then the QtSql connection the source holds.
 * read walks the windows of serverReadParts through readPart. If the driver refuses blocks,
 * m_refused is set, so blocks() returns nullptr until endRead records the fetch mode used and
 * clears the flag.
 */
#include "core/acquire/ServerSource.h"

#include "core/acquire/OdbcBlockReader.h"
#include "core/acquire/ServerEventReader.h"
#include "core/acquire/ServerPortList.h"
#include "core/data/SqlHelpers.h"

namespace tarvelin {

std::unique_ptr<ServerSource> ServerSource::open(const SourceAddress& address,
                                                 const QString& connectionName,
                                                 OdbcFailure* failure) {
    // A trial login first: it keeps every diagnostic record of a failure, which a failed
    // open through QtSql does not.
    if (std::optional<OdbcFailure> failed = tryOdbcLogin(address.reportingConnection)) {
        // failure may be null; then only the nullptr return tells of the failure.
        if (failure) {
            *failure = std::move(*failed);
        }
        return nullptr;
    }
    OdbcFailure failed;
    if (!openOdbcDatabase(connectionName, address.reportingConnection, &failed.description,
                          &failed.nativeError)) {
        if (failure) {
            *failure = std::move(failed);
        }
        return nullptr;
    }
    // Uses new rather than make_unique, because the constructor is private.
    return std::unique_ptr<ServerSource>(new ServerSource(address, connectionName));
}

ServerSource::ServerSource(const SourceAddress& address, QString connectionName)
    : CallSource(address), m_connectionName(std::move(connectionName)) {}

ServerSource::~ServerSource() {
    // The block reader, made from this connection's handle, is released before that connection is
    // closed.
    m_blocks.reset();
    closeConnection(m_connectionName);
}

QSqlDatabase ServerSource::database() const {
    // Passing false returns the named connection without opening it again.
    return QSqlDatabase::database(m_connectionName, false);
}

PortListOutcome ServerSource::readPortList(PortDictionary& ports, Prompt& prompt) {
    return loadServerPortDictionary(
        ports, address().directoryConnection,
        uniqueConnectionName(m_connectionName + QStringLiteral(".ports")), prompt);
}

OdbcBlockReader* ServerSource::blocks() {
    // Blocks are used only when the tuning asks for them and no refusal has happened since the
    // last endRead.
    if (m_refused || m_tuning.serverFetch != ServerFetch::Blocks) {
        return nullptr;
    }
    if (!m_blocks) {
        // When handleOf gives null, m_blocks stays empty and the call returns nullptr, so the part
        // is read row by row. The next call tries to make the reader again.
        if (void* handle = OdbcBlockReader::handleOf(database())) {
            m_blocks = std::make_unique<OdbcBlockReader>(handle);
        }
    }
    return m_blocks.get();
}

CallSource::Read ServerSource::readPart(const UtcWindow& part, RowOrder order, const RowTaker& take,
                                        QString* error) {
    if (OdbcBlockReader* reader = blocks()) {
        if (reader->read(serverActivitySql(part, order).toLatin1(), take) ==
            OdbcBlockReader::Result::Ok) {
            return Read::Ok;
        }
        // From now until endRead every part takes the row-by-row path. Refused, not Failed, tells
        // the caller that block fetching was the problem.
        m_refused = true;
        if (error) {
            *error = reader->lastError();
        }
        return Read::Refused;
    }
    return readServerActivity(database(), part, order, take, error) ? Read::Ok : Read::Failed;
}

CallSource::Read ServerSource::read(const UtcWindow& range, RowOrder order, const RowTaker& take,
                                    QString* error) {
    // A driver may hold a whole result in memory before the first row, and a search outside
    // the day usually ends early.
    bool stopped = false;
    // keepTaking records whether take asked to stop, because readPart returns Ok both for a stop
    // and for a part that simply ran out of rows.
    const auto keepTaking = [&](const ActivityEvent& e) {
        stopped = !take(e);
        return !stopped;
    };
    for (const UtcWindow& part : serverReadParts(range, order)) {
        // Failed or Refused ends the whole read at once, with error already set by readPart.
        if (const Read r = readPart(part, order, keepTaking, error); r != Read::Ok) {
            return r;
        }
        // After take stops, no further parts are queried.
        if (stopped) {
            break;
        }
    }
    return Read::Ok;
}

void ServerSource::endRead() {
    // Records RowByRow if blocks were refused or no reader could be had, and Blocks otherwise.
    // Calling blocks() here may create the reader if none exists yet.
    m_lastRead.serverFetch = m_refused || !blocks() ? ServerFetch::RowByRow : ServerFetch::Blocks;
    m_refused = false;
}

}  // namespace tarvelin
