#pragma once

#include <QString>

namespace tarvelin {

/** Whether a process other than this one has the WAL index \a shm (a database's -shm file)
    open: SQLite holds a shared lock on its byte 128 for as long as it does. A file that
    cannot be checked counts as in use. */
bool walIndexInUseElsewhere(const QString& shm);

/** Whether a process other than this one is writing to the SQLite database \a database: it
    holds a lock on the bytes SQLite reserves for a writer. */
bool writeLockHeldElsewhere(const QString& database);

}  // namespace tarvelin
