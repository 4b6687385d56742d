#pragma once

#include "core/support/Localize.h"

class QSettings;

namespace tarvelin::localize {

/**
 * Shows the program in \a language from now on: every open window switches its texts and
 * fonts at once, and windows opened later follow. The choice is remembered in \a settings.
 * Returns false when the language's translation cannot be read (English stays).
 */
bool switchProgramLanguage(LanguageState& state, const QString& installDir, const QString& language,
                           QSettings& settings);

/**
 * At start: the language remembered in \a settings, else the desktop's language when a
 * translation of it is installed; otherwise nothing changes (English).
 */
void restoreProgramLanguage(LanguageState& state, const QString& installDir, QSettings& settings);

}  // namespace tarvelin::localize
