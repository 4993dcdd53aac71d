// The size of the frame an X11 window manager puts around a window: asked for before the window
// is mapped, or learnt as the window manager frames it.
#pragma once

#include <QMargins>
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

// Calls `framed` with the frame's widths as soon as the window manager frames the top-level
// `window` as it maps it: from the frame it reparents the window into, and again where the
// _NET_FRAME_EXTENTS it sets then, or a late answer to the request, says otherwise. Does nothing
// when the platform is not X11. The watch ends with that property, or with the window.
void whenFramed(QWidget& window, std::function<void(QMargins)> framed);

}  // namespace grevo
