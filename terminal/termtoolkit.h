// The terminal side of the game: carries out the core's toolkit calls on a scene of plain data
// and hands the terminal's events to the core, one at a time, each with its time.
#pragma once

#include <functional>
#include <optional>

#include "frontend.h"
#include "game.h"
#include "input.h"
#include "rhythm.h"
#include "scene.h"
#include "toolkit.h"

namespace grevo::terminal {

class TermToolkit final : public Toolkit {
  public:
    using Instant = IdleTimer::Instant;
    // The front end's steady clock: every event is handed on with its reading.
    using Clock = std::function<Instant()>;

    // out: the scene as the layout has it at load; Tmr1 enabled from now, Tmr2 and Tmr3
    // disabled, the key surface enabled.
    explicit TermToolkit(Clock clock);
    TermToolkit(const TermToolkit&) = delete;
    TermToolkit& operator=(const TermToolkit&) = delete;

    // out: the game's Load event has run; events reach `game` from now on.
    void drive(Game& game);

    void setCellColour(int cell, CellColour colour) override;
    CellColour cellColour(int cell) const override;
    void showCell(int cell) override;
    void setCaption(Label label, std::string_view text) override;
    void setLabelVisible(Label label, bool visible) override;
    void setButtonVisible(bool visible) override;
    void setTimerEnabled(Timer timer, bool enabled) override;
    void setKeySurfaceEnabled(bool enabled) override;

    // A key, a click at `row`, `column` of the canvas, or the player away, now. Dropped before
    // drive(). Keys go where the focus is: to Pic1 while it takes keys; Enter and Space press
    // "Continue" while it is shown, Tab moves the focus to it.
    void key(std::int16_t code);
    void click(int row, int column);
    void hold();

    // out: when the next event of Tmr2 or Tmr3 falls due, none while neither runs.
    std::optional<Instant> nextDue() const;
    // out: the event of each timer whose due time has come by the clock is delivered, never one
    // before its time.
    void fireDue();

    // out: the clock's reading.
    Instant now() const { return clock_(); }
    const Scene& scene() const { return scene_; }
    bool timerEnabled(Timer timer) const;
    bool keySurfaceEnabled() const { return keySurfaceEnabled_; }

  private:
    struct Periodic {
        Rhythm rhythm;
        bool enabled = false;
    };
    Periodic& periodic(Timer timer) { return timer == Timer::Tmr2 ? tmr2_ : tmr3_; }
    // What a cell is, for the glyphs of a terminal without colour: after each event the head
    // stands out of the green cells.
    void markHead();

    Clock clock_;
    Scene scene_;
    FrontEnd front_;
    Periodic tmr2_;
    Periodic tmr3_;
    bool keySurfaceEnabled_ = true;
    const GameState* state_ = nullptr;
    int head_ = -1;
};

}  // namespace grevo::terminal
