#pragma once

// The language of a screenshot run: TARVELIN_SHOT_LANGUAGE=de (a translation's locale) shows
// the windows in that language, as choosing it in the About box would.

#include "ui/common/LanguageChoice.h"

#include <QSettings>
#include <QString>
#include <QTextStream>

namespace tarvelin::shots {

/** Switches to the language the environment names; true when none is named or it was found
    in \a installDir. \a settingsFile keeps the choice away from the user's own settings. */
inline bool applyShotLanguage(const QString& installDir, const QString& settingsFile) {
    const QString language = qEnvironmentVariable("TARVELIN_SHOT_LANGUAGE");
    if (language.isEmpty()) {
        return true;
    }
    QSettings settings(settingsFile, QSettings::IniFormat);
    for (const auto& translation : localize::findTranslations(installDir)) {
        if (translation.localeName == language) {
            return localize::switchProgramLanguage(localize::programLanguageState(), installDir,
                                                   language, settings);
        }
    }
    QTextStream(stderr) << "no translation " << language << " in " << installDir << '\n';
    return false;
}

}  // namespace tarvelin::shots
