// A way through one level that never crashes on an empty field: from the start cell left to
// column 1, up to row 1, then back and forth between columns 2 and 98 from row 1 downwards.
#pragma once

#include <vector>

#include "fake_toolkit.h"
#include "playfield.h"

namespace grevo::testing {

// out: the key for each of the 1000 advances of a level, started from the start cell.
inline std::vector<int> levelRoute() {
    std::vector<int> keys;
    auto go = [&keys](int key, int count) { keys.insert(keys.end(), count, key); };
    go(kKeyLeft, 14);
    go(kKeyUp, 23);
    go(kKeyRight, 97);
    while (keys.size() < static_cast<std::size_t>(kLevelLength)) {
        go(kKeyDown, 1);
        go(kKeyLeft, 96);
        go(kKeyDown, 1);
        go(kKeyRight, 96);
    }
    keys.resize(kLevelLength);
    return keys;
}

// Plays one level along the route, from its first key to the level end, on a field without
// obstacles. out: whether the level ended.
template <typename Random>
bool playLevel(Session<Random>& session) {
    for (int key : levelRoute()) {
        session.press(key);
        if (!session.fire(Timer::Tmr2)) {
            return false;
        }
    }
    return session.toolkit.timerEnabled(Timer::Tmr3);
}

// Ends the level pause and waits for the first key of the next level.
template <typename Random>
void endPause(Session<Random>& session) {
    session.fire(Timer::Tmr3);
}

}  // namespace grevo::testing
