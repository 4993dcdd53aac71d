// Tmr1 as the front ends run it: a periodic timer that never wakes the process.
#include "idletimer.h"

namespace grevo {

IdleTimer::IdleTimer(std::chrono::milliseconds interval) : interval_(interval) {}

void IdleTimer::setEnabled(bool enabled, Instant now) {
    if (enabled && !enabled_) {
        start_ = now;
        delivered_ = 0;
    }
    enabled_ = enabled;
}

std::int64_t IdleTimer::takeDue(Instant now) {
    if (!enabled_) {
        return 0;
    }
    const std::int64_t due = (now - start_) / interval_;
    const std::int64_t fresh = due - delivered_;
    delivered_ = due;
    return fresh;
}

}  // namespace grevo
