#pragma once

#include "core/acquire/CallSource.h"
#include "core/acquire/OdbcConnection.h"

#include <memory>
#include <optional>

namespace tarvelin {

class OdbcBlockReader;

/**
 * The reporting server over ODBC as a source. Rows come in blocks of bound rows where the
 * driver allows, else row by row; a day in parts of a few hours (see serverReadParts), since
 * a driver may hold a whole result in memory before it hands over the first row.
 */
class ServerSource final : public CallSource {
public:
    /** Logs in to \a address's reporting database (5-second time-outs) on a connection named
        \a connectionName; nullptr with the driver's diagnostic in \a failure when it fails. */
    static std::unique_ptr<ServerSource> open(const SourceAddress& address,
                                              const QString& connectionName, OdbcFailure* failure);
    ~ServerSource() override;

    QSqlDatabase database() const override;
    /** The port list of the directory database, read with the same login on a connection of
        its own. */
    PortListOutcome readPortList(PortDictionary& ports, Prompt& prompt) override;
    Read read(const UtcWindow& range, RowOrder order, const RowTaker& take,
              QString* error) override;
    void endRead() override;

private:
    ServerSource(const SourceAddress& address, QString connectionName);
    Read readPart(const UtcWindow& part, RowOrder order, const RowTaker& take, QString* error);
    /** The block reader of this read, unless blocks were refused or are not wanted. */
    OdbcBlockReader* blocks();

    QString m_connectionName;
    std::unique_ptr<OdbcBlockReader> m_blocks;
    /** Blocks were refused in this read: the rest of it goes row by row. */
    bool m_refused = false;
};

}  // namespace tarvelin
