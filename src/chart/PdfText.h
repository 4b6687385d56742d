#pragma once

#include <QByteArray>

namespace tarvelin {

/**
 * Mends the text that a PDF from QPdfWriter gives back when copied or searched. Qt maps each
 * glyph back to the lowest code point the font draws with it, and CJK fonts draw a Kangxi or
 * supplementary radical with the same glyph as its ideograph: 音 came back as the radical ⾳.
 * Such targets of the fonts' ToUnicode maps are replaced by the ideograph they stand for.
 * Every replacement has the length of what it replaces, so offsets and lengths stay right.
 */
void mendPdfText(QByteArray& pdf);

}  // namespace tarvelin
