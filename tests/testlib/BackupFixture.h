#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class QSqlQuery;

namespace tarvelin::test {

/** One tbl_PortActivity row of a fixture backup. Times are UTC text. */
struct ActivityRow {
    QString guid;
    QVariant callType;
    QString createdUtc;
    QString portId;
    QVariant portsAvailable = 10;
    QVariant portsInUse = 1;
};

/** A call: its start row and its hang-up row on the same port. */
std::vector<ActivityRow> call(const QString& guid, int serverType, const QString& startUtc,
                              const QString& hangupUtc, const QString& port, int available = 10,
                              int inUse = 1);

/** Rows of \a a followed by those of \a b. */
inline std::vector<ActivityRow> operator+(std::vector<ActivityRow> a,
                                          const std::vector<ActivityRow>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/** Appends \a more to \a rows in place. */
void append(std::vector<ActivityRow>& rows, const std::vector<ActivityRow>& more);

/** Binds the six values of \a row in the order (CallGUID, CallType, CreatedDateTime, PortID,
    PortsAvailableToTakeCalls, PortsInUse) to the prepared \a query. */
void bindActivityRow(QSqlQuery& query, const ActivityRow& row);

/**
 * Writes a backup file of the exchanged layout at \a path
 * (or, with \a withMediaPortTable false, without tbl_MediaPort and without indexes, as older
 * copies are). Returns false with a QTest failure message when it cannot.
 */
bool writeBackup(const QString& path, const std::vector<ActivityRow>& rows,
                 const QStringList& mediaPorts = {}, bool withMediaPortTable = true);

/** Appends \a rows to tbl_PortActivity of the backup at \a path, as a server copying more of
    its data into the file would; false with a warning when it cannot. */
bool appendToBackup(const QString& path, const std::vector<ActivityRow>& rows);

}  // namespace tarvelin::test
