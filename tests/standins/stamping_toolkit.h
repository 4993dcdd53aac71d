// A toolkit between the game and the window's own: it passes every call on unchanged and notes
// when the game rewrote the score and switched Tmr3, so that tests can time the real timers from
// inside their handlers rather than from polls that come late.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "forwarding_toolkit.h"

namespace grevo::testing {

class StampingToolkit final : public ForwardingToolkit {
  public:
    using Instant = std::chrono::steady_clock::time_point;
    using ForwardingToolkit::ForwardingToolkit;

    // When the score caption was written, once per advance.
    std::vector<Instant> scoreCaptions;
    // When Tmr3 was last enabled and disabled: the level pause.
    std::optional<Instant> pauseStarted;
    std::optional<Instant> pauseEnded;
    // Called after every call that was stamped.
    std::function<void()> stamped;

    void setCaption(Label label, std::string_view text) override {
        ForwardingToolkit::setCaption(label, text);
        if (label == Label::Lblscore2) {
            stamp(scoreCaptions.emplace_back());
        }
    }
    void setTimerEnabled(Timer timer, bool enabled) override {
        ForwardingToolkit::setTimerEnabled(timer, enabled);
        if (timer == Timer::Tmr3) {
            stamp((enabled ? pauseStarted : pauseEnded).emplace());
        }
    }

  private:
    void stamp(Instant& at) {
        at = std::chrono::steady_clock::now();
        if (stamped) {
            stamped();
        }
    }
};

}  // namespace grevo::testing
