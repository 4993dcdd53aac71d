// What every front end keeps between its toolkit and the game, written once: Tmr1, which wakes
// nobody and counts its firings from the front end's clock, and the one door the events go
// through once the game is driven.
#pragma once

#include <optional>

#include "dispatcher.h"
#include "game.h"
#include "idletimer.h"

namespace grevo {

class FrontEnd {
  public:
    using Instant = IdleTimer::Instant;

    // out: Tmr1 enabled from `now`, as the layout has it at load; no game driven yet.
    explicit FrontEnd(Instant now);
    // The door keeps a reference to Tmr1: neither may move.
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // out: the game's Load event has run; from now on events() leads to `game`.
    void drive(Game& game);
    // out: whether drive() has run. Before it, the front end drops its events.
    bool driven() const { return events_.has_value(); }
    // in: drive() has run. out: the door every event of the front end goes through.
    Dispatcher& events() { return *events_; }

    // in: `now` on the same clock as every instant handed in before.
    void setTmr1Enabled(bool enabled, Instant now) { tmr1_.setEnabled(enabled, now); }
    bool tmr1Enabled() const { return tmr1_.enabled(); }

  private:
    IdleTimer tmr1_;
    std::optional<Dispatcher> events_;
};

}  // namespace grevo
