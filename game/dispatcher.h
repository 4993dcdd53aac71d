// The window's events on their way to the game, each with the time it came at. Tmr1 wakes
// nobody, so the idle draws that fell due before an event are made here, in order, just before
// it: every front end hands its events through this one door.
#pragma once

#include <cstdint>

#include "game.h"
#include "idletimer.h"

namespace grevo {

class Dispatcher {
  public:
    using Instant = IdleTimer::Instant;

    // `tmr1` is the front end's Tmr1, which the game switches through the toolkit.
    Dispatcher(Game& game, IdleTimer& tmr1);

    // in: `now` no earlier than any instant handed in before, on the clock `tmr1` counts by.
    void keyDown(Instant now, std::int16_t keyCode, std::int16_t shift);
    void continueClicked(Instant now);
    void tick(Instant now);
    void pauseTimer(Instant now);
    void hold(Instant now);

  private:
    void catchUp(Instant now);

    Game& game_;
    IdleTimer& tmr1_;
};

}  // namespace grevo
