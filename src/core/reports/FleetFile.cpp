/*
 * Turns a fleet file, a CSV list of sites under a header line, into FleetSite entries, and reads a
 * password file of host:port:login:password lines. Parser goes line by line: the first non-blank
 * line names the columns and each later one becomes a site. The first error stops the parse and
 * drops every site, so a result holds either sites or one error naming the file, the line and,
 * where it can, the column. Relative backup paths resolve against the fleet file's own folder.
 * readPasswordFile refuses a file that group or others may reach before parsing it, and
 * passwordFor picks the first matching entry, with '*' matching any value.
 */
#include "core/reports/FleetFile.h"

#include "core/acquire/RemoteConnection.h"
#include "core/reports/Capacity.h"
#include "core/support/ProcessTimeZone.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <sys/stat.h>

namespace tarvelin {

namespace {

/** The fields of one CSV line: commas between them, a field in double quotes may hold
    commas and doubled quotes. nullopt for a quote left open. */
std::optional<QStringList> csvFields(const QString& line) {
    QStringList fields;
    QString field;
    bool quoted = false;
    bool wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote is one quote; a single one closes the field.
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
            field.clear();
        } else if (c == QLatin1Char(',')) {
            // Unquoted fields are trimmed; quoted ones are kept exactly, spaces included.
            fields << (wasQuoted ? field : field.trimmed());
            field.clear();
            wasQuoted = false;
        } else if (!wasQuoted) {
            field += c;
        }
    }
    // Fields never span lines, so a quote still open at the line's end is an error.
    if (quoted) {
        return std::nullopt;
    }
    // The last field has no comma after it; every line yields at least one field.
    fields << (wasQuoted ? field : field.trimmed());
    return fields;
}

/** The columns a fleet file may have, by name; -1 where it has none. */
struct Columns {
    // Indexes into a line's fields: the three required ones are set from the header, the optional
    // ones stay -1 when absent.
    int site = -1;
    int source = -1;
    int zone = -1;
    int ports = -1;
    int pool = -1;
    int login = -1;
};

// Holds the header's column map and the site names seen so far; one Parser serves one file.
class Parser {
public:
    // m_folder is the fleet file's absolute folder, the base for relative backup paths.
    Parser(const QString& path) : m_path(path), m_folder(QFileInfo(path).absolutePath()) {}

    FleetFile parse(const QByteArray& bytes) {
        QString text = QString::fromUtf8(bytes);
        // A leading byte order mark would otherwise become part of the first column's name.
        if (text.startsWith(QChar(0xFEFF))) {
            text.remove(0, 1);
        }
        // Split on \n with any trailing \r removed, so both kinds of line end read alike.
        const QStringList lines = text.split(QLatin1Char('\n'));
        FleetFile file;
        int header = 0;
        // Stops at the first error. Line numbers are 1-based lines of the file, blank lines
        // counted.
        for (int i = 0; i < lines.size() && file.error.isEmpty(); ++i) {
            QString line = lines.at(i);
            if (line.endsWith(QLatin1Char('\r'))) {
                line.chop(1);
            }
            if (line.trimmed().isEmpty()) {
                continue;
            }
            const std::optional<QStringList> fields = csvFields(line);
            if (!fields) {
                file.error = at(i + 1, QCoreApplication::translate(
                                           "FleetFile", "a quote is opened and not closed"));
            } else if (header == 0) {
                header = i + 1;
                file.error = readHeader(*fields);
            } else if (std::optional<FleetSite> site = readSite(*fields, i + 1, &file.error)) {
                file.sites.push_back(std::move(*site));
            }
        }
        if (file.error.isEmpty() && header == 0) {
            file.error = at(1, QCoreApplication::translate(
                                   "FleetFile", "the file is empty: it needs a header line"));
        }
        if (file.error.isEmpty() && file.sites.empty()) {
            file.error =
                at(header, QCoreApplication::translate("FleetFile", "no site follows the header"));
        }
        // On any error the sites read so far are dropped.
        if (!file.error.isEmpty()) {
            file.sites.clear();
        }
        return file;
    }

private:
    QString at(int line, const QString& what) const {
        //: %1 is the fleet file, %2 a line number, %3 what is wrong
        return QCoreApplication::translate("FleetFile", "%1, line %2: %3")
            .arg(QDir::toNativeSeparators(m_path))
            .arg(line)
            .arg(what);
    }
    // column is 0-based and shown 1-based; m_names.value gives an empty name for a column beyond
    // the header.
    QString at(int line, int column, const QString& what) const {
        //: %1 is the fleet file, %2 a line, %3 a column's number, %4 its name, %5 what is wrong
        return QCoreApplication::translate("FleetFile", "%1, line %2, column %3 (%4): %5")
            .arg(QDir::toNativeSeparators(m_path))
            .arg(line)
            .arg(column + 1)
            .arg(m_names.value(column), what);
    }

