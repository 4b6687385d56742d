// A backup is the user's file: reading it leaves nothing beside it that was not there. A file
// that is no backup never costs the open source.
#include "core/acquire/DataSource.h"
#include "testlib/BackupFixture.h"
#include "testlib/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace tarvelin;
using namespace tarvelin::test;

// Covers two promises of DataSource. First, reading a WAL-mode backup leaves no -wal or -shm files
// of its own behind. Second, a failed open of a bad file keeps the backup already open, and the
// error names both the file and the cause.
class tst_DataSource : public QObject {
    Q_OBJECT

private slots:
    void readingAWalBackupLeavesItAsItWas_data();
    void readingAWalBackupLeavesItAsItWas();
    void aFileThatIsNoBackupKeepsTheOpenSource_data();
    void aFileThatIsNoBackupKeepsTheOpenSource();
    void backupDialogStartsInAFolderThatExists();
};

namespace {

// Each value is one way a path can fail to be a usable backup. writeBadFile makes the file, and
// the data rows pair each value with the words the error must contain.
enum class Bad { Text, OtherTables, MissingColumn, Folder, Damaged, Missing };

/** Makes at \a path a file that goes wrong the way \a bad says; false when it cannot. */
bool writeBadFile(const QString& path, Bad bad) {
    // Opens SQLite at the path under the connection name "bad" and runs the statements in order.
    // Once one fails, ok is false and the && skips the rest.
    const auto sql = [&path](const QStringList& statements) {
        bool ok = true;
        {
            // Scoped so that db and q are destroyed before removeDatabase, since Qt warns when a
            // connection is removed while still in use.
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
        // Semicolon-separated text, not an SQLite file at all.
        case Bad::Text: {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) &&
                   f.write("CallGUID;CallType;CreatedDateTime\nnot a database at all\n") > 0;
        }
        // A valid SQLite file whose only table is not the activity table.
        case Bad::OtherTables:
            return sql({QStringLiteral("CREATE TABLE LocalPortData (PortNumber INTEGER)")});
        // The activity table lacks PortsInUse, so the error must name both the table and the
        // column.
        case Bad::MissingColumn:
            return sql(
                {QStringLiteral("CREATE TABLE tbl_PortActivity (CallGUID TEXT, CallType "
                                "INTEGER, CreatedDateTime TEXT, PortID TEXT, "
                                "PortsAvailableToTakeCalls INTEGER)")});
        // A folder stands where the file should be.
        case Bad::Folder:
            return QDir().mkpath(path);
        case Bad::Damaged: {
            // A real header over pages that are not: SQLite opens it and fails on the schema.
            if (!writeBackup(path, {}, {})) {
                return false;
            }
            QFile f(path);
            // SQLite's header takes the first 100 bytes, so writing from offset 100 keeps the
            // header and spoils the pages after it with filler.
            if (!f.open(QIODevice::ReadWrite) || !f.seek(100)) {
                return false;
            }
            return f.write(QByteArray(4000, '\x5a')) == 4000;
        }
        // Nothing is made, so the path does not exist.
        case Bad::Missing:
            return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

}  // namespace

// Lets Bad be used as a QTest data column.
Q_DECLARE_METATYPE(Bad)

void tst_DataSource::readingAWalBackupLeavesItAsItWas_data() {
    // otherConnection opens a second connection before the source does. rowsInLog makes that
    // connection write rows that stay in the -wal. sidecarsAfter says whether -wal and -shm remain
    // after the source closes.
    QTest::addColumn<bool>("otherConnection");
    QTest::addColumn<bool>("rowsInLog");
    QTest::addColumn<bool>("sidecarsAfter");
    // SQLite's read-only connection makes -wal and -shm files it cannot remove again.
    QTest::newRow("nothing beside it") << false << false << false;
    // Another connection keeps them: they are its, not ours to remove.
    QTest::newRow("another connection reads it") << true << false << true;
    // Even with a pending insert in the log, the files belong to the other connection and must
    // stay.
    QTest::newRow("another connection holds rows in the log") << true << true << true;
}

void tst_DataSource::readingAWalBackupLeavesItAsItWas() {
    QFETCH(bool, otherConnection);
    QFETCH(bool, rowsInLog);
    QFETCH(bool, sidecarsAfter);
    TestFolders folders;
    const QString path = folders.dataDir() + QStringLiteral("/wal.mdb");
    // One call gives two activity rows, which is the count checked below.
    QVERIFY(writeBackup(path,
                        call(QStringLiteral("a"), 1, QStringLiteral("2026-03-10 10:00:00"),
                             QStringLiteral("2026-03-10 10:01:00"), QStringLiteral("P1")),
                        {QStringLiteral("P1")}));
    {
        // WAL mode is kept in the file itself, so every later connection, the source among them,
        // reads the file in WAL mode.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("w"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("w"));
    const QString wal = path + QStringLiteral("-wal");
    const QString shm = path + QStringLiteral("-shm");
    // Closing that last connection removed the -wal, so any -wal found later came from the reads
    // below.
    QVERIFY(!QFileInfo::exists(wal));

    {
        // Declared outside the if so that it stays open across the source's whole open and close.
        QSqlDatabase other;
        if (otherConnection) {
            other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QSqlQuery q(other);
            // With automatic checkpoints off, the insert stays in the -wal instead of being copied
            // into the main file.
            QVERIFY(q.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0")));
            // The insert goes to tbl_MediaPort, so the activity count the source reads is 2 in
            // every row.
            QVERIFY(q.exec(rowsInLog ? QStringLiteral("INSERT INTO tbl_MediaPort VALUES ('P2')")
                                     : QStringLiteral("SELECT count(*) FROM tbl_MediaPort")));
        }
        DataSource source;
        QString error;
        QVERIFY2(source.openBackup(path, &error), qPrintable(error));
        QSqlQuery q(source.database());
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM tbl_PortActivity")) && q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        // Drops the query so its statement is released before the source closes its connection.
        q = QSqlQuery();
        // While the source is open, the -wal exists in all three rows.
        QVERIFY(QFileInfo::exists(wal));
        source.close();
        QCOMPARE(QFileInfo::exists(wal), sidecarsAfter);
        QCOMPARE(QFileInfo::exists(shm), sidecarsAfter);
        if (otherConnection) {
            other.close();
        }
    }
    // Runs after the block, so the handle is gone before its connection is removed.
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
    QTest::newRow("unreadable: a folder") << Bad::Folder << QStringList{QStringLiteral("folder")};
    QTest::newRow("unreadable: damaged pages")
        << Bad::Damaged << QStringList{QStringLiteral("malformed")};
    QTest::newRow("missing") << Bad::Missing << QStringList{QStringLiteral("does not exist")};
}

// A good backup is opened first. The failed open of the bad file must leave the good one open and
// usable.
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
    // The same error string is reused, so it must now hold the second failure.
    QVERIFY(!source.openBackup(path, &error));
    for (const QString& word : words) {
        QVERIFY2(error.contains(word), qPrintable(error));
    }
    // The message names the bad file using the platform's own separators.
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

    // The dialog text starts with a fixed heading and carries the detail unchanged.
    const QString message = backupOpenFailureMessage(error);
    QVERIFY(message.startsWith(QStringLiteral("Could not open MDB file of raw port output data")));
    QVERIFY(message.contains(error));
}

// backupDialogFolder takes the last folder and a fallback. An empty or missing folder gives the
// fallback, and an existing folder is kept.
void tst_DataSource::backupDialogStartsInAFolderThatExists() {
    TestFolders folders;
    const QString home = folders.path(QStringLiteral("home"));
    QCOMPARE(backupDialogFolder({}, home), home);
    QCOMPARE(backupDialogFolder(folders.dataDir(), home), folders.dataDir());
    QCOMPARE(backupDialogFolder(folders.path(QStringLiteral("gone")), home), home);
}

QTEST_GUILESS_MAIN(tst_DataSource)
#include "tst_datasource.moc"
