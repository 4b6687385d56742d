#include "core/support/Localize.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvelin::modLocalize;

namespace {

void touch(const QString& dir, const QString& name) {
    QFile file(QDir(dir).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("language resources");
}

}  // namespace

class tst_Localize : public QObject {
    Q_OBJECT

private slots:
    void codesAndIdentifiers_data();
    void codesAndIdentifiers();
    void everyCodeRoundTrips();
    void languageNames_data();
    void languageNames();
    void installedLanguages_data();
    void installedLanguages();
    void unknownUserLanguageFindsNoFile();
    void translationsFound_data();
    void translationsFound();
    void translationInstalled();
    void fontTable();
    void versionLabel();
};

void tst_Localize::codesAndIdentifiers_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("code");
    QTest::newRow("English (US)") << 1033 << "ENU";
    QTest::newRow("German") << 1031 << "DEU";
    QTest::newRow("Spanish, modern sort") << 3082 << "ESN";
    QTest::newRow("Spanish, Puerto Rico") << 20490 << "ESU";
    QTest::newRow("Japanese") << 1041 << "JPN";
    QTest::newRow("Portuguese, Portugal") << 2070 << "PTG";
    QTest::newRow("none set yet") << 0 << "ENU";
    QTest::newRow("Swedish, not in the table") << 1053 << "ERROR";
    QTest::newRow("Korean, no code of its own") << 1042 << "ERROR";
}

void tst_Localize::codesAndIdentifiers() {
    QFETCH(int, id);
    QFETCH(QString, code);
    QCOMPARE(strLanguageCodeFromID(static_cast<quint16>(id)), code);
}

void tst_Localize::everyCodeRoundTrips() {
    const QStringList codes = QStringLiteral(
                                  "ENU ENG ENA ENC ENZ ENI DEU DES DEA DEL DEC ESP ESM ESN ESG ESC "
                                  "ESA ESD ESV ESO ESR ESS ESH ESI ESU FRA FRB FRC FRS FRL ITA ITS "
                                  "JPN NLD NLB NOR NON PTB PTG")
                                  .split(QLatin1Char(' '));
    QSet<qint32> ids;
    for (const QString& code : codes) {
        const qint32 id = lLanguageIDFromCode(code);
        QVERIFY2(!ids.contains(id), qPrintable(code));
        ids.insert(id);
        QCOMPARE(strLanguageCodeFromID(static_cast<quint16>(id)), code);
        QVERIFY2(strGetLanguageName(id) != QLatin1String("(error)"), qPrintable(code));
    }
    QCOMPARE(lLanguageIDFromCode(QStringLiteral("deu")), 1031);
    QCOMPARE(lLanguageIDFromCode(QStringLiteral("XYZ")), 1033);
    QCOMPARE(lLanguageIDFromCode(QString()), 1033);
}

void tst_Localize::languageNames_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("1033") << 1033 << "English (United States)";
    QTest::newRow("1031") << 1031 << "German (Germany)";
    QTest::newRow("3084") << 3084 << "French (Canada)";
    QTest::newRow("1041") << 1041 << "Japanese (Japan)";
    QTest::newRow("unknown") << 4242 << "(error)";
}

void tst_Localize::languageNames() {
    QFETCH(int, id);
    QFETCH(QString, name);
    QCOMPARE(strGetLanguageName(id), name);
}

void tst_Localize::installedLanguages_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("current");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("loaded");  // file name of the loaded language file

    QTest::newRow("none") << QStringList{QStringLiteral("Tarvelin.htm")} << 1033
                          << QStringList{QString()} << QString();
    QTest::newRow("one") << QStringList{QStringLiteral("BrandingRes_ENU.dll")} << 1033
                         << QStringList{QStringLiteral("ENU")}
                         << QStringLiteral("BrandingRes_ENU.dll");
    QTest::newRow("two, folder order, any case")
        << QStringList{QStringLiteral("BrandingRes_ENU.dll"), QStringLiteral("brandingres_DEU.dll"),
                       QStringLiteral("Branding_FRA.dll")}
        << 1031 << QStringList{QStringLiteral("DEU"), QStringLiteral("ENU")}
        << QStringLiteral("brandingres_DEU.dll");
    QTest::newRow("current language not installed")
        << QStringList{QStringLiteral("BrandingRes_ENU.dll"), QStringLiteral("BrandingRes_DEU.dll")}
        << 1041 << QStringList{QStringLiteral("DEU"), QStringLiteral("ENU")} << QString();
    QTest::newRow("name too short for a code")
        << QStringList{QStringLiteral("BrandingRes_E.dll"), QStringLiteral("BrandingRes_JPN.dll")}
        << 1041 << QStringList{QStringLiteral("JPN")} << QStringLiteral("BrandingRes_JPN.dll");
}

void tst_Localize::installedLanguages() {
    QFETCH(QStringList, files);
    QFETCH(int, current);
    QFETCH(QStringList, codes);
    QFETCH(QString, loaded);

    QTemporaryDir install;
    for (const QString& name : files) {
        touch(install.path(), name);
    }
    LanguageState state;
    state.lCurrentLanguageID = current;
    InitalizeLanguages(state, install.path(), 1033);
    QCOMPARE(state.astrLanguages, codes);
    QCOMPARE(QFileInfo(state.strResourceFile).fileName(), loaded);
    QCOMPARE(state.lCurrentLanguageID, current);

    // A second run lists the same, not twice as many.
    InitalizeLanguages(state, install.path(), 1033);
    QCOMPARE(state.astrLanguages, codes);
}

