// Reading the state of play back from the window's switches.
#include "playstate.h"

#include <algorithm>

#include "game.h"

namespace grevo {

namespace {

// Mixed covers one to three of the four labels shown; the game switches them together, so no state
// matches it.
enum class Labels { Hidden, Shown, Mixed };

Labels scoreLabelsOf(const Switches& s) {
    const auto shown = std::count(s.scoreLabels.begin(), s.scoreLabels.end(), true);
    if (shown == 0) {
        return Labels::Hidden;
    }
    return shown == static_cast<long>(s.scoreLabels.size()) ? Labels::Shown : Labels::Mixed;
}

// The text counts only while the label is shown: keyDown() hides the message but leaves its
// caption in place.
bool showsMessage(const Switches& s, std::string_view text) {
    return s.message && s.messageText == text;
}

}  // namespace

// No two states can match the same switches, so the order of the tests does not matter: the timers
// tell them apart, and the key surface separates the two that run Tmr1.
std::optional<PlayState> playStateOf(const Switches& s) {
    const Labels labels = scoreLabelsOf(s);
    if (labels == Labels::Mixed) {
        return std::nullopt;
    }
    const bool onlyTmr1 = s.tmr1 && !s.tmr2 && !s.tmr3;
    const bool onlyTmr2 = !s.tmr1 && s.tmr2 && !s.tmr3;
    const bool onlyTmr3 = !s.tmr1 && !s.tmr2 && s.tmr3;
    const bool noTimer = !s.tmr1 && !s.tmr2 && !s.tmr3;

    if (onlyTmr1 && s.keySurface && !s.button && showsMessage(s, kStartMessage) &&
        labels == Labels::Hidden) {
        return PlayState::WaitingToStart;
    }
    // The labels appear with the first tick, so a game that has just started may not show them.
    if (onlyTmr2 && s.keySurface && !s.button && !s.message) {
        return PlayState::Running;
    }
    // After a crash Tmr1 runs as it does before a start, but the button has taken the place of the
    // keys.
    if (onlyTmr1 && !s.keySurface && s.button && !s.message && labels == Labels::Shown) {
        return PlayState::Crashed;
    }
    if (onlyTmr3 && !s.keySurface && !s.button && showsMessage(s, kPauseMessage) &&
        labels == Labels::Shown) {
        return PlayState::LevelPause;
    }
    // No timer runs here: keyDown() stopped Tmr1, and neither pauseTimer() nor hold() starts it
    // again.
    if (noTimer && s.keySurface && !s.button && showsMessage(s, kResumeMessage) &&
        labels == Labels::Shown) {
        return PlayState::WaitingToResume;
    }
    return std::nullopt;
}

}  // namespace grevo
