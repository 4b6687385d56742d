#include "ui/common/LanguageChoice.h"

#include "ui/common/LanguageFonts.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QSettings>

namespace tarvelin::modLocalize {

namespace {

/** Windows opened after a switch take the language's font from the program's font. */
void setProgramFont(qint32 languageId) {
    static const QFont own = QApplication::font();
    QFont font = own;
    if (!fontForLanguage(languageId).family.isEmpty()) {
        SetFontForLanguage(font, languageId);
    }
    QApplication::setFont(font);
}

/** Days and paper sizes follow a translated language; English keeps the desktop's own. */
void setProgramLocale(const LanguageState& state) {
    static const QLocale desktop;
    QLocale::setDefault(translationFor(state, state.lCurrentLanguageID) != nullptr ? uiLocale()
                                                                                   : desktop);
}

void applyLanguage(const LanguageState& state) {
    setProgramFont(state.lCurrentLanguageID);
    ApplyLanguageFontsToAllWindows(state.lCurrentLanguageID);
}

}  // namespace

QString languageSettingKey() {
    return QStringLiteral("Language/Id");
}

bool switchProgramLanguage(LanguageState& state, const QString& installDir, qint32 languageId,
                           QSettings& settings) {
    const qint32 previous = state.lCurrentLanguageID;
    state.lCurrentLanguageID = languageId;
    InitalizeLanguages(state, installDir, lUserDefaultLanguageID());
    // Before the translation: windows rebuild their texts as it arrives.
    setProgramLocale(state);
    if (!installTranslation(state)) {
        state.lCurrentLanguageID = previous;
        setProgramLocale(state);
        installTranslation(state);
        return false;
    }
    applyLanguage(state);
    settings.setValue(languageSettingKey(), languageId);
    return true;
}

void restoreProgramLanguage(LanguageState& state, const QString& installDir, QSettings& settings) {
    bool remembered = false;
    const qint32 id = settings.value(languageSettingKey()).toInt(&remembered);
    state.translations = findTranslations(installDir);
    qint32 chosen = 0;
    if (remembered && id > 0) {
        chosen = id;
    } else if (translationFor(state, lUserDefaultLanguageID()) != nullptr) {
        chosen = lUserDefaultLanguageID();
    }
    if (chosen == 0) {
        return;
    }
    state.lCurrentLanguageID = chosen;
    InitalizeLanguages(state, installDir, lUserDefaultLanguageID());
    setProgramLocale(state);
    if (installTranslation(state)) {
        applyLanguage(state);
    } else {
        state.lCurrentLanguageID = 0;
        setProgramLocale(state);
    }
}

}  // namespace tarvelin::modLocalize
