#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

class QSettings;

/**
 * Languages: the translations installed beside the program, their names, and the font each
 * language needs. A language is named by its locale name ("de", "ja", "en"). Window texts
 * follow the chosen language where a translation of it is installed; English is built in.
 */
namespace tarvelin::localize {

/** One translation of the program's texts: translations/tarvelin_<locale>.qm. */
struct Translation {
    /** The locale part of the file name, such as "de" or "ja". */
    QString localeName;
    QString file;
};

/** The program-wide language state, first set when the About box loads. */
struct LanguageState {
    /** The chosen language; empty until first set. */
    QString currentLanguage;
    /** The languages offered, English first; empty when no translation is installed. */
    QStringList offeredLanguages;
    /** The installed translations, by file name; empty when none. */
    QList<Translation> translations;
};

/** The one state of this run. */
LanguageState& programLanguageState();

/** The language of the desktop, such as "de_AT"; "en_US" when it names none. */
QString userLanguage();

/**
 * Sets the language when none is set yet (to \a userDefault) and finds the translations
 * installed in \a installDir. Fonts are the caller's part (applyLanguageFonts).
 */
void findLanguages(LanguageState& state, const QString& installDir, const QString& userDefault);

/** The folder the translations are installed in. */
QString translationsFolder(const QString& installDir);

/** The translations in the translations folder of \a installDir whose language Qt knows. */
QList<Translation> findTranslations(const QString& installDir);

/** The translation of \a language in \a state, or nullptr (English is built in). */
const Translation* translationFor(const LanguageState& state, const QString& language);

/** True when \a a and \a b are the same language, whatever their regions. */
bool sameLanguage(const QString& a, const QString& b);

/** The name of \a language in that language itself: "Deutsch", "English", a Japanese name. */
QString nativeLanguageName(const QString& language);

/**
 * Makes the translation of the current language of \a state the program's, with Qt's own
 * texts for that language where Qt has them; a language without a translation removes them,
 * so the built-in English shows. Every window is told (QEvent::LanguageChange). Returns false
 * when the translation file cannot be read; the English texts then stay.
 */
bool installTranslation(const LanguageState& state);

/** One language item of a language menu: its caption and its language. */
struct LanguageItem {
    QString caption;
    QString language;
};

/**
 * The items a language menu lists for \a state: each offered language once, named in its own
 * language; "No languages loaded" when there is at most one.
 */
QList<LanguageItem> languageItems(const LanguageState& state);

/** The font family \a language needs; empty means the program's default font. */
QString fontFamilyForLanguage(const QString& language);

/** The locale of the language the windows are shown in (English when none was chosen). */
QLocale uiLocale();

/** The help page for \a language in \a installDir: Tarvelin_<locale>.htm beside the English
    Tarvelin.htm, its region's first (Tarvelin_de_AT.htm, then Tarvelin_de.htm); the English
    page when there is none for the language. */
QString helpPagePath(const QString& installDir, const QString& language);

/** The forms a day is written in; each language has one format for each. */
enum class DayForm {
    Long,         // "Saturday, 12 December 2026": titles, the day loaded
    Short,        // "Sat 12 Dec 2026": a day among others, with its year
    ShortNoYear,  // "Sat 12 Dec": days in a row, the end of a span in its first year
    Date,         // "12 Dec 2026": a day in a table of figures, weeks by their Monday
};

/** The Qt date format of \a form in the present language (its translation gives it). */
QString dayFormat(DayForm form);

/** \a day in \a form, with the day and month names of \a locale. */
QString dayText(QDate day, DayForm form, const QLocale& locale = QLocale());

/** Where the chosen language is remembered between runs. */
QString languageSettingKey();
/** The language remembered in \a settings; empty when none (or one no longer known) is. */
QString rememberedLanguage(const QSettings& settings);
void rememberLanguage(QSettings& settings, const QString& language);

/** " 1.0 Build 34" for version 1.0.34. */
QString versionLabel(int major, int minor, int revision);
/** The label for the running build. */
QString versionLabel();

}  // namespace tarvelin::localize
