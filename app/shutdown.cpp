// Ending the program once its event loop has returned.
#include "shutdown.h"

#include <QGuiApplication>
#include <cstdlib>

namespace grevo {

int endAfterEventLoop(int status) {
    // Qt 6.4's Wayland plugin was seen to hang for good in about one close in five while it tore
    // its connection down: one of its event threads stayed blocked in wl_display_read_events,
    // waiting for a read that no thread would finish, and the main thread waited for that thread
    // in the display's destructor. The window is gone by now and the game keeps nothing, so the
    // process ends here instead.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::_Exit(status);
    }
    return status;
}

}  // namespace grevo
