/*
 * Switches and restores the program's language through a shared LanguageState. It records the
 * chosen language, reloads the language list, sets the default QLocale and installs the
 * translation. It then sets the language's font for the program and for all open windows. A failed
 * switch goes back to the previous language, and a successful one is saved in the settings so that
 * restoreProgramLanguage() can pick it at start.
 */
#include "ui/common/LanguageChoice.h"

#include "ui/common/LanguageFonts.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QSettings>

namespace tarvelin::localize {

namespace {

/** Windows opened after a switch take the language's font from the program's font. */
void setProgramFont(const QString& language) {
    // Captured once, on the first call, so every switch starts from the program's font before any
    // language was applied, and a language with no font family gets that font back.
    static const QFont own = QApplication::font();
    QFont font = own;
    if (!fontFamilyForLanguage(language).isEmpty()) {
        setFontForLanguage(font, language);
    }
    QApplication::setFont(font);
}

/** Days and paper sizes follow a translated language; English keeps the desktop's own. */
void setProgramLocale(const LanguageState& state) {
    // The first call reads the default locale before this function has set it, so English returns
    // to that locale.
    static const QLocale desktop;
    QLocale::setDefault(translationFor(state, state.currentLanguage) != nullptr ? uiLocale()
                                                                                : desktop);
}

void applyLanguage(const LanguageState& state) {
    // The program font is set before the open windows are updated.
    setProgramFont(state.currentLanguage);
    applyLanguageFontsToAllWindows(state.currentLanguage);
}

}  // namespace

bool switchProgramLanguage(LanguageState& state, const QString& installDir, const QString& language,
                           QSettings& settings) {
    const QString previous = state.currentLanguage;
    state.currentLanguage = language;
    findLanguages(state, installDir, userLanguage());
    // Before the translation: windows rebuild their texts as it arrives.
    setProgramLocale(state);
    // On failure, the previous language, locale and translation are put back and the result of
    // that reinstall is ignored; nothing is saved and no fonts change.
    if (!installTranslation(state)) {
        state.currentLanguage = previous;
        setProgramLocale(state);
        installTranslation(state);
        return false;
    }
    applyLanguage(state);
    rememberLanguage(settings, language);
    return true;
}

void restoreProgramLanguage(LanguageState& state, const QString& installDir, QSettings& settings) {
    state.translations = findTranslations(installDir);
    QString chosen = rememberedLanguage(settings);
    // A saved choice wins; otherwise the desktop language is used, but only when a translation
    // exists for it.
    if (chosen.isEmpty() && translationFor(state, userLanguage()) != nullptr) {
        chosen = userLanguage();
    }
    if (chosen.isEmpty()) {
        return;
    }
    state.currentLanguage = chosen;
    findLanguages(state, installDir, userLanguage());
    setProgramLocale(state);
    if (installTranslation(state)) {
        applyLanguage(state);
    } else {
        // An unusable choice leaves no current language, and the locale is picked again for that
        // state.
        state.currentLanguage.clear();
        setProgramLocale(state);
    }
}

}  // namespace tarvelin::localize
