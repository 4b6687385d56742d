/*
 * Tests a registry-style store kept in a QSettings INI file, plus the workstation's user and
 * computer names. Keys become nested groups matched without regard to case, and values are written
 * and read by registry type. Each test opens the INI file in the temporary folder kept for the
 * whole class, and init removes that file first so each test starts with an empty store. A key
 * must exist through bCreateKey before values can be written under it, and failures come as
 * RegistryError with number 1001.
 */
#include "core/support/RegistryAPI.h"
#include "core/support/WorkStationInfo.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace tarvelin;

namespace {
const QString kVeldo = QStringLiteral("SOFTWARE\\Brevand\\VELDO\\");
}

class TestRegistryApi : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // All tests share the one temporary folder, so the INI file name stays the same between them.
    QString iniPath() const { return m_dir.filePath(QStringLiteral("settings.ini")); }

private slots:
    void init() { QFile::remove(iniPath()); }

    void createKeyReportsWhetherItExisted() {
        QSettings s(iniPath(), QSettings::IniFormat);
        RegistryAPI reg(s);
        QVERIFY(!reg.bKeyExists(HKEY_LOCAL_MACHINE, kVeldo));
        // bCreateKey returns whether the key was already there: false for each new key, true for
        // the second call on the same path.
        QCOMPARE(reg.bCreateKey(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\brevand")), false);
        // Key names ignore case: the parent created above is reused.
        QCOMPARE(reg.bCreateKey(HKEY_LOCAL_MACHINE, kVeldo), false);
        QCOMPARE(reg.bCreateKey(HKEY_LOCAL_MACHINE, kVeldo), true);
        QVERIFY(reg.bKeyExists(HKEY_LOCAL_MACHINE, QStringLiteral("software\\BREVAND\\veldo")));
        // Groups keep the spelling they were first created with, lower-case here, although
        // kVeldo's own spelling differs.
        QCOMPARE(s.childGroups(), QStringList{QStringLiteral("SOFTWARE")});
        s.beginGroup(QStringLiteral("SOFTWARE"));
        QCOMPARE(s.childGroups(), QStringList{QStringLiteral("brevand")});
    }

    void valuesRoundTripByType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QVariant>("read");
        // Each row writes with one type and reads back with the same. Strings keep blanks and
        // separators, a number written as REG_SZ reads back as text, binary keeps NUL and high
        // bytes, and REG_DWORD keeps a negative value and turns numeric text into an int.
        QTest::newRow("string") << REG_SZ << QVariant(QStringLiteral("20532"))
                                << QVariant(QStringLiteral("20532"));
        QTest::newRow("string with blanks")
            << REG_SZ << QVariant(QStringLiteral(" a;b=c ")) << QVariant(QStringLiteral(" a;b=c "));
        QTest::newRow("number as string")
            << REG_SZ << QVariant(42) << QVariant(QStringLiteral("42"));
        QTest::newRow("binary") << REG_BINARY << QVariant(QByteArray("\x00\x01\xff", 3))
                                << QVariant(QByteArray("\x00\x01\xff", 3));
        QTest::newRow("dword") << REG_DWORD << QVariant(-7) << QVariant(-7);
        QTest::newRow("dword from text")
            << REG_DWORD << QVariant(QStringLiteral("20532")) << QVariant(20532);
    }
    void valuesRoundTripByType() {
        QFETCH(int, type);
        QFETCH(QVariant, written);
        QFETCH(QVariant, read);
        {
            QSettings s(iniPath(), QSettings::IniFormat);
            RegistryAPI reg(s);
            reg.bCreateKey(HKEY_LOCAL_MACHINE, kVeldo);
            reg.SetKeyValue(HKEY_LOCAL_MACHINE, kVeldo, QStringLiteral("Value"), type, written);
        }
        // A fresh store on the same file sees it: the value reached the disk.
        QSettings s(iniPath(), QSettings::IniFormat);
        RegistryAPI reg(s);
        const QVariant got =
            reg.vQueryValue(HKEY_LOCAL_MACHINE, kVeldo, QStringLiteral("value"), type, QVariant());
        QCOMPARE(got, read);
        // The type is compared on its own, so each row also proves which type comes back, not only
        // the value.
        QCOMPARE(got.metaType(), read.metaType());
    }

    void missingValueOrKeyGivesTheDefault() {
        QSettings s(iniPath(), QSettings::IniFormat);
        RegistryAPI reg(s);
        const QVariant def(QStringLiteral("fallback"));
        // The default comes back when the key is missing, and again when the key exists without
        // the value.
        QCOMPARE(reg.vQueryValue(HKEY_LOCAL_MACHINE, kVeldo, QStringLiteral("Port"), REG_SZ, def),
                 def);
        reg.bCreateKey(HKEY_LOCAL_MACHINE, kVeldo);
        QCOMPARE(reg.vQueryValue(HKEY_LOCAL_MACHINE, kVeldo, QStringLiteral("Port"), REG_SZ, def),
                 def);
        reg.SetKeyValue(HKEY_LOCAL_MACHINE, kVeldo, QStringLiteral("Port"), REG_SZ,
                        QStringLiteral("abc"));
        // Text that is not a number, read as REG_DWORD, also gives the default.
        QCOMPARE(reg.vQueryValue(HKEY_LOCAL_MACHINE, kVeldo, QStringLiteral("Port"), REG_DWORD, 5),
                 QVariant(5));
    }

    void writingUnderAMissingKeyWritesNothing() {
        QSettings s(iniPath(), QSettings::IniFormat);
        RegistryAPI reg(s);
        // Writing under a key never created neither creates the key nor stores any entry in the
        // file.
        reg.SetKeyValue(HKEY_LOCAL_MACHINE, kVeldo, QStringLiteral("ServerName"), REG_SZ,
                        QStringLiteral("srv"));
        QVERIFY(!reg.bKeyExists(HKEY_LOCAL_MACHINE, kVeldo));
        QVERIFY(s.allKeys().isEmpty());
        reg.bCreateKey(HKEY_LOCAL_MACHINE, kVeldo);
        // Type 2 as a write type raises nothing and stores nothing, so the read below gets its
        // default.
        reg.SetKeyValue(HKEY_LOCAL_MACHINE, kVeldo, QStringLiteral("ServerName"), 2,
                        QStringLiteral("srv"));
        QCOMPARE(reg.vQueryValue(HKEY_LOCAL_MACHINE, kVeldo, QStringLiteral("ServerName"), REG_SZ,
                                 QStringLiteral("none")),
                 QVariant(QStringLiteral("none")));
    }

    void unsupportedReadTypeRaises1001() {
        QSettings s(iniPath(), QSettings::IniFormat);
        RegistryAPI reg(s);
        try {
            // Reading with type 2 raises even though the key does not exist, rather than returning
            // the default.
            reg.vQueryValue(HKEY_LOCAL_MACHINE, kVeldo, QStringLiteral("Port"), 2, QVariant());
            QFAIL("no error raised");
        } catch (const RegistryError& e) {
            QCOMPARE(e.number(), 1001);
            QCOMPARE(e.description(), QStringLiteral("Unsupported value type"));
        }
    }

    void uncreatableKeyRaises1001() {
        // A settings file below a plain file can never be written.
        QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QSettings s(m_dir.filePath(QStringLiteral("blocker/settings.ini")), QSettings::IniFormat);
        RegistryAPI reg(s);
        try {
            // bCreateKey raises here rather than returning false.
            reg.bCreateKey(HKEY_LOCAL_MACHINE, kVeldo);
            QFAIL("no error raised");
        } catch (const RegistryError& e) {
            QCOMPARE(e.number(), 1001);
            QCOMPARE(e.description(), QStringLiteral("Unable to create the registry key"));
        }
    }

    void workstationReportsTheAccountAndHonoursTheOverride() {
        WorkStationInfo info;
        // The expected name comes from the password entry of the effective user.
        const passwd* pw = getpwuid(geteuid());
        QVERIFY(pw != nullptr);
        QCOMPARE(info.UserName(), QString::fromLocal8Bit(pw->pw_name));
        QVERIFY(!info.ComputerName().isEmpty());
        // The override is static: it changes the name given by an instance made earlier and by the
        // shared instance alike, a name with an apostrophe comes back unchanged, and an empty
        // string clears it again.
        WorkStationInfo::setUserNameOverride(QStringLiteral("o'brien"));
        QCOMPARE(info.UserName(), QStringLiteral("o'brien"));
        QCOMPARE(WorkStationInfo::instance().UserName(), QStringLiteral("o'brien"));
        WorkStationInfo::setUserNameOverride(QString());
        QCOMPARE(info.UserName(), QString::fromLocal8Bit(pw->pw_name));
    }
};

QTEST_GUILESS_MAIN(TestRegistryApi)
#include "tst_registryapi.moc"
