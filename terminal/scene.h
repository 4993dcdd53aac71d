// What the terminal front end shows, kept as plain data (the cells' colours, the captions, what
// is shown), and the picture of characters made from it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "canvas.h"
#include "palette.h"
#include "playfield.h"
#include "toolkit.h"

namespace grevo::terminal {

// What a cell is, for a terminal without colour, where glyphs must tell apart what the colours
// would: the wall and the trail, the head, an obstacle, a wreck, an empty cell.
enum class CellKind : std::uint8_t { Empty, Wall, Head, Obstacle, Wreck };

struct Scene {
    // The field's state, read back by the game: the front end's own cell store.
    std::array<CellColour, kCellCount> cells{};
    std::array<CellKind, kCellCount> kinds{};
    // By Label.
    std::array<std::string, 5> captions;
    std::array<bool, 5> shown{};
    bool button = false;
    // Tab has moved the focus to "Continue".
    bool buttonFocused = false;
};

// out: the scene as the game loads it: loadColours(), the layout's captions and visibility.
Scene loadScene();

// The face of the "Continue" button: dark text on a light face, as a toolkit draws a button.
inline constexpr CellColour kButtonText{0, 0, 0};
inline constexpr CellColour kButtonFace{192, 192, 192};

// out: the characters that show `scene` at `depth`.
Canvas compose(const Scene& scene, Depth depth);

}  // namespace grevo::terminal
