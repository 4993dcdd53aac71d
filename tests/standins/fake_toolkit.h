// The null front end: a toolkit with no display, on a clock the test moves by hand. It keeps the
// cell colours and the switches the way the window does, and hands its events to the game through
// a FrontEnd as every front end does, so the core can be driven through any sequence of events,
// reproducibly.
#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "cellcolour.h"
#include "frontend.h"
#include "game.h"
#include "playfield.h"
#include "playstate.h"
#include "random.h"
#include "toolkit.h"

namespace grevo::testing {

class FakeToolkit final : public Toolkit {
  public:
    using Instant = FrontEnd::Instant;

    // The window's values at load: ring green, interior black, Tmr1 and Pic1 enabled, the start
    // message shown, the score and level labels hidden with " 0" and " 1". The clock reads its
    // zero.
    FakeToolkit();
    // The front end inside keeps a reference to its Tmr1: neither may move.
    FakeToolkit(const FakeToolkit&) = delete;
    FakeToolkit& operator=(const FakeToolkit&) = delete;

    // Runs the game's Load event, then hands the events below to `game`; before it they are
    // dropped, as every front end drops the events that come before it drives.
    void drive(Game& game);

    // The window's events, each handed through the door at the clock's instant and only where
    // the window would take it: a key while Pic1 is enabled, a click while Cmd1 is shown, a
    // timer's event while the timer is enabled. out: whether it was taken.
    bool keyDown(int keyCode, int shift);
    bool continueClicked();
    // out: the timer's interval has passed on the clock and, for Tmr2 and Tmr3, its event has
    // gone to the game. Tmr1 hands in nothing, as on every front end: the firings it counts are
    // made before the next event.
    bool fire(Timer timer);
    // The player went away; the window hands that in whatever the state.
    void hold();

    // in: a span of 0 or more. out: the clock reads that much later.
    void advance(std::chrono::milliseconds span) { now_ += span; }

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
    bool timerEnabled(Timer timer) const;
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
    bool tmr2_ = false;
    bool tmr3_ = false;
    bool keySurface_ = true;
    mutable std::vector<int> badIndices_;
    int paints_ = 0;
    // Tmr1 counts from the clock's zero, as a window's does from the moment it is made.
    Instant now_{};
    FrontEnd front_{now_};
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

// The game loaded on the null front end, every event going through its door.
template <typename Random>
struct Session {
    FakeToolkit toolkit;
    Random random;
    Game game{toolkit, random};

    Session() { toolkit.drive(game); }

    const GameState& state() const { return game.state(); }

    // in: a key code. out: whether Pic1 took it.
    bool press(int keyCode) { return toolkit.keyDown(keyCode, 0); }
    bool click() { return toolkit.continueClicked(); }
    bool fire(Timer timer) { return toolkit.fire(timer); }
    void hold() { toolkit.hold(); }
    // out: the clock reads `span` later; the idle draws due meanwhile come with the next event.
    void wait(std::chrono::milliseconds span) { toolkit.advance(span); }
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
