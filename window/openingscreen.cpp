// The screen the game's window opens on, where the desktop has several.
#include "openingscreen.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <memory>

namespace grevo {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// out: whether the X server's RandR monitors mark one as primary. Qt calls the first screen its
// primary one where none is marked, so that its answer alone cannot tell.
bool x11MarksPrimary(xcb_connection_t* connection) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_randr_get_monitors_reply_t, FreeReply> monitors(
        xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, 1),
                                     nullptr));
    if (!monitors) {
        // A server without RandR 1.5 has no monitors to mark: Qt's word stands.
        return true;
    }
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem > 0;
         xcb_randr_monitor_info_next(&it)) {
        if (it.data->primary != 0) {
            return true;
        }
    }
    return false;
}

bool primaryMarked() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != "xcb" || x11 == nullptr ||
        x11->connection() == nullptr) {
        return true;
    }
    return x11MarksPrimary(x11->connection());
}

}  // namespace

QScreen* openingScreen() {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (QGuiApplication::screens().size() < 2 || primaryMarked()) {
        return primary;
    }
    QScreen* pointed = QGuiApplication::screenAt(QCursor::pos());
    return pointed != nullptr ? pointed : primary;
}

}  // namespace grevo
