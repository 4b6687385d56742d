/*
 * Writes a SampleData result in two forms: one SQLite backup file, or a pair of PostgreSQL COPY
 * scripts. writeBackupFile prepares a temporary file beside the target, either copied from a
 * template or given the built-in schema, fills it through a Connection with fill inside one
 * transaction, then renames it over the target. writePostgresCopyFiles streams text rows into two
 * CopyFile buffers backed by QSaveFile, so a file appears only when it is committed. Both writers
 * make tbl_PortActivity rows from data.events, tbl_CallActivity rows from data.calls and
 * tbl_MediaPort rows from data.portNames.
 */
#include "SampleDataWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>
#include <filesystem>
#include <system_error>

namespace tarvelin::sampledata {

namespace {

// Builds the failure form of WriteResult; success is written inline as {true, {}}.
WriteResult failed(QString message) {
    return {false, std::move(message)};
}

// Reads the built-in schema resource and splits it into statements: whole lines whose trimmed text
// starts with "--" are dropped, the rest is cut at every ';', and blank pieces are discarded. An
// unreadable resource gives an empty list, which fill reports as an error.
QStringList schemaStatements() {
    QFile schema(QStringLiteral(":/tarvelin/sampledata/RawServerData.sql"));
    if (!schema.open(QIODevice::ReadOnly)) {
        return {};
    }
    QString text;
    const QStringList lines = QString::fromUtf8(schema.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (!line.trimmed().startsWith(QLatin1String("--"))) {
            text += line + QLatin1Char('\n');
        }
    }
    QStringList statements;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        if (!part.trimmed().isEmpty()) {
            statements.append(part.trimmed());
        }
    }
    return statements;
}

/** Owns a uniquely named connection and removes it after every query on it is gone. */
class Connection {
public:
    // The shared atomic counter gives each Connection its own name (the first is
    // tarvelin_sampledata_0), so separate writers never share a connection. An open failure is
    // kept in m_error and leaves isOpen false.
    explicit Connection(const QString& file) {
        static std::atomic<int> counter{0};
        m_name = QStringLiteral("tarvelin_sampledata_%1").arg(counter++);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        m_open = db.open();
        if (!m_open) {
            m_error = db.lastError().text();
        }
    }
    // The handle lives in its own block so that no QSqlDatabase copy for this name remains when
    // removeDatabase runs, as Qt expects.
    ~Connection() {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    // Fetches the registered connection without trying to open it again.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    bool m_open = false;
    QString m_error;
};

QString fill(const SampleData& data, QSqlDatabase db, bool createSchema) {
    QSqlQuery q(db);
    auto run = [&](const QString& sql) { return q.exec(sql) ? QString() : q.lastError().text(); };
    // The file is thrown away on any failure, so it needs no journal while it is built.
    for (const char* pragma :
         {"PRAGMA journal_mode=OFF", "PRAGMA synchronous=OFF", "PRAGMA cache_size=-65536"}) {
        if (QString e = run(QString::fromLatin1(pragma)); !e.isEmpty()) {
            return e;
        }
    }
    if (createSchema) {
        const QStringList statements = schemaStatements();
        if (statements.isEmpty()) {
            return QStringLiteral("the built-in table layout could not be read");
        }
        for (const QString& statement : statements) {
            if (QString e = run(statement); !e.isEmpty()) {
                return e;
            }
        }
    }
    // When a template was copied no schema is created, so this check is what catches a template
    // lacking one of the tables; names match case-insensitively.
    const QStringList tables = db.tables();
    for (const char* table : {"tbl_PortActivity", "tbl_CallActivity", "tbl_MediaPort"}) {
        if (!tables.contains(QString::fromLatin1(table), Qt::CaseInsensitive)) {
            return QStringLiteral("table %1 is missing").arg(QString::fromLatin1(table));
        }
    }
    // One transaction holds all inserts so rows are not committed one at a time.
    if (!db.transaction()) {
        return db.lastError().text();
    }

    QSqlQuery port(db);
    if (!port.prepare(QStringLiteral(
            "INSERT INTO tbl_PortActivity (CallGUID, CallType, CreatedDateTime, PhoneNumber, "
            "PortID, PortsAvailableToTakeCalls, PortsInUse) VALUES (?, ?, ?, ?, ?, ?, ?)"))) {
        return port.lastError().text();
    }
    // QLatin1String("") gives a non-null empty QString, whereas a default QString is null and
    // would bind as NULL.
    const QString empty = QLatin1String("");
    QByteArray time;
    // Each event is one row: a hang-up uses code 0 and no phone number, a start uses the call's
    // own type. The port name comes from the call's 0-based index.
    for (const PortEvent& e : data.events) {
        const SimulatedCall& call = data.calls[e.call];
        time.clear();
        appendUtc(time, e.utc);
        port.bindValue(0, callGuidText(call));
        port.bindValue(1, e.hangup ? int(Hangup) : int(call.type));
        port.bindValue(2, QString::fromLatin1(time));
        // The backup keeps a missing number as an empty text, never as NULL.
        const QString phone = e.hangup ? QString() : phoneNumberText(call);
        port.bindValue(3, phone.isEmpty() ? empty : phone);
        port.bindValue(4, data.portNames.at(call.port));
        port.bindValue(5, e.portsAvailableToTakeCalls);
        port.bindValue(6, e.portsInUse);
        if (!port.exec()) {
            return port.lastError().text();
        }
    }

    QSqlQuery activity(db);
    if (!activity.prepare(QStringLiteral("INSERT INTO tbl_CallActivity (CallGUID, CallDuration, "
                                         "CreatedDateTime) VALUES (?, ?, ?)"))) {
        return activity.lastError().text();
    }
    // One row per call, stamped with its start time; the duration is endUtc - startUtc in seconds,
    // e.g. start 1000 and end 1185 give 185.
    for (const SimulatedCall& call : data.calls) {
        time.clear();
        appendUtc(time, call.startUtc);
        activity.bindValue(0, callGuidText(call));
        activity.bindValue(1, qint64(call.endUtc - call.startUtc));
        activity.bindValue(2, QString::fromLatin1(time));
        if (!activity.exec()) {
            return activity.lastError().text();
        }
    }

    QSqlQuery media(db);
    if (!media.prepare(QStringLiteral("INSERT INTO tbl_MediaPort (DisplayName) VALUES (?)"))) {
        return media.lastError().text();
    }
    for (const QString& name : data.portNames) {
        media.bindValue(0, name);
        if (!media.exec()) {
            return media.lastError().text();
        }
    }
    if (!db.commit()) {
        return db.lastError().text();
    }
    return {};
}

// Converts both paths through UTF-16 so non-ASCII paths survive. On failure the system message
// goes to *error, which must not be null, and false is returned.
bool replaceFile(const QString& from, const QString& to, QString* error) {
    std::error_code ec;
    // Replaces the target in one step where the system allows it.
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()), ec);
    if (ec) {
        *error = QString::fromLocal8Bit(ec.message().c_str());
        return false;
    }
    return true;
}

