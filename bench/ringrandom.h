// A random source for timing runs: every draw is cell 0, a ring cell.
#pragma once

#include "random.h"

namespace grevo::bench {

// Spawn attempts still draw, run their guard tests and paint, but only a cell that is green
// anyway, so no obstacle ever blocks a scripted route and a timed run cannot crash by chance.
class RingRandom final : public RandomSource {
  public:
    double next() override {
        ++draws_;
        return 0.0;
    }
    // Lets a benchmark tell the ticks with a spawn attempt from the others.
    int draws() const { return draws_; }

  private:
    int draws_ = 0;
};

}  // namespace grevo::bench
