// Tmr1 as the front ends run it: a periodic timer that never wakes the process. The firings that
// came due are counted when asked for, so they can be delivered, in order, before the next event
// that follows them. The front end hands in the time; nothing here reads a clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace grevo {

class IdleTimer {
  public:
    // Any steady clock's reading, as long as one timer is always handed the same clock's.
    using Instant = std::chrono::steady_clock::time_point;

    // in: the interval between firings. Starts disabled.
    explicit IdleTimer(std::chrono::milliseconds interval);

    // out: enabled at `now`, the first firing falls due one interval later; enabling a running
    // timer keeps its rhythm. Disabled, firings that were due and not taken are dropped.
    void setEnabled(bool enabled, Instant now);
    bool enabled() const { return enabled_; }

    // in: `now` no earlier than any instant handed in before.
    // out: how many firings fell due since the last call; they count as delivered.
    std::int64_t takeDue(Instant now);

  private:
    std::chrono::milliseconds interval_;
    bool enabled_ = false;
    Instant start_;
    std::int64_t delivered_ = 0;
};

}  // namespace grevo
