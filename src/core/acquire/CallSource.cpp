/*
 * Gives CallSource its shared default behaviour, opens a source by address and builds the messages
 * shown when none is open or a day cannot be read. A local-file address opens a backup; any other
 * address opens a server source, whose failure text is handed back through \a error. readWholly
 * repeats an attempt once when the source refuses it, and every connection gets a name of its own.
 */
#include "core/acquire/CallSource.h"

#include "core/acquire/BackupSource.h"
#include "core/acquire/ServerSource.h"

#include <QCoreApplication>

#include <atomic>

namespace tarvelin {

CallSource::~CallSource() = default;

std::optional<DataSpan> CallSource::dataSpan(std::optional<UtcWindow> within,
                                             QString* error) const {
    return readDataSpan(database(), within, error);
}

// The default reads the whole range once in stored order and hands every row to \a first; \a
// second never receives a row.
CallSource::Read CallSource::readInTwo(const UtcWindow& range, const RowTaker& first,
                                       const RowTaker& /*second*/, QString* error) {
    return read(range, RowOrder::Stored, first, error);
}

std::unique_ptr<CallSource> openCallSource(const SourceAddress& address, QString* error) {
    if (address.dialect == SourceDialect::LocalFile) {
        return BackupSource::open(address.backupPath,
                                  uniqueConnectionName(QStringLiteral("tarvelin.backup")), error);
    }
    OdbcFailure failure;
    auto source = ServerSource::open(
        address, uniqueConnectionName(QStringLiteral("tarvelin.server")), &failure);
    // A null \a error is allowed: the failure text is then dropped and only the null source tells
    // the caller.
    if (!source && error) {
        *error = failure.description;
    }
    return source;
}

CallSource::Read readWholly(CallSource& source, const std::function<CallSource::Read()>& attempt) {
    // Only a first Refused leads to a second attempt; whatever that second attempt returns,
    // Refused included, goes back unchanged.
    const CallSource::Read read = attempt();
    // The source reads row by row from now on; what was handed over is thrown away.
    return read == CallSource::Read::Refused ? attempt() : read;
}

QString uniqueConnectionName(const QString& stem) {
    // The counter is atomic, so connections opened on different threads still get distinct names,
    // e.g. "tarvelin.server.1", then "tarvelin.server.2".
    static std::atomic<quint64> serial{0};
    return stem + QLatin1Char('.') + QString::number(++serial);
}

QString dayReadFailedText(QDate day, const QString& why, bool backup) {
    // Driver texts come with doubled blanks and a closing full stop of their own.
    QString cause = why.simplified();
    // For example, " Login failed.. " becomes "Login failed", so the message puts exactly one full
    // stop after %2.
    while (cause.endsWith(QLatin1Char('.'))) {
        cause.chop(1);
    }
    return QCoreApplication::translate("CallDataLoad",
                                       "The call data of %1 could not be read from the source: "
                                       "%2. %3")
        .arg(day.toString(Qt::ISODate), cause,
             backup ? QCoreApplication::translate(
                          "CallDataLoad",
                          "Check that the backup file is still in place and readable, then load "
                          "the day again.")
                    : QCoreApplication::translate(
                          "CallDataLoad",
                          "Check that the server is running and can be reached, then load the "
                          "day again."));
}

QString noSourceOpenText() {
    return QCoreApplication::translate(
        "CallDataLoad",
        "No call data source is open. Connect to a server (Connect...) or open a backup "
        "(Debug > Load raw server data from backup), then load the day again.");
}

}  // namespace tarvelin
