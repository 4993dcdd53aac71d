// A toolkit between the game and the window's own: it passes every call on unchanged and notes
// when the game rewrote the score and switched Tmr3, so that tests can time the real timers from
// inside their handlers rather than from polls that come late.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "toolkit.h"

namespace grevo::testing {

class StampingToolkit final : public Toolkit {
  public:
    using Instant = std::chrono::steady_clock::time_point;

    explicit StampingToolkit(Toolkit& inner) : inner_(inner) {}

    // When the score caption was written, once per advance.
    std::vector<Instant> scoreCaptions;
    // When Tmr3 was last enabled and disabled: the level pause.
    std::optional<Instant> pauseStarted;
    std::optional<Instant> pauseEnded;
    // Called after every call that was stamped.
    std::function<void()> stamped;

    void setCellColour(int cell, CellColour colour) override { inner_.setCellColour(cell, colour); }
    CellColour cellColour(int cell) const override { return inner_.cellColour(cell); }
    void showCell(int cell) override { inner_.showCell(cell); }
    void setCaption(Label label, std::string_view text) override {
        inner_.setCaption(label, text);
        if (label == Label::Lblscore2) {
            stamp(scoreCaptions.emplace_back());
        }
    }
    void setLabelVisible(Label label, bool visible) override {
        inner_.setLabelVisible(label, visible);
    }
    void setButtonVisible(bool visible) override { inner_.setButtonVisible(visible); }
    void setTimerEnabled(Timer timer, bool enabled) override {
        inner_.setTimerEnabled(timer, enabled);
        if (timer == Timer::Tmr3) {
            stamp((enabled ? pauseStarted : pauseEnded).emplace());
        }
    }
    void setKeySurfaceEnabled(bool enabled) override { inner_.setKeySurfaceEnabled(enabled); }

  private:
    void stamp(Instant& at) {
        at = std::chrono::steady_clock::now();
        if (stamped) {
            stamped();
        }
    }

    Toolkit& inner_;
};

}  // namespace grevo::testing
