// The pieces of X11 that the placement's files share.
#include "x11.h"

#include <QGuiApplication>

namespace grevo::x11 {

xcb_connection_t* qtConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != "xcb" || x11 == nullptr) {
        return nullptr;
    }
    return x11->connection();
}

xcb_window_t rootOf(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

}  // namespace grevo::x11
