// A backup is the user's file: reading it leaves nothing beside it that was not there.
#include "core/data/DataSource.h"
#include "testlib/BackupFixture.h"
#include "testlib/TestFolders.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace tarvelin;
using namespace tarvelin::test;

class tst_DataSource : public QObject {
    Q_OBJECT

private slots:
    void readingAWalBackupLeavesItAsItWas_data();
    void readingAWalBackupLeavesItAsItWas();
};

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

QTEST_GUILESS_MAIN(tst_DataSource)
#include "tst_datasource.moc"
