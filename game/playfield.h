// The numbers of the field and of play, named once for the rules and the layout alike.
#pragma once

#include <cstdint>

namespace grevo {

inline constexpr int kColumns = 100;
inline constexpr int kRows = 50;
inline constexpr int kCellCount = kColumns * kRows;

// Row 24, column 15: where the line starts every game and every level.
inline constexpr int kStartCell = 24 * kColumns + 15;

// Advances that make up one level.
inline constexpr int kLevelLength = 1000;

constexpr int rowOf(int cell) {
    return cell / kColumns;
}
constexpr int columnOf(int cell) {
    return cell % kColumns;
}

// The wall ring is rows 0 and 49 and columns 0 and 99.
constexpr bool isRingCell(int cell) {
    const int row = rowOf(cell);
    const int column = columnOf(cell);
    return row == 0 || row == kRows - 1 || column == 0 || column == kColumns - 1;
}

// Direction codes of `GameState::direction`.
inline constexpr std::int16_t kNone = 0;
inline constexpr std::int16_t kRight = 1;
inline constexpr std::int16_t kDown = 2;
inline constexpr std::int16_t kLeft = 3;
inline constexpr std::int16_t kUp = 4;

// The index step of one advance in `direction`; 0 for none.
constexpr int stepOf(int direction) {
    switch (direction) {
        case kRight:
            return 1;
        case kDown:
            return kColumns;
        case kLeft:
            return -1;
        case kUp:
            return -kColumns;
        default:
            return 0;
    }
}

// Key codes that reach the KeyDown handler of the key surface.
inline constexpr std::int16_t kKeyLeft = 37;
inline constexpr std::int16_t kKeyUp = 38;
inline constexpr std::int16_t kKeyRight = 39;
inline constexpr std::int16_t kKeyDown = 40;

// The `shift` argument of KeyDown: a bit for each modifier key held with the key.
inline constexpr std::int16_t kShiftBit = 1;
inline constexpr std::int16_t kControlBit = 2;
inline constexpr std::int16_t kAltBit = 4;

// The arrow key that steers in `direction` (1..4).
constexpr std::int16_t arrowKeyOf(int direction) {
    switch (direction) {
        case kRight:
            return kKeyRight;
        case kDown:
            return kKeyDown;
        case kLeft:
            return kKeyLeft;
        default:
            return kKeyUp;
    }
}

}  // namespace grevo
