// The game's random sequence without its jump: a source whose every skip is made of single draws,
// to hold the jump and the idle draws' catch-up to what as many draws one by one give.
#pragma once

#include <cstdint>

#include "random.h"

namespace grevo::testing {

// A week of Tmr1's firings: the longest wait the tests hand the jump.
inline constexpr std::uint64_t kFiringsInAWeek = std::uint64_t{7} * 24 * 3600 * 1000 / 5;

class DrawByDraw final : public RandomSource {
  public:
    double next() override { return inner_.next(); }

  private:
    GameRandom inner_;
};

}  // namespace grevo::testing
