// The game's one pseudo-random sequence.
#pragma once

#include <cstdint>

namespace grevo {

// A source of numbers r with 0 <= r < 1. The game never seeds it.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // out: the next number of the sequence, 0 <= r < 1.
    virtual double next() = 0;
};

// The sequence the game plays with: the same numbers in the same order on every run. Each
// number is a multiple of 2^-24, so r * 5000 is computed exactly and stays below 5000.
class GameRandom final : public RandomSource {
  public:
    double next() override;

  private:
    std::uint64_t state_ = 0x4752'4556'4f21'2026;  // fixed: every run starts here
};

// in: 0 <= r < 1. out: the whole part of r * 5000, a cell index 0..4999.
int drawnCell(double r);

}  // namespace grevo