    QString readHeader(const QStringList& fields) {
        QHash<QString, int> seen;
        // Names match without case or surrounding spaces. Blank names may repeat, but a named
        // column may appear only once.
        for (int c = 0; c < fields.size(); ++c) {
            const QString name = fields.at(c).trimmed().toLower();
            // Every position keeps its name, blank or not, so m_names lines up with field indexes
            // for error messages.
            m_names << name;
            if (name.isEmpty()) {
                continue;
            }
            if (seen.contains(name)) {
                return at(1,
                          QCoreApplication::translate("FleetFile", "the column %1 is named twice")
                              .arg(name));
            }
            seen.insert(name, c);
        }
        // A password column is refused outright, even when its cells are empty.
        if (seen.contains(QStringLiteral("password"))) {
            return at(1,
                      QCoreApplication::translate(
                          "FleetFile",
                          "a fleet file holds no passwords: remove the column password and give "
                          "them with --password-file, or save the logins in the desktop program"));
        }
        for (const char* required : {"site", "source", "time_zone"}) {
            if (!seen.contains(QLatin1String(required))) {
                //: %1 is a column's name
                return at(1, QCoreApplication::translate(
                                 "FleetFile",
                                 "there is no column %1 (the columns are site, source, time_zone "
                                 "and, if wanted, ports, pool and login)")
                                 .arg(QLatin1String(required)));
            }
        }
        // The required columns are known present here; the optional ones fall back to -1.
        m_columns.site = seen.value(QStringLiteral("site"));
        m_columns.source = seen.value(QStringLiteral("source"));
        m_columns.zone = seen.value(QStringLiteral("time_zone"));
        m_columns.ports = seen.value(QStringLiteral("ports"), -1);
        m_columns.pool = seen.value(QStringLiteral("pool"), -1);
        m_columns.login = seen.value(QStringLiteral("login"), -1);
        return {};
    }

    std::optional<FleetSite> readSite(const QStringList& fields, int line, QString* error) {
        // Empty for an absent optional column and for a line shorter than the header, so a short
        // line fails on its empty required field.
        const auto value = [&](int column) {
            return column >= 0 && column < fields.size() ? fields.at(column) : QString();
        };
        const auto fail = [&](int column, const QString& what) {
            *error = at(line, column, what);
            return std::nullopt;
        };
        FleetSite site;
        site.line = line;
        site.name = value(m_columns.site);
        if (site.name.isEmpty()) {
            return fail(m_columns.site,
                        QCoreApplication::translate("FleetFile", "the site has no name"));
        }
        // m_lines maps names to their 1-based line, so 0 from value means not seen yet; names
        // compare exactly, case included.
        if (const int earlier = m_lines.value(site.name); earlier > 0) {
            //: %1 is a site's name, %2 the line that names it first
            return fail(m_columns.site, QCoreApplication::translate(
                                            "FleetFile", "the site %1 is named on line %2 already")
                                            .arg(site.name)
                                            .arg(earlier));
        }
        if (const QString why = readSource(value(m_columns.source), site); !why.isEmpty()) {
            return fail(m_columns.source, why);
        }
        const QString zone = value(m_columns.zone);
        // The zone must be one the process knows, looked up by its UTF-8 name.
        const std::optional<QTimeZone> known = knownTimeZone(zone.toUtf8());
        if (!known) {
            return fail(m_columns.zone,
                        QCoreApplication::translate(
                            "FleetFile", "'%1' is not a known IANA time zone (e.g. Europe/Berlin)")
                            .arg(zone));
        }
        site.zone = *known;
        // An empty cell leaves ports unset, so the site's port list is read when the fleet runs.
        if (const QString ports = value(m_columns.ports); !ports.isEmpty()) {
            bool ok = false;
            const int count = ports.toInt(&ok);
            // A count that is not a whole number, below 1 or above kMaxPortCount is refused.
            if (!ok || count < 1 || count > kMaxPortCount) {
                return fail(m_columns.ports,
                            QCoreApplication::translate(
                                "FleetFile", "'%1' is not a number of ports from 1 to 100000")
                                .arg(ports));
            }
            site.ports = count;
        }
        // Pool and login are taken as written; an empty pool puts the site only in the whole
        // fleet.
        site.pool = value(m_columns.pool);
        site.login = value(m_columns.login);
        // A name is recorded only once its line has passed every check.
        m_lines.insert(site.name, line);
        return site;
    }

