/*
 * Checks that readLastLogin and writeLastLogin keep the last server and port in an INI file laid
 * out the way earlier versions wrote it. Each test writes raw INI text into a fresh TestFolders
 * directory and opens it with QSettings in IniFormat. It then compares what readLastLogin returns,
 * or the exact bytes writeLastLogin leaves on disk. The write tests let their QSettings go out of
 * scope in an inner block before reading, because QSettings writes to disk on sync or destruction.
 * Reading before that would see the old file.
 */
#include "core/acquire/RemoteConnection.h"
#include "testlib/TestFolders.h"

#include <QFile>
#include <QSettings>
#include <QTest>

using namespace tarvelin;
using tarvelin::test::TestFolders;

namespace {

// As the previous version wrote it after a login to halcyra-01 on the default port: the group
// spelling of its first key, and a "(key)" marker in each group it made.
const QByteArray kEarlierSettings =
    "[SOFTWARE]\n"
    "brevand\\%28key%29=\n"
    "brevand\\VELDO\\%28key%29=\n"
    "brevand\\VELDO\\Port=20532\n"
    "brevand\\VELDO\\ServerName=halcyra-01.example.net\n";

// Returns the path of settings.ini after writing the bytes to it. Returns an empty string if the
// file cannot be opened or fewer bytes than given were written, and callers QVERIFY that. Empty
// input still returns the path, since writing zero bytes equals a size of zero.
QString writeFile(const TestFolders& folders, const QByteArray& text) {
    const QString path = folders.path(QStringLiteral("settings.ini"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        return QString();
    }
    return path;
}

// Returns the whole file, or an empty array if it cannot be opened, so a missing file fails any
// comparison against non-empty expected text.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

/** The last server and port in the settings: what earlier versions kept still reads. */
class TestLastLogin : public QObject {
    Q_OBJECT

private slots:
    // Rows give INI text, whether readLastLogin should return a value, and the server and port
    // expected when it does. A group marker under the product key counts as a kept login even with
    // no values, giving empty strings. A marker only at the vendor level, an empty file or
    // unrelated settings give none.
    void readsEarlierSettings_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("port");
        QTest::newRow("login kept")
            << kEarlierSettings << true << QStringLiteral("halcyra-01.example.net")
            << QStringLiteral("20532");
        // Keys made but no value written (a write that failed half way).
        QTest::newRow("keys only") << QByteArray(
                                          "[SOFTWARE]\n"
                                          "brevand\\%28key%29=\n"
                                          "brevand\\VELDO\\%28key%29=\n")
                                   << true << QString() << QString();
        QTest::newRow("vendor key only")
            << QByteArray("[SOFTWARE]\nbrevand\\%28key%29=\n") << false << QString() << QString();
        QTest::newRow("empty") << QByteArray() << false << QString() << QString();
        QTest::newRow("other settings")
            << QByteArray("[General]\nLanguage=1031\n") << false << QString() << QString();
    }
    void readsEarlierSettings() {
        QFETCH(QByteArray, text);
        QFETCH(bool, kept);
        QFETCH(QString, server);
        QFETCH(QString, port);
        TestFolders folders(false);
        const QString path = writeFile(folders, text);
        QVERIFY(!path.isEmpty());
        QSettings settings(path, QSettings::IniFormat);
        const auto last = readLastLogin(settings);
        // Presence is compared first, and the fields are read only when present, since
        // dereferencing an empty optional is undefined.
        QCOMPARE(last.has_value(), kept);
        if (last) {
            QCOMPARE(last->server, server);
            QCOMPARE(last->port, port);
        }
    }

    void writeThenReadRoundTrips() {
        TestFolders folders(false);
        const QString path = folders.path(QStringLiteral("settings.ini"));
        {
            QSettings settings(path, QSettings::IniFormat);
            // QVERIFY requires writeLastLogin to report success; the braced pair is server then
            // port.
            QVERIFY(writeLastLogin(settings, {QStringLiteral("10.0.0.7"), QStringLiteral("1433")}));
        }
        // The keys earlier versions read, so going back a version keeps the last login.
        QCOMPARE(readFile(path), QByteArray("[SOFTWARE]\n"
                                            "brevand\\VELDO\\Port=1433\n"
                                            "brevand\\VELDO\\ServerName=10.0.0.7\n"));
        // Reopened after the inner scope flushed the writer, so this read goes through the file on
        // disk.
        QSettings settings(path, QSettings::IniFormat);
        const auto last = readLastLogin(settings);
        QVERIFY(last.has_value());
        QCOMPARE(last->server, QStringLiteral("10.0.0.7"));
        QCOMPARE(last->port, QStringLiteral("1433"));
    }

    // Starts from the earlier layout with its "(key)" markers and writes a new pair over it. The
    // read must return the new values and the file must keep a single spelling of each group.
    void writeOverEarlierSettingsReplacesTheValues() {
        TestFolders folders(false);
        const QString path = writeFile(folders, kEarlierSettings);
        QVERIFY(!path.isEmpty());
        {
            QSettings settings(path, QSettings::IniFormat);
            QVERIFY(
                writeLastLogin(settings, {QStringLiteral("ostrelle"), QStringLiteral("20533")}));
        }
        QSettings settings(path, QSettings::IniFormat);
        const auto last = readLastLogin(settings);
        QVERIFY(last.has_value());
        QCOMPARE(last->server, QStringLiteral("ostrelle"));
        QCOMPARE(last->port, QStringLiteral("20533"));
        // One group, not a second spelling beside the first.
        QCOMPARE(settings.childGroups(), QStringList{QStringLiteral("SOFTWARE")});
        // Inside SOFTWARE, childGroups lists the next level, which must hold only the one vendor
        // group.
        settings.beginGroup(QStringLiteral("SOFTWARE"));
        QCOMPARE(settings.childGroups(), QStringList{QStringLiteral("brevand")});
    }
};

// QTEST_GUILESS_MAIN builds a core application only; QSettings and QFile need no GUI.
QTEST_GUILESS_MAIN(TestLastLogin)
#include "tst_lastlogin.moc"
