/*
 * Checks two things: LocalDatabase, which keeps a working file PortData.mdb in the data folder
 * made from a template in the install folder, and RawPortDataAppender, which stores raw port rows
 * in it. Each test builds fresh folders and a LocalDatabase with its own connection name. It then
 * calls prepare with a ScriptedPrompt, which records messages instead of showing them, so the
 * tests can check the exact texts a user would read. In every test, prepare comes before
 * database(), clearTables or an appender is used.
 */
#include "core/data/LocalDatabase.h"
#include "core/data/SqlHelpers.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

using namespace tarvelin;
using tarvelin::test::ScriptedPrompt;
using tarvelin::test::TestFolders;

class TestLocalDatabase : public QObject {
    Q_OBJECT

private slots:
    // With no working file yet, prepare copies the template in and opens it without any message.
    void firstStartCopiesTemplate() {
        TestFolders folders;
        ScriptedPrompt prompt;
        LocalDatabase db(folders.installDir(), folders.dataDir(), QStringLiteral("t1"));
        QVERIFY(db.prepare(prompt));
        QVERIFY(prompt.messages.isEmpty());
        QVERIFY(QFile::exists(QDir(folders.dataDir()).filePath(QStringLiteral("PortData.mdb"))));
        QVERIFY(db.database().isOpen());
    }

    // Both instances use the same data folder, so the second finds the file held open by the first
    // and fails.
    void secondInstanceIsRefusedWithThePath() {
        TestFolders folders;
        ScriptedPrompt prompt;
        LocalDatabase first(folders.installDir(), folders.dataDir(), QStringLiteral("first"));
        QVERIFY(first.prepare(prompt));
        LocalDatabase second(folders.installDir(), folders.dataDir(), QStringLiteral("second"));
        QVERIFY(!second.prepare(prompt));
        // The message names the absolute path with native separators, and uses \r\n between its
        // two sentences.
        const QString path = QDir::toNativeSeparators(
            QDir(folders.dataDir()).absoluteFilePath(QStringLiteral("PortData.mdb")));
        QCOMPARE(prompt.texts(),
                 QStringList{QStringLiteral("Some other application or another copy of Tarvelin "
                                            "has the local DB file held open: ") +
                             path +
                             QStringLiteral("\r\nPlease close all other applications that may "
                                            "have this file open and try again.")});
        // The first instance's file is untouched and still usable.
        QVERIFY(
            execute(first.database(), QStringLiteral("INSERT INTO RawPortData (Port) VALUES (1)")));
    }

    // A leftover file that is both read-only and not a database is replaced by a fresh copy
    // without asking.
    void readOnlyLeftoverIsReplaced() {
        TestFolders folders;
        const QString path = QDir(folders.dataDir()).filePath(QStringLiteral("PortData.mdb"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("left over from an earlier run");
        }
        // Only the owner may read, so the file cannot be written in place.
        QFile::setPermissions(path, QFile::ReadOwner);
        ScriptedPrompt prompt;
        LocalDatabase db(folders.installDir(), folders.dataDir(), QStringLiteral("t3"));
        QVERIFY(db.prepare(prompt));
        QVERIFY(prompt.messages.isEmpty());
        QSqlQuery q(db.database());
        // This query works only if the file now has the template's tables.
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM RawPortData")));
    }

    void missingTemplateEndsWithItsMessage() {
        // Without PortData_clean.mdb in the install folder, prepare fails and the database stays
        // unprepared.
        TestFolders folders(/*withTemplates=*/false);
        ScriptedPrompt prompt;
        LocalDatabase db(folders.installDir(), folders.dataDir(), QStringLiteral("t4"));
        QVERIFY(!db.prepare(prompt));
        QVERIFY(!db.isPrepared());
        QCOMPARE(prompt.texts(),
                 QStringList{QStringLiteral("Error! Could not find PortData_clean.mdb file in "
                                            "Tarvelin install folder.  Try installing the "
                                            "application again to restore the file.")});
    }

    void clearDatabasesEmptiesAllFiveTables() {
        TestFolders folders;
        ScriptedPrompt prompt;
        LocalDatabase db(folders.installDir(), folders.dataDir(), QStringLiteral("t5"));
        QVERIFY(db.prepare(prompt));
        const QStringList tables{QStringLiteral("RawPortData"), QStringLiteral("PortAvailability"),
                                 QStringLiteral("CallTraffic"), QStringLiteral("CallDistribution"),
                                 QStringLiteral("PortTimeUsage")};
        for (const QString& t : tables) {
            // DEFAULT VALUES puts one row into each table without naming its columns.
            QVERIFY(execute(db.database(), QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t)));
        }
        // Any failure would arrive as a prompt message, so an empty list means all five tables
        // were emptied.
        db.clearTables(prompt);
        QVERIFY(prompt.messages.isEmpty());
        for (const QString& t : tables) {
            QSqlQuery q(db.database());
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 0);
        }
    }

    void appenderStoresNothingWithoutCommit() {
        TestFolders folders;
        ScriptedPrompt prompt;
        LocalDatabase db(folders.installDir(), folders.dataDir(), QStringLiteral("t6"));
        QVERIFY(db.prepare(prompt));
        RawPortRecord r;
        r.port = 3;
        r.callType = CallTypeMWI;
        r.startTime = *parseWallClock(u"2026-12-04 23:58:00");
        r.endTime = *parseWallClock(u"2026-12-05 00:03:00");
        // 23:58 is minute 1438, and 00:03 the next day is minute 3. The five minutes give 300
        // seconds, and the record crosses midnight.
        r.startMinute = 1438;
        r.endMinute = 3;
        r.seconds = 300;
        {
            RawPortDataAppender appender(db.database());
            QVERIFY(appender.begin());
            QVERIFY(appender.append(r));
        }
        QVERIFY(readRawPortData(db.database()).empty());
        {
            RawPortDataAppender appender(db.database());
            QVERIFY(appender.begin());
            QVERIFY(appender.append(r));
            QVERIFY(appender.commit());
        }
        const auto rows = readRawPortData(db.database());
        // Only one row: the first, uncommitted append left nothing behind.
        QCOMPARE(rows.size(), size_t(1));
        // The end minute is read back smaller than the start, exactly as stored, not corrected.
        QCOMPARE(rows[0].startMinute, 1438);
        QCOMPARE(rows[0].endMinute, 3);
        QCOMPARE(rows[0].endTime, r.endTime);
    }
};

QTEST_GUILESS_MAIN(TestLocalDatabase)
#include "tst_localdatabase.moc"
