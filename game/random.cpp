// The game's one pseudo-random sequence: splitmix64, cut to 24 bits.
#include "random.h"

#include "playfield.h"

namespace grevo {

double GameRandom::next() {
    state_ += 0x9e37'79b9'7f4a'7c15;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58'476d'1ce4'e5b9;
    z = (z ^ (z >> 27)) * 0x94d0'49bb'1331'11eb;
    z ^= z >> 31;
    // 24 bits keep every product with 5000 exact in a double.
    constexpr double kScale = 1.0 / (1 << 24);
    return static_cast<double>(z >> 40) * kScale;
}

int drawnCell(double r) {
    return static_cast<int>(r * kCellCount);
}

}  // namespace grevo
