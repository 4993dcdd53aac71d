// A pad's states in turn as presses of the arrow keys and of "Continue".
#include "padmapping.h"

#include "playfield.h"

namespace grevo::input {

namespace {

constexpr std::array<std::int16_t, 4> kArrows{kKeyLeft, kKeyUp, kKeyRight, kKeyDown};

// in: one axis's value, `latched` whether the stick holds the axis's negative or positive
// direction. out: whether it holds it now.
bool stickHolds(double toward, bool latched) {
    return latched ? toward > kStickRelease : toward > kStickPush;
}

}  // namespace

PadPresses PadMapping::next(const PadState& state) {
    stick_ = {stickHolds(-state.stickX, stick_[0]), stickHolds(-state.stickY, stick_[1]),
              stickHolds(state.stickX, stick_[2]), stickHolds(state.stickY, stick_[3])};
    const std::array<bool, 4> dpad{state.left, state.up, state.right, state.down};
    PadPresses presses;
    for (std::size_t d = 0; d < kArrows.size(); ++d) {
        const bool held = dpad[d] || stick_[d];
        if (held && !held_[d]) {
            presses.arrows.push_back(kArrows[d]);
        }
        held_[d] = held;
    }
    const bool button = state.south || state.start;
    presses.continuePressed = button && !buttonHeld_;
    buttonHeld_ = button;
    return presses;
}

PadPresses PadSet::next(int pad, const PadState& state) {
    return pads_[pad].next(state);
}

void PadSet::forget(int pad) {
    pads_.erase(pad);
}

}  // namespace grevo::input
