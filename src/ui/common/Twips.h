#pragma once

#include <QtGlobal>

class QWidget;

namespace tarvelin {

/** Twips (1/1440 inch) to pixels at \a logicalDpi. */
int twipsToPixels(int twips, qreal logicalDpi);

/** Twips to pixels at the logical DPI of the screen \a widget is on (the primary screen
    before it is shown). */
int twipsToPixels(const QWidget* widget, int twips);

}  // namespace tarvelin
