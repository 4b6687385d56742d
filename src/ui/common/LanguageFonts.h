#pragma once

#include <QtGlobal>

class QFont;
class QWidget;

namespace tarvelin::modLocalize {

/** Sets the family that \a languageId needs on \a font, with fallbacks that exist here.
    For languages without a font of their own the family of the program's font is used. */
void SetFontForLanguage(QFont& font, qint32 languageId);

/** Gives \a window and every control in it the font of \a languageId, keeping each control's
    size and weight; controls return to their own family for languages without a font. */
void ApplyLanguageFonts(QWidget* window, qint32 languageId);

/** ApplyLanguageFonts on every open top-level window, then repaints them. */
void ApplyLanguageFontsToAllWindows(qint32 languageId);

}  // namespace tarvelin::modLocalize
