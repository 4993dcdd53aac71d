// Every event handed through the dispatcher brings the idle draws that fell due before it, each
// firing once, whichever of the five events comes first after a wait.
#include <gtest/gtest.h>

#include <functional>

#include "dispatcher.h"
#include "fake_toolkit.h"
#include "idletimer.h"

namespace grevo::testing {
namespace {

using namespace std::chrono_literals;

struct EventCase {
    const char* name;
    std::function<void(Dispatcher&, Dispatcher::Instant)> dispatched;
    std::function<void(Game&)> direct;
};

TEST(Dispatcher, EachEventBringsTheIdleDrawsDueBeforeItOnce) {
    const EventCase cases[] = {
        {"a key", [](Dispatcher& d, auto now) { d.keyDown(now, kKeyDown, 0); },
         [](Game& g) { g.keyDown(kKeyDown, 0); }},
        {"a click", [](Dispatcher& d, auto now) { d.continueClicked(now); },
         [](Game& g) { g.continueClicked(); }},
        {"a tick", [](Dispatcher& d, auto now) { d.tick(now); }, [](Game& g) { g.tick(); }},
        {"the pause's end", [](Dispatcher& d, auto now) { d.pauseTimer(now); },
         [](Game& g) { g.pauseTimer(); }},
        {"a hold", [](Dispatcher& d, auto now) { d.hold(now); }, [](Game& g) { g.hold(); }},
    };
    for (const EventCase& event : cases) {
        // The same events straight to the game tell how many draws the handler makes itself.
        ScriptedSession reference;
        ScriptedSession session;
        IdleTimer tmr1(intervalOf(Timer::Tmr1));
        Dispatcher dispatcher(session.game, tmr1);
        Dispatcher::Instant now{};
        tmr1.setEnabled(true, now);

        now += 12ms;
        event.dispatched(dispatcher, now);
        event.direct(reference.game);
        EXPECT_EQ(session.random.draws() - reference.random.draws(), 2) << event.name;

        event.dispatched(dispatcher, now);
        event.direct(reference.game);
        EXPECT_EQ(session.random.draws() - reference.random.draws(), 2)
            << event.name << ": the same instant again brings nothing";

        now += 3ms;
        event.dispatched(dispatcher, now);
        event.direct(reference.game);
        EXPECT_EQ(session.random.draws() - reference.random.draws(), 3) << event.name;
    }
}

}  // namespace
}  // namespace grevo::testing
