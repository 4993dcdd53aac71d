// The terminal's toolkit keeps the contracts every front end keeps: nothing reaches the game
// before it drives it, Tmr1 wakes nobody, the tick and the pause never come before their
// interval, and "Continue" is pressed by Enter, Space, Tab then Space, or a click on it.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "fake_toolkit.h"
#include "game.h"
#include "playfield.h"
#include "termtoolkit.h"

namespace grevo::terminal {
namespace {

using namespace std::chrono_literals;

struct Terminal {
    IdleTimer::Instant now{std::chrono::hours(1)};
    TermToolkit toolkit{[this] { return now; }};
    testing::ScriptedRandom random;
    Game game{toolkit, random};

    Terminal() { toolkit.drive(game); }
    std::string caption(Label label) const {
        return toolkit.scene().captions[static_cast<std::size_t>(label)];
    }
    void crash() {
        toolkit.key(kKeyLeft);
        while (!toolkit.scene().button) {
            now = *toolkit.nextDue();
            toolkit.fireDue();
        }
    }
};

TEST(TermToolkit, EventsBeforeTheFrontEndDrivesAreDropped) {
    IdleTimer::Instant now{};
    TermToolkit toolkit([&now] { return now; });
    testing::ScriptedRandom random;
    Game game(toolkit, random);
    toolkit.key(kKeyRight);
    toolkit.click(terminallayout::kCmd1.row, terminallayout::kCmd1.column);
    toolkit.drive(game);
    EXPECT_EQ(game.state().direction, kNone);
    EXPECT_FALSE(toolkit.nextDue().has_value());
}

TEST(TermToolkit, NoTimerWakesTheWaitingGameAndTheTickIsNeverEarly) {
    Terminal t;
    EXPECT_FALSE(t.toolkit.nextDue().has_value()) << "Tmr1 is counted, not woken for";
    EXPECT_TRUE(t.toolkit.timerEnabled(Timer::Tmr1));
    t.toolkit.key(kKeyRight);
    const IdleTimer::Instant enabled = t.now;
    ASSERT_EQ(t.toolkit.nextDue(), enabled + 50ms);
    t.now = enabled + 50ms - 1ns;
    t.toolkit.fireDue();
    EXPECT_EQ(t.caption(Label::Lblscore2), " 0") << "a nanosecond early: no tick";
    t.now = enabled + 50ms;
    t.toolkit.fireDue();
    EXPECT_EQ(t.caption(Label::Lblscore2), " 1");
    // A key during play keeps the rhythm: the next tick stays due 100 ms after the start.
    t.now = enabled + 70ms;
    t.toolkit.key(kKeyDown);
    EXPECT_EQ(t.toolkit.nextDue(), enabled + 100ms);
    // Held, the tick stops and nothing more is due.
    t.toolkit.hold();
    EXPECT_FALSE(t.toolkit.nextDue().has_value());
}

TEST(TermToolkit, ContinueIsPressedByEnterSpaceTabSpaceOrAClickOnIt) {
    struct Press {
        const char* what;
        std::vector<std::int16_t> keys;
        bool clickOnButton;
        bool clickBeside;
        bool pressed;
    };
    const std::vector<Press> presses{
        {"Enter", {13}, false, false, true},
        {"Space", {32}, false, false, true},
        {"Tab then Space", {9, 32}, false, false, true},
        {"an arrow", {kKeyRight}, false, false, false},
        {"a click on it", {}, true, false, true},
        {"a click beside it", {}, false, true, false},
    };
    for (const Press& p : presses) {
        Terminal t;
        t.crash();
        for (std::int16_t key : p.keys) {
            t.toolkit.key(key);
        }
        const terminallayout::Place& cmd1 = terminallayout::kCmd1;
        if (p.clickOnButton) {
            t.toolkit.click(cmd1.row, cmd1.column + cmd1.width - 1);
        }
        if (p.clickBeside) {
            t.toolkit.click(cmd1.row, cmd1.column + cmd1.width);
        }
        EXPECT_EQ(!t.toolkit.scene().button, p.pressed) << p.what;
        EXPECT_EQ(t.toolkit.keySurfaceEnabled(), p.pressed) << p.what;
    }
}

TEST(TermToolkit, TheHeadStandsOutOfTheGreenCells) {
    // The invariant: after each event the head's cell is the head, the cells it left are the
    // trail (drawn as the wall), and a wreck is a wreck.
    Terminal t;
    t.toolkit.key(kKeyRight);
    for (int i = 0; i < 3; ++i) {
        t.now = *t.toolkit.nextDue();
        t.toolkit.fireDue();
    }
    const auto& kinds = t.toolkit.scene().kinds;
    EXPECT_EQ(kinds[kStartCell + 3], CellKind::Head);
    EXPECT_EQ(kinds[kStartCell + 2], CellKind::Wall);
    EXPECT_EQ(kinds[kStartCell + 1], CellKind::Wall);
    EXPECT_EQ(kinds[kStartCell + 4], CellKind::Empty);
    t.crash();
    EXPECT_EQ(t.toolkit.scene().kinds[kStartCell + 1], CellKind::Wreck);
    EXPECT_EQ(t.toolkit.scene().kinds[kStartCell + 3], CellKind::Wreck);
}

}  // namespace
}  // namespace grevo::terminal
