// The ten whole numbers that, together with the cell colours, are all the game remembers.
#pragma once

#include <cstdint>

namespace grevo {

// Every field starts at 0 when the window is created; the Load event sets some of them.
// `score` and `level` have no upper limit, so they are wide enough never to wrap in play.
struct GameState {
    std::int16_t alive = 0;      // 1 while this tick may still advance, 0 from a crash on
    std::int64_t score = 0;      // one point per advance, over all levels of the game
    std::int16_t steps = 0;      // advances made in the current level
    std::int16_t direction = 0;  // direction code of the coming advances
    std::int64_t level = 0;      // number of the current level
    std::int16_t head = 0;       // cell index of the head of the line
    std::int16_t spawncut = 0;   // how much the spawn period is shortened at this level
    std::int16_t spawnperiod = 0;
    std::int16_t spawnclock = 0;  // runs on across levels and games
    std::int16_t cell = 0;        // counter of field loops and target of random draws

    friend bool operator==(const GameState&, const GameState&) = default;
};

}  // namespace grevo
