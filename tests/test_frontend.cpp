// A front end's Tmr1 counts from the moment the front end is made; the game hears nothing before
// drive(), which runs its Load event once; from then on every event goes through the one door,
// which brings the idle draws that fell due before it, and the Tmr1 the game switches through its
// toolkit stops and starts that count.
#include <gtest/gtest.h>

#include <functional>

#include "fake_toolkit.h"
#include "frontend.h"

namespace grevo::testing {
namespace {

using namespace std::chrono_literals;
using Instant = FrontEnd::Instant;

// A game on a toolkit whose own switches the front end under test does not hear: the draws it
// makes are those that front end's Tmr1 counts alone.
struct Unswitched {
    FakeToolkit toolkit;
    ScriptedRandom random;
    Game game{toolkit, random};
};

TEST(FrontEnd, DriveRunsTheLoadEventOnceAndOpensTheDoor) {
    Unswitched g;
    FrontEnd front(Instant{});
    EXPECT_FALSE(front.driven());
    EXPECT_TRUE(front.tmr1Enabled()) << "Tmr1 runs from the start, as the layout has it";
    EXPECT_EQ(g.game.state().level, 0) << "nothing of the game ran yet";

    front.drive(g.game);
    EXPECT_TRUE(front.driven());
    EXPECT_EQ(g.game.state().level, 1);
    EXPECT_EQ(g.game.state().head, kStartCell);
    EXPECT_EQ(g.game.state().cell, kCellCount) << "the Load loop ran to its end";

    front.events().keyDown(Instant{}, kKeyUp, 0);
    EXPECT_EQ(g.game.state().direction, kUp) << "the door leads to the game driven";
    EXPECT_EQ(g.random.draws(), 0) << "no time passed, no idle draw";
}

TEST(FrontEnd, TheDoorBringsTheFiringsOfTmr1AsItWasSwitched) {
    struct Case {
        const char* name;
        std::function<void(FrontEnd&)> switching;  // Tmr1 switched between 0 and 30 ms
        int draws;                                 // made by a key at 32 ms
    };
    const Case cases[] = {
        {"counted from the making, not from drive()", [](FrontEnd&) {}, 6},
        {"off at 3 ms, none", [](FrontEnd& f) { f.setTmr1Enabled(false, Instant{} + 3ms); }, 0},
        {"off at 3 ms and on again at 20 ms, counted from 20 ms",
         [](FrontEnd& f) {
             f.setTmr1Enabled(false, Instant{} + 3ms);
             f.setTmr1Enabled(true, Instant{} + 20ms);
         },
         2},
        {"enabled again while it runs, its rhythm kept",
         [](FrontEnd& f) { f.setTmr1Enabled(true, Instant{} + 7ms); }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unswitched g;
        FrontEnd front(Instant{});
        c.switching(front);
        front.drive(g.game);
        front.events().keyDown(Instant{} + 32ms, 65, 0);  // a key that starts nothing
        EXPECT_EQ(g.random.draws(), c.draws);
        EXPECT_EQ(front.tmr1Enabled(), c.draws > 0);
    }
}

// On the null front end, as on the window and the page, the game's own switch reaches Tmr1: the
// first arrow key stops the count, however long the game then runs or is held.
TEST(FrontEnd, TheGamesSwitchOfTmr1StopsTheCountThroughItsToolkit) {
    ScriptedSession s;
    s.wait(1000ms);
    ASSERT_TRUE(s.press(kKeyUp));
    EXPECT_EQ(s.random.draws(), 200) << "the wait's firings, made before the key";
    EXPECT_FALSE(s.toolkit.timerEnabled(Timer::Tmr1));
    s.wait(1h);
    s.hold();
    EXPECT_EQ(s.playState(), PlayState::WaitingToResume);
    EXPECT_EQ(s.random.draws(), 200) << "no firing counted while Tmr1 was off";
}

// The null front end takes no event before it drives the game, as no front end does.
TEST(FrontEnd, TheNullFrontEndDropsEventsBeforeItDrives) {
    FakeToolkit toolkit;
    ScriptedRandom random;
    Game game(toolkit, random);
    toolkit.advance(50ms);
    EXPECT_FALSE(toolkit.keyDown(kKeyUp, 0));
    toolkit.setButtonVisible(true);
    EXPECT_FALSE(toolkit.continueClicked());
    toolkit.setTimerEnabled(Timer::Tmr2, true);
    EXPECT_FALSE(toolkit.fire(Timer::Tmr2));
    toolkit.hold();
    EXPECT_EQ(game.state(), GameState{}) << "the game heard nothing";
    EXPECT_EQ(random.draws(), 0);

    toolkit.drive(game);
    EXPECT_TRUE(toolkit.keyDown(kKeyUp, 0));
    EXPECT_EQ(game.state().direction, kUp);
    EXPECT_EQ(random.draws(), 10) << "the firings of the 50 ms before it, through the door";
}

}  // namespace
}  // namespace grevo::testing
