// What the X server and the window manager say about a window: where it lies, the frame around
// it, its class; and the part of the screen left free for windows.
#pragma once

#include <string>
#include <vector>

#include "x11_desktop.h"

namespace grevo::e2e {

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// out: the window's client area in screen coordinates.
Box clientOf(const X11Desktop& desktop, const std::string& window);
// out: the window's client area in screen coordinates, grown by the frame the window manager
// says it put around it (_NET_FRAME_EXTENTS). Throws when it has said none.
Box frameOf(const X11Desktop& desktop, const std::string& window);

// out: the area of the screen the window manager leaves to windows (_NET_WORKAREA).
Box workArea(const X11Desktop& desktop);

// out: the window's WM_CLASS, its instance and class names in turn.
std::vector<std::string> classOf(const X11Desktop& desktop, const std::string& window);

}  // namespace grevo::e2e
