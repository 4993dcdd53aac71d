// Starting, steering and resuming play: the Load, KeyDown, Click and Tmr3 handlers, and the
// hold while the player is away.
#include "field.h"
#include "game.h"
#include "numbertext.h"
#include "playfield.h"
#include "spawner.h"

namespace grevo {

Game::Game(Toolkit& toolkit, RandomSource& random) : toolkit_(toolkit), random_(random) {}

void Game::load() {
    for (state_.cell = 0; state_.cell < kCellCount; ++state_.cell) {
        toolkit_.showCell(state_.cell);
    }
    state_.level = 1;
    state_.score = 0;
    state_.steps = 0;
    state_.head = kStartCell;
}

// Only sets the direction: the line moves on the tick, and of several arrow keys between two
// ticks the last one counts. There is no test against turning back.
void Game::keyDown(std::int16_t keyCode, std::int16_t /*shift*/) {
    switch (keyCode) {
        case kKeyDown:
            state_.direction = kDown;
            break;
        case kKeyUp:
            state_.direction = kUp;
            break;
        case kKeyLeft:
            state_.direction = kLeft;
            break;
        case kKeyRight:
            state_.direction = kRight;
            break;
        default:
            break;
    }
    if (state_.direction > kNone) {
        toolkit_.setLabelVisible(Label::Lblohje, false);
        toolkit_.setTimerEnabled(Timer::Tmr1, false);
        toolkit_.setTimerEnabled(Timer::Tmr2, true);
    }
}

// The spawn clock is not reset: it runs on from the game that crashed.
void Game::continueClicked() {
    toolkit_.setButtonVisible(false);
    state_.direction = kNone;
    state_.level = 1;
    state_.score = 0;
    state_.steps = 0;
    state_.head = kStartCell;
    newGameRepaint(toolkit_, state_.cell);
    toolkit_.setCaption(Label::Lblscore2, numberText(state_.score));
    toolkit_.setCaption(Label::Lbllevel2, numberText(state_.level));
    for (Label label : kScoreLabels) {
        toolkit_.setLabelVisible(label, false);
    }
    toolkit_.setCaption(Label::Lblohje, kStartMessage);
    toolkit_.setLabelVisible(Label::Lblohje, true);
    toolkit_.setKeySurfaceEnabled(true);
}

void Game::idleTimer() {
    idleDraw(state_, random_);
}

// Only the last draw is kept in `cell`, and nothing reads it, so the ones before it need only
// move the sequence on.
void Game::idleTimers(std::int64_t firings) {
    if (firings <= 0) {
        return;
    }
    random_.skip(static_cast<std::uint64_t>(firings - 1));
    idleTimer();
}

void Game::pauseTimer() {
    toolkit_.setTimerEnabled(Timer::Tmr3, false);
    toolkit_.setKeySurfaceEnabled(true);
    toolkit_.setCaption(Label::Lblohje, kResumeMessage);
    toolkit_.setLabelVisible(Label::Lblohje, true);
}

// No variable tells that play runs. The tick runs exactly while `direction` is set, except after
// a crash, which leaves `direction` as it was but the head red. The labels are shown as the first
// tick would: a hold before it must leave the waiting state that the end of a pause leaves.
void Game::hold() {
    if (state_.direction == kNone || toolkit_.cellColour(state_.head) == kRed) {
        return;
    }
    toolkit_.setTimerEnabled(Timer::Tmr2, false);
    state_.direction = kNone;
    for (Label label : kScoreLabels) {
        toolkit_.setLabelVisible(label, true);
    }
    toolkit_.setCaption(Label::Lblohje, kResumeMessage);
    toolkit_.setLabelVisible(Label::Lblohje, true);
}

}  // namespace grevo
