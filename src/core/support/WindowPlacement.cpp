#include "core/support/WindowPlacement.h"

#include <algorithm>

namespace tarvelin {

namespace {

/** \a at moved as little as possible to put a \a size rectangle inside \a available. */
QPoint inside(const QRect& available, QPoint at, QSize size) {
    at.setX(std::clamp(at.x(), available.left(), available.right() + 1 - size.width()));
    at.setY(std::clamp(at.y(), available.top(), available.bottom() + 1 - size.height()));
    return at;
}

}  // namespace

QRect cascadePlacement(const QRect& available, const QRect& anchor, QSize frame, int index,
                       int step) {
    frame = frame.boundedTo(available.size());
    const int gap = 8;
    QPoint origin(anchor.right() + 1 + gap, anchor.top());
    if (!available.contains(QRect(origin, frame))) {
        // No room beside it: over the main window, never exactly on top of it.
        origin = inside(available, anchor.topLeft() + QPoint(40, 40), frame);
    }
    const auto positionsFrom = [&](QPoint start) {
        const int roomX = available.right() + 1 - frame.width() - start.x();
        const int roomY = available.bottom() + 1 - frame.height() - start.y();
        return std::max(0, std::min(roomX, roomY)) / std::max(1, step) + 1;
    };
    // Down from the first place, then again from the area's corner: near the bottom the
    // first run is short, and windows must not pile up on one spot.
    const int first = positionsFrom(origin);
    const QPoint corner = available.topLeft();
    const int k = std::max(0, index) % (first + positionsFrom(corner));
    const QPoint start = k < first ? origin : corner;
    const int n = k < first ? k : k - first;
    return QRect(start + QPoint(n * step, n * step), frame);
}

QRect centredPlacement(const QRect& available, const QRect& anchor, QSize frame) {
    frame = frame.boundedTo(available.size());
    const QPoint at(anchor.x() + (anchor.width() - frame.width()) / 2,
                    anchor.y() + (anchor.height() - frame.height()) / 2);
    return QRect(inside(available, at, frame), frame);
}

int widthForTitle(int titleText) {
    // An icon and three buttons of about a title bar's height each, and the margins.
    return titleText + 4 * 32 + 48;
}

}  // namespace tarvelin