    QString readSource(const QString& source, FleetSite& site) const {
        if (source.isEmpty()) {
            return QCoreApplication::translate(
                "FleetFile", "the source is empty: give a backup file or server:HOST[:PORT]");
        }
        // Anything not starting with server:, in any case, is a backup path; a relative one
        // resolves against the fleet file's folder and is cleaned of . and .. segments.
        if (!source.startsWith(QLatin1String("server:"), Qt::CaseInsensitive)) {
            site.backupPath = QDir::cleanPath(QDir(m_folder).absoluteFilePath(source));
            return {};
        }
        // Seven characters is the length of server:.
        const QString address = source.mid(7).trimmed();
        const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
        // An IPv6 address in brackets keeps its own colons.
        const bool hasPort = colon > address.lastIndexOf(QLatin1Char(']'));
        site.host = hasPort ? address.left(colon) : address;
        site.port = hasPort ? address.mid(colon + 1) : defaultServerPort();
        // Brackets are removed only when they enclose the whole host.
        if (site.host.startsWith(QLatin1Char('[')) && site.host.endsWith(QLatin1Char(']'))) {
            site.host = site.host.mid(1, site.host.size() - 2);
        }
        if (site.host.isEmpty()) {
            return QCoreApplication::translate(
                       "FleetFile", "'%1' names no server: give server:HOST or server:HOST:PORT")
                .arg(source);
        }
        // Checked whether the port was given or is the default.
        bool ok = false;
        const int port = site.port.toInt(&ok);
        if (!ok || port < 1 || port > 65535) {
            return QCoreApplication::translate("FleetFile",
                                               "'%1' is not a port number (1 to 65535)")
                .arg(site.port);
        }
        return {};
    }

    QString m_path;
    QString m_folder;
    QStringList m_names;
    Columns m_columns;
    QHash<QString, int> m_lines;
};

/** A password file's field up to the next unescaped ':' from \a at. */
QString passwordField(const QString& line, qsizetype& at, bool last) {
    QString field;
    for (; at < line.size(); ++at) {
        const QChar c = line.at(at);
        if (c == QLatin1Char('\\') && at + 1 < line.size()) {
            field += line.at(++at);
        } else if (c == QLatin1Char(':') && !last) {
            ++at;
            return field;
        } else {
            field += c;
        }
    }
    return field;
}

}  // namespace

FleetFile parseFleetFile(const QByteArray& bytes, const QString& path) {
    return Parser(path).parse(bytes);
}

FleetFile readFleetFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FleetFile failed;
        //: %1 is the fleet file, %2 the system's reason
        failed.error =
            QCoreApplication::translate("FleetFile", "The fleet file %1 cannot be read: %2")
                .arg(QDir::toNativeSeparators(path), file.errorString());
        return failed;
    }
    return parseFleetFile(file.readAll(), path);
}

std::optional<QString> PasswordFile::passwordFor(const QString& host, const QString& port,
                                                 const QString& login) const {
    // Entries are tried in file order and the first match wins, so a specific line must come
    // before a wildcard line it should override. '*' matches any value; other patterns must be
    // equal exactly, case included.
    const auto matches = [](const QString& pattern, const QString& value) {
        return pattern == QLatin1String("*") || pattern == value;
    };
    for (const Entry& e : entries) {
        if (matches(e.host, host) && matches(e.port, port) && matches(e.login, login)) {
            return e.password;
        }
    }
    return std::nullopt;
}

PasswordFile parsePasswordFile(const QByteArray& text) {
    PasswordFile file;
    for (QString line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        // Only a '#' in the first column starts a comment.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        qsizetype at = 0;
        PasswordFile::Entry e;
        e.host = passwordField(line, at, false);
        e.port = passwordField(line, at, false);
        e.login = passwordField(line, at, false);
        // After three fields, at is at the end either because the line had only three or because
        // it ended on the third field's colon: h:p:l is skipped, h:p:l: is kept with an empty
        // password, and h:p:l:pw gives pw.
        if (at >= line.size() && !line.endsWith(QLatin1Char(':'))) {
            continue;  // fewer than four fields: not a line of this file
        }
        e.password = passwordField(line, at, true);
        // Lines that fit no pattern are skipped silently; parsing never sets the file's error.
        file.entries.push_back(std::move(e));
    }
    return file;
}

PasswordFile readPasswordFile(const QString& path) {
    PasswordFile failed;
    const QString name = QDir::toNativeSeparators(path);
    struct stat st {};
    // stat gives the type and mode bits; a missing path, a directory or any other non-regular file
    // is refused.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        failed.error = QCoreApplication::translate(
                           "FleetFile", "The password file %1 is not a file that can be read.")
                           .arg(name);
        return failed;
    }
    // As PostgreSQL refuses its own: passwords others may read are no secret.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        //: %1 is the file, %2 its mode in octal
        failed.error = QCoreApplication::translate(
                           "FleetFile",
                           "The password file %1 may be read or changed by others (mode %2): make "
                           "it yours alone with chmod 600 and run again.")
                           .arg(name)
                           .arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
        return failed;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failed.error =
            QCoreApplication::translate("FleetFile", "The password file %1 cannot be read: %2")
                .arg(name, file.errorString());
        return failed;
    }
    // Any error comes from the checks above; a parsed file carries none.
    return parsePasswordFile(file.readAll());
}

}  // namespace tarvelin
