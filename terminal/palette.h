// How the terminal shows a colour: 24-bit where it says it has it, else the 256-colour palette,
// else the 16 colours of the Linux console, else (NO_COLOR, or a terminal without colour) no
// colour at all, where glyphs tell the cells apart.
#pragma once

#include <string>

#include "cellcolour.h"

namespace grevo::terminal {

enum class Depth { None, Sixteen, Palette256, True };

// What the surroundings say about colour, as the program reads them.
struct ColourFacts {
    bool noColor = false;   // NO_COLOR is set and not empty
    std::string colorTerm;  // COLORTERM
    bool rgb = false;       // the terminfo entry's RGB flag
    int colours = -1;       // the terminfo entry's colors, -1 where it has none
};

// out: the richest depth the facts allow.
Depth depthOf(const ColourFacts& facts);

// out: the entry of the 256-colour palette nearest `colour`, from its 6 × 6 × 6 cube.
int paletteEntryOf(CellColour colour);
// out: the nearest of the 16 colours (0..15, as xterm and the Linux console number them).
int sixteenOf(CellColour colour);

// out: the parameters of an SGR sequence that sets the foreground (or background) to `colour`
// at `depth`, such as "38;5;46"; empty at Depth::None. At 24 bits, a colour of the 256-colour
// palette's cube is given by its index, which is shorter.
std::string sgrOf(Depth depth, CellColour colour, bool background);

}  // namespace grevo::terminal
