// A backup is the user's file: reading it leaves nothing beside it that was not there. A file
// that is no backup never costs the open source.
#include "core/acquire/DataSource.h"
#include "core/data/SqlHelpers.h"
#include "testlib/BackupFixture.h"
#include "testlib/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

Q_DECLARE_METATYPE(tarvelin::SqliteFileFacts)

using namespace tarvelin;
using namespace tarvelin::test;

class tst_DataSource : public QObject {
    Q_OBJECT

private slots:
    void readingAWalBackupLeavesItAsItWas_data();
    void readingAWalBackupLeavesItAsItWas();
    void aFileThatIsNoBackupKeepsTheOpenSource_data();
    void aFileThatIsNoBackupKeepsTheOpenSource();
    void backupDialogStartsInAFolderThatExists();
    void whyAFileDidNotOpen_data();
    void whyAFileDidNotOpen();
    void aBackupBeingWrittenIsBusy();
};

namespace {

enum class Bad { Text, OtherTables, MissingColumn, BrokenView, Folder, Damaged, Missing };

/** Makes at \a path a file that goes wrong the way \a bad says; false when it cannot. */
bool writeBadFile(const QString& path, Bad bad) {
    const auto sql = [&path](const QStringList& statements) {
        bool ok = true;
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bad"));
            db.setDatabaseName(path);
            ok = db.open();
            QSqlQuery q(db);
            for (const QString& statement : statements) {
                ok = ok && q.exec(statement);
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bad"));
        return ok;
    };
    switch (bad) {
        case Bad::Text: {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) &&
                   f.write("CallGUID;CallType;CreatedDateTime\nnot a database at all\n") > 0;
        }
        case Bad::OtherTables:
            return sql({QStringLiteral("CREATE TABLE LocalPortData (PortNumber INTEGER)")});
        case Bad::MissingColumn:
            return sql(
                {QStringLiteral("CREATE TABLE tbl_PortActivity (CallGUID TEXT, CallType "
                                "INTEGER, CreatedDateTime TEXT, PortID TEXT, "
                                "PortsAvailableToTakeCalls INTEGER)")});
        case Bad::BrokenView:
            // A view over a table the copy left out.
            return sql({QStringLiteral("CREATE TABLE PortEvents (CallGUID TEXT)"),
                        QStringLiteral("CREATE VIEW tbl_PortActivity AS SELECT * FROM PortEvents"),
                        QStringLiteral("DROP TABLE PortEvents")});
        case Bad::Folder:
            return QDir().mkpath(path);
        case Bad::Damaged: {
            // A real header over pages that are not: SQLite opens it and fails on the schema.
            if (!writeBackup(path, {}, {})) {
                return false;
            }
            QFile f(path);
            if (!f.open(QIODevice::ReadWrite) || !f.seek(100)) {
                return false;
            }
            return f.write(QByteArray(4000, '\x5a')) == 4000;
        }
        case Bad::Missing:
            return true;
    }
    return false;
}

}  // namespace

Q_DECLARE_METATYPE(Bad)

void tst_DataSource::readingAWalBackupLeavesItAsItWas_data() {
    QTest::addColumn<bool>("otherConnection");
    QTest::addColumn<bool>("rowsInLog");
    QTest::addColumn<bool>("sidecarsAfter");
    // SQLite's read-only connection makes -wal and -shm files it cannot remove again.
    QTest::newRow("nothing beside it") << false << false << false;
    // Another connection keeps them: they are its, not ours to remove.
    QTest::newRow("another connection reads it") << true << false << true;
    QTest::newRow("another connection holds rows in the log") << true << true << true;
}

