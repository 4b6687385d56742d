#pragma once

#include "core/data/RawPortRecord.h"

#include <QLockFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace tarvelin {

class Prompt;

/**
 * PortData.mdb: the scratch database of one run. Its template PortData_clean.mdb ships in
 * the install folder; the working file lives in the user's data folder and is made afresh
 * from the template at every start. A lock file beside it, held for the whole run, keeps
 * a second instance away.
 */
class LocalDatabase {
public:
    static constexpr const char* kFileName = "PortData.mdb";
    static constexpr const char* kTemplateName = "PortData_clean.mdb";

    LocalDatabase(QString installDir, QString dataDir,
                  QString connectionName = QStringLiteral("tarvelin.PortData"));
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    /** Start-up preparation. Shows its messages through \a prompt and returns false when
        the program must end (file held by another instance, template missing). */
    bool prepare(Prompt& prompt);
    /** The database is open and usable. */
    bool isPrepared() const { return m_prepared; }

    /** Full path of PortData.mdb. */
    QString filePath() const;
    QString templatePath() const;
    QSqlDatabase database() const;
    QString connectionName() const { return m_connectionName; }

    /** Whether a load also stores its calls in RawPortData. Off by default: the reports
        work from the calls the load keeps in memory, and nothing reads the table back. */
    bool keepsRawPortData() const { return m_keepRawPortData; }
    void setKeepsRawPortData(bool keep) { m_keepRawPortData = keep; }

    /** Empties all five tables; errors on the result tables are reported and the rest
        are still emptied. */
    void clearTables(Prompt& prompt);

    /** Message of a second instance, naming the full path of the working file. */
    static QString heldOpenMessage(const QString& path);
    static QString missingTemplateMessage();

private:
    QString m_installDir;
    QString m_dataDir;
    QString m_connectionName;
    std::unique_ptr<QLockFile> m_lock;
    bool m_prepared = false;
    bool m_keepRawPortData = false;
};

/**
 * Appends to RawPortData: one prepared insert inside one transaction per
 * load. Nothing reaches the table until commit(); a destroyed appender rolls back. The
 * insert runs on the sqlite3 interface of the connection's own handle, so a row costs no
 * allocation.
 */
class RawPortDataAppender {
public:
    explicit RawPortDataAppender(QSqlDatabase db);
    ~RawPortDataAppender();

    bool begin();
    bool append(const RawPortRecord& record);
    bool commit();
    QString lastError() const { return m_error; }

private:
    void finalize();

    QSqlDatabase m_db;
    sqlite3_stmt* m_insert = nullptr;
    bool m_open = false;
    QString m_error;
};

/** Reads RawPortData in its stored order. */
std::vector<RawPortRecord> readRawPortData(QSqlDatabase db, QString* error = nullptr);

}  // namespace tarvelin
