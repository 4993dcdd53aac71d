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
    // out: the sequence has moved on by `count` numbers, as by `count` calls of next(). This
    // default makes those calls; a source that can jump should.
    virtual void skip(std::uint64_t count);
};

// The sequence the game plays with: the same numbers in the same order on every run. Each
// number is a multiple of 2^-24, so r * 5000 is computed exactly and stays below 5000.
class GameRandom final : public RandomSource {
  public:
    double next() override;
    // Constant time: the state moves on by the same step at every number.
    void skip(std::uint64_t count) override;

  private:
    static constexpr std::uint64_t kStep = 0x9e37'79b9'7f4a'7c15;

    std::uint64_t state_ = 0x4752'4556'4f21'2026;  // fixed: every run starts here
};

// in: 0 <= r < 1. out: the whole part of r * 5000, a cell index 0..4999.
int drawnCell(double r);

}  // namespace grevo
