// The size of the frame an X11 window manager will put around a window, known before it is mapped.
#include "x11frame.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace grevo {

namespace {

using namespace std::chrono_literals;

// Long enough for a window manager on a loaded machine; only reached when one that claims to
// answer the request has gone away and left its claim on the root window.
constexpr auto kAnswerDeadline = 2s;
constexpr auto kPollInterval = 1ms;

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

ReplyPtr<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t name, xcb_atom_t type, std::uint32_t longs) {
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, longs), nullptr));
}

bool windowManagerAnswers(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t request) {
    const xcb_atom_t supported = atom(connection, "_NET_SUPPORTED");
    const auto list = property(connection, root, supported, XCB_ATOM_ATOM, 4096);
    if (!list || list->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

}  // namespace

std::optional<QMargins> frameExtentsBeforeMapping(QWidget& window) {
    // Other platforms may speak to an X server too (offscreen does, for OpenGL) but map no
    // windows there.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != "xcb" || x11 == nullptr ||
        x11->connection() == nullptr) {
        return std::nullopt;
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const ReplyPtr<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    const xcb_atom_t request = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (!geometry || !windowManagerAnswers(connection, geometry->root, request)) {
        return std::nullopt;
    }

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, geometry->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));

    // The answer is a property on the window, set whenever the window manager gets to it; Qt
    // reads this connection's events on a thread of its own, so the property is asked for again.
    const xcb_atom_t extents = atom(connection, "_NET_FRAME_EXTENTS");
    const auto deadline = std::chrono::steady_clock::now() + kAnswerDeadline;
    do {
        const auto answer = property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (answer && answer->format == 32 && xcb_get_property_value_length(answer.get()) == 16) {
            const auto* widths =
                static_cast<const std::uint32_t*>(xcb_get_property_value(answer.get()));
            // The window manager counts the server's pixels; Qt's geometry is in scaled ones.
            const qreal ratio = window.devicePixelRatioF();
            const auto scaled = [ratio](std::uint32_t width) {
                return qRound(static_cast<qreal>(width) / ratio);
            };
            return QMargins(scaled(widths[0]), scaled(widths[2]), scaled(widths[1]),
                            scaled(widths[3]));
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

}  // namespace grevo
