// How the window's pixels reach an X server: as plain images over the connection, not through
// memory shared with the server.
#pragma once

namespace grevo {

// Call before the QApplication is made. Chooses plain images for Qt's X platform unless the user
// has set QT_XCB_NO_MITSHM, which then stays as it is; on other platforms it changes nothing.
void chooseXFlushPath();

}  // namespace grevo
