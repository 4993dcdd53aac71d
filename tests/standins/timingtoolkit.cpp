// A toolkit that passes every call on and notes when the timers are at work.
#include "timingtoolkit.h"

namespace grevo::bench {

// Each advance rewrites the score; the caption is set after the cell, so the field is current.
void TimingToolkit::setCaption(Label label, std::string_view text) {
    ForwardingToolkit::setCaption(label, text);
    if (label == Label::Lblscore2 && ticking_ && onAdvance) {
        onAdvance(++advances_);
    }
}

// Stamped before the call is passed on: the moment the tick's handler began, near enough.
void TimingToolkit::setLabelVisible(Label label, bool visible) {
    if (label == Label::Lblscore1 && visible) {
        tickStarts_.push_back(Clock::now());
    }
    ForwardingToolkit::setLabelVisible(label, visible);
}

void TimingToolkit::setButtonVisible(bool visible) {
    ForwardingToolkit::setButtonVisible(visible);
    if (visible && onCrash) {
        onCrash();
    }
}

void TimingToolkit::setTimerEnabled(Timer timer, bool enabled) {
    const auto now = Clock::now();
    ForwardingToolkit::setTimerEnabled(timer, enabled);
    if (timer == Timer::Tmr2) {
        if (enabled && !ticking_) {
            tickEnabled_ = now;
        }
        ticking_ = enabled;
    } else if (timer == Timer::Tmr3) {
        if (enabled) {
            pauseStart_ = now;
        } else {
            pauseEnd_ = now;
            if (onPauseEnd) {
                onPauseEnd();
            }
        }
    }
}

}  // namespace grevo::bench
