#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

/**
 * Languages: the translations and language files installed beside the program, the language
 * codes and identifiers, language names, and the font each language needs. Window texts
 * follow the chosen language where a translation of it is installed.
 */
namespace tarvelin::modLocalize {

/** One translation of the program's texts: translations/tarvelin_<locale>.qm. */
struct Translation {
    qint32 languageId = 1033;
    /** The locale part of the file name, such as "de" or "ja". */
    QString localeName;
    QString file;
};

/** The program-wide language state, first set when the About box loads. */
struct LanguageState {
    /** The chosen language identifier (Windows LANGID); 0 until first set. */
    qint32 lCurrentLanguageID = 0;
    /** Full path of the loaded language file; empty when none was found. */
    QString strResourceFile;
    /** Codes of the installed language files in folder order; one empty entry when none. */
    QStringList astrLanguages{QString()};
    /** The installed translations, by file name; empty when none. */
    QList<Translation> translations;
};

/** The one state of this run. */
LanguageState& programLanguageState();

/** Three-letter code of \a languageId: 0 gives "ENU", an identifier outside the table "ERROR". */
QString strLanguageCodeFromID(quint16 languageId);
/** Identifier of \a code (any case); a code outside the table gives 1033. */
qint32 lLanguageIDFromCode(const QString& code);
/** English name such as "English (United States)", or "(error)" for an unknown identifier. */
QString strGetLanguageName(qint32 languageId);
QString strLanguageNameFromCode(const QString& code);

/** The identifier of the user's language (from the system locale; English when unknown). */
qint32 lUserDefaultLanguageID();

/** Language file name prefix, compared without regard to case. */
QString languageFilePrefix();

/**
 * Sets the language when none is set yet (to \a userDefaultId), finds the language file of
 * the current language and lists the installed language files of \a installDir, sorted by
 * name ignoring case. Fonts are the caller's part (ApplyLanguageFonts).
 */
void InitalizeLanguages(LanguageState& state, const QString& installDir, qint32 userDefaultId);

/** The folder the translations are installed in. */
QString translationsFolder(const QString& installDir);

/** The translations in the translations folder of \a installDir whose language is known. */
QList<Translation> findTranslations(const QString& installDir);

/** The translation of \a languageId's language in \a state, or nullptr (English is built in). */
const Translation* translationFor(const LanguageState& state, qint32 languageId);

/** The name of \a languageId in that language itself: "Deutsch", "English", a Japanese name. */
QString nativeLanguageName(qint32 languageId);

/**
 * Makes the translation of the current language of \a state the program's, with Qt's own
 * texts for that language where Qt has them; a language without a translation removes them,
 * so the built-in English shows. Every window is told (QEvent::LanguageChange). Returns false
 * when the translation file cannot be read; the English texts then stay.
 */
bool installTranslation(const LanguageState& state);

/** One language item of a language menu: its caption and its language identifier. */
struct LanguageItem {
    QString caption;
    qint32 languageId = 1033;
};

/**
 * The items a language menu lists for \a state: each installed language once, named in its own
 * language when translations are installed; "No languages loaded" when there is at most one.
 */
QList<LanguageItem> languageItems(const LanguageState& state);

/** One row of the font table. */
struct LanguageFont {
    /** Windows character set number; kept as data, Qt fonts have none. */
    int charset = 1;
    /** Family the language needs; empty means the program's default font. */
    QString family;
};
LanguageFont fontForLanguage(qint32 languageId);

/** The locale of the language the windows are shown in (English when none was chosen). */
QLocale uiLocale();

/** " 1.0 Build 34" for version 1.0.34. */
QString strVersionLabel(int major, int minor, int revision);
/** The label for the running build. */
QString strVersionLabel();

}  // namespace tarvelin::modLocalize
