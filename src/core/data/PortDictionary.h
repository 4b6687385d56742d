#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tarvelin {

class Prompt;

/**
 * dictPorts: port display names to port numbers 1 .. N, in insertion order. Keys compare
 * exactly (case counts).
 */
class PortDictionary {
public:
    void clear();
    int size() const { return m_names.size(); }
    bool isEmpty() const { return m_names.isEmpty(); }

    /** Adds \a name (as given) with \a number; false when the name is already present. */
    bool insert(const QString& name, int number);

    /** The number of \a name after trimming blanks; -1 for an empty name (the caller
        reports it). A name not yet known is added after all known ports (highest number
        + 1) and keeps that number. */
    int portIdOf(const QString& name);
    /** The number of an exact key, or -1; never adds. */
    int find(const QString& name) const;

    /** The display name of port \a id; empty when no port has that number. */
    QString portNameOf(int id) const;

    /** Names in insertion order. */
    const QStringList& names() const { return m_names; }
    int highestNumber() const { return m_highest; }

private:
    QStringList m_names;
    QVector<int> m_numbers;
    QHash<QString, int> m_byName;
    QHash<int, QString> m_byNumber;
    int m_highest = 0;
};

/**
 * buildPortDictionary: rebuilds \a dict from the rows of \a query on \a db (the first
 * column is the display name), numbering them 1, 2, ... in the order delivered. A name
 * delivered twice keeps its first number and the number meant for it stays unused; each
 * such failure is reported through \a prompt. Returns the number of rows read, or -1 when
 * the query failed (reported as well).
 */
int buildPortDictionary(PortDictionary& dict, QSqlDatabase db, Prompt& prompt,
                        const QString& query = QStringLiteral(
                            "SELECT DisplayName FROM vw_MediaPort ORDER BY DisplayName"));

/** The message shown, and the program ended, when the server has no ports. */
QString noPortsMessage();

}  // namespace tarvelin
