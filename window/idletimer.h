// A periodic timer that never wakes the process: the firings that came due are counted when
// asked for, so they can be delivered, in order, before the next event that follows them.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace grevo {

class IdleTimer {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // in: the interval between firings and the clock to count them by. Starts disabled.
    IdleTimer(std::chrono::milliseconds interval, Clock clock);

    // out: enabled, the first firing falls due one interval later; enabling a running timer
    // keeps its rhythm. Disabled, firings that were due and not taken are dropped.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    // out: how many firings fell due since the last call; they count as delivered.
    std::int64_t takeDue();

  private:
    std::chrono::milliseconds interval_;
    Clock clock_;
    bool enabled_ = false;
    std::chrono::steady_clock::time_point start_;
    std::int64_t delivered_ = 0;
};

}  // namespace grevo
