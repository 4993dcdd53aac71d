// The size of the frame an X11 window manager will put around a window, known before it is mapped.
#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace grevo {

// Creates the native window of the top-level `window` if it has none yet and asks the window
// manager for the frame it will give it (_NET_REQUEST_FRAME_EXTENTS), waiting a moment for the
// answer. out: the frame's left, top, right and bottom widths; nothing when the platform is not
// X11 or no window manager that answers such requests runs. The widths are in the window's own
// (scaled) pixels.
std::optional<QMargins> frameExtentsBeforeMapping(QWidget& window);

}  // namespace grevo