// Works on the UTF-8 bytes, so a tab becomes a backslash followed by "t". Multi-byte characters
// pass through unchanged because none of their bytes equals the four escaped ASCII values.
void appendCopyText(QByteArray& out, const QString& text) {
    // COPY text format: backslash, tab, newline and carriage return are escaped.
    const QByteArray utf8 = text.toUtf8();
    for (char c : utf8) {
        switch (c) {
            case '\\':
                out.append("\\\\");
                break;
            case '\t':
                out.append("\\t");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            default:
                out.append(c);
        }
    }
}

// Collects output in memory and writes it to a QSaveFile once 1 << 20 (1,048,576) bytes build up.
// After a failed open or a short write m_ok stays false and later flushes only discard the buffer.
// Nothing reaches the real path until commit succeeds.
class CopyFile {
public:
    explicit CopyFile(const QString& path) : m_file(path) {
        m_ok = m_file.open(QIODevice::WriteOnly);
    }

    QByteArray& buffer() { return m_buffer; }
    void flushIfFull() {
        if (m_buffer.size() >= (1 << 20)) {
            flush();
        }
    }
    void flush() {
        if (m_ok && m_file.write(m_buffer) != m_buffer.size()) {
            m_ok = false;
        }
        m_buffer.clear();
    }
    /** Empty on success. */
    QString commit() {
        flush();
        // When m_ok is already false, QSaveFile::commit is skipped and the file's error text is
        // returned.
        if (!m_ok || !m_file.commit()) {
            return m_file.errorString();
        }
        return {};
    }

private:
    QSaveFile m_file;
    QByteArray m_buffer;
    bool m_ok = false;
};

}  // namespace

