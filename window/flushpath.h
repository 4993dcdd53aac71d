// How the window's frames reach the display server: on X as plain images over the connection,
// not through memory shared with the server; on Wayland without Qt's watch for late frame
// callbacks.
#pragma once

namespace grevo {

// Call before the QApplication is made. Sets QT_XCB_NO_MITSHM and
// QT_WAYLAND_FRAME_CALLBACK_TIMEOUT for Qt's platforms, each unless the user has set it, which
// then stays as it is.
void chooseFlushPath();

}  // namespace grevo
