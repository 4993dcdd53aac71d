// The screen the game's window opens on, where the desktop has several.
#include "openingscreen.h"

#include <xcb/randr.h>

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "x11.h"

namespace grevo {

namespace {

// out: whether the X server's RandR monitors mark one as primary. Qt calls the first screen its
// primary one where none is marked, so that its answer alone cannot tell.
bool x11MarksPrimary(xcb_connection_t* connection) {
    const x11::ReplyPtr<xcb_randr_get_monitors_reply_t> monitors(xcb_randr_get_monitors_reply(
        connection, xcb_randr_get_monitors(connection, x11::rootOf(connection), 1), nullptr));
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
    xcb_connection_t* connection = x11::qtConnection();
    return connection == nullptr || x11MarksPrimary(connection);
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
