// What any front end shows, whatever it draws with: the colours of the controls, and each label's
// name, caption at load, colour, alignment and whether it shows at load. No pixels here: a window
// places these in pixels, a terminal in characters. The field's size comes from the rules
// (playfield.h).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "cellcolour.h"
#include "game.h"
#include "toolkit.h"

namespace grevo::look {

// The colours of the controls are of the cells' own type, so that a front end turns one type into
// its own.
inline constexpr CellColour kBackground{0, 0, 0};
inline constexpr CellColour kYellow{255, 255, 0};
inline constexpr CellColour kOrange{255, 128, 0};
inline constexpr CellColour kCreditRed{255, 0, 0};

enum class Align { Left, Centre };

// A label as it stands when the game loads: on the black background, no border.
struct LabelLook {
    std::string_view name;
    std::string_view caption;
    CellColour colour;
    Align align = Align::Left;
    bool shown = false;
};

inline constexpr LabelLook kLblotsikko{"Lblotsikko", "GREVO", kYellow, Align::Centre, true};
inline constexpr LabelLook kLblscore1{"Lblscore1", "Score :", kYellow, Align::Left, false};
inline constexpr LabelLook kLblscore2{"Lblscore2", " 0", kYellow, Align::Left, false};
inline constexpr LabelLook kLbllevel1{"Lbllevel1", "Level :", kYellow, Align::Left, false};
inline constexpr LabelLook kLbllevel2{"Lbllevel2", " 1", kYellow, Align::Left, false};
inline constexpr LabelLook kLblohje{"Lblohje", kStartMessage, kOrange, Align::Centre, true};
inline constexpr LabelLook kLblcopy{"Lblcopy", "\u00a9 Grevo team", kCreditRed, Align::Left, true};
inline constexpr LabelLook kLblwritten{"Lblwritten", "Made by the Grevo team", kCreditRed,
                                       Align::Left, true};

// Every label, in the window's order: top to bottom, left to right.
inline constexpr std::array<const LabelLook*, 8> kLabels{&kLblotsikko, &kLblscore1, &kLblscore2,
                                                         &kLbllevel1,  &kLbllevel2, &kLblohje,
                                                         &kLblcopy,    &kLblwritten};

// The labels that play changes, in the order of the game's names for them (`Label`).
inline constexpr std::array<const LabelLook*, kPlayLabels.size()> kPlayLooks{
    &kLblscore1, &kLblscore2, &kLbllevel1, &kLbllevel2, &kLblohje};

constexpr const LabelLook& lookOf(Label label) {
    return *kPlayLooks[static_cast<std::size_t>(label)];
}

// The "Continue" button Cmd1, hidden at load.
inline constexpr std::string_view kCmd1Caption = "Continue";

// Beside the stage on a touch screen, where there is room, the page says how to steer.
inline constexpr std::string_view kSwipeHint = "Swipe to steer";

}  // namespace grevo::look
