/*
 * Tests the language support: native language names, finding shipped translation files, picking
 * and installing a translation, the language kept in settings, the font per language, the version
 * label, day texts and the help page per language. Most tests share one flow. Files are made in a
 * temporary install folder, and findLanguages fills a LanguageState from its translations folder
 * and the system locale. translationFor, languageItems and installTranslation then read that
 * state, so findLanguages must run first. installTranslation changes the texts the whole
 * application translates, which is why the tests that install a language go back to English
 * afterwards.
 */
#include "core/support/Localize.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <tuple>

using namespace tarvelin::localize;

namespace {

// Writes placeholder bytes rather than a real translation, since finding languages works from file
// names; no folder is made here, so the translations subfolder must exist beforehand.
void touch(const QString& dir, const QString& name) {
    QFile file(QDir(dir).filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("language resources");
}

}  // namespace

class tst_Localize : public QObject {
    Q_OBJECT

private slots:
    void languageNames_data();
    void languageNames();
    void installedLanguages_data();
    void installedLanguages();
    void unknownUserLanguageFindsNoTranslation();
    void translationsFound_data();
    void translationsFound();
    void translationInstalled();
    void rememberedLanguage_data();
    void rememberedLanguage();
    void rememberedLanguageRoundTrips();
    void fontTable_data();
    void fontTable();
    void versionLabel();
    void oneDayFormatPerLanguage_data();
    void oneDayFormatPerLanguage();
    void helpPageOfTheLanguage_data();
    void helpPageOfTheLanguage();
};

void tst_Localize::languageNames_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    // en_GB is shown as plain English while de_AT and fr_CA keep their regional names, and an
    // unknown code comes back as it was given.
    QTest::newRow("en") << "en"
                        << "English";
    QTest::newRow("en_GB") << "en_GB"
                           << "English";
    QTest::newRow("de") << "de"
                        << "Deutsch";
    QTest::newRow("de_AT") << "de_AT" << QString::fromUtf16(u"\u00D6sterreichisches Deutsch");
    QTest::newRow("fr_CA") << "fr_CA" << QString::fromUtf16(u"Fran\u00E7ais canadien");
    QTest::newRow("ja") << "ja" << QString::fromUtf16(u"\u65E5\u672C\u8A9E");
    QTest::newRow("unknown") << "xx"
                             << "xx";
}

void tst_Localize::languageNames() {
    QFETCH(QString, language);
    QFETCH(QString, name);
    QCOMPARE(nativeLanguageName(language), name);
}

void tst_Localize::installedLanguages_data() {
    QTest::addColumn<QStringList>("files");  // names under the install folder
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("offered");

    // With no translation file the list stays empty: not even the built-in English is offered.
    QTest::newRow("none") << QStringList{QStringLiteral("Tarvelin.htm")} << "en" << QStringList{};
    // Prefix and suffix match in any case, and once any translation is found, en comes first as
    // the built-in language.
    QTest::newRow("one, any case")
        << QStringList{QStringLiteral("translations/TARVELIN_de.QM")} << "de"
        << QStringList{QStringLiteral("en"), QStringLiteral("de")};
    // ja is created before de yet listed after it, and a file without the program's prefix is
    // skipped.
    QTest::newRow("two, folder order")
        << QStringList{QStringLiteral("translations/tarvelin_ja.qm"),
                       QStringLiteral("translations/tarvelin_de.qm"),
                       QStringLiteral("translations/other_fr.qm")}
        << "de" << QStringList{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("ja")};
    // The current language is kept even when no file for it is found.
    QTest::newRow("current language not installed")
        << QStringList{QStringLiteral("translations/tarvelin_de.qm")} << "ja"
        << QStringList{QStringLiteral("en"), QStringLiteral("de")};
}

void tst_Localize::installedLanguages() {
    QFETCH(QStringList, files);
    QFETCH(QString, current);
    QFETCH(QStringList, offered);

    QTemporaryDir install;
    QVERIFY(QDir(install.path()).mkpath(QStringLiteral("translations")));
    for (const QString& name : files) {
        touch(install.path(), name);
    }
    LanguageState state;
    // Set before findLanguages runs so the test can see it is left as it was.
    state.currentLanguage = current;
    findLanguages(state, install.path(), QStringLiteral("en_US"));
    QCOMPARE(state.offeredLanguages, offered);
    QCOMPARE(state.currentLanguage, current);

    // A second run lists the same, not twice as many.
    findLanguages(state, install.path(), QStringLiteral("en_US"));
    QCOMPARE(state.offeredLanguages, offered);
}

