// Where every control of the window lies and how it looks, in pixels at 96 dots per inch
// (15 twips to the pixel), measured from the top-left corner of the client area.
#pragma once

#include <QColor>
#include <QRect>

#include "playfield.h"

namespace grevo::layout {

inline constexpr QSize kClientSize{801, 537};

inline constexpr QRect kLblotsikko{272, 0, 241, 73};
inline constexpr QRect kLblscore1{48, 48, 73, 25};
inline constexpr QRect kLblscore2{128, 48, 65, 25};
inline constexpr QRect kPic1{216, 48, 33, 25};
inline constexpr QRect kLbllevel1{656, 48, 65, 25};
inline constexpr QRect kLbllevel2{728, 48, 57, 25};
inline constexpr QRect kLblohje{168, 272, 465, 41};
inline constexpr QRect kLblcopy{16, 504, 153, 25};
inline constexpr QRect kCmd1{296, 504, 193, 17};
inline constexpr QRect kLblwritten{536, 504, 257, 25};

// The cells: a 9 px square at an 8 px pitch, so each overlaps its right and lower neighbour by
// one pixel, and the field spans the whole width.
inline constexpr int kFieldTop = 88;
inline constexpr int kCellPitch = 8;
inline constexpr int kCellSize = 9;
inline constexpr QRect kField{0, kFieldTop, kCellPitch* kColumns + 1, kCellPitch* kRows + 1};

// in: cell 0..4999. out: its square, relative to the field.
constexpr QRect cellRect(int cell) {
    return {kCellPitch * columnOf(cell), kCellPitch * rowOf(cell), kCellSize, kCellSize};
}

inline constexpr QColor kBackground{0, 0, 0};
inline constexpr QColor kYellow{255, 255, 0};
inline constexpr QColor kOrange{255, 128, 0};
inline constexpr QColor kCreditRed{255, 0, 0};

// Label fonts, in pixels: 36, 12 and 14.25 pt at 96 dots per inch.
inline constexpr int kTitlePixels = 48;
inline constexpr int kScorePixels = 16;
inline constexpr int kMessagePixels = 19;

}  // namespace grevo::layout
