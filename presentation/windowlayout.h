// Where every control of the window lies, in pixels at 96 dots per inch (15 twips to the pixel),
// measured from the top-left corner of the client area, built on what any front end shows
// (look.h). Plain numbers, so that the desktop and the browser build their controls from the same
// values.
#pragma once

#include <array>

#include "game.h"
#include "look.h"
#include "playfield.h"

namespace grevo::windowlayout {

struct Size {
    int width = 0;
    int height = 0;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline constexpr Size kClientSize{801, 537};

using look::Align;
using look::kBackground;
using look::kCmd1Caption;
using look::kCreditRed;
using look::kOrange;
using look::kYellow;

// Label fonts, in pixels: 36, 12 and 14.25 pt at 96 dots per inch. The face is "Arial Black",
// weight 900, italic; where it is missing, Lato's black italic keeps the same heavy look.
inline constexpr int kTitlePixels = 48;
inline constexpr int kScorePixels = 16;
inline constexpr int kMessagePixels = 19;

// A label as it stands when the window opens: its look, and where and how large it is drawn,
// opaque, the caption at the top.
struct LabelLayout : look::LabelLook {
    Rect rect;
    int fontPixels = 0;
};

inline constexpr LabelLayout kLblotsikko{look::kLblotsikko, {272, 0, 241, 73}, kTitlePixels};
inline constexpr LabelLayout kLblscore1{look::kLblscore1, {48, 48, 73, 25}, kScorePixels};
inline constexpr LabelLayout kLblscore2{look::kLblscore2, {128, 48, 65, 25}, kScorePixels};
inline constexpr LabelLayout kLbllevel1{look::kLbllevel1, {656, 48, 65, 25}, kScorePixels};
inline constexpr LabelLayout kLbllevel2{look::kLbllevel2, {728, 48, 57, 25}, kScorePixels};
inline constexpr LabelLayout kLblohje{look::kLblohje, {168, 272, 465, 41}, kMessagePixels};
inline constexpr LabelLayout kLblcopy{look::kLblcopy, {16, 504, 153, 25}, kMessagePixels};
inline constexpr LabelLayout kLblwritten{look::kLblwritten, {536, 504, 257, 25}, kMessagePixels};

// The labels that play changes, in the order of the game's names for them (`Label`).
inline constexpr std::array<const LabelLayout*, kPlayLabels.size()> kPlayLayouts{
    &kLblscore1, &kLblscore2, &kLbllevel1, &kLbllevel2, &kLblohje};

constexpr const LabelLayout& layoutOf(Label label) {
    return *kPlayLayouts[static_cast<std::size_t>(label)];
}

// The key surface Pic1: it shows nothing and only takes the keys.
inline constexpr Rect kPic1{216, 48, 33, 25};

// The "Continue" button Cmd1, hidden at load; its look is the toolkit's own.
inline constexpr Rect kCmd1{296, 504, 193, 17};

// The cells: a 9 px square at an 8 px pitch, so each overlaps its right and lower neighbour by
// one pixel, and the field spans the whole width.
inline constexpr int kFieldTop = 88;
inline constexpr int kCellPitch = 8;
inline constexpr int kCellSize = 9;
inline constexpr Rect kField{0, kFieldTop, kCellPitch* kColumns + 1, kCellPitch* kRows + 1};

// in: cell 0..4999. out: its square, relative to the field.
constexpr Rect cellRect(int cell) {
    return {kCellPitch * columnOf(cell), kCellPitch * rowOf(cell), kCellSize, kCellSize};
}

// in: cell 0..4999. out: the part of its square that shows, relative to the field. Of two
// overlapping cells the higher index lies on top, so a cell shows 8 × 8 px, and 9 px across in
// column 99 and 9 px down in row 49; the shown parts tile the field.
constexpr Rect shownCellRect(int cell) {
    const bool lastColumn = columnOf(cell) == kColumns - 1;
    const bool lastRow = rowOf(cell) == kRows - 1;
    return {kCellPitch * columnOf(cell), kCellPitch * rowOf(cell),
            lastColumn ? kCellSize : kCellPitch, lastRow ? kCellSize : kCellPitch};
}

}  // namespace grevo::windowlayout
