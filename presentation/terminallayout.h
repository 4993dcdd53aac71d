// Where every control lies on a terminal's grid of characters, beside the window's pixels: the
// field's 100 × 50 cells as 100 columns × 25 rows of upper half blocks (each character the cell
// above in its foreground, the cell below in its background), the labels and "Continue" in the
// window's order and alignment. A column is one cell's pitch of the window, so every control keeps
// the window's columns; the rows are the terminal's own.
#pragma once

#include <array>

#include "look.h"
#include "playfield.h"
#include "windowlayout.h"

namespace grevo::terminallayout {

struct Place {
    int row = 0;
    int column = 0;
    int width = 0;
};

// The title on row 0, the score and level on row 1, the field below, the credits and "Continue"
// on the last row.
inline constexpr int kFieldTop = 2;
inline constexpr int kFieldRows = kRows / 2;
inline constexpr int kWidth = kColumns;
inline constexpr int kHeight = kFieldTop + kFieldRows + 1;

// in: a control's rectangle in the window. out: its columns on `row`.
constexpr Place onRow(const windowlayout::Rect& rect, int row) {
    return {row, rect.left / windowlayout::kCellPitch, rect.width / windowlayout::kCellPitch};
}

// The message line lies over the field's row under the middle of its rectangle in the window.
inline constexpr int kMessageRow =
    kFieldTop + (windowlayout::kLblohje.rect.top + windowlayout::kLblohje.rect.height / 2 -
                 windowlayout::kFieldTop) /
                    windowlayout::kCellPitch / 2;

struct LabelPlace {
    const look::LabelLook* look;
    Place place;
};

inline constexpr int kBottom = kHeight - 1;

// Every label, in the window's order.
inline constexpr std::array<LabelPlace, 8> kLabels{{
    {&look::kLblotsikko, onRow(windowlayout::kLblotsikko.rect, 0)},
    {&look::kLblscore1, onRow(windowlayout::kLblscore1.rect, 1)},
    {&look::kLblscore2, onRow(windowlayout::kLblscore2.rect, 1)},
    {&look::kLbllevel1, onRow(windowlayout::kLbllevel1.rect, 1)},
    {&look::kLbllevel2, onRow(windowlayout::kLbllevel2.rect, 1)},
    {&look::kLblohje, onRow(windowlayout::kLblohje.rect, kMessageRow)},
    {&look::kLblcopy, onRow(windowlayout::kLblcopy.rect, kBottom)},
    {&look::kLblwritten, onRow(windowlayout::kLblwritten.rect, kBottom)},
}};

constexpr bool inTheWindowsOrder() {
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        if (kLabels[i].look != look::kLabels[i]) {
            return false;
        }
    }
    return kLabels.size() == look::kLabels.size();
}
static_assert(inTheWindowsOrder(), "the terminal lists the labels in the window's order");

// The "Continue" button, drawn as a visible button in its columns while it is shown.
inline constexpr Place kCmd1 = onRow(windowlayout::kCmd1, kBottom);

}  // namespace grevo::terminallayout
