// Where every control of the window lies and how it looks, in pixels at 96 dots per inch (15 twips
// to the pixel), measured from the top-left corner of the client area. Plain numbers, so that every
// front end builds its controls from the same values.
#pragma once

#include <string_view>

#include "cellcolour.h"
#include "game.h"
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

// The colours of the controls are of the cells' own type, so that a front end turns one type into
// its own.
inline constexpr CellColour kBackground{0, 0, 0};
inline constexpr CellColour kYellow{255, 255, 0};
inline constexpr CellColour kOrange{255, 128, 0};
inline constexpr CellColour kCreditRed{255, 0, 0};

// Label fonts, in pixels: 36, 12 and 14.25 pt at 96 dots per inch. The face is "Arial Black",
// weight 900, italic; where it is missing, Lato's black italic keeps the same heavy look.
inline constexpr int kTitlePixels = 48;
inline constexpr int kScorePixels = 16;
inline constexpr int kMessagePixels = 19;

enum class Align { Left, Centre };

// A label as it stands when the window opens: on black, opaque, no border, the caption at the top.
struct LabelLayout {
    std::string_view name;
    Rect rect;
    std::string_view caption;
    CellColour colour;
    int fontPixels = 0;
    Align align = Align::Left;
    bool shown = false;
};

inline constexpr LabelLayout kLblotsikko{"Lblotsikko", {272, 0, 241, 73}, "GREVO", kYellow,
                                         kTitlePixels, Align::Centre,     true};
inline constexpr LabelLayout kLblscore1{"Lblscore1",  {48, 48, 73, 25}, "Score :", kYellow,
                                        kScorePixels, Align::Left,      false};
inline constexpr LabelLayout kLblscore2{"Lblscore2",  {128, 48, 65, 25}, " 0", kYellow,
                                        kScorePixels, Align::Left,       false};
inline constexpr LabelLayout kLbllevel1{"Lbllevel1",  {656, 48, 65, 25}, "Level :", kYellow,
                                        kScorePixels, Align::Left,       false};
inline constexpr LabelLayout kLbllevel2{"Lbllevel2",  {728, 48, 57, 25}, " 1", kYellow,
                                        kScorePixels, Align::Left,       false};
inline constexpr LabelLayout kLblohje{"Lblohje",      {168, 272, 465, 41}, kStartMessage, kOrange,
                                      kMessagePixels, Align::Centre,       true};
inline constexpr LabelLayout kLblcopy{"Lblcopy",  {16, 504, 153, 25}, "\u00a9 Grevo team",
                                      kCreditRed, kMessagePixels,     Align::Left,
                                      true};
inline constexpr LabelLayout kLblwritten{
    "Lblwritten", {536, 504, 257, 25}, "Made by the Grevo team",
    kCreditRed,   kMessagePixels,      Align::Left,
    true};

// The labels that play changes, by the game's name for them.
constexpr const LabelLayout& layoutOf(Label label) {
    switch (label) {
        case Label::Lblscore1:
            return kLblscore1;
        case Label::Lblscore2:
            return kLblscore2;
        case Label::Lbllevel1:
            return kLbllevel1;
        case Label::Lbllevel2:
            return kLbllevel2;
        case Label::Lblohje:
            break;
    }
    return kLblohje;
}

// The key surface Pic1: it shows nothing and only takes the keys.
inline constexpr Rect kPic1{216, 48, 33, 25};

// The "Continue" button Cmd1, hidden at load; its look is the toolkit's own.
inline constexpr Rect kCmd1{296, 504, 193, 17};
inline constexpr std::string_view kCmd1Caption = "Continue";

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
