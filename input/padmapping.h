// A pad's states in turn as presses of the game's arrow keys and of "Continue": a direction
// presses its arrow once when it is pushed, never while it is held.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "padstate.h"

namespace grevo::input {

// How far the stick must go to push a direction, and how far back to let go of it: the gap keeps
// a stick resting near the edge from pressing the arrow over and over.
inline constexpr double kStickPush = 0.5;
inline constexpr double kStickRelease = 0.35;

// What one state of a pad pressed.
struct PadPresses {
    std::vector<std::int16_t> arrows;  // the arrows' key codes 37..40, in the order pressed
    bool continuePressed = false;      // south or Start went down

    bool empty() const { return arrows.empty() && !continuePressed; }
    bool operator==(const PadPresses&) const = default;
};

// One pad.
class PadMapping {
  public:
    // in: the pad's state now. out: the arrows and the button pushed since the state before.
    PadPresses next(const PadState& state);

  private:
    // By direction: left, up, right, down, the order of their key codes.
    std::array<bool, 4> stick_{};
    std::array<bool, 4> held_{};
    bool buttonHeld_ = false;
};

// Several pads at once, each with its own held directions, all steering the one game.
class PadSet {
  public:
    // in: pad, any number naming one pad for as long as it is connected.
    PadPresses next(int pad, const PadState& state);
    // out: the pad's held directions are forgotten; a pad connected again starts released.
    void forget(int pad);

  private:
    std::map<int, PadMapping> pads_;
};

}  // namespace grevo::input
