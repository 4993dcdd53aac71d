// The tick of Tmr2 and the two procedures it calls: the crash and the level end.
#include "field.h"
#include "game.h"
#include "numbertext.h"
#include "playfield.h"
#include "spawner.h"

namespace grevo {

void Game::tick() {
    state_.alive = 1;
    for (Label label : kScoreLabels) {
        toolkit_.setLabelVisible(label, true);
    }
    // Before the collision test, so that an obstacle of this tick is already on the field.
    spawnerStep(state_, toolkit_, random_);

    // `direction` cannot change within a tick, so testing only the cell ahead is enough.
    const int step = stepOf(state_.direction);
    if (step == 0) {
        return;
    }
    if (isGreen(toolkit_, state_.head + step)) {
        tormays();
        return;
    }
    advance(step);
    if (state_.steps == kLevelLength) {
        uusitaso();
    }
}

// Only the entered cell is painted: the cell the line leaves is already green, except the start
// cell, which stays black until something paints it.
void Game::advance(int step) {
    state_.head = static_cast<std::int16_t>(state_.head + step);
    paintCell(toolkit_, state_.head, kGreen);
    ++state_.score;
    ++state_.steps;
    toolkit_.setCaption(Label::Lblscore2, numberText(state_.score));
}

void Game::tormays() {
    toolkit_.setKeySurfaceEnabled(false);
    toolkit_.setTimerEnabled(Timer::Tmr2, false);
    toolkit_.setTimerEnabled(Timer::Tmr1, true);
    toolkit_.setButtonVisible(true);
    paintCell(toolkit_, state_.head, kRed);
    state_.alive = 0;
    paintGreenCellsRed(toolkit_, state_.cell);
}

void Game::uusitaso() {
    state_.direction = kNone;
    toolkit_.setTimerEnabled(Timer::Tmr2, false);
    toolkit_.setKeySurfaceEnabled(false);
    toolkit_.setTimerEnabled(Timer::Tmr3, true);
    toolkit_.setCaption(Label::Lblohje, kPauseMessage);
    toolkit_.setLabelVisible(Label::Lblohje, true);
    state_.head = kStartCell;
    ++state_.level;
    toolkit_.setCaption(Label::Lbllevel2, numberText(state_.level));
    state_.steps = 0;
    newLevelRepaint(toolkit_, state_.cell);
}

}  // namespace grevo
