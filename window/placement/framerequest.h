// The frame an X11 window manager will put around a window, asked for before the window is mapped.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace grevo {

// Creates the native window of the top-level `window` if it has none yet and asks the window
// manager for the frame it will give it (_NET_REQUEST_FRAME_EXTENTS), waiting a few milliseconds
// for the answer. out: the frame's left, top, right and bottom widths, in the window's own
// (scaled) pixels; nothing when the platform is not X11, or the window manager does not offer the
// answer or does not give it in time.
std::optional<QMargins> frameExtentsBeforeMapping(QWidget& window);

}  // namespace grevo
