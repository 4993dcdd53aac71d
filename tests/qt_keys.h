// The Qt key that a player presses for an arrow key code, for tests and probes that send keys
// through the window system.
#pragma once

#include <Qt>

#include "playfield.h"

namespace grevo::testing {

// in: an arrow key code, 37..40. out: its Qt key.
inline Qt::Key qtArrowKey(int keyCode) {
    switch (keyCode) {
        case kKeyLeft:
            return Qt::Key_Left;
        case kKeyUp:
            return Qt::Key_Up;
        case kKeyRight:
            return Qt::Key_Right;
        default:
            return Qt::Key_Down;
    }
}

}  // namespace grevo::testing
