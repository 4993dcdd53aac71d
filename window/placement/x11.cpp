// The pieces of X11 that the window's own files share.
#include "x11.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

#include "framearithmetic.h"

namespace grevo::x11 {

namespace {

// WM_NORMAL_HINTS holds 18 words, the flags first and the window's gravity last.
constexpr std::size_t kHintWords = 18;
// Bit 9 of the flags word (value 512) declares the gravity word valid; a reader of the hints may
// ignore that word without it.
constexpr std::uint32_t kGravityGiven = 1U << 9;

}  // namespace

xcb_connection_t* qtConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != "xcb" || x11 == nullptr) {
        return nullptr;
    }
    return x11->connection();
}

xcb_window_t rootOf(xcb_connection_t* connection) {
    // The setup data came with the connection, so reading it costs no round trip.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

ReplyPtr<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t name, xcb_atom_t type, std::uint32_t longs) {
    // Sends the request and blocks for its reply, one round trip per call. The first 0 leaves the
    // property in place, the second reads from its start. With no error pointer given, a failure
    // shows only as a null reply.
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, longs), nullptr));
}

bool listsAtom(const xcb_get_property_reply_t* list, xcb_atom_t atom) {
    if (list == nullptr || list->format != 32) {
        return false;
    }
    const auto* listed = static_cast<const xcb_atom_t*>(xcb_get_property_value(list));
    // The length is in bytes: 40 bytes make 10 atoms. An absent property has format 0 and has
    // already been turned away above.
    const int count = xcb_get_property_value_length(list) / 4;
    return std::find(listed, listed + count, atom) != listed + count;
}

bool isNewValueOf(const xcb_generic_event_t& event, xcb_window_t window, xcb_atom_t name) {
    // The top bit marks events sent by another client, so it is masked off: 0x9c and 0x1c both
    // count as PropertyNotify.
    if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    // Deleting a property raises the same event, with another state, and leaves no value to read.
    return change.window == window && change.atom == name && change.state == XCB_PROPERTY_NEW_VALUE;
}

std::optional<QMargins> frameExtents(xcb_connection_t* connection, QWidget& window,
                                     xcb_atom_t extents) {
    // winId() creates the native window if there is none yet.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto answer = property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
    // Four 32-bit widths make exactly 16 bytes; an unset property, or one of another type, comes
    // back empty and fails here.
    if (!answer || answer->format != 32 || xcb_get_property_value_length(answer.get()) != 16) {
        return std::nullopt;
    }
    std::array<std::uint32_t, 4> widths{};
    std::memcpy(widths.data(), xcb_get_property_value(answer.get()), sizeof widths);
    // The window manager counts the server's pixels; Qt's geometry is in scaled ones.
    return marginsOfExtents(widths, window.devicePixelRatioF());
}

void setGravity(xcb_connection_t* connection, xcb_window_t window, xcb_gravity_t gravity) {
    const auto hints =
        property(connection, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, kHintWords);
    // Zeroed, so that words a shorter property lacks stay 0: after 15 words read, words 15 and 16
    // are 0 and word 17 takes the gravity.
    std::array<std::uint32_t, kHintWords> words{};
    if (hints && hints->format == 32) {
        const auto length = std::min<std::size_t>(
            kHintWords, static_cast<std::size_t>(xcb_get_property_value_length(hints.get())) / 4);
        std::memcpy(words.data(), xcb_get_property_value(hints.get()), length * 4);
    }
    // The other flags are kept, as the whole property is replaced below.
    words[0] |= kGravityGiven;
    words[kHintWords - 1] = gravity;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, kHintWords, words.data());
    // xcb only queues the change; without the flush it could reach the server too late to matter.
    xcb_flush(connection);
}

}  // namespace grevo::x11
