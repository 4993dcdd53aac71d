// How the terminal shows a colour.
#include "palette.h"

#include <array>

namespace grevo::terminal {

namespace {

// The levels of each channel in the 256-colour palette's cube.
constexpr std::array<int, 6> kCubeLevels{0, 95, 135, 175, 215, 255};

// xterm's default 16 colours, which the Linux console's are close to.
constexpr std::array<CellColour, 16> kSixteen{{{0, 0, 0},
                                               {205, 0, 0},
                                               {0, 205, 0},
                                               {205, 205, 0},
                                               {0, 0, 238},
                                               {205, 0, 205},
                                               {0, 205, 205},
                                               {229, 229, 229},
                                               {127, 127, 127},
                                               {255, 0, 0},
                                               {0, 255, 0},
                                               {255, 255, 0},
                                               {92, 92, 255},
                                               {255, 0, 255},
                                               {0, 255, 255},
                                               {255, 255, 255}}};

// Gives the index of the level, 0 to 5, not the level itself. The strict comparison keeps the
// lower index on a tie: 115 lies 20 from both 95 and 135 and gives 1.
int nearestLevel(int channel) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(kCubeLevels.size()); ++i) {
        const int d = channel - kCubeLevels[i];
        const int b = channel - kCubeLevels[best];
        if (d * d < b * b) {
            best = i;
        }
    }
    return best;
}

// The squared distance, which orders colours as the true one would, so no root is needed. Its
// largest value, 3 × 255², fits an int easily.
int distance(CellColour a, CellColour b) {
    const int r = a.red - b.red;
    const int g = a.green - b.green;
    const int l = a.blue - b.blue;
    return r * r + g * g + l * l;
}

// True only where all three channels equal a cube level exactly, so that naming the colour by its
// index loses nothing.
bool inCube(CellColour colour) {
    for (int channel : {colour.red, colour.green, colour.blue}) {
        if (kCubeLevels[nearestLevel(channel)] != channel) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The order decides: NO_COLOR beats every other fact, and any single sign of 24-bit colour beats
// the count. A count of 88 gives Sixteen, and the -1 of a missing entry falls through to None.
Depth depthOf(const ColourFacts& facts) {
    if (facts.noColor) {
        return Depth::None;
    }
    if (facts.colorTerm == "truecolor" || facts.colorTerm == "24bit" || facts.rgb ||
        facts.colours >= (1 << 24)) {
        return Depth::True;
    }
    if (facts.colours >= 256) {
        return Depth::Palette256;
    }
    if (facts.colours >= 8) {
        return Depth::Sixteen;
    }
    return Depth::None;
}

// The cube starts at 16, after the sixteen base colours, with red as the most significant base-6
// digit. {255, 135, 0} has the levels 5, 2 and 0, so 16 + 180 + 12 + 0 = 208.
int paletteEntryOf(CellColour colour) {
    return 16 + 36 * nearestLevel(colour.red) + 6 * nearestLevel(colour.green) +
           nearestLevel(colour.blue);
}

// On a tie the lower number stays. {192, 192, 192} gives 7, at 37 per channel from 229 against 65
// from 127.
int sixteenOf(CellColour colour) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(kSixteen.size()); ++i) {
        if (distance(colour, kSixteen[i]) < distance(colour, kSixteen[best])) {
            best = i;
        }
    }
    return best;
}

std::string sgrOf(Depth depth, CellColour colour, bool background) {
    switch (depth) {
        case Depth::True:
            // A colour that is an exact entry of the palette's cube is the same colour by its
            // shorter index: a tick's bytes are mostly colours.
            if (!inCube(colour)) {
                return std::string(background ? "48;2;" : "38;2;") + std::to_string(colour.red) +
                       ";" + std::to_string(colour.green) + ";" + std::to_string(colour.blue);
            }
            // Only exact cube colours get here at Depth::True.
            [[fallthrough]];
        case Depth::Palette256:
            return std::string(background ? "48;5;" : "38;5;") +
                   std::to_string(paletteEntryOf(colour));
        case Depth::Sixteen: {
            const int n = sixteenOf(colour);
            // The bright half, 8 to 15, has its own codes from 90 and 100: entry 9 as a background
            // is 100 + 1 = 101.
            const int base = n < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
            return std::to_string(base + n % 8);
        }
        case Depth::None:
            break;
    }
    return {};
}

}  // namespace grevo::terminal
