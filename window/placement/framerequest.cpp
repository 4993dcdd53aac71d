// The frame an X11 window manager will put around a window, asked for before the window is mapped.
#include "framerequest.h"

#include <poll.h>

#include <QGuiApplication>
#include <QWidget>
#include <chrono>
#include <ctime>
#include <memory>

#include "x11.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names in the headers above.
#include <X11/Xlib.h>

namespace grevo {

namespace {

using namespace std::chrono_literals;

// Window managers that answer do so within a millisecond or two (openbox: 1.2 ms). Some list the
// request and never answer it for a window that is not mapped yet (fluxbox); every start waits
// this long there, so it is kept far below what a player could notice. Without the answer the
// frame is still centred, by the window manager itself (centreFrameAsMapped) or by a move once it
// has framed the window (whileFraming).
constexpr auto kAnswerDeadline = 3ms;

using x11::ReplyPtr;

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

bool windowManagerOffers(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supported,
                         xcb_atom_t request) {
    const auto list = x11::property(connection, root, supported, XCB_ATOM_ATOM, 4096);
    return x11::listsAtom(list.get(), request);
}

// Sleeps on `connection` until `window`'s property `name` gets a value or `deadline` passes.
// out: whether it got one.
bool waitForProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                     std::chrono::steady_clock::time_point deadline) {
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (xcb_connection_has_error(connection) == 0) {
        for (ReplyPtr<xcb_generic_event_t> event(xcb_poll_for_event(connection)); event;
             event.reset(xcb_poll_for_event(connection))) {
            if (x11::isNewValueOf(*event, window, name)) {
                return true;
            }
        }
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= 0ns) {
            return false;
        }
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left);
        const timespec timeout{static_cast<std::time_t>(nanoseconds.count() / 1'000'000'000),
                               static_cast<long>(nanoseconds.count() % 1'000'000'000)};
        ppoll(&readable, 1, &timeout, nullptr);
    }
    return false;
}

}  // namespace

std::optional<QMargins> frameExtentsBeforeMapping(QWidget& window) {
    xcb_connection_t* connection = x11::qtConnection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = x11::rootOf(connection);
    // Every round trip before the window shows delays it, the more so on a busy machine: what
    // this needs is asked for at once. A window manager is the one client that redirects the
    // root's children; where none does, nobody will answer, and the list of what one offers
    // (which a window manager gone may have left behind) is not asked for.
    const xcb_get_window_attributes_cookie_t asked = xcb_get_window_attributes(connection, root);
    const auto [request, supported, extents] = x11::atoms<3>(
        connection, {"_NET_REQUEST_FRAME_EXTENTS", "_NET_SUPPORTED", "_NET_FRAME_EXTENTS"});
    const ReplyPtr<xcb_get_window_attributes_reply_t> rootAttributes(
        xcb_get_window_attributes_reply(connection, asked, nullptr));
    if (!rootAttributes ||
        (rootAttributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) == 0 ||
        !windowManagerOffers(connection, root, supported, request)) {
        return std::nullopt;
    }

    // Qt reads its connection's events on a thread of its own, so the answer is waited for on a
    // connection of this function's own, where the property's change arrives as an event to
    // sleep on.
    auto* display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    const std::unique_ptr<xcb_connection_t, Disconnect> own(
        xcb_connect(display != nullptr ? XDisplayString(display) : nullptr, nullptr));
    if (xcb_connection_has_error(own.get()) != 0) {
        return std::nullopt;
    }
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(own.get(), id, XCB_CW_EVENT_MASK, &events);

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(own.get(), 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(own.get());

    if (!waitForProperty(own.get(), id, extents,
                         std::chrono::steady_clock::now() + kAnswerDeadline)) {
        return std::nullopt;
    }
    return x11::frameExtents(connection, window, extents);
}

}  // namespace grevo
