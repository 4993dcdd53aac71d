// A toolkit with no display and no clock: it keeps the cell colours and the switches the way the
// window does, so the core can be driven through any sequence of events, reproducibly.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "cellcolour.h"
#include "game.h"
#include "playfield.h"
#include "playstate.h"
#include "random.h"
#include "toolkit.h"

namespace grevo::testing {

class FakeToolkit final : public Toolkit {
  public:
    // The window's values at load: ring green, interior black, Tmr1 and Pic1 enabled, the start
    // message shown, the score and level labels hidden with " 0" and " 1".
    FakeToolkit();

    void setCellColour(int cell, CellColour colour) override;
    CellColour cellColour(int cell) const override;
    void showCell(int cell) override;
    void setCaption(Label label, std::string_view text) override;
    void setLabelVisible(Label label, bool visible) override;
    void setButtonVisible(bool visible) override;
    void setTimerEnabled(Timer timer, bool enabled) override;
    void setKeySurfaceEnabled(bool enabled) override;

    const std::string& caption(Label label) const { return captions_.at(label); }
    bool visible(Label label) const { return visible_.at(label); }
    bool buttonVisible() const { return button_; }
    bool timerEnabled(Timer timer) const { return timers_[static_cast<int>(timer)]; }
    bool keySurfaceEnabled() const { return keySurface_; }
    Switches switches() const;

    int count(CellColour colour) const;
    // Indices outside 0..4999 that reached a cell service; a correct core passes none.
    const std::vector<int>& badIndices() const { return badIndices_; }
    int paints() const { return paints_; }

  private:
    bool valid(int cell) const;

    std::array<CellColour, kCellCount> cells_;
    std::map<Label, std::string> captions_;
    std::map<Label, bool> visible_;
    bool button_ = false;
    std::array<bool, 3> timers_{true, false, false};
    bool keySurface_ = true;
    mutable std::vector<int> badIndices_;
    int paints_ = 0;
};

// A random source that gives the numbers it is handed, then 0 (cell 0, a ring cell) for ever.
class ScriptedRandom final : public RandomSource {
  public:
    double next() override;
    void push(double r) { queue_.push_back(r); }
    // The next draw yields this cell.
    void pushCell(int cell) { push((cell + 0.5) / kCellCount); }
    int draws() const { return draws_; }

  private:
    std::deque<double> queue_;
    int draws_ = 0;
};

// The game loaded on a fake toolkit, with events delivered only where the window would deliver
// them: keys only while Pic1 is enabled, clicks only while Cmd1 is shown, timer events only while
// their timer is enabled.
template <typename Random>
struct Session {
    FakeToolkit toolkit;
    Random random;
    Game game{toolkit, random};

    Session() { game.load(); }

    const GameState& state() const { return game.state(); }

    // in: a key code. out: whether Pic1 took it.
    bool press(int keyCode) {
        if (!toolkit.keySurfaceEnabled()) {
            return false;
        }
        game.keyDown(static_cast<std::int16_t>(keyCode), 0);
        return true;
    }
    bool click() {
        if (!toolkit.buttonVisible()) {
            return false;
        }
        game.continueClicked();
        return true;
    }
    bool fire(Timer timer) {
        if (!toolkit.timerEnabled(timer)) {
            return false;
        }
        switch (timer) {
            case Timer::Tmr1:
                game.idleTimer();
                break;
            case Timer::Tmr2:
                game.tick();
                break;
            case Timer::Tmr3:
                game.pauseTimer();
                break;
        }
        return true;
    }
    // Fires Tmr2 `n` times, stopping early when the tick stops.
    int ticks(int n) {
        int fired = 0;
        while (fired < n && fire(Timer::Tmr2)) {
            ++fired;
        }
        return fired;
    }
    std::optional<PlayState> playState() const { return playStateOf(toolkit.switches()); }
};

using ScriptedSession = Session<ScriptedRandom>;

}  // namespace grevo::testing
