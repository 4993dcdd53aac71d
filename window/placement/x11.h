// The pieces of X11 that the placement's files share: Qt's own connection to the X server, and
// the replies the server hands out. Private to window/placement/.
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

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

}  // namespace grevo::x11
