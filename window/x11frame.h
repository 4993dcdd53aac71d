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
// widths are in the window's own (scaled) pixels.
std::optional<QMargins> frameExtentsBeforeMapping(QWidget& window);

// Calls `framed` with the frame's widths once, when the window manager first says what frame it
// put around the shown top-level `window` (_NET_FRAME_EXTENTS), or gives its answer late. Does
// nothing when the platform is not X11. The watch ends with the window.
void onceFramed(QWidget& window, std::function<void(QMargins)> framed);

}  // namespace grevo
