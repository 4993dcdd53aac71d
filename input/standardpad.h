// A pad as a browser's Gamepad API reports it in its standard layout: the d-pad buttons 12 to 15
// (up, down, left, right), the left stick axes 0 and 1, the south button 0 and Start 9.
#pragma once

#include <cstdint>

#include "padstate.h"

namespace grevo::input {

inline constexpr int kStandardSouth = 0;
inline constexpr int kStandardStart = 9;
inline constexpr int kStandardUp = 12;
inline constexpr int kStandardDown = 13;
inline constexpr int kStandardLeft = 14;
inline constexpr int kStandardRight = 15;

// in: `pressed` bit i set while button i is pressed; the stick's axes 0 and 1, -1..1.
PadState standardPadState(std::uint32_t pressed, double axis0, double axis1);

}  // namespace grevo::input
