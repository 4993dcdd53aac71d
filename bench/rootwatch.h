// A watch on the windows that come and go on an X display's root window, and on what is drawn
// there, for the start-up benchmarks.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace grevo::bench {

struct FreeEvent {
    void operator()(void* event) const { std::free(event); }
};
using EventPtr = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

class RootWatch {
  public:
    using Clock = std::chrono::steady_clock;

    // Hears the root's children mapped and configured; with `drawing`, also every change to the
    // pixels of the screen (the DAMAGE extension), as events of damageEvent(). Throws where the
    // display cannot be opened or has no DAMAGE.
    explicit RootWatch(const std::string& display, bool drawing = false);
    ~RootWatch();
    RootWatch(const RootWatch&) = delete;
    RootWatch& operator=(const RootWatch&) = delete;

    // Forgets the events that came so far.
    void drain();
    // out: the next event, or nothing once `deadline` has passed.
    EventPtr next(Clock::time_point deadline);
    // out: the response type of the DAMAGE extension's notification.
    std::uint8_t damageEvent() const { return damageEvent_; }

  private:
    xcb_connection_t* connection_;
    std::uint8_t damageEvent_ = 0;
};

}  // namespace grevo::bench
