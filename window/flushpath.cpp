// How the window's pixels reach an X server.
#include "xflushpath.h"

#include <QByteArray>

namespace grevo {

void chooseXFlushPath() {
    // Through shared memory, Qt waits for a round trip to the server before it paints into the
    // image again: on every tick that wakes Qt's X reader thread and the main thread once more
    // each. A tick changes a cell and a caption, a few kilobytes that plain PutImage requests
    // carry with no answer to wait for.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
}

}  // namespace grevo
