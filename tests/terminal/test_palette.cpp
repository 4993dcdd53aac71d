// The terminal's colours: the richest depth the surroundings say the terminal has, NO_COLOR
// over everything, and in the 256-colour palette the game's green, red, yellow and black exact
// and orange the nearest.
#include <gtest/gtest.h>

#include <vector>

#include "look.h"
#include "palette.h"

namespace grevo::terminal {
namespace {

TEST(Palette, TheDepthIsTheRichestTheSurroundingsAllow) {
    struct Case {
        const char* what;
        ColourFacts facts;
        Depth depth;
    };
    const std::vector<Case> cases{
        {"COLORTERM truecolor", {false, "truecolor", false, 256}, Depth::True},
        {"COLORTERM 24bit", {false, "24bit", false, 8}, Depth::True},
        {"an RGB terminfo entry", {false, "", true, 256}, Depth::True},
        {"a direct-colour terminfo entry", {false, "", false, 1 << 24}, Depth::True},
        {"256 colours, as over SSH", {false, "", false, 256}, Depth::Palette256},
        {"the Linux console", {false, "", false, 8}, Depth::Sixteen},
        {"16 colours", {false, "", false, 16}, Depth::Sixteen},
        {"no colours", {false, "", false, -1}, Depth::None},
        {"NO_COLOR over truecolor", {true, "truecolor", true, 256}, Depth::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(depthOf(c.facts), c.depth) << c.what;
    }
}

TEST(Palette, TheGamesColoursInEachDepth) {
    struct Case {
        CellColour colour;
        int entry256;
        int sixteen;
        const char* sgrTrue;
    };
    const std::vector<Case> cases{
        // At 24 bits, an exact entry of the cube by its index, the others by their channels.
        {kGreen, 46, 10, "38;5;46"},
        {kRed, 196, 9, "38;5;196"},
        {look::kYellow, 226, 11, "38;5;226"},
        {kBlack, 16, 0, "38;5;16"},
        {look::kOrange, 208, 3, "38;2;255;128;0"},
        {CellColour{192, 192, 192}, 145, 7, "38;2;192;192;192"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paletteEntryOf(c.colour), c.entry256) << c.sgrTrue;
        EXPECT_EQ(sixteenOf(c.colour), c.sixteen) << c.sgrTrue;
        EXPECT_EQ(sgrOf(Depth::True, c.colour, false), c.sgrTrue);
    }
    EXPECT_EQ(sgrOf(Depth::Palette256, kGreen, true), "48;5;46");
    EXPECT_EQ(sgrOf(Depth::Sixteen, kGreen, false), "92");
    EXPECT_EQ(sgrOf(Depth::Sixteen, kBlack, true), "40");
    EXPECT_EQ(sgrOf(Depth::None, kGreen, false), "");
}

}  // namespace
}  // namespace grevo::terminal
