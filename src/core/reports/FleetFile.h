#pragma once

#include <QByteArray>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <vector>

namespace tarvelin {

/** One site of a fleet: where its calls are read, its zone and what it shares. */
struct FleetSite {
    /** Its line in the fleet file. */
    int line = 0;
    QString name;
    /** A backup file (made absolute), or a server's host and port. */
    QString backupPath;
    QString host;
    QString port;
    QTimeZone zone;
    /** The ports it has; unset: the port list's size. */
    std::optional<int> ports;
    /** The pool whose capacity it shares; empty: none. */
    QString pool;
    /** The server login; empty: the saved one. */
    QString login;

    bool isServer() const { return !host.isEmpty(); }
};

struct FleetFile {
    std::vector<FleetSite> sites;
    /** Why the file cannot be used, naming the line and column; empty when it can. */
    QString error;
};

/**
 * A fleet file: CSV with a header; the columns are found by name (unknown ones are ignored):
 * site (unique), source (a backup file, relative to the fleet file's folder, or
 * "server:HOST[:PORT]"), time_zone (IANA), and optionally ports, pool and login. A password
 * never belongs in it: a column of that name is refused. The first bad line is named with its
 * column, and no site is given then.
 */
FleetFile readFleetFile(const QString& path);
/** The same over the file's \a bytes; \a path names it and its folder anchors backups. */
FleetFile parseFleetFile(const QByteArray& bytes, const QString& path);

/** Passwords by host, port and login, as a PostgreSQL password file keeps them: lines of
    host:port:login:password, "*" matching any host, port or login, a backslash before ":" or
    "\" taking it as itself, "#" starting a comment. */
struct PasswordFile {
    struct Entry {
        QString host;
        QString port;
        QString login;
        QString password;
    };
    std::vector<Entry> entries;
    /** Why it cannot be used; empty when it can. */
    QString error;

    /** The password of the first line that matches; nullopt when none does. */
    std::optional<QString> passwordFor(const QString& host, const QString& port,
                                       const QString& login) const;
};

/** Reads \a path; refused when anyone but its owner may read or change it. */
PasswordFile readPasswordFile(const QString& path);
/** The entries of \a text (no check of the file's mode). */
PasswordFile parsePasswordFile(const QByteArray& text);

}  // namespace tarvelin
