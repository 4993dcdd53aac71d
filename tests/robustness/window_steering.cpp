// The careful player at the real window's keyboard.
#include "window_steering.h"

#include "qt_keys.h"

namespace grevo::robustness {

bool steer(testing::WindowGame<>& live, CarefulPlayer& player) {
    constexpr int kAttempts = 8;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // A tick during the previous attempt's key press may have ended the run, so the state is
        // read afresh each time.
        const auto state = live.playState();
        if (state != PlayState::Running && state != PlayState::WaitingToStart &&
            state != PlayState::WaitingToResume) {
            return false;
        }
        const GameState before = live.game.state();
        const std::int16_t direction = player.next(live.toolkit, before, live.random);
        if (direction == kNone) {
            return false;
        }
        live.press(testing::qtArrowKey(arrowKeyOf(direction)));
        // Unchanged steps and level mean the line made no advance since the move was chosen; the
        // direction then tells whether the key took effect.
        if (live.game.state().steps == before.steps && live.game.state().level == before.level) {
            return live.game.state().direction == direction;
        }
    }
    // The line advanced during each of the eight presses.
    return false;
}

}  // namespace grevo::robustness
