// The game's random sequence is the same on every run, spread evenly over the field and never
// reaches cell 5000; a skip of any length, even across the state's wrap-around, ends where as
// many single draws end.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "draw_by_draw.h"
#include "playfield.h"
#include "random.h"

namespace grevo::testing {
namespace {

TEST(Random, EveryRunDrawsTheSameSequenceInsideTheField) {
    GameRandom a;
    GameRandom b;
    for (int i = 0; i < 100000; ++i) {
        const double r = a.next();
        ASSERT_EQ(r, b.next());
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
    }
}

TEST(Random, TheLargestNumberStillGivesACellOfTheField) {
    EXPECT_EQ(drawnCell(0.0), 0);
    EXPECT_EQ(drawnCell(1.0 - 1.0 / (1 << 24)), 4999) << "GameRandom's largest number";
    EXPECT_EQ(drawnCell(std::nextafter(1.0, 0.0)), 4999) << "the largest double below 1";
}

// Draws are spread over the whole field.
TEST(Random, DrawsCoverTheFieldEvenly) {
    GameRandom random;
    std::vector<int> perRow(kRows, 0);
    constexpr int kDraws = 500000;
    for (int i = 0; i < kDraws; ++i) {
        ++perRow[rowOf(drawnCell(random.next()))];
    }
    for (int row = 0; row < kRows; ++row) {
        EXPECT_NEAR(perRow[row], kDraws / kRows, kDraws / kRows / 10) << "row " << row;
    }
}

TEST(RandomSkip, EndsWhereAsManySingleDrawsEnd) {
    for (std::uint64_t count :
         std::to_array<std::uint64_t>({0, 1, 2, 7, 1000, 123457, kFiringsInAWeek})) {
        GameRandom jumped;
        DrawByDraw drawn;
        jumped.skip(count);
        drawn.skip(count);
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(jumped.next(), drawn.next()) << "number " << k << " after " << count;
        }
    }
}

TEST(RandomSkip, MovesOnByTheCountAcrossTheStatesWrapAround) {
    // 2^64 numbers bring the state back; 2^63 twice is the same whole turn.
    GameRandom halves;
    GameRandom none;
    GameRandom half;
    half.skip(std::uint64_t{1} << 63);
    halves.skip(std::uint64_t{1} << 63);
    halves.skip(std::uint64_t{1} << 63);
    const double first = none.next();
    EXPECT_EQ(halves.next(), first);
    EXPECT_NE(half.next(), first) << "half a turn is not a whole one";
}

}  // namespace
}  // namespace grevo::testing
