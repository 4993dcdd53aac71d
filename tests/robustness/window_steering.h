// The careful player at the real window's keyboard.
#pragma once

#include "steering.h"
#include "window_game.h"

namespace grevo::robustness {

// One careful move before a tick, sent through the window system as its arrow key. Real ticks
// may come while the key is on its way, so the move is chosen again until the key lands before
// any. out: whether the line still runs and the arrow key reached the game.
bool steer(testing::WindowGame<>& live, CarefulPlayer& player);

}  // namespace grevo::robustness
