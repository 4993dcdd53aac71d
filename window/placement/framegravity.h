// The window manager asked to centre the frame it makes around a window on the window's place.
#pragma once

class QWidget;

namespace grevo {

// Asks the window manager to centre the frame it puts around the top-level `window` on the
// window's own place as it maps it (the window's gravity: centre): where the frame's size is not
// known before mapping, the window manager then centres it by itself, and at once. Call right
// after the window is first shown, as Qt sets the gravity of its own then. Does nothing when the
// platform is not X11.
void centreFrameAsMapped(QWidget& window);

}  // namespace grevo
