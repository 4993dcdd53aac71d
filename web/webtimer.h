// A periodic timer of the page: one browser timeout at a time, set for the next due time of its
// rhythm, so the events keep to the clock however late each wake-up comes.
#pragma once

#include <chrono>

#include "rhythm.h"

namespace grevo {

class WebTimer {
  public:
    using Handler = void (*)(void* context);

    // in: the interval; `handler(context)` runs once per event. Starts disabled.
    WebTimer(std::chrono::milliseconds interval, Handler handler, void* context);
    ~WebTimer();
    WebTimer(const WebTimer&) = delete;
    WebTimer& operator=(const WebTimer&) = delete;

    // out: enabled, the first event comes one interval later; enabling a running timer keeps its
    // rhythm. Disabled, no event comes. Allowed in the timer's own handler.
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }

  private:
    static void wake(void* timer);
    void arm();

    Rhythm rhythm_;
    Handler handler_;
    void* context_;
    bool enabled_ = false;
    long timeout_ = 0;  // the pending browser timeout, 0 for none
};

}  // namespace grevo
