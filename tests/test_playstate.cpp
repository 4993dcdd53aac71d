// The switches express exactly one state of play, or none when they are inconsistent; the checks
// of the other tests lean on this reading.
#include <gtest/gtest.h>

#include "game.h"
#include "playstate.h"

namespace grevo::testing {
namespace {

constexpr std::array<bool, 4> kShown{true, true, true, true};
constexpr std::array<bool, 4> kHidden{};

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
Switches crashed() {
    return switches(true, false, false, false, true, "", kShown);
}
Switches levelPause() {
    return switches(false, false, true, false, false, kPauseMessage, kShown);
}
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
    std::vector<Switches> bad;
    Switches twoTimers = running();
    twoTimers.tmr1 = true;
    bad.push_back(twoTimers);
    Switches halfLabels = crashed();
    halfLabels.scoreLabels[2] = false;
    bad.push_back(halfLabels);
    Switches wrongMessage = levelPause();
    wrongMessage.messageText = std::string(kResumeMessage);
    bad.push_back(wrongMessage);
    Switches keysAfterCrash = crashed();
    keysAfterCrash.keySurface = true;
    bad.push_back(keysAfterCrash);
    Switches messageWhileRunning = running();
    messageWhileRunning.message = true;
    bad.push_back(messageWhileRunning);
    Switches buttonWhileWaiting = waitingToStart();
    buttonWhileWaiting.button = true;
    bad.push_back(buttonWhileWaiting);
    Switches noTimerNoKeys = waitingToResume();
    noTimerNoKeys.keySurface = false;
    bad.push_back(noTimerNoKeys);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        EXPECT_FALSE(playStateOf(bad[i]).has_value()) << "case " << i;
    }
}

}  // namespace
}  // namespace grevo::testing
