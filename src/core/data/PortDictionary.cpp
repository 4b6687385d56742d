/*
 * Keeps port display names and numbers in both directions: m_byName maps a name to its number,
 * m_byNumber a number to the first name given it, and the lists keep insertion order. m_highest
 * tracks the largest number handed out. buildPortDictionary fills the dictionary from a server
 * query, numbering rows by their position. portIdOf then resolves the names of loaded records and
 * appends unknown ones above the highest number.
 */
#include "core/data/PortDictionary.h"

#include "core/support/Prompt.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace tarvelin {

void PortDictionary::clear() {
    m_names.clear();
    m_numbers.clear();
    m_byName.clear();
    m_byNumber.clear();
    m_highest = 0;
}

bool PortDictionary::insert(const QString& name, int number) {
    // A name already present is rejected and nothing changes.
    if (m_byName.contains(name)) {
        return false;
    }
    m_names.append(name);
    m_numbers.append(number);
    m_byName.insert(name, number);
    if (!m_byNumber.contains(number)) {
        m_byNumber.insert(number, name);  // the first entry with a number wins a look-up
    }
    m_highest = qMax(m_highest, number);
    return true;
}

int PortDictionary::portIdOf(const QString& name) {
    // Blanks are trimmed here; find() and insert() use the name exactly as given.
    const QString key = name.trimmed();
    if (key.isEmpty()) {
        return -1;
    }
    if (const auto it = m_byName.constFind(key); it != m_byName.constEnd()) {
        return it.value();
    }
    // After the highest number, not after the entry count: a duplicate on the server leaves
    // a number unused, and entry count + 1 would then hand out a number already in use.
    const int number = m_highest + 1;
    // The key was not found above, so this insert always succeeds.
    insert(key, number);
    return number;
}

int PortDictionary::find(const QString& name) const {
    return m_byName.value(name, -1);
}

QString PortDictionary::portNameOf(int id) const {
    // An unknown number gives an empty string.
    return m_byNumber.value(id);
}

int buildPortDictionary(PortDictionary& dict, QSqlDatabase db, Prompt& prompt,
                        const QString& query) {
    // Cleared before the query, so a failed query leaves the dictionary empty.
    dict.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(query)) {
        //: %1 is an error number, %2 its description
        prompt.warning(
            QCoreApplication::translate("PortDictionary",
                                        "Error %1 (%2) in procedure ConstructPortDictionary "
                                        "of Module modMain")
                .arg(q.lastError().nativeErrorCode(), q.lastError().text()));
        return -1;
    }
    int counter = 1;
    int rows = 0;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // On a rejected duplicate the counter still advances, which leaves that number unused.
        if (!dict.insert(name, counter)) {
            prompt.warning(
                QCoreApplication::translate("PortDictionary",
                                            "Error 457 (This key is already associated with an "
                                            "element of this collection) in procedure "
                                            "ConstructPortDictionary of Module modMain"));
        }
        ++counter;
        ++rows;
    }
    // Counts every row read, rejected duplicates included, so the result can exceed dict.size().
    return rows;
}

QString noPortsMessage() {
    return QCoreApplication::translate(
        "PortDictionary",
        "Error - could not find any ports defined on the local system.  Program is exiting.");
}

}  // namespace tarvelin
