// The game as the window's event handlers. The toolkit calls them one at a time; each runs to
// its end and answers only through the Toolkit services.
#pragma once

#include <cstdint>
#include <string_view>

#include "gamestate.h"
#include "random.h"
#include "toolkit.h"

namespace grevo {

inline constexpr std::string_view kStartMessage = "Push any arrow key to start the game!";
inline constexpr std::string_view kResumeMessage = "Push any arrow key to continue game!";
inline constexpr std::string_view kPauseMessage = "Wait for a moment!";

class Game {
  public:
    // The window's controls must already hold their layout values: the cells' loadColours()
    // (ring green, interior black), Tmr1 enabled, Pic1 enabled, the start message shown.
    Game(Toolkit& toolkit, RandomSource& random);

    // The window's Load event, once, before any other event.
    void load();
    // The KeyDown event of Pic1. `keyCode` 37..40 are the arrow keys; `shift` is not read.
    void keyDown(std::int16_t keyCode, std::int16_t shift);
    // The Click event of Cmd1 ("Continue").
    void continueClicked();
    // The Timer event of Tmr1: one idle draw.
    void idleTimer();
    // The Timer event of Tmr1 `firings` times in a row, as the front ends deliver the firings
    // that fell due while the game waited: the same as that many idleTimer() calls, in constant
    // time where the random source can skip. Nothing happens for 0 or fewer.
    void idleTimers(std::int64_t firings);
    // The Timer event of Tmr2: the tick.
    void tick();
    // The Timer event of Tmr3: the end of the pause after a level.
    void pauseTimer();
    // The player is away: the window or the page can no longer be seen or take keys. Running,
    // play waits for an arrow key as after a level's pause, with the line where it stands; in
    // any other state nothing changes. Getting the player back is no event: the key is.
    void hold();

    const GameState& state() const { return state_; }

  private:
    // "tormays" (Finnish: collision): the crash that ends the game.
    void tormays();
    // "uusitaso" (Finnish: new level): clears the field and starts the pause before the next.
    void uusitaso();
    void advance(int step);

    Toolkit& toolkit_;
    RandomSource& random_;
    GameState state_;
};

}  // namespace grevo
