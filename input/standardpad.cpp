// A pad as a browser's Gamepad API reports it in its standard layout.
#include "standardpad.h"

namespace grevo::input {

PadState standardPadState(std::uint32_t pressed, double axis0, double axis1) {
    auto down = [pressed](int button) { return (pressed >> button & 1U) != 0; };
    PadState state;
    state.up = down(kStandardUp);
    state.down = down(kStandardDown);
    state.left = down(kStandardLeft);
    state.right = down(kStandardRight);
    state.stickX = axis0;
    state.stickY = axis1;
    state.south = down(kStandardSouth);
    state.start = down(kStandardStart);
    return state;
}

}  // namespace grevo::input
