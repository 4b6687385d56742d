#pragma once

#include <QString>

class QFont;
class QWidget;

namespace tarvelin::localize {

/** Sets the family that \a language needs on \a font, with fallbacks that exist here.
    For languages without a font of their own the family of the program's font is used. */
void setFontForLanguage(QFont& font, const QString& language);

/** Gives \a window and every control in it the font of \a language, keeping each control's
    size and weight; controls return to their own family for languages without a font. */
void applyLanguageFonts(QWidget* window, const QString& language);

/** applyLanguageFonts on every open top-level window, then repaints them. */
void applyLanguageFontsToAllWindows(const QString& language);

}  // namespace tarvelin::localize
