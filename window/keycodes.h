// Keys as the game knows them: Windows-style key codes, arrows 37 to 40.
#pragma once

#include <Qt>
#include <cstdint>

namespace grevo {

// out: the key code of a Qt key: the arrows 37..40, letters, digits and the common control keys
// by their usual codes, anything else 0, so no other key can pass for an arrow.
std::int16_t keyCodeOf(int qtKey);

// out: Shift 1, Ctrl 2, Alt 4, added up.
std::int16_t shiftStateOf(Qt::KeyboardModifiers modifiers);

}  // namespace grevo
