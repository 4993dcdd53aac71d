// The arithmetic of a window's frame: where it goes on a screen's free area, and its widths as the
// window manager tells them or as they follow from where the frame and the window lie. Pure
// functions of sizes, so that every case can be tried without a window manager.
#pragma once

#include <QMargins>
#include <QRect>
#include <array>
#include <cstdint>
#include <optional>

namespace grevo {

// out: a rectangle of `frame` size centred on `available`; where it does not fit, its top-left
// corner stays inside `available`, so the title bar remains on the screen to drag it by.
QRect centredFrame(QSize frame, const QRect& available);

// in: the four widths of _NET_FRAME_EXTENTS in the order the property holds them (left, right,
// top, bottom), in the X server's pixels; `ratio`, the server's pixels to one of the window's own
// (Qt's scale). out: the frame's widths in the window's pixels.
QMargins marginsOfExtents(const std::array<std::uint32_t, 4>& leftRightTopBottom, qreal ratio);

// in: where the frame and the window's client area lie, in the same pixels. out: the frame's
// widths on each side; nothing where the frame does not hold the client area.
std::optional<QMargins> frameMinusClient(const QRect& frame, const QRect& client);

// in: the client area's size, the frame's widths, where the frame lies on the screen if that
// can be told, and the free area the frame was centred on. out: where the client area must go for
// its frame to be centred there; nothing where the frame lies centred already. Where the frame's
// place is not known, the move is made all the same: it costs one move where the frame was centred
// after all, and leaves none off the centre.
std::optional<QRect> clientOnceFramed(QSize client, QMargins framed,
                                      const std::optional<QRect>& framedAt, const QRect& available);

// in: a rectangle in the X server's pixels and the ratio as above. out: the same in the window's
// pixels.
QRect inWindowPixels(const QRect& serverPixels, qreal ratio);

}  // namespace grevo
