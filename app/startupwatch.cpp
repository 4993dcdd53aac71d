// Starting where no display can be opened.
#include "display.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace grevo {

namespace {

// While the platform plugin starts, Qt reports a missing display with warnings and then a fatal
// message that aborts. The warnings are held back, and the fatal message becomes one line.
void startupMessages(QtMsgType type, const QMessageLogContext& /*context*/,
                     const QString& /*message*/) {
    if (type != QtFatalMsg) {
        return;
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
        std::fputs("grevo: no display to open: neither DISPLAY nor WAYLAND_DISPLAY is set\n",
                   stderr);
    } else {
        std::fprintf(stderr, "grevo: cannot open the display %s\n",
                     display != nullptr && *display != '\0' ? display : wayland);
    }
    std::_Exit(EXIT_FAILURE);
}

}  // namespace

void failClearlyWithoutDisplay() {
    qInstallMessageHandler(startupMessages);
}

void endDisplayCheck() {
    qInstallMessageHandler(nullptr);
}

}  // namespace grevo
