// The switches express exactly one state of play, or none when they are inconsistent; the checks
// of the other tests lean on this reading.
#include <gtest/gtest.h>

#include "game.h"
#include "playstate.h"

namespace grevo::testing {
namespace {

constexpr std::array<bool, 4> kShown{true, true, true, true};
constexpr std::array<bool, 4> kHidden{};

// Builds a whole set of switches in one call, so that the five states below can be read side by
// side as rows of a table. The message flag follows from the text, so a builder cannot make the
// two disagree; the cases that need this change a field afterwards.
Switches switches(bool tmr1, bool tmr2, bool tmr3, bool keySurface, bool button,
                  std::string_view message, std::array<bool, 4> scoreLabels) {
    Switches s;
    s.tmr1 = tmr1;
    s.tmr2 = tmr2;
    s.tmr3 = tmr3;
    s.keySurface = keySurface;
    s.button = button;
    s.message = !message.empty();
    s.messageText = message;
    s.scoreLabels = scoreLabels;
    return s;
}

Switches waitingToStart() {
    return switches(true, false, false, true, false, kStartMessage, kHidden);
}
Switches running() {
    return switches(false, true, false, true, false, "", kShown);
}
// Shares Tmr1 with waitingToStart, so the timer alone does not tell the two apart: here the keys
// are off, the button is on and the score labels are shown.
Switches crashed() {
    return switches(true, false, false, false, true, "", kShown);
}
Switches levelPause() {
    return switches(false, false, true, false, false, kPauseMessage, kShown);
}
// No timer runs here, so the enabled key surface is the only way on; one of the spoilt cases takes
// it away.
Switches waitingToResume() {
    return switches(false, false, false, true, false, kResumeMessage, kShown);
}

TEST(PlayState, EachStateReadsBackFromItsSwitches) {
    EXPECT_EQ(playStateOf(waitingToStart()), PlayState::WaitingToStart);
    EXPECT_EQ(playStateOf(running()), PlayState::Running);
    Switches firstKey = running();
    firstKey.scoreLabels = kHidden;  // before the first tick of a game
    EXPECT_EQ(playStateOf(firstKey), PlayState::Running);
    EXPECT_EQ(playStateOf(crashed()), PlayState::Crashed);
    EXPECT_EQ(playStateOf(levelPause()), PlayState::LevelPause);
    EXPECT_EQ(playStateOf(waitingToResume()), PlayState::WaitingToResume);
}

TEST(PlayState, InconsistentSwitchesAreNoState) {
    struct Case {
        const char* what;
        Switches (*state)();
        void (*spoil)(Switches&);
    };
    // Each case starts from a sound state and spoils it through a captureless lambda, which
    // converts to the plain function pointer.
    const Case cases[] = {
        {"two timers", running, [](Switches& s) { s.tmr1 = true; }},
        {"Tmr1 and Tmr3 together", levelPause, [](Switches& s) { s.tmr1 = true; }},
        {"Tmr1 and Tmr3 together", crashed, [](Switches& s) { s.tmr3 = true; }},
        {"half the score labels", crashed, [](Switches& s) { s.scoreLabels[2] = false; }},
        {"one score label alone", waitingToStart, [](Switches& s) { s.scoreLabels[1] = true; }},
        {"one score label alone", running,
         [](Switches& s) {
             // Running is sound with all four labels shown or all hidden, so the mixed set is
             // assigned whole: clearing one label would leave three shown, not one.
             s.scoreLabels = {false, false, true, false};
         }},
        {"the wrong message", levelPause,
         [](Switches& s) { s.messageText = std::string(kResumeMessage); }},
        {"keys after a crash", crashed, [](Switches& s) { s.keySurface = true; }},
        {"a message in play", running, [](Switches& s) { s.message = true; }},
        {"Continue while waiting", waitingToStart, [](Switches& s) { s.button = true; }},
        {"no timer and no keys", waitingToResume, [](Switches& s) { s.keySurface = false; }},
    };
    for (const Case& c : cases) {
        Switches s = c.state();
        c.spoil(s);
        EXPECT_FALSE(playStateOf(s).has_value()) << c.what;
    }
}

}  // namespace
}  // namespace grevo::testing
