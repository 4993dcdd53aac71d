// Obstacles: once a tick the spawn clock moves on, and when it is full a random cell turns green
// unless it lies just ahead of the head of the line.
#pragma once

#include "gamestate.h"
#include "random.h"
#include "toolkit.h"

namespace grevo {

// One step of the spawner, run by every tick before its collision test.
// in: head an interior cell, direction 0..4, level 1 or more.
// out: spawncut, spawnperiod and spawnclock moved on; when the clock was full, one number
// drawn into `cell` and that cell perhaps painted green. Nothing else changes.
void spawnerStep(GameState& state, Toolkit& toolkit, RandomSource& random);

// The idle draw of Tmr1 while the game waits: it only moves the random sequence on.
void idleDraw(GameState& state, RandomSource& random);

}  // namespace grevo
