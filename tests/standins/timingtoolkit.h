// A toolkit that passes every call on to the window's own and notes when the core's calls show
// the timers at work: the start of each tick and the start and end of the level pause.
#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "forwarding_toolkit.h"

namespace grevo::bench {

class TimingToolkit final : public testing::ForwardingToolkit {
  public:
    using Clock = std::chrono::steady_clock;

    using ForwardingToolkit::ForwardingToolkit;

    // Called after each advance, with the number of advances so far: the place to steer from.
    std::function<void(int advances)> onAdvance;
    // Called when the level pause ends, and when the line crashes.
    std::function<void()> onPauseEnd;
    std::function<void()> onCrash;

    // Every tick opens by showing the score labels, and nothing else shows them.
    const std::vector<Clock::time_point>& tickStarts() const { return tickStarts_; }
    // When the first key of the level enabled Tmr2.
    Clock::time_point tickEnabled() const { return tickEnabled_; }
    Clock::time_point pauseStart() const { return pauseStart_; }
    Clock::time_point pauseEnd() const { return pauseEnd_; }

    void setCaption(Label label, std::string_view text) override;
    void setLabelVisible(Label label, bool visible) override;
    void setButtonVisible(bool visible) override;
    void setTimerEnabled(Timer timer, bool enabled) override;

  private:
    std::vector<Clock::time_point> tickStarts_;
    Clock::time_point tickEnabled_;
    Clock::time_point pauseStart_;
    Clock::time_point pauseEnd_;
    bool ticking_ = false;
    int advances_ = 0;
};

}  // namespace grevo::bench
