// The services the game asks of its window. The core calls nothing else of the toolkit, so any
// front end that keeps these contracts can run it (the Qt window, or a fake in the tests).
#pragma once

#include <array>
#include <chrono>
#include <string_view>

#include "cellcolour.h"

namespace grevo {

// The labels whose caption or visibility the game changes.
enum class Label { Lblscore1, Lblscore2, Lbllevel1, Lbllevel2, Lblohje };

// Every label whose caption or visibility the game changes, in the order above, for the front
// ends to make and keep them by.
inline constexpr std::array<Label, 5> kPlayLabels{
    Label::Lblscore1, Label::Lblscore2, Label::Lbllevel1, Label::Lbllevel2, Label::Lblohje};

// The score and level labels, which are shown and hidden together, in this order.
inline constexpr std::array<Label, 4> kScoreLabels{Label::Lblscore1, Label::Lblscore2,
                                                   Label::Lbllevel1, Label::Lbllevel2};

// Tmr1 makes the idle draws while the game waits for a new game, Tmr2 is the tick and Tmr3 ends
// the pause after a level.
enum class Timer { Tmr1, Tmr2, Tmr3 };

constexpr std::chrono::milliseconds intervalOf(Timer timer) {
    switch (timer) {
        case Timer::Tmr1:
            return std::chrono::milliseconds(5);
        case Timer::Tmr2:
            return std::chrono::milliseconds(50);
        case Timer::Tmr3:
            return std::chrono::milliseconds(2000);
    }
    return {};
}

// How closely a timer keeps to its interval. The tick and the pause are rules of play: a tick
// that came early would cut the player's time to steer, so neither may ever come before its
// interval is up. Tmr1's firings are counted by the clock when the next event comes, so when it
// wakes does not matter.
enum class Precision { Loose, NeverEarly };

constexpr Precision precisionOf(Timer timer) {
    return timer == Timer::Tmr1 ? Precision::Loose : Precision::NeverEarly;
}

class Toolkit {
  public:
    virtual ~Toolkit() = default;

    // in: cell 0..4999. out: the cell is filled with `colour`.
    virtual void setCellColour(int cell, CellColour colour) = 0;
    // in: cell 0..4999. out: exactly the colour last set on it, or its colour at load.
    virtual CellColour cellColour(int cell) const = 0;
    // in: cell 0..4999. out: the cell is drawn.
    virtual void showCell(int cell) = 0;

    // out: the label shows `text`.
    virtual void setCaption(Label label, std::string_view text) = 0;
    // out: a hidden label is not drawn.
    virtual void setLabelVisible(Label label, bool visible) = 0;
    // The "Continue" button Cmd1. out: hidden, it is not drawn and takes no clicks.
    virtual void setButtonVisible(bool visible) = 0;

    // out: enabled, the timer's event comes every interval, never before it where its precision
    // says so, the first one interval after it was enabled; enabling a running timer keeps its
    // rhythm. Disabled, no event comes. Allowed in any handler, that of the same timer included.
    virtual void setTimerEnabled(Timer timer, bool enabled) = 0;
    // The key surface Pic1. out: enabled, it gets the keys pressed in the window without a
    // click; disabled, no key event comes and keys pressed meanwhile are lost.
    virtual void setKeySurfaceEnabled(bool enabled) = 0;
};

}  // namespace grevo
