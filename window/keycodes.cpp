// Keys as the game knows them.
#include "keycodes.h"

#include "playfield.h"

namespace grevo {

std::int16_t keyCodeOf(int qtKey) {
    // This range test also keeps the cast within 16 bits. Qt's codes for special keys are far
    // larger, Key_Left being 0x01000012, so those must be translated one by one in the switch.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
        return static_cast<std::int16_t>(qtKey);  // Qt's codes for these are their ASCII codes
    }
    switch (qtKey) {
        case Qt::Key_Left:
            return kKeyLeft;
        case Qt::Key_Up:
            return kKeyUp;
        case Qt::Key_Right:
            return kKeyRight;
        case Qt::Key_Down:
            return kKeyDown;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
            return 9;
        // Qt tells the main Return key from the keypad's Enter; both become 13 here, so the game
        // cannot tell them apart.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        default:
            return 0;
    }
}

// Each modifier sets its own bit, so Shift and Alt held together give 1 | 4 = 5. Other modifiers,
// such as Meta or the keypad flag, leave the result unchanged.
std::int16_t shiftStateOf(Qt::KeyboardModifiers modifiers) {
    std::int16_t state = 0;
    if (modifiers & Qt::ShiftModifier) {
        state |= kShiftBit;
    }
    if (modifiers & Qt::ControlModifier) {
        state |= kControlBit;
    }
    if (modifiers & Qt::AltModifier) {
        state |= kAltBit;
    }
    return state;
}

}  // namespace grevo
