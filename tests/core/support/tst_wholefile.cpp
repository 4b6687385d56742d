// Whole-file writes: a file is replaced only once the new one is complete, and a writer
// killed half-way leaves nothing beside the file it was writing.
#include "core/support/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

using namespace tarvelin;

class tst_WholeFile : public QObject {
    Q_OBJECT

private slots:
    void replacesTheFileWhole();
    void aWriterKilledHalfWayLeavesNothingBehind();
    void namedLeftoversOfDeadWritersAreRemoved();
};

namespace {

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace

void tst_WholeFile::replacesTheFileWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.csv"));
    QString error;
    QVERIFY2(writeWholeFile(path, "first\n", nullptr, &error), qPrintable(error));
    QVERIFY2(writeWholeFile(path, "second\n", nullptr, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("second\n"));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("report.csv")});
}

void tst_WholeFile::aWriterKilledHalfWayLeavesNothingBehind() {
    // SIGKILL gives a writer no chance to clean up: what it was writing must not have a name
    // until it is complete.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raw-port-data.csv"));
    QString error;
    QVERIFY(writeWholeFile(path, "kept\n", nullptr, &error));
    const QByteArray big(512 * 1024 * 1024, 'x');
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        QString ignored;
        writeWholeFile(path, big, nullptr, &ignored);
        ::_exit(0);
    }
    QTest::qWait(150);  // well inside the write of half a gigabyte
    ::kill(child, SIGKILL);
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status), "the writer finished before it was killed");
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("raw-port-data.csv")});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept\n"));
}

void tst_WholeFile::namedLeftoversOfDeadWritersAreRemoved() {
    // Where a file system has no unnamed files, a writer's file has a name with its process
    // in it: the next write of the same file removes those of processes that are gone.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("summary.csv"));
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ::waitpid(gone, nullptr, 0);
    const QString left =
        dir.filePath(QStringLiteral(".summary.csv.tarvelin-%1-Ab12Cd").arg(qint64(gone)));
    const QString ours =
        dir.filePath(QStringLiteral(".summary.csv.tarvelin-%1-Zz99Yy").arg(qint64(::getpid())));
    for (const QString& name : {left, ours}) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QString error;
    QVERIFY(writeWholeFile(path, "new\n", nullptr, &error));
    QVERIFY(!QFile::exists(left));
    QVERIFY(QFile::exists(ours));  // a process still running may be writing it
}

QTEST_GUILESS_MAIN(tst_WholeFile)
#include "tst_wholefile.moc"