void tst_Localize::unknownUserLanguageFindsNoFile() {
    QTemporaryDir install;
    touch(install.path(), QStringLiteral("BrandingRes_ENU.dll"));
    touch(install.path(), QStringLiteral("BrandingRes_DEU.dll"));
    LanguageState state;
    InitalizeLanguages(state, install.path(), 1053);
    QCOMPARE(state.lCurrentLanguageID, 1053);
    QCOMPARE(strLanguageCodeFromID(1053), QStringLiteral("ERROR"));
    QVERIFY(state.strResourceFile.isEmpty());
    QCOMPARE(state.astrLanguages.size(), 2);
}

void tst_Localize::translationsFound_data() {
    QTest::addColumn<QStringList>("files");  // names under the install folder
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("captions");

    const QString de = QStringLiteral("translations/tarvelin_de.qm");
    const QString ja = QStringLiteral("translations/tarvelin_ja.qm");
    const QString japanese = QString::fromUtf16(u"\u65E5\u672C\u8A9E");
    QTest::newRow("German and Japanese, with the built-in English")
        << QStringList{ja, de}
        << QStringList{QStringLiteral("ENU"), QStringLiteral("DEU"), QStringLiteral("JPN")}
        << QStringList{QStringLiteral("English"), QStringLiteral("Deutsch"), japanese};
    QTest::newRow("a locale Qt does not know is not offered")
        << QStringList{QStringLiteral("translations/tarvelin_xx.qm"), de}
        << QStringList{QStringLiteral("ENU"), QStringLiteral("DEU")}
        << QStringList{QStringLiteral("English"), QStringLiteral("Deutsch")};
    QTest::newRow("another program's translation is not ours")
        << QStringList{QStringLiteral("translations/qtbase_de.qm"),
                       QStringLiteral("tarvelin_de.qm")}
        << QStringList{QString()} << QStringList{QStringLiteral("No languages loaded")};
    QTest::newRow("beside language files")
        << QStringList{QStringLiteral("BrandingRes_FRA.dll"), de}
        << QStringList{QStringLiteral("ENU"), QStringLiteral("FRA"), QStringLiteral("DEU")}
        << QStringList{QStringLiteral("English"), QString::fromUtf16(u"Fran\u00E7ais"),
                       QStringLiteral("Deutsch")};
}

void tst_Localize::translationsFound() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, captions);

    QTemporaryDir install;
    QVERIFY(QDir(install.path()).mkpath(QStringLiteral("translations")));
    for (const QString& name : files) {
        touch(install.path(), name);
    }
    LanguageState state;
    state.lCurrentLanguageID = 1033;
    InitalizeLanguages(state, install.path(), 1033);
    QCOMPARE(state.astrLanguages, codes);
    QStringList shown;
    for (const LanguageItem& item : languageItems(state)) {
        shown << item.caption;
    }
    QCOMPARE(shown, captions);

    if (codes.contains(QStringLiteral("DEU"))) {
        // Regional German takes the German translation; English needs none.
        QVERIFY(translationFor(state, 3079) != nullptr);
        QCOMPARE(translationFor(state, 3079)->localeName, QStringLiteral("de"));
        QVERIFY(translationFor(state, 1033) == nullptr);
        QVERIFY(translationFor(state, 1036) == nullptr);
    }
}

void tst_Localize::translationInstalled() {
    const auto loadData = [] {
        return QCoreApplication::translate("tarvelin::frmMain", "Load Data");
    };
    QTemporaryDir install;
    QVERIFY(QDir(install.path()).mkpath(QStringLiteral("translations")));
    QVERIFY(QFile::copy(QStringLiteral(TARVELIN_BIN_DIR "/translations/tarvelin_de.qm"),
                        install.filePath(QStringLiteral("translations/tarvelin_de.qm"))));
    touch(install.path(), QStringLiteral("translations/tarvelin_ja.qm"));  // not a .qm inside

    LanguageState state;
    state.lCurrentLanguageID = 1031;
    InitalizeLanguages(state, install.path(), 1033);
    QVERIFY(installTranslation(state));
    QCOMPARE(loadData(), QStringLiteral("Daten laden"));

    // A damaged file leaves the English texts rather than half a language.
    state.lCurrentLanguageID = 1041;
    QVERIFY(!installTranslation(state));
    QCOMPARE(loadData(), QStringLiteral("Load Data"));

    state.lCurrentLanguageID = 1033;
    QVERIFY(installTranslation(state));
    QCOMPARE(loadData(), QStringLiteral("Load Data"));
}

void tst_Localize::fontTable() {
    QCOMPARE(fontForLanguage(1041).charset, 128);
    QCOMPARE(fontForLanguage(1041).family,
             QString::fromUtf16(u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF"));
    QCOMPARE(fontForLanguage(1042).family, QString::fromUtf16(u"\uAD74\uB9BC"));
    QCOMPARE(fontForLanguage(2052).charset, 134);
    QCOMPARE(fontForLanguage(1028).charset, 136);
    QCOMPARE(fontForLanguage(1033).charset, 1);
    QVERIFY(fontForLanguage(1033).family.isEmpty());
}

void tst_Localize::versionLabel() {
    QCOMPARE(strVersionLabel(1, 0, 34), QStringLiteral(" 1.0 Build 34"));
    QCOMPARE(strVersionLabel(), QStringLiteral(" 1.0 Build 34"));
}

QTEST_GUILESS_MAIN(tst_Localize)
#include "tst_localize.moc"
