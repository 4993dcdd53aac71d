// A browser's pads in the standard layout steer by the d-pad buttons 12 to 15 and the left
// stick, and continue by button 0 or 9: each direction presses its arrow once as it is pushed,
// each pad on its own, so that several pads at once all steer.
#include <gtest/gtest.h>

#include <vector>

#include "padmapping.h"
#include "playfield.h"
#include "standardpad.h"

namespace grevo::input {
namespace {

struct Sample {
    int pad;
    std::uint32_t buttons;
    double x;
    double y;
};

constexpr std::uint32_t button(int index) {
    return 1U << index;
}

struct SampleCase {
    const char* name;
    std::vector<Sample> samples;
    std::vector<PadPresses> presses;  // one a sample
};

TEST(PadMapping, StandardPadsSamplesPressArrowsAndContinue) {
    const PadPresses none;
    const PadPresses left{{kKeyLeft}, false};
    const PadPresses up{{kKeyUp}, false};
    const PadPresses cont{{}, true};
    const SampleCase cases[] = {
        {"the d-pad's four buttons",
         {{0, button(kStandardUp), 0, 0},
          {0, button(kStandardDown), 0, 0},
          {0, button(kStandardLeft), 0, 0},
          {0, button(kStandardRight), 0, 0}},
         {up, {{kKeyDown}, false}, left, {{kKeyRight}, false}}},
        {"a d-pad button held, let go and pushed again",
         {{0, button(kStandardLeft), 0, 0},
          {0, button(kStandardLeft), 0, 0},
          {0, 0, 0, 0},
          {0, button(kStandardLeft), 0, 0}},
         {left, none, none, left}},
        {"the stick up past half its travel and resting there, then down",
         {{0, 0, 0, -0.51}, {0, 0, 0.1, -0.49}, {0, 0, 0, -0.4}, {0, 0, 0, 0.6}},
         {up, none, none, {{kKeyDown}, false}}},
        {"the stick short of half its travel",
         {{0, 0, -0.49, 0}, {0, 0, -0.5, 0}, {0, 0, -0.3, 0}},
         {none, none, none}},
        {"the stick back to the middle and out again",
         {{0, 0, -0.9, 0}, {0, 0, -0.2, 0}, {0, 0, -0.9, 0}},
         {left, none, left}},
        {"the stick let back short of a third of its travel and out again, then past it",
         {{0, 0, -0.9, 0}, {0, 0, -0.36, 0}, {0, 0, -0.9, 0}, {0, 0, -0.34, 0}, {0, 0, -0.9, 0}},
         {left, none, none, none, left}},
        {"the stick wavering across half its travel",
         {{0, 0, 0, 0.51}, {0, 0, 0, 0.49}, {0, 0, 0, 0.51}, {0, 0, 0, 0.49}, {0, 0, 0, 0.51}},
         {{{kKeyDown}, false}, none, none, none, none}},
        {"the stick and the d-pad holding the same direction",
         {{0, button(kStandardLeft), 0, 0}, {0, button(kStandardLeft), -1, 0}, {0, 0, -1, 0}},
         {left, none, none}},
        {"the stick pushed on a diagonal", {{0, 0, -0.7, -0.7}}, {{{kKeyLeft, kKeyUp}, false}}},
        {"south, then Start while south is held, then Start alone again",
         {{0, button(kStandardSouth), 0, 0},
          {0, button(kStandardSouth) | button(kStandardStart), 0, 0},
          {0, 0, 0, 0},
          {0, button(kStandardStart), 0, 0}},
         {cont, none, none, cont}},
        {"other buttons",
         {{0, button(1) | button(2) | button(3) | button(8) | button(16), 0, 0}},
         {none}},
        {"two pads holding the same direction each press it",
         {{0, button(kStandardUp), 0, 0}, {1, 0, 0, -1}, {0, button(kStandardUp), 0, 0}},
         {up, up, none}},
    };
    for (const SampleCase& c : cases) {
        PadSet pads;
        std::vector<PadPresses> presses;
        for (const Sample& s : c.samples) {
            presses.push_back(pads.next(s.pad, standardPadState(s.buttons, s.x, s.y)));
        }
        EXPECT_EQ(presses, c.presses) << c.name;
    }
}

// A pad forgotten when it went starts with nothing held when it comes back.
TEST(PadMapping, AForgottenPadStartsReleased) {
    PadSet pads;
    const PadState held = standardPadState(button(kStandardRight) | button(kStandardStart), 0, 0);
    ASSERT_EQ(pads.next(3, held), (PadPresses{{kKeyRight}, true}));
    EXPECT_TRUE(pads.next(3, held).empty());
    pads.forget(3);
    EXPECT_EQ(pads.next(3, held), (PadPresses{{kKeyRight}, true}));
}

// As many pads as may steer at once each press their arrows; one more is not read until one of
// them goes.
TEST(PadMapping, OnePadTooManyWaitsForAnotherToGo) {
    PadSet pads;
    const PadState up = standardPadState(button(kStandardUp), 0, 0);
    for (int pad = 0; pad < static_cast<int>(PadSet::kPads); ++pad) {
        ASSERT_EQ(pads.next(100 + pad, up), (PadPresses{{kKeyUp}, false})) << pad;
    }
    EXPECT_TRUE(pads.next(7, up).empty());
    pads.forget(105);
    EXPECT_EQ(pads.next(7, up), (PadPresses{{kKeyUp}, false}));
    EXPECT_TRUE(pads.next(100, up).empty()) << "the others keep what they hold";
}

// One state presses each arrow at most once, and never more than the four, however often an arrow
// is pressed into it.
TEST(PadMapping, PressesHoldEachArrowOnce) {
    const PadPresses pressed{{kKeyLeft, kKeyUp, kKeyLeft, kKeyRight, kKeyDown, kKeyUp, kKeyDown},
                             false};
    EXPECT_EQ(std::vector<std::int16_t>(pressed.begin(), pressed.end()),
              (std::vector<std::int16_t>{kKeyLeft, kKeyUp, kKeyRight, kKeyDown}));
    EXPECT_FALSE(pressed.continuePressed());
}

}  // namespace
}  // namespace grevo::input
