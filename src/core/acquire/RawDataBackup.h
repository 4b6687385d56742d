#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace tarvelin {

class PortDictionary;

/** RawData/RawServerData.mdb below \a dataDir. */
QString backupFilePath(const QString& dataDir);

/**
 * Builds the port dictionary of a backup file: from tbl_MediaPort in ascending order of
 * names when it has rows, else from the distinct PortID values of tbl_PortActivity in
 * ascending order; numbered 1, 2, ... as a server's ports are.
 */
int buildPortDictionaryFromBackup(PortDictionary& dict, QSqlDatabase backup);

/** The earliest and latest stored event times (UTC text), for the day range step. */
struct StoredRange {
    QString minUtc;
    QString maxUtc;
    bool valid = false;
};
StoredRange storedEventRange(QSqlDatabase source);

struct FetchOutcome {
    bool ok = false;
    /** The message to show (success or the reason of the failure). */
    QString message;
    qint64 portActivityRows = 0;
    qint64 callActivityRows = 0;
};

/**
 * Copies vw_PortActivity, vw_CallActivity and the port list (vw_MediaPort) from \a source
 * into a new copy of \a templatePath written beside \a targetPath, and replaces
 * \a targetPath only when the copy is complete. \a portListSource is the database that
 * holds vw_MediaPort (the directory database of a server, or \a source itself).
 * \a progress receives (rows copied, rows in all) and returns false to cancel.
 */
FetchOutcome fetchRawServerData(QSqlDatabase source, QSqlDatabase portListSource,
                                const QString& templatePath, const QString& targetPath,
                                const std::function<bool(qint64, qint64)>& progress = {});

}  // namespace tarvelin