// With no current language set, findLanguages takes the system locale passed in, even though no
// translation exists for it; translationFor then finds nothing, while en and de are still offered.
void tst_Localize::unknownUserLanguageFindsNoTranslation() {
    QTemporaryDir install;
    QVERIFY(QDir(install.path()).mkpath(QStringLiteral("translations")));
    touch(install.path(), QStringLiteral("translations/tarvelin_de.qm"));
    LanguageState state;
    findLanguages(state, install.path(), QStringLiteral("sv_SE"));
    QCOMPARE(state.currentLanguage, QStringLiteral("sv_SE"));
    QVERIFY(translationFor(state, state.currentLanguage) == nullptr);
    QCOMPARE(state.offeredLanguages.size(), 2);
}

void tst_Localize::translationsFound_data() {
    QTest::addColumn<QStringList>("files");  // names under the install folder
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QStringList>("captions");

    const QString de = QStringLiteral("translations/tarvelin_de.qm");
    const QString ja = QStringLiteral("translations/tarvelin_ja.qm");
    const QString japanese = QString::fromUtf16(u"\u65E5\u672C\u8A9E");
    QTest::newRow("German and Japanese, with the built-in English")
        << QStringList{ja, de}
        << QStringList{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("ja")}
        << QStringList{QStringLiteral("English"), QStringLiteral("Deutsch"), japanese};
    // The xx file is skipped because its locale is unknown, while the German file beside it is
    // still found.
    QTest::newRow("a locale Qt does not know is not offered")
        << QStringList{QStringLiteral("translations/tarvelin_xx.qm"), de}
        << QStringList{QStringLiteral("en"), QStringLiteral("de")}
        << QStringList{QStringLiteral("English"), QStringLiteral("Deutsch")};
    // Only files with the program's prefix inside the translations folder count, so neither file
    // here is found and the menu shows a single item saying no languages were loaded.
    QTest::newRow("another program's translation is not ours")
        << QStringList{QStringLiteral("translations/qtbase_de.qm"),
                       QStringLiteral("tarvelin_de.qm")}
        << QStringList{} << QStringList{QStringLiteral("No languages loaded")};
    // A regional file keeps its full locale name as both offered code and caption.
    QTest::newRow("a regional translation")
        << QStringList{QStringLiteral("translations/tarvelin_fr_CA.qm"), de}
        << QStringList{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr_CA")}
        << QStringList{QStringLiteral("English"), QStringLiteral("Deutsch"),
                       QString::fromUtf16(u"Fran\u00E7ais canadien")};
}

void tst_Localize::translationsFound() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, offered);
    QFETCH(QStringList, captions);

    QTemporaryDir install;
    QVERIFY(QDir(install.path()).mkpath(QStringLiteral("translations")));
    for (const QString& name : files) {
        touch(install.path(), name);
    }
    LanguageState state;
    state.currentLanguage = QStringLiteral("en");
    findLanguages(state, install.path(), QStringLiteral("en_US"));
    QCOMPARE(state.offeredLanguages, offered);
    QStringList shown;
    for (const LanguageItem& item : languageItems(state)) {
        shown << item.caption;
    }
    QCOMPARE(shown, captions);

    // Only rows that offer German check the lookups below.
    if (offered.contains(QStringLiteral("de"))) {
        // Regional German takes the German translation; English needs none.
        QVERIFY(translationFor(state, QStringLiteral("de_AT")) != nullptr);
        QCOMPARE(translationFor(state, QStringLiteral("de_AT"))->localeName, QStringLiteral("de"));
        QVERIFY(translationFor(state, QStringLiteral("en")) == nullptr);
        QVERIFY(translationFor(state, QStringLiteral("it")) == nullptr);
    }
}

