// The size of the frame an X11 window manager puts around a window: asked for before the window
// is mapped, or learnt as the window manager frames it.
#pragma once

#include <QMargins>
#include <QRect>
#include <functional>
#include <optional>

class QWidget;

namespace grevo {

// Creates the native window of the top-level `window` if it has none yet and asks the window
// manager for the frame it will give it (_NET_REQUEST_FRAME_EXTENTS), waiting a few milliseconds
// for the answer. out: the frame's left, top, right and bottom widths; nothing when the platform
// is not X11, or the window manager does not offer the answer or does not give it in time. The
// widths, here and below, are in the window's own (scaled) pixels.
std::optional<QMargins> frameExtentsBeforeMapping(QWidget& window);

// Asks the window manager to centre the frame it puts around the top-level `window` on the
// window's own place as it maps it (the window's gravity: centre): where the frame's size is not
// known before mapping, the window manager then centres it by itself, and at once. Call right
// after the window is first shown, as Qt sets the gravity of its own then.
void centreFrameAsMapped(QWidget& window);

// in: the frame's widths; where the frame lies on the screen, if that can be told.
using Framed = std::function<void(QMargins, std::optional<QRect>)>;

// Calls `framed` once, when the window manager has framed the top-level `window`: as it maps the
// window in its frame, or where it has no frame of its own to map it in, when it says what frame
// it put around it (_NET_FRAME_EXTENTS, or a late answer to the request).
// From then on, a move of the window places its client area where asked. Does nothing when the
// platform is not X11. The watch ends then, or with the window.
void onceFramed(QWidget& window, Framed framed);

}  // namespace grevo
