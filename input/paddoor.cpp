// A pad's presses handed to the game through the dispatcher.
#include "paddoor.h"

namespace grevo::input {

void handToGame(const PadPresses& presses, const PadWindow& window, Dispatcher& events,
                Dispatcher::Instant now) {
    for (std::int16_t arrow : presses.arrows) {
        if (window.takesKeys()) {
            events.keyDown(now, arrow, 0);
        }
    }
    if (presses.continuePressed && window.showsContinue()) {
        events.continueClicked(now);
    }
}

}  // namespace grevo::input