void tst_Localize::translationInstalled() {
    const auto loadData = [] {
        return QCoreApplication::translate("tarvelin::MainWindow", "Load Data");
    };
    QTemporaryDir install;
    QVERIFY(QDir(install.path()).mkpath(QStringLiteral("translations")));
    // The German file is the real one built with the program, so its texts can be checked; the
    // Japanese one is a placeholder that cannot load.
    QVERIFY(QFile::copy(QStringLiteral(TARVELIN_BIN_DIR "/translations/tarvelin_de.qm"),
                        install.filePath(QStringLiteral("translations/tarvelin_de.qm"))));
    touch(install.path(), QStringLiteral("translations/tarvelin_ja.qm"));  // not a .qm inside

    LanguageState state;
    state.currentLanguage = QStringLiteral("de");
    findLanguages(state, install.path(), QStringLiteral("en_US"));
    QVERIFY(installTranslation(state));
    // The translated text proves the translator reached the application, not only that the call
    // returned true.
    QCOMPARE(loadData(), QStringLiteral("Daten laden"));

    // A damaged file leaves the English texts rather than half a language.
    state.currentLanguage = QStringLiteral("ja");
    // The failed load returns false and also removes the German translator, so texts fall back to
    // English.
    QVERIFY(!installTranslation(state));
    QCOMPARE(loadData(), QStringLiteral("Load Data"));

    state.currentLanguage = QStringLiteral("en");
    // English needs no file and succeeds, leaving the built-in texts.
    QVERIFY(installTranslation(state));
    QCOMPARE(loadData(), QStringLiteral("Load Data"));
}

void tst_Localize::rememberedLanguage_data() {
    QTest::addColumn<QByteArray>("settingsText");
    QTest::addColumn<QString>("language");
    // Earlier versions kept the Windows language id of the language chosen.
    QTest::newRow("German, as kept before") << QByteArray("[Language]\nId=1031\n") << "de";
    QTest::newRow("Japanese, as kept before") << QByteArray("[Language]\nId=1041\n") << "ja";
    QTest::newRow("English, as kept before") << QByteArray("[Language]\nId=1033\n") << "en";
    QTest::newRow("an id no menu offered") << QByteArray("[Language]\nId=1036\n") << QString();
    // Locale codes are taken as they are, regional ones included.
    QTest::newRow("locale name") << QByteArray("[Language]\nId=de\n") << "de";
    QTest::newRow("regional locale name") << QByteArray("[Language]\nId=fr_CA\n") << "fr_CA";
    QTest::newRow("unknown name") << QByteArray("[Language]\nId=xx\n") << QString();
    QTest::newRow("empty") << QByteArray("[Language]\nId=\n") << QString();
    QTest::newRow("none kept") << QByteArray() << QString();
}

void tst_Localize::rememberedLanguage() {
    QFETCH(QByteArray, settingsText);
    QFETCH(QString, language);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(settingsText), settingsText.size());
    file.close();
    const QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(tarvelin::localize::rememberedLanguage(settings), language);
}

void tst_Localize::rememberedLanguageRoundTrips() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("settings.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        // Seeds the old numeric form under the same key, to show rememberLanguage overwrites it
        // with the code.
        settings.setValue(languageSettingKey(), 1041);  // kept by an earlier version
        rememberLanguage(settings, QStringLiteral("de"));
    }
    const QSettings settings(path, QSettings::IniFormat);
    QCOMPARE(tarvelin::localize::rememberedLanguage(settings), QStringLiteral("de"));
}

void tst_Localize::fontTable_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("family");  // empty: the program's own font
    // The listed CJK languages map to fixed font families; any other language, or none, gives an
    // empty family.
    QTest::newRow("Japanese") << "ja"
                              << QString::fromUtf16(u"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF");
    QTest::newRow("Korean") << "ko" << QString::fromUtf16(u"\uAD74\uB9BC");
    QTest::newRow("Chinese (PRC)") << "zh_CN" << QString::fromUtf16(u"\u5B8B\u4F53");
    QTest::newRow("Chinese (Taiwan)") << "zh_TW" << QString::fromUtf16(u"\u65B0\u7D30\u660E\u9AD4");
    QTest::newRow("English") << "en" << QString();
    QTest::newRow("German") << "de" << QString();
    QTest::newRow("none chosen") << "" << QString();
}

void tst_Localize::fontTable() {
    QFETCH(QString, language);
    QFETCH(QString, family);
    QCOMPARE(fontFamilyForLanguage(language), family);
}

void tst_Localize::versionLabel() {
    // The label starts with a space and names major, minor and build; called with no arguments it
    // gives the same label, so these are its defaults.
    QCOMPARE(tarvelin::localize::versionLabel(1, 0, 34), QStringLiteral(" 1.0 Build 34"));
    QCOMPARE(tarvelin::localize::versionLabel(), QStringLiteral(" 1.0 Build 34"));
}

