#pragma once

#include "core/acquire/CallPairing.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace tarvelin {

/**
 * Reads port activity rows from an ODBC connection in blocks: every column bound to an
 * array of rows, so one fetch brings many rows without a call per value. Timestamps arrive
 * as their fields, with no conversion to or from local time. Uses only ODBC 3 core calls
 * that every driver offers; a driver that refuses any step, or a result whose columns are
 * not of the expected kinds, makes the read end Refused before the caller saw anything it
 * cannot take back: the caller then reads row by row instead.
 */
class OdbcBlockReader {
public:
    enum class Result { Ok, Refused };

    /** The ODBC connection handle (SQLHDBC) under \a db, or nullptr when \a db is not an
        open QODBC connection. */
    static void* handleOf(const QSqlDatabase& db);

    explicit OdbcBlockReader(void* connection, int rowsPerFetch = 1000);

    /** Runs \a sql, whose six columns are call id, call type, time, port, ports available
        and ports in use, and hands each row to \a take; \a take returning false stops the
        read. Refused may come after rows were handed over: the caller starts again. */
    Result read(const QByteArray& sql, const std::function<bool(const ActivityEvent&)>& take);

    /** Why the last read was refused, for diagnostics. */
    QString lastError() const { return m_error; }

private:
    void* m_connection = nullptr;
    int m_rowsPerFetch = 1000;
    QString m_error;
};

}  // namespace tarvelin
