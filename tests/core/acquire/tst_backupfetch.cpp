/*
 * Tests fetchRawServerData, which copies a server's port activity, call activity and media port
 * views into a local backup file. makeServer builds the server as an SQLite file: writeBackup
 * supplies the tables, then views with the server's names are laid over them and the rows are
 * altered to look as a server stores them. Each test opens that file under the connection name
 * "server", passes that same connection as both database arguments, closes it, and then checks the
 * outcome and the target file. The failure and cancel cases hash the target before and after, to
 * show that an old backup survives byte for byte.
 */
#include "core/acquire/CallDataLoad.h"
#include "core/acquire/RawDataBackup.h"
#include "core/data/LocalDatabase.h"
#include "core/data/SqlHelpers.h"
#include "core/reports/Session.h"
#include "core/support/ProgressSink.h"
#include "testlib/BackupFixture.h"
#include "testlib/ScriptedPrompt.h"
#include "testlib/TestFolders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

using namespace tarvelin;
using namespace tarvelin::test;

namespace {

/** A server stand-in in SQLite: the tables behind views named as the server names them. */
QString makeServer(const QString& path, const std::vector<ActivityRow>& rows, bool withCalls = true,
                   bool brokenView = false) {
    // writeBackup creates tbl_PortActivity, tbl_CallActivity and tbl_MediaPort with the two port
    // names, and the views below read from those tables.
    writeBackup(path, rows, {QStringLiteral("Port 1"), QStringLiteral("Port 2")});
    const QString name = QStringLiteral("mk");
    {
        // A private connection name keeps this setup apart from the "server" connection that the
        // tests later open on the same file.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        // The broken view exposes only CallGUID and CreatedDateTime, so the fetch cannot read the
        // other columns and has to fail with an error message.
        q.exec(brokenView ? QStringLiteral("CREATE VIEW vw_PortActivity AS SELECT CallGUID, "
                                           "CreatedDateTime FROM tbl_PortActivity")
                          : QStringLiteral(
                                "CREATE VIEW vw_PortActivity AS SELECT * FROM tbl_PortActivity"));
        q.exec(QStringLiteral("CREATE VIEW vw_CallActivity AS SELECT * FROM tbl_CallActivity"));
        q.exec(QStringLiteral("CREATE VIEW vw_MediaPort AS SELECT DisplayName FROM tbl_MediaPort"));
        // Server values as a real server keeps them: padded port names, NULL numbers.
        q.exec(QStringLiteral(
            "UPDATE tbl_PortActivity SET PortID = PortID || '   ', PhoneNumber = NULL"));
        if (withCalls) {
            // Adds one call row for each port row whose CallType is not 0, reusing its CallGUID
            // and CreatedDateTime; kDay yields three such rows.
            q.exec(
                QStringLiteral("INSERT INTO tbl_CallActivity SELECT CallGUID, 60, CreatedDateTime "
                               "FROM tbl_PortActivity WHERE CallType <> 0"));
        }
        // The query is released and the database closed inside the block, before removeDatabase,
        // so that Qt can drop the connection while nothing still uses it.
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return path;
}

// Hashes the whole file with SHA-256, so two equal hashes mean the backup did not change in any
// byte.
QByteArray fileHash(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Three calls on two ports, each giving two port activity rows, one of them with a non-zero
// CallType; a fetch of this day therefore copies 6 port rows and 3 call rows.
const std::vector<ActivityRow> kDay =
    call(QStringLiteral("a"), 1, QStringLiteral("2026-12-04 09:00:00"),
         QStringLiteral("2026-12-04 09:03:00"), QStringLiteral("Port 2"), 12, 3) +
    call(QStringLiteral("b"), 3, QStringLiteral("2026-12-04 09:00:30"),
         QStringLiteral("2026-12-04 09:01:00"), QStringLiteral("Port 1"), 11, 4) +
    call(QStringLiteral("c"), 4, QStringLiteral("2026-12-04 13:10:00"),
         QStringLiteral("2026-12-04 13:12:30"), QStringLiteral("Port 1"), 12, 1);

}  // namespace

class TestBackupFetch : public QObject {
    Q_OBJECT

private slots:
    void copyHoldsEverythingTrimmed() {
        TestFolders folders;
        const QString server = makeServer(folders.path(QStringLiteral("server.db")), kDay);
        QVERIFY(openSqliteFile(QStringLiteral("server"), server));
        // The target lies in the data folder and no backup has been written there yet, so this
        // case covers a first fetch.
        const QString target = backupFilePath(folders.dataDir());
        const FetchOutcome out = fetchRawServerData(
            QSqlDatabase::database(QStringLiteral("server")),
            QSqlDatabase::database(QStringLiteral("server")),
            QDir(folders.installDir()).filePath(QStringLiteral("RawServerData_clean.mdb")), target);
        closeConnection(QStringLiteral("server"));
        QVERIFY2(out.ok, qPrintable(out.message));
        QCOMPARE(out.message, QStringLiteral("Data collection done"));
        QCOMPARE(out.portActivityRows, 6);
        QCOMPARE(out.callActivityRows, 3);
        // After a success, no file named like the target with ".partial" appended may remain
        // beside it.
        QVERIFY(!QFile::exists(target + QStringLiteral(".partial")));

        // The copy is read back through its own connection, so the closed server connection plays
        // no part.
        QVERIFY(openSqliteFile(QStringLiteral("copy"), target));
        {
            QSqlQuery q(QSqlDatabase::database(QStringLiteral("copy")));
            QVERIFY(
                q.exec(QStringLiteral("SELECT DISTINCT PortID FROM tbl_PortActivity ORDER BY 1")));
            // The smallest distinct PortID is "Port 1" with its padding gone, which shows that the
            // fetch trims port names.
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("Port 1"));
            // All six NULL phone numbers come back as empty text, not as NULL.
            QVERIFY(q.exec(
                QStringLiteral("SELECT COUNT(*) FROM tbl_PortActivity WHERE PhoneNumber = ''")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 6);
            // Both port names that writeBackup was given reach tbl_MediaPort through vw_MediaPort.
            QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM tbl_MediaPort")));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 2);
        }
        closeConnection(QStringLiteral("copy"));
    }

    // Two failures: a view that lacks columns gives an error message, and a server with no rows
    // gives the no-port-activity message. The last column holds only the start of the expected
    // text.
    void failedOrEmptyFetchKeepsTheOldBackup_data() {
        QTest::addColumn<bool>("brokenView");
        QTest::addColumn<bool>("emptyServer");
        QTest::addColumn<QString>("messageStart");
        QTest::newRow("view lacks columns")
            << true << false << QStringLiteral("Error in mnuFetchRawData:");
        QTest::newRow("no port activity")
            << false << true << QStringLiteral("No port activity data found on the remote server");
    }
    void failedOrEmptyFetchKeepsTheOldBackup() {
        QFETCH(bool, brokenView);
        QFETCH(bool, emptyServer);
        QFETCH(QString, messageStart);
        TestFolders folders;
        const QString target = backupFilePath(folders.dataDir());
        // The data folder is created first so that the old backup can be written into it.
        QDir().mkpath(QFileInfo(target).absolutePath());
        // An old backup with kDay's rows and one port; its hash must survive the failed fetch.
        QVERIFY(writeBackup(target, kDay, {QStringLiteral("Port 1")}));
        const QByteArray before = fileHash(target);

        const QString server =
            makeServer(folders.path(QStringLiteral("server.db")),
                       emptyServer ? std::vector<ActivityRow>{} : kDay, true, brokenView);
        QVERIFY(openSqliteFile(QStringLiteral("server"), server));
        const FetchOutcome out = fetchRawServerData(
            QSqlDatabase::database(QStringLiteral("server")),
            QSqlDatabase::database(QStringLiteral("server")),
            QDir(folders.installDir()).filePath(QStringLiteral("RawServerData_clean.mdb")), target);
        closeConnection(QStringLiteral("server"));
        QVERIFY(!out.ok);
        QVERIFY2(out.message.startsWith(messageStart), qPrintable(out.message));
        // The target must still be the old backup byte for byte, with no ".partial" file left
        // behind.
        QCOMPARE(fileHash(target), before);
        QVERIFY(!QFile::exists(target + QStringLiteral(".partial")));
    }

    void cancelledFetchKeepsTheOldBackup() {
        TestFolders folders;
        const QString target = backupFilePath(folders.dataDir());
        QDir().mkpath(QFileInfo(target).absolutePath());
        // Here the old backup is empty, with no rows and no port names.
        QVERIFY(writeBackup(target, {}, {}));
        const QByteArray before = fileHash(target);
        std::vector<ActivityRow> many;
        // 3000 calls on one port with the same times give the fetch many rows to copy; the ids m0
        // to m2999 keep them apart.
        for (int i = 0; i < 3000; ++i) {
            append(many,
                   call(QStringLiteral("m%1").arg(i), 1, QStringLiteral("2026-12-04 09:00:00"),
                        QStringLiteral("2026-12-04 09:00:10"), QStringLiteral("Port 1")));
        }
        const QString server = makeServer(folders.path(QStringLiteral("server.db")), many);
        QVERIFY(openSqliteFile(QStringLiteral("server"), server));
        const FetchOutcome out = fetchRawServerData(
            QSqlDatabase::database(QStringLiteral("server")),
            QSqlDatabase::database(QStringLiteral("server")),
            QDir(folders.installDir()).filePath(QStringLiteral("RawServerData_clean.mdb")), target,
            [](qint64, qint64) { return false; });
        closeConnection(QStringLiteral("server"));
        QVERIFY(!out.ok);
        QCOMPARE(fileHash(target), before);
    }

    // Without call activity the fetch still succeeds, with six port rows, zero call rows and a
    // written target.
    void noCallActivityStillGivesACopy() {
        TestFolders folders;
        const QString server =
            makeServer(folders.path(QStringLiteral("server.db")), kDay, /*withCalls=*/false);
        QVERIFY(openSqliteFile(QStringLiteral("server"), server));
        const QString target = backupFilePath(folders.dataDir());
        const FetchOutcome out = fetchRawServerData(
            QSqlDatabase::database(QStringLiteral("server")),
            QSqlDatabase::database(QStringLiteral("server")),
            QDir(folders.installDir()).filePath(QStringLiteral("RawServerData_clean.mdb")), target);
        closeConnection(QStringLiteral("server"));
        QVERIFY(out.ok);
        QCOMPARE(out.portActivityRows, 6);
        QCOMPARE(out.callActivityRows, 0);
        QVERIFY(QFile::exists(target));
    }

    // Load a day from the "server", fetch, open the copy, load the same day: same rows.
    void loadingTheCopyGivesTheSameRawPortData() {
        TestFolders folders;
        ScriptedPrompt prompt;
        NullProgress progress;
        LocalDatabase db(folders.installDir(), folders.dataDir());
        QVERIFY(db.prepare(prompt));
        db.setKeepsRawPortData(true);  // compared through the stored table
        // Both loads below use this zone, so any shift from UTC to local time applies to them
        // equally.
        Session session(folders.installDir(), folders.dataDir(), db, prompt,
                        LocalZone(QTimeZone("Europe/Helsinki")));
        const QString server = makeServer(folders.path(QStringLiteral("server.db")), kDay);
        // The server file itself is opened as the session's source, and its port list is rebuilt
        // from it before the first load.
        QVERIFY(session.source.openBackup(server));
        session.sourceText = localFileSourceText();
        buildPortDictionaryFromBackup(session.ports, session.source.database());
        QCOMPARE(session.loadDay(QDate(2026, 12, 4), progress).status, LoadStatus::Loaded);
        // Stored raw port rows from the first load, read before the second load replaces them.
        const auto fromServer = readRawPortData(db.database());

        const QString target = backupFilePath(folders.dataDir());
        // The session's own open connection is the fetch source here, in both database arguments.
        QVERIFY(fetchRawServerData(
                    session.source.database(), session.source.database(),
                    QDir(folders.installDir()).filePath(QStringLiteral("RawServerData_clean.mdb")),
                    target)
                    .ok);
        QVERIFY(session.source.openBackup(target));
        // The port dictionary is rebuilt from the copy, so the port numbers in the second load
        // come from the copied tbl_MediaPort.
        buildPortDictionaryFromBackup(session.ports, session.source.database());
        QCOMPARE(session.loadDay(QDate(2026, 12, 4), progress).status, LoadStatus::Loaded);
        const auto fromCopy = readRawPortData(db.database());
        // Rows are compared pairwise in stored order on port, start, end and call type.
        QCOMPARE(fromCopy.size(), fromServer.size());
        for (size_t i = 0; i < fromCopy.size(); ++i) {
            QCOMPARE(fromCopy[i].port, fromServer[i].port);
            QCOMPARE(fromCopy[i].startTime, fromServer[i].startTime);
            QCOMPARE(fromCopy[i].endTime, fromServer[i].endTime);
            QCOMPARE(fromCopy[i].callType, fromServer[i].callType);
        }
    }
};

QTEST_GUILESS_MAIN(TestBackupFetch)
#include "tst_backupfetch.moc"
