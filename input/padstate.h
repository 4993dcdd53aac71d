// A game pad's controls at one moment, as a front end reads them from its driver.
#pragma once

namespace grevo::input {

struct PadState {
    // The d-pad, whether its buttons or its hat report it.
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    // The left stick, each axis from -1 to 1 of its travel: right and down are positive.
    double stickX = 0;
    double stickY = 0;
    // The south face button (A on an Xbox pad, Cross on a PlayStation one) and Start.
    bool south = false;
    bool start = false;

    bool operator==(const PadState&) const = default;
};

}  // namespace grevo::input