// Fills target + ".tmp" and renames it over the target only after fill succeeded. A template is
// used only when it is named and exists; otherwise the schema is created. Every failure removes
// the temporary file and leaves any existing target untouched.
WriteResult writeBackupFile(const SampleData& data, const QString& file,
                            const QString& templateFile) {
    const QString target = QFileInfo(file).absoluteFilePath();
    const QString temp = target + QStringLiteral(".tmp");
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        return failed(QStringLiteral("Could not create the folder %1. Check the path and your "
                                     "permissions, or choose another output file.")
                          .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath())));
    }
    // A leftover temporary file from an earlier run must go first, because QFile::copy does not
    // overwrite an existing file.
    QFile::remove(temp);
    bool createSchema = true;
    if (!templateFile.isEmpty() && QFileInfo::exists(templateFile)) {
        if (!QFile::copy(templateFile, temp)) {
            return failed(
                QStringLiteral("Could not copy the template %1 to %2. Check that the "
                               "folder is writable.")
                    .arg(QDir::toNativeSeparators(templateFile), QDir::toNativeSeparators(temp)));
        }
        // An installed template may be read-only; its copy must not be.
        QFile::setPermissions(
            temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        createSchema = false;
    }

    QString error;
    {
        // The Connection lives in this block so the database is closed and deregistered before the
        // file is renamed or removed.
        Connection connection(temp);
        error =
            connection.isOpen() ? fill(data, connection.db(), createSchema) : connection.error();
    }
    if (error.isEmpty()) {
        QString renameError;
        if (replaceFile(temp, target, &renameError)) {
            return {true, {}};
        }
        error = renameError;
    }
    QFile::remove(temp);
    return failed(QStringLiteral("Could not write the sample data to %1: %2. Check the path, "
                                 "the free disk space and the template file, then try again.")
                      .arg(QDir::toNativeSeparators(target), error));
}

// rpt.sql holds the port and call rows as two COPY blocks, and dir.sql holds the port names. Here
// a missing phone number is written as NULL, unlike the empty text in the backup file.
WriteResult writePostgresCopyFiles(const SampleData& data, const QString& dir) {
    if (!QDir().mkpath(dir)) {
        return failed(QStringLiteral("Could not create the folder %1. Check the path and your "
                                     "permissions.")
                          .arg(QDir::toNativeSeparators(dir)));
    }
    const QDir folder(dir);

    CopyFile rpt(folder.filePath(QStringLiteral("rpt.sql")));
    QByteArray& out = rpt.buffer();
    out.append("-- Sample port and call activity for the reporting database (UTC times).\n");
    out.append(
        "COPY tbl_PortActivity (callguid, calltype, createddatetime, phonenumber, portid, "
        "portsavailabletotakecalls, portsinuse) FROM stdin;\n");
    for (const PortEvent& e : data.events) {
        const SimulatedCall& call = data.calls[e.call];
        // The GUID text is hexadecimal digits and dashes, so the Latin-1 conversion loses nothing.
        out.append(callGuidText(call).toLatin1());
        out.append('\t');
        out.append(QByteArray::number(e.hangup ? int(Hangup) : int(call.type)));
        out.append('\t');
        appendUtc(out, e.utc);
        out.append('\t');
        const QString phone = e.hangup ? QString() : phoneNumberText(call);
        if (phone.isEmpty()) {
            // \N is the NULL marker of COPY text format.
            out.append("\\N");
        } else {
            appendCopyText(out, phone);
        }
        out.append('\t');
        appendCopyText(out, data.portNames.at(call.port));
        out.append('\t');
        out.append(QByteArray::number(e.portsAvailableToTakeCalls));
        out.append('\t');
        out.append(QByteArray::number(e.portsInUse));
        out.append('\n');
        rpt.flushIfFull();
    }
    // A line holding only "\." ends a COPY block's data; the blank line separates the next
    // command.
    out.append("\\.\n\n");
    out.append("COPY tbl_CallActivity (callguid, callduration, createddatetime) FROM stdin;\n");
    for (const SimulatedCall& call : data.calls) {
        out.append(callGuidText(call).toLatin1());
        out.append('\t');
        out.append(QByteArray::number(call.endUtc - call.startUtc));
        out.append('\t');
        appendUtc(out, call.startUtc);
        out.append('\n');
        rpt.flushIfFull();
    }
    out.append("\\.\n");

    CopyFile dirSql(folder.filePath(QStringLiteral("dir.sql")));
    QByteArray& ports = dirSql.buffer();
    ports.append("-- Sample media ports for the directory database.\n");
    ports.append("COPY tbl_MediaPort (displayname) FROM stdin;\n");
    for (const QString& name : data.portNames) {
        appendCopyText(ports, name);
        ports.append('\n');
    }
    ports.append("\\.\n");

    // Files are committed in order; if rpt.sql fails, dir.sql is never committed and its QSaveFile
    // discards the output.
    for (auto [copy, name] : {std::pair{&rpt, "rpt.sql"}, std::pair{&dirSql, "dir.sql"}}) {
        if (const QString e = copy->commit(); !e.isEmpty()) {
            return failed(
                QStringLiteral("Could not write %1: %2. Check the folder and the free "
                               "disk space, then try again.")
                    .arg(QDir::toNativeSeparators(folder.filePath(QString::fromLatin1(name))), e));
        }
    }
    return {true, {}};
}

}  // namespace tarvelin::sampledata
