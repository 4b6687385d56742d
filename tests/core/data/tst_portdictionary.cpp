/*
 * Checks how PortDictionary numbers media port names. buildPortDictionary reads names through the
 * vw_MediaPort view that portsDb builds over tbl_MediaPort. It numbers them from 1 in text order
 * and reports duplicates through the prompt. portIdOf trims a name and appends an unknown one with
 * the next number, while find only looks a name up. Each test opens its database in a block, so
 * the handle is gone before cleanup removes the "ports" connection.
 */
#include "core/data/PortDictionary.h"
#include "core/data/SqlHelpers.h"
#include "testlib/ScriptedPrompt.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace tarvelin;
using tarvelin::test::ScriptedPrompt;

class TestPortDictionary : public QObject {
    Q_OBJECT

    QSqlDatabase portsDb(const QStringList& names) {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ports"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE tbl_MediaPort (DisplayName TEXT)"));
        q.exec(QStringLiteral("CREATE VIEW vw_MediaPort AS SELECT DisplayName FROM tbl_MediaPort"));
        for (const QString& n : names) {
            q.prepare(QStringLiteral("INSERT INTO tbl_MediaPort VALUES (?)"));
            q.addBindValue(n);
            q.exec();
        }
        return db;
    }

private slots:
    // Runs after every test, so each test can reuse the connection name.
    void cleanup() { QSqlDatabase::removeDatabase(QStringLiteral("ports")); }

    void numbersFollowTheTextOrderOfNames() {
        ScriptedPrompt prompt;
        PortDictionary dict;
        {
            QSqlDatabase db = portsDb(
                {QStringLiteral("Port 2"), QStringLiteral("Port 10"), QStringLiteral("Port 1")});
            QCOMPARE(buildPortDictionary(dict, db, prompt), 3);
        }
        // Text order puts "Port 1" before "Port 10" before "Port 2", which gives them 1, 2 and 3.
        QCOMPARE(dict.portIdOf(QStringLiteral("Port 1")), 1);
        QCOMPARE(dict.portIdOf(QStringLiteral("Port 10")), 2);
        QCOMPARE(dict.portIdOf(QStringLiteral("Port 2")), 3);
        QCOMPARE(dict.portIdOf(QStringLiteral(" Port 2 ")), 3);
        QCOMPARE(dict.portNameOf(2), QStringLiteral("Port 10"));
        // Numbers start at 1, so 0 has no name.
        QCOMPARE(dict.portNameOf(0), QString());
        QVERIFY(prompt.messages.isEmpty());
    }

    void unknownNameIsAppendedAndKeepsItsNumber() {
        PortDictionary dict;
        for (int i = 1; i <= 8; ++i) {
            dict.insert(QStringLiteral("P%1").arg(i), i);
        }
        // Spare gets 9, the next number after the largest, 8. Asking again finds it instead of
        // adding it a second time.
        QCOMPARE(dict.portIdOf(QStringLiteral("Spare")), 9);
        QCOMPARE(dict.portIdOf(QStringLiteral("Spare")), 9);
        QCOMPARE(dict.portNameOf(9), QStringLiteral("Spare"));
        // Blank or null names get -1 and are not added, so the size stays 9.
        QCOMPARE(dict.portIdOf(QStringLiteral("   ")), -1);
        QCOMPARE(dict.portIdOf(QString()), -1);
        QCOMPARE(dict.size(), 9);
    }

    void duplicateNameLeavesItsNumberUnusedAndIsReportedOnce() {
        ScriptedPrompt prompt;
        PortDictionary dict;
        {
            QSqlDatabase db =
                portsDb({QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B")});
            buildPortDictionary(dict, db, prompt);
        }
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(prompt.messages[0].text.endsWith(
            QStringLiteral("in procedure ConstructPortDictionary of Module modMain")));
        // The second A took number 2 and left it unused, so B is 3.
        QCOMPARE(dict.find(QStringLiteral("A")), 1);
        QCOMPARE(dict.find(QStringLiteral("B")), 3);
        // A new name must not collide with B.
        QCOMPARE(dict.portIdOf(QStringLiteral("C")), 4);
    }

    void rebuildStartsAfresh() {
        ScriptedPrompt prompt;
        PortDictionary dict;
        // Adds "old" to the empty dictionary. The rebuild must drop it.
        dict.portIdOf(QStringLiteral("old"));
        {
            QSqlDatabase db = portsDb({QStringLiteral("x")});
            buildPortDictionary(dict, db, prompt);
        }
        QCOMPARE(dict.size(), 1);
        QCOMPARE(dict.find(QStringLiteral("old")), -1);
    }
};

QTEST_GUILESS_MAIN(TestPortDictionary)
#include "tst_portdictionary.moc"
