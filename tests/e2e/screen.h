// What a screenshot of the game's window shows, read the way a player reads it: the colour of
// each cell, which labels and buttons are up, and so which state of play is on screen.
#pragma once

#include <string>

#include "image.h"

namespace grevo::e2e {

enum class Seen { Black, Green, Red, Other };

// in: cell 0..4999. out: the colour at its middle.
Seen cellAt(const Image& image, int cell);
// out: the line has been in `cell` in this game: it is green while play runs, red after the crash.
bool lineEntered(const Image& image, int cell);
// out: how many cells in a row, left to right from `cell` on, are green.
int greenRun(const Image& image, int cell);

bool messageShown(const Image& image);
// The score and level labels are shown and hidden together; either answer is false while they
// are caught half-way.
bool scoreShown(const Image& image);
bool scoreHidden(const Image& image);
bool continueShown(const Image& image);

// The states of play that differ on screen. The level pause and the wait after it show the same
// apart from the message's words, so they share one. Held, play waits as after a level, but
// with the line on the field where it stood when the player looked away.
enum class Screen { WaitingToStart, Running, Crashed, LevelEnd, Held, None };
Screen screenOf(const Image& image);
std::string nameOf(Screen screen);

}  // namespace grevo::e2e
