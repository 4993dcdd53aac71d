// A pad's presses handed to the game through the dispatcher, as the window takes them: an arrow
// like a key of the keyboard, only while the key surface Pic1 takes keys, and a press of the
// button only while "Continue" is shown. A front end hands them here only while its window has
// the player, the focus: a pad pushed for another program must not resume a held game. Its
// mapping sees every state all the same, so that a direction held as the player comes back
// presses nothing until it is pushed again.
#pragma once

#include "dispatcher.h"
#include "padmapping.h"

namespace grevo::input {

// in: `takesKeys()` and `showsContinue()` what the window takes at the moment of each press (the
// game may change it between two); `events` the Dispatcher, or anything with its keyDown and
// continueClicked; `now` as the dispatcher takes it. out: each arrow the window takes is a
// key-down with no modifier, then the button a click of "Continue" if it is shown.
template <typename TakesKeys, typename ShowsContinue, typename Events>
void handToGame(const PadPresses& presses, TakesKeys takesKeys, ShowsContinue showsContinue,
                Events& events, Dispatcher::Instant now) {
    for (std::int16_t arrow : presses) {
        if (takesKeys()) {
            events.keyDown(now, arrow, 0);
        }
    }
    if (presses.continuePressed() && showsContinue()) {
        events.continueClicked(now);
    }
}

}  // namespace grevo::input
