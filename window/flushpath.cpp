// How the window's frames reach the display server.
#include "flushpath.h"

#include <QByteArray>

namespace grevo {

namespace {

void setUnlessSet(const char* variable, const QByteArray& value) {
    if (!qEnvironmentVariableIsSet(variable)) {
        qputenv(variable, value);
    }
}

}  // namespace

void chooseFlushPath() {
    // Through shared memory, Qt waits for a round trip to the X server before it paints into the
    // image again: on every tick that wakes Qt's X reader thread and the main thread once more
    // each. A tick changes a cell and a caption, a few kilobytes that plain PutImage requests
    // carry with no answer to wait for.
    setUnlessSet("QT_XCB_NO_MITSHM", "1");
    // On Wayland, Qt times every frame callback with a 100 ms timer on the main thread, to take
    // the window for hidden when the compositor stops answering; while playing it fires ten times
    // a second, a wake-up every other tick. The game draws one frame a tick whatever the
    // compositor's pace, as it does on X, so 0 turns the watch off.
    setUnlessSet("QT_WAYLAND_FRAME_CALLBACK_TIMEOUT", "0");
}

}  // namespace grevo
