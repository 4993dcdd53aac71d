// A pad's states in turn as presses of the game's arrow keys and of "Continue": a direction
// presses its arrow once when it is pushed, never while it is held.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "padstate.h"

namespace grevo::input {

// How far the stick must go to push a direction, and how far back to let go of it: the gap keeps
// a stick resting near the edge from pressing the arrow over and over.
inline constexpr double kStickPush = 0.5;
inline constexpr double kStickRelease = 0.35;

// What one state of a pad pressed: the arrows' key codes 37..40 in the order pressed, each at
// most once, and whether south or Start went down.
class PadPresses {
  public:
    PadPresses() = default;
    PadPresses(std::initializer_list<std::int16_t> arrows, bool continuePressed);

    // An arrow pressed already in this state is not pressed again, so the four fit.
    void pressArrow(std::int16_t keyCode);
    void pressContinue() { continue_ = true; }

    const std::int16_t* begin() const { return arrows_.data(); }
    const std::int16_t* end() const { return arrows_.data() + count_; }
    bool continuePressed() const { return continue_; }
    bool empty() const { return count_ == 0 && !continue_; }
    bool operator==(const PadPresses& other) const;

  private:
    std::array<std::int16_t, 4> arrows_{};
    std::size_t count_ = 0;
    bool continue_ = false;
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
    // As many pads as may steer at once; any more are not read until one goes.
    static constexpr std::size_t kPads = 16;

    // in: pad, any number naming one pad for as long as it is connected.
    PadPresses next(int pad, const PadState& state);
    // out: the pad's held directions are forgotten; a pad connected again starts released.
    void forget(int pad);

  private:
    struct Slot {
        bool used = false;
        int pad = 0;
        PadMapping mapping;
    };

    std::array<Slot, kPads> slots_{};
};

}  // namespace grevo::input
