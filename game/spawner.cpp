// Obstacles and the spawn clock.
#include "spawner.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "field.h"
#include "playfield.h"

namespace grevo {

namespace {

constexpr int kClockStep = 100;
constexpr std::int64_t kLevelStep = 100;
constexpr std::int64_t kLongestCut = 900;
constexpr int kLongestPeriod = 1000;

// A guard test holds when the line moves in its direction, its bound on the head holds, and
// the drawn cell is none of the `count` cells ahead, reckoned by index alone. The bounds keep
// every listed cell inside the field.
struct GuardTest {
    std::int16_t direction;
    int headBelow;  // the head must be below this index (down tests)
    int headAbove;  // the head must be above this index (up tests)
    int count;
};

constexpr int kNoBound = -1;
constexpr int kBelowAll = kCellCount;

constexpr std::array<GuardTest, 12> kGuardTests{{
    {kRight, kBelowAll, kNoBound, 5},
    {kDown, 4500, kNoBound, 5},
    {kDown, 4600, kNoBound, 4},
    {kDown, 4700, kNoBound, 3},
    {kDown, 4800, kNoBound, 2},
    {kDown, 4900, kNoBound, 1},
    {kLeft, kBelowAll, kNoBound, 5},
    {kUp, kBelowAll, 500, 5},
    {kUp, kBelowAll, 400, 4},
    {kUp, kBelowAll, 300, 3},
    {kUp, kBelowAll, 200, 2},
    {kUp, kBelowAll, 100, 1},
}};

bool holds(const GuardTest& test, const GameState& state) {
    if (state.direction != test.direction || state.head >= test.headBelow ||
        state.head <= test.headAbove) {
        return false;
    }
    const int step = stepOf(test.direction);
    for (int k = 1; k <= test.count; ++k) {
        if (state.cell == state.head + k * step) {
            return false;
        }
    }
    return true;
}

}  // namespace

void spawnerStep(GameState& state, Toolkit& toolkit, RandomSource& random) {
    // Worked out at the width of `level`, which has no limit, before the cap brings it back
    // into range.
    state.spawncut =
        static_cast<std::int16_t>(std::min(kLevelStep * state.level - kLevelStep, kLongestCut));
    state.spawnperiod = static_cast<std::int16_t>(kLongestPeriod - state.spawncut);
    state.spawnclock = static_cast<std::int16_t>(state.spawnclock + kClockStep);
    state.spawnclock = std::min(state.spawnclock, state.spawnperiod);
    if (state.spawnclock != state.spawnperiod) {
        return;
    }
    state.cell = static_cast<std::int16_t>(drawnCell(random.next()));
    // The tests are independent: each one that holds paints the same cell again.
    for (const GuardTest& test : kGuardTests) {
        if (holds(test, state)) {
            paintCell(toolkit, state.cell, kGreen);
            state.spawnclock = 0;
        }
    }
}

void idleDraw(GameState& state, RandomSource& random) {
    state.cell = static_cast<std::int16_t>(drawnCell(random.next()));
}

}  // namespace grevo