void tst_DataSource::readingAWalBackupLeavesItAsItWas() {
    QFETCH(bool, otherConnection);
    QFETCH(bool, rowsInLog);
    QFETCH(bool, sidecarsAfter);
    TestFolders folders;
    const QString path = folders.dataDir() + QStringLiteral("/wal.mdb");
    QVERIFY(writeBackup(path,
                        call(QStringLiteral("a"), 1, QStringLiteral("2026-03-10 10:00:00"),
                             QStringLiteral("2026-03-10 10:01:00"), QStringLiteral("P1")),
                        {QStringLiteral("P1")}));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("w"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("w"));
    const QString wal = path + QStringLiteral("-wal");
    const QString shm = path + QStringLiteral("-shm");
    QVERIFY(!QFileInfo::exists(wal));

    {
        QSqlDatabase other;
        if (otherConnection) {
            other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
            QVERIFY(q.exec(rowsInLog ? QStringLiteral("INSERT INTO tbl_MediaPort VALUES ('P2')")
                                     : QStringLiteral("SELECT count(*) FROM tbl_MediaPort")));
        }
        DataSource source;
        QString error;
        QVERIFY2(source.openBackup(path, &error), qPrintable(error));
        QSqlQuery q(source.database());
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM tbl_PortActivity")) && q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        q = QSqlQuery();
        QVERIFY(QFileInfo::exists(wal));
        source.close();
        QCOMPARE(QFileInfo::exists(wal), sidecarsAfter);
        QCOMPARE(QFileInfo::exists(shm), sidecarsAfter);
        if (otherConnection) {
            other.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
}

void tst_DataSource::aFileThatIsNoBackupKeepsTheOpenSource_data() {
    QTest::addColumn<Bad>("bad");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("not SQLite") << Bad::Text
                                << QStringList{QStringLiteral("not a SQLite database")};
    QTest::newRow("SQLite without the activity table")
        << Bad::OtherTables << QStringList{QStringLiteral("tbl_PortActivity")};
    QTest::newRow("activity table without a column")
        << Bad::MissingColumn
        << QStringList{QStringLiteral("tbl_PortActivity"), QStringLiteral("PortsInUse")};
    QTest::newRow("a view over a table that is gone")
        << Bad::BrokenView
        << QStringList{QStringLiteral("view tbl_PortActivity"), QStringLiteral("PortEvents")};
    QTest::newRow("unreadable: a folder") << Bad::Folder << QStringList{QStringLiteral("folder")};
    QTest::newRow("unreadable: damaged pages")
        << Bad::Damaged << QStringList{QStringLiteral("malformed")};
    QTest::newRow("missing") << Bad::Missing << QStringList{QStringLiteral("does not exist")};
}

void tst_DataSource::aFileThatIsNoBackupKeepsTheOpenSource() {
    QFETCH(Bad, bad);
    QFETCH(QStringList, words);
    TestFolders folders;
    const QString good = folders.path(QStringLiteral("good.mdb"));
    QVERIFY(writeBackup(good,
                        call(QStringLiteral("a"), 1, QStringLiteral("2026-03-10 10:00:00"),
                             QStringLiteral("2026-03-10 10:01:00"), QStringLiteral("P1")),
                        {QStringLiteral("P1")}));
    const QString path = folders.path(QStringLiteral("bad.mdb"));
    QVERIFY(writeBadFile(path, bad));

    DataSource source;
    QString error;
    QVERIFY2(source.openBackup(good, &error), qPrintable(error));
    QVERIFY(!source.openBackup(path, &error));
    for (const QString& word : words) {
        QVERIFY2(error.contains(word), qPrintable(error));
    }
    QVERIFY2(error.contains(QDir::toNativeSeparators(path)), qPrintable(error));
    QVERIFY(source.isOpen());
    QCOMPARE(source.filePath(), good);
    QCOMPARE(source.dialect(), SourceDialect::LocalFile);
    QSqlQuery q(source.database());
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM tbl_PortActivity")) && q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    q = QSqlQuery();
    // Nothing of the trial is left: no connection, nothing beside the file.
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList{source.database().connectionName()});
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));

    const QString message = backupOpenFailureMessage(error);
    QVERIFY(message.startsWith(QStringLiteral("Could not open MDB file of raw port output data")));
    QVERIFY(message.contains(error));
}

void tst_DataSource::backupDialogStartsInAFolderThatExists() {
    TestFolders folders;
    const QString home = folders.path(QStringLiteral("home"));
    QCOMPARE(backupDialogFolder({}, home), home);
    QCOMPARE(backupDialogFolder(folders.dataDir(), home), folders.dataDir());
    QCOMPARE(backupDialogFolder(folders.path(QStringLiteral("gone")), home), home);
}

void tst_DataSource::whyAFileDidNotOpen_data() {
    QTest::addColumn<SqliteFileFacts>("facts");
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("says");
    const auto facts = [](bool writer, bool journal, bool walMode, bool wal, bool writable) {
        return SqliteFileFacts{writer, journal, walMode, wal, writable};
    };
    QTest::newRow("a writer holds the lock")
        << facts(true, true, false, false, true) << "database is locked"
        << "is busy";
    QTest::newRow("locked, the lock not seen")
        << facts(false, false, false, false, true) << "database is locked"
        << "is busy";
    QTest::newRow("a journal left by a writer that stopped")
        << facts(false, true, false, false, true) << "disk I/O error"
        << "unfinished change";
    QTest::newRow("a log in a folder that cannot be written")
        << facts(false, false, true, true, false) << "unable to open"
        << "cannot be written";
    QTest::newRow("a WAL file without its log, folder read-only")
        << facts(false, false, true, false, false) << "unable to open"
        << "cannot be written";
    QTest::newRow("anything else: the driver's words")
        << facts(false, false, false, false, true) << "file is not a database"
        << "file is not a database";
}

void tst_DataSource::whyAFileDidNotOpen() {
    QFETCH(SqliteFileFacts, facts);
    QFETCH(QString, driver);
    QFETCH(QString, says);
    const QString text =
        sqliteOpenFailureText(QStringLiteral("/srv/RawServerData.mdb"), driver, true, facts);
    QVERIFY2(text.contains(says), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("damaged")), qPrintable(text));
}

void tst_DataSource::aBackupBeingWrittenIsBusy() {
    // Another program in a write transaction that holds the file's lock: named as busy, not
    // as damage, once the 5-second wait is over; readable again once it has finished.
    TestFolders folders;
    const QString path = folders.path(QStringLiteral("busy.mdb"));
    QVERIFY(writeBackup(path,
                        call(QStringLiteral("a"), 1, QStringLiteral("2026-03-10 10:00:00"),
                             QStringLiteral("2026-03-10 10:01:00"), QStringLiteral("P1")),
                        {QStringLiteral("P1")}));
    QProcess writer;
    writer.start(QStringLiteral("sqlite3"), {path});
    QVERIFY(writer.waitForStarted());
    writer.write("BEGIN EXCLUSIVE;\nDELETE FROM tbl_PortActivity;\nSELECT 'holding';\n");
    QVERIFY(writer.waitForReadyRead(10000));
    QVERIFY(writer.readAll().contains("holding"));

    DataSource source;
    QString error;
    QVERIFY(!source.openBackup(path, &error));
    QVERIFY2(error.contains(QStringLiteral("is busy")), qPrintable(error));
    QVERIFY2(!error.contains(QStringLiteral("damaged")), qPrintable(error));

    writer.write("ROLLBACK;\n.quit\n");
    writer.closeWriteChannel();
    QVERIFY(writer.waitForFinished(10000));
    QVERIFY2(source.openBackup(path, &error), qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_DataSource)
#include "tst_datasource.moc"
