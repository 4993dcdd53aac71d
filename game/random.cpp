// The game's one pseudo-random sequence: splitmix64, cut to 24 bits.
#include "random.h"

#include "playfield.h"

namespace grevo {

void RandomSource::skip(std::uint64_t count) {
    for (; count > 0; --count) {
        next();
    }
}

double GameRandom::next() {
    state_ += kStep;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58'476d'1ce4'e5b9;
    z = (z ^ (z >> 27)) * 0x94d0'49bb'1331'11eb;
    z ^= z >> 31;
    // 24 bits keep every product with 5000 exact in a double.
    constexpr double kScale = 1.0 / (1 << 24);
    return static_cast<double>(z >> 40) * kScale;
}

// The state wraps around modulo 2^64 as it does one step at a time.
void GameRandom::skip(std::uint64_t count) {
    state_ += count * kStep;
}

int drawnCell(double r) {
    return static_cast<int>(r * kCellCount);
}

}  // namespace grevo
