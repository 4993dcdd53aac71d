// A player who never crashes by choice: before every tick it picks the free neighbour of the head
// that keeps the most room, hugging walls, trail and obstacles so that the field fills tightly,
// and plays the choice ahead against the obstacles still to fall.
#pragma once

#include <cstdint>
#include <memory>

#include "gamestate.h"
#include "random.h"
#include "toolkit.h"

namespace grevo::robustness {

class CarefulPlayer {
  public:
    CarefulPlayer();
    ~CarefulPlayer();

    // in: the field as the toolkit holds it, the state before a tick while the line runs or
    // waits to go, and the game's random sequence as it stands (a copy of it shows the obstacles
    // to come). out: the direction code (kRight..kUp) of the next advance; kNone when the head
    // is walled in.
    std::int16_t next(const Toolkit& field, const GameState& state, const GameRandom& random);

  private:
    struct Plan;
    std::unique_ptr<Plan> plan_;
};

}  // namespace grevo::robustness