// Needed so DayForm can serve as a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(tarvelin::localize::DayForm)

void tst_Localize::oneDayFormatPerLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<DayForm>("form");
    QTest::addColumn<QString>("text");
    // A Saturday, in every form of every language shipped: the day's and month's names in
    // the language, in the order its readers write them.
    const QList<std::tuple<const char*, DayForm, const char*>> cases = {
        {"en", DayForm::Long, "Saturday, 12 December 2026"},
        {"en", DayForm::Short, "Sat 12 Dec 2026"},
        {"en", DayForm::ShortNoYear, "Sat 12 Dec"},
        {"en", DayForm::Date, "12 Dec 2026"},
        {"de", DayForm::Long, "Samstag, 12. Dezember 2026"},
        {"de", DayForm::Short, "Sa. 12. Dez. 2026"},
        {"de", DayForm::ShortNoYear, "Sa. 12. Dez."},
        {"de", DayForm::Date, "12. Dez. 2026"},
        {"ja", DayForm::Long, "2026\u5e7412\u670812\u65e5\u571f\u66dc\u65e5"},
        {"ja", DayForm::Short, "2026/12/12(\u571f)"},
        {"ja", DayForm::ShortNoYear, "12/12(\u571f)"},
        {"ja", DayForm::Date, "2026/12/12"},
    };
    for (const auto& [language, form, text] : cases) {
        // The tag joins the language with the form's number, since no text name of DayForm is
        // used.
        QTest::addRow("%s %d", language, int(form))
            << QString::fromLatin1(language) << form << QString::fromUtf8(text);
    }
}

void tst_Localize::oneDayFormatPerLanguage() {
    QFETCH(QString, language);
    QFETCH(DayForm, form);
    QFETCH(QString, text);
    LanguageState state;
    state.currentLanguage = language;
    // The build folder serves as the install folder, so the translation files built with the
    // program are found and can be installed.
    findLanguages(state, QStringLiteral(TARVELIN_BIN_DIR), QStringLiteral("en_US"));
    QVERIFY(installTranslation(state));
    const QString shown = dayText(QDate(2026, 12, 12), form, QLocale(language));
    // English goes back in before the compare, so a failing row does not leave this translation
    // installed for the rows after it.
    state.currentLanguage = QStringLiteral("en");
    installTranslation(state);
    QCOMPARE(shown, text);
}

void tst_Localize::helpPageOfTheLanguage_data() {
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");
    const QStringList shipped{QStringLiteral("Tarvelin.htm"), QStringLiteral("Tarvelin_de.htm"),
                              QStringLiteral("Tarvelin_ja.htm")};
    // en_US has no page of its own, so the base page is taken.
    QTest::newRow("English") << shipped << "en_US"
                             << "Tarvelin.htm";
    QTest::newRow("German") << shipped << "de"
                            << "Tarvelin_de.htm";
    QTest::newRow("Japanese") << shipped << "ja"
                              << "Tarvelin_ja.htm";
    QTest::newRow("a region takes its language's page") << shipped << "de_AT"
                                                        << "Tarvelin_de.htm";
    // A page for the exact region is preferred over its language's page.
    QTest::newRow("a region's own page first")
        << (shipped + QStringList{QStringLiteral("Tarvelin_de_AT.htm")}) << "de_AT"
        << "Tarvelin_de_AT.htm";
    QTest::newRow("no page for the language") << QStringList{QStringLiteral("Tarvelin.htm")} << "ja"
                                              << "Tarvelin.htm";
    QTest::newRow("no language chosen") << shipped << ""
                                        << "Tarvelin.htm";
    // A missing English page is still the page looked for: the viewer names it.
    QTest::newRow("nothing installed") << QStringList{} << "de"
                                       << "Tarvelin.htm";
}

void tst_Localize::helpPageOfTheLanguage() {
    QFETCH(QStringList, pages);
    QFETCH(QString, language);
    QFETCH(QString, shown);
    QTemporaryDir install;
    for (const QString& page : pages) {
        touch(install.path(), page);
    }
    // The result is the full path inside the install folder, not only the file name.
    QCOMPARE(helpPagePath(install.path(), language), QDir(install.path()).filePath(shown));
}

QTEST_GUILESS_MAIN(tst_Localize)
#include "tst_localize.moc"
