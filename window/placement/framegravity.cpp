// The window manager asked to centre the frame it makes around a window on the window's place.
#include "framegravity.h"

#include <QWidget>

#include "x11.h"

namespace grevo {

void centreFrameAsMapped(QWidget& window) {
    if (xcb_connection_t* connection = x11::qtConnection()) {
        x11::setGravity(connection, static_cast<xcb_window_t>(window.winId()), XCB_GRAVITY_CENTER);
    }
}

}  // namespace grevo
