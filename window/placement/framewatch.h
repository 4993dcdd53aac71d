// The frame an X11 window manager has put around a window, learnt as it frames it and as it
// changes it.
#pragma once

#include <QMargins>
#include <QRect>
#include <functional>
#include <optional>

class QWidget;

namespace grevo {

// in: the frame's widths, in the window's own (scaled) pixels; where the frame lies on the
// screen, if that can be told.
using Framed = std::function<void(QMargins, std::optional<QRect>)>;

// Calls `framed` when the window manager has framed the top-level `window`: as it maps the window
// in its frame, or where it has no frame of its own to map it in, when it says what frame it put
// around it (_NET_FRAME_EXTENTS, or a late answer to the request); and again whenever it says the
// frame's widths have changed, however late. From the first call on, a move of the window places
// its client area where asked. Does nothing when the platform is not X11. The watch ends with the
// player's first key or mouse button pressed in the window, or with the window.
void whileFraming(QWidget& window, Framed framed);

}  // namespace grevo
