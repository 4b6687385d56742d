/*
 * Checks which folder readOnlyFilesFolder picks for read-only files, given the executable's
 * folder. Each row makes a throwaway install prefix with a bin folder and creates the listed files
 * relative to bin. It then compares the answer with either bin or the shared-data folder that
 * kDataFromBin leads to. Only the template database decides: beside the executable it wins, in the
 * shared folder alone it selects that folder, and in every other row the answer is bin.
 */
#include "core/support/InstallFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using tarvelin::readOnlyFilesFolder;

namespace {

// The installed layout of this build, seen from the executable's folder.
const QString kDataFromBin = QStringLiteral(TARVELIN_DATA_FROM_BIN);

// Parent folders are made first, because rows place files both beside the executable and in the
// shared folder below other folders.
void touch(const QString& path) {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

}  // namespace

class tst_InstallFolder : public QObject {
    Q_OBJECT

private slots:
    void chosenFolder_data();
    void chosenFolder();
};

void tst_InstallFolder::chosenFolder_data() {
    // Files made, relative to the executable's folder; the folder expected.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");
    const QString besideTemplate = QStringLiteral("PortData_clean.mdb");
    const QString sharedTemplate = kDataFromBin + QStringLiteral("/PortData_clean.mdb");
    QTest::newRow("build tree: beside the executable")
        << QStringList{besideTemplate, QStringLiteral("Tarvelin.htm")} << "bin";
    QTest::newRow("installed: the shared-data folder") << QStringList{sharedTemplate} << "shared";
    QTest::newRow("both: the executable's folder wins")
        << QStringList{besideTemplate, sharedTemplate} << "bin";
    QTest::newRow("shared folder without the template")
        << QStringList{kDataFromBin + QStringLiteral("/Tarvelin.htm")} << "bin";
    QTest::newRow("nothing anywhere") << QStringList{} << "bin";
}

void tst_InstallFolder::chosenFolder() {
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(bin));
    for (const QString& file : files) {
        touch(QDir::cleanPath(QDir(bin).filePath(file)));
    }
    // cleanPath folds the relative steps of kDataFromBin, and the shared folder returned must
    // match that form exactly to compare equal.
    const QString shared = QDir::cleanPath(QDir(bin).filePath(kDataFromBin));
    const QString found = readOnlyFilesFolder(bin);
    QCOMPARE(found, expected == QLatin1String("bin") ? bin : shared);
}

QTEST_GUILESS_MAIN(tst_InstallFolder)
#include "tst_installfolder.moc"
