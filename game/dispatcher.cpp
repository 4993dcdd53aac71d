// The window's events on their way to the game.
#include "dispatcher.h"

namespace grevo {

// Only references are kept, so the game and the timer must outlive the dispatcher.
Dispatcher::Dispatcher(Game& game, IdleTimer& tmr1) : game_(game), tmr1_(tmr1) {}

void Dispatcher::keyDown(Instant now, std::int16_t keyCode, std::int16_t shift) {
    catchUp(now);
    game_.keyDown(keyCode, shift);
}

void Dispatcher::continueClicked(Instant now) {
    catchUp(now);
    game_.continueClicked();
}

void Dispatcher::tick(Instant now) {
    catchUp(now);
    game_.tick();
}

void Dispatcher::pauseTimer(Instant now) {
    catchUp(now);
    game_.pauseTimer();
}

void Dispatcher::hold(Instant now) {
    catchUp(now);
    game_.hold();
}

// Every handler runs this first, so the idle draws due by now reach the game before the event that
// came after them.
void Dispatcher::catchUp(Instant now) {
    game_.idleTimers(tmr1_.takeDue(now));
}

}  // namespace grevo
