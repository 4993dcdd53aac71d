// Play has five states, held by no variable: they show in which timer runs, whether the key
// surface takes keys and which controls are shown. This reads the state back from those
// switches, for checks and tests.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace grevo {

enum class PlayState { WaitingToStart, Running, Crashed, LevelPause, WaitingToResume };

struct Switches {
    bool tmr1 = false;
    bool tmr2 = false;
    bool tmr3 = false;
    bool keySurface = false;  // Pic1 enabled
    bool button = false;      // Cmd1 shown
    bool message = false;     // Lblohje shown
    std::string messageText;
    std::array<bool, 4> scoreLabels{};  // Lblscore1, Lblscore2, Lbllevel1, Lbllevel2 shown

    friend bool operator==(const Switches&, const Switches&) = default;
};

// out: the one state that the switches express, or nothing when they match none.
std::optional<PlayState> playStateOf(const Switches& switches);

}  // namespace grevo
