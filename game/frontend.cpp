// What every front end keeps between its toolkit and the game.
#include "frontend.h"

#include "toolkit.h"

namespace grevo {

FrontEnd::FrontEnd(Instant now) : tmr1_(intervalOf(Timer::Tmr1)) {
    tmr1_.setEnabled(true, now);
}

void FrontEnd::drive(Game& game) {
    events_.emplace(game, tmr1_);
    game.load();
}

}  // namespace grevo
