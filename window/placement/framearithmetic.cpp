// The arithmetic of a window's frame.
#include "framearithmetic.h"

#include <algorithm>

namespace grevo {

namespace {

int inWindowPixels(qint64 length, qreal ratio) {
    return qRound(static_cast<qreal>(length) / ratio);
}

}  // namespace

QRect centredFrame(QSize frame, const QRect& available) {
    // The odd pixel of an uneven margin goes to the right and to the bottom.
    const int left = available.left() + (available.width() - frame.width()) / 2;
    // With 99 pixels to spare, 49 go above and 50 below. A frame 100 too tall gives -50, which the
    // clamp below turns back into the area's top.
    const int top = available.top() + (available.height() - frame.height()) / 2;
    return {QPoint(std::max(left, available.left()), std::max(top, available.top())), frame};
}

// The property's order is left, right, top, bottom, while QMargins takes left, top, right, bottom.
QMargins marginsOfExtents(const std::array<std::uint32_t, 4>& leftRightTopBottom, qreal ratio) {
    const auto [left, right, top, bottom] = leftRightTopBottom;
    return {inWindowPixels(left, ratio), inWindowPixels(top, ratio), inWindowPixels(right, ratio),
            inWindowPixels(bottom, ratio)};
}

std::optional<QMargins> frameMinusClient(const QRect& frame, const QRect& client) {
    if (!frame.contains(client)) {
        return std::nullopt;
    }
    // QRect's right() is left + width - 1, but the 1 cancels out: a frame at 100, 810 wide, round
    // a client at 105, 800 wide, gives 909 - 904 = 5.
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

std::optional<QRect> clientOnceFramed(QSize client, QMargins framed,
                                      const std::optional<QRect>& framedAt,
                                      const QRect& available) {
    const QRect wanted = centredFrame(client.grownBy(framed), available);
    // A window manager rounds the centre its own way (KWin by a pixel).
    if (framedAt && framedAt->topLeft() == wanted.topLeft()) {
        return std::nullopt;
    }
    return wanted.marginsRemoved(framed);
}

// Position and size are rounded separately, so the far edge can be a pixel off its own rounded
// value.
QRect inWindowPixels(const QRect& serverPixels, qreal ratio) {
    return {inWindowPixels(serverPixels.x(), ratio), inWindowPixels(serverPixels.y(), ratio),
            inWindowPixels(serverPixels.width(), ratio),
            inWindowPixels(serverPixels.height(), ratio)};
}

}  // namespace grevo
