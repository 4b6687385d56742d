#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tarvelin {

/** How far each new window is moved from the one before, down and right. */
inline constexpr int kCascadeStep = 28;

/**
 * Where the \a index-th new window goes, as its frame: beside \a anchor (the main window's
 * frame) when it fits there on \a available, else cascaded over the anchor. Each window is
 * \a step further down and right; the cascade starts again where the next would leave
 * \a available, and a window larger than \a available is made to fit. The result always lies
 * wholly inside \a available.
 */
QRect cascadePlacement(const QRect& available, const QRect& anchor, QSize frame, int index,
                       int step = kCascadeStep);

/** The frame of a dialog of \a frame size centred on \a anchor, moved inside \a available. */
QRect centredPlacement(const QRect& available, const QRect& anchor, QSize frame);

/** The width a dialog needs for its title bar to show a title \a titleText pixels wide: the
    text, with room for the window menu icon and the three buttons the desktop draws. */
int widthForTitle(int titleText);

}  // namespace tarvelin
