// A periodic timer of the page.
#include "webtimer.h"

#include <emscripten/emscripten.h>
#include <emscripten/eventloop.h>

#include <cmath>

namespace grevo {

WebTimer::WebTimer(std::chrono::milliseconds interval, Handler handler, void* context)
    : rhythm_(static_cast<double>(interval.count()), Rhythm::kCoarseClockSlackMs),
      handler_(handler),
      context_(context) {}

WebTimer::~WebTimer() {
    setEnabled(false);
}

void WebTimer::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (enabled) {
        rhythm_.start(emscripten_get_now());
        arm();
    } else if (timeout_ != 0) {
        emscripten_clear_timeout(timeout_);
        timeout_ = 0;
    }
}

// A browser timeout counts whole milliseconds and may come late, never early; rounding up keeps
// a wake-up from coming before the due time.
void WebTimer::arm() {
    const double wait = std::ceil(rhythm_.dueMs() - emscripten_get_now());
    timeout_ = emscripten_set_timeout(&WebTimer::wake, wait > 0 ? wait : 0, this);
}

// The next timeout is set before the handler runs, so the handler may disable the timer, or
// disable and enable it again, and find it as it left it.
void WebTimer::wake(void* timer) {
    auto& self = *static_cast<WebTimer*>(timer);
    self.timeout_ = 0;
    const bool due = self.rhythm_.take(emscripten_get_now());
    self.arm();
    if (due) {
        self.handler_(self.context_);
    }
}

}  // namespace grevo
