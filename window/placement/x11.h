// The pieces of X11 that the window's own files share: Qt's own connection to the X server, the
// replies the server hands out, the atoms and properties asked for, and the frame's widths the
// window manager writes. Private to window/ and window/placement/.
#pragma once

#include <xcb/xcb.h>

#include <QMargins>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

class QWidget;

namespace grevo::x11 {

// xcb's replies and events are the caller's to free with free().
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

// out: Qt's connection to the X server where Qt runs on X11 (its xcb platform); nullptr on every
// other platform, also on those that speak to an X server for something else (offscreen does, for
// OpenGL) and map no windows there.
xcb_connection_t* qtConnection();

// out: the root window of the connection's first screen.
xcb_window_t rootOf(xcb_connection_t* connection);

// out: the atoms of `names`, asked for at once, so that all of them cost one round trip; None for
// any the server did not answer.
template <std::size_t N>
std::array<xcb_atom_t, N> atoms(xcb_connection_t* connection,
                                const std::array<const char*, N>& names) {
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i) {
        cookies[i] = xcb_intern_atom(connection, 0,
                                     static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    }
    std::array<xcb_atom_t, N> found{};
    for (std::size_t i = 0; i < N; ++i) {
        const ReplyPtr<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr));
        found[i] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }
    return found;
}

// out: the first `longs` 32-bit words of `window`'s property `name` of `type`; nothing where the
// server did not answer.
ReplyPtr<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t name, xcb_atom_t type, std::uint32_t longs);

// out: whether the property `list` holds 32-bit atoms and `atom` among them.
bool listsAtom(const xcb_get_property_reply_t* list, xcb_atom_t atom);

// out: whether `event` tells that `window`'s property `name` got a new value.
bool isNewValueOf(const xcb_generic_event_t& event, xcb_window_t window, xcb_atom_t name);

// out: the widths in _NET_FRAME_EXTENTS (the atom `extents`) of the top-level `window`, in the
// window's scaled pixels; nothing while the window manager has set none.
std::optional<QMargins> frameExtents(xcb_connection_t* connection, QWidget& window,
                                     xcb_atom_t extents);

// Sets the gravity in `window`'s WM_NORMAL_HINTS, keeping the hints Qt wrote there.
void setGravity(xcb_connection_t* connection, xcb_window_t window, xcb_gravity_t gravity);

}  // namespace grevo::x11
