/*
 * Converts twips to pixels, rounding to the nearest: 1440 twips at 96 DPI are 96 pixels, and 15
 * twips are 1.
 */
#include "ui/common/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace tarvelin {

int twipsToPixels(int twips, qreal logicalDpi) {
    return static_cast<int>(std::lround(twips * logicalDpi / 1440.0));
}

int twipsToPixels(const QWidget* widget, int twips) {
    const QScreen* s =
        widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    // Uses 96 DPI when there is no screen at all.
    return twipsToPixels(twips, s ? s->logicalDotsPerInch() : 96.0);
}

}  // namespace tarvelin
