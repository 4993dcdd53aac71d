// The three colours a cell can have. The colour of a cell is its state: green is occupied.
#pragma once

#include <cstdint>

namespace grevo {

struct CellColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(CellColour, CellColour) = default;
};

inline constexpr CellColour kBlack{0, 0, 0};    // free
inline constexpr CellColour kGreen{0, 255, 0};  // wall, trail or obstacle
inline constexpr CellColour kRed{255, 0, 0};    // wreck after a crash

}  // namespace grevo
