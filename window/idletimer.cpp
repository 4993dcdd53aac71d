// A periodic timer that never wakes the process.
#include "idletimer.h"

namespace grevo {

// Stores the interval and clock without reading the clock; the start time is first taken in
// setEnabled().
IdleTimer::IdleTimer(std::chrono::milliseconds interval, Clock clock)
    : interval_(interval), clock_(std::move(clock)) {}

void IdleTimer::setEnabled(bool enabled) {
    if (enabled && !enabled_) {
        start_ = clock_();
        delivered_ = 0;
    }
    enabled_ = enabled;
}

std::int64_t IdleTimer::takeDue() {
    if (!enabled_) {
        return 0;
    }
    // The division rounds down: with a 50 ms interval, 120 ms gives 2, and the 20 ms left over
    // still count towards the third firing because start_ does not move.
    const std::int64_t due = (clock_() - start_) / interval_;
    const std::int64_t fresh = due - delivered_;
    delivered_ = due;
    return fresh;
}

}  // namespace grevo
