// A watch on the windows that come and go on an X display's root window, and on what is drawn.
#include "rootwatch.h"

#include <poll.h>
#include <xcb/damage.h>

#include <stdexcept>

namespace grevo::bench {

RootWatch::RootWatch(const std::string& display, bool drawing)
    : connection_(xcb_connect(display.c_str(), nullptr)) {
    if (xcb_connection_has_error(connection_) != 0) {
        // A constructor that throws gets no destructor call, so each failing path closes the
        // connection itself; xcb_connect returns an object to disconnect even when it failed.
        xcb_disconnect(connection_);
        throw std::runtime_error("cannot watch " + display);
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &events);
    if (drawing) {
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0) {
            xcb_disconnect(connection_);
            throw std::runtime_error(display + " has no DAMAGE extension");
        }
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // DAMAGE wants its version negotiated before its other requests; the reply itself is not
        // used.
        std::free(xcb_damage_query_version_reply(
            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        // Damage on the root is reported for the windows over it as well.
        xcb_damage_create(connection_, xcb_generate_id(connection_), root,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    }
    // Requests wait in xcb's buffer until flushed, and neither polling call in next() sends them.
    xcb_flush(connection_);
}

RootWatch::~RootWatch() {
    xcb_disconnect(connection_);
}

void RootWatch::drain() {
    while (EventPtr(xcb_poll_for_event(connection_))) {
    }
}

EventPtr RootWatch::next(Clock::time_point deadline) {
    pollfd readable{xcb_get_file_descriptor(connection_), POLLIN, 0};
    for (;;) {
        // Asked before poll(), since xcb may already have read events off the socket into its own
        // queue, where the descriptor no longer shows them.
        if (EventPtr event{xcb_poll_for_event(connection_)}) {
            return event;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Less than a whole millisecond left counts as none; null can also mean a broken
        // connection.
        if (left.count() <= 0 || xcb_connection_has_error(connection_) != 0) {
            return nullptr;
        }
        // With 5.7 ms left the cast gives 5 and the wait is 6, so it does not end just short of
        // the deadline.
        poll(&readable, 1, static_cast<int>(left.count()) + 1);
    }
}

}  // namespace grevo::bench
