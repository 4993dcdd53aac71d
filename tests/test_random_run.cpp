// Whatever the player does, and in whatever order the enabled timers fire, play keeps to its
// rules: at most one timer runs, the switches always express one of the five states, the tick
// only runs on a sound field, and no index outside the field reaches the toolkit.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "fake_toolkit.h"
#include "field.h"

namespace grevo::testing {
namespace {

// Free cells reachable from `from` without passing green cells.
int reachable(const FakeToolkit& toolkit, int from) {
    std::vector<bool> seen(kCellCount, false);
    std::vector<int> todo{from};
    seen[from] = true;
    int count = 0;
    while (!todo.empty()) {
        const int cell = todo.back();
        todo.pop_back();
        ++count;
        for (int step : {1, kColumns, -1, -kColumns}) {
            const int next = cell + step;
            if (!seen[next] && !isGreen(toolkit, next)) {
                seen[next] = true;
                todo.push_back(next);
            }
        }
    }
    return count;
}

// A player who steers into the largest free region, keeping the direction where it is as good:
// games last long enough to reach level ends.
int carefulKey(const Session<GameRandom>& s) {
    int best = kKeyRight;
    if (!s.toolkit.keySurfaceEnabled()) {
        return best;  // lost anyway; after a crash no cell is green to bound the search
    }
    const std::int16_t current = s.state().direction;
    if (current != kNone && !isGreen(s.toolkit, s.state().head + stepOf(current)) &&
        s.state().steps % 8 != 0) {
        return arrowKeyOf(current);  // mostly straight on while the way is free
    }
    int bestRoom = -1;
    for (std::int16_t direction = kRight; direction <= kUp; ++direction) {
        const int ahead = s.state().head + stepOf(direction);
        if (isGreen(s.toolkit, ahead)) {
            continue;
        }
        const int room = reachable(s.toolkit, ahead) + (direction == s.state().direction ? 1 : 0);
        if (room > bestRoom) {
            best = arrowKeyOf(direction);
            bestRoom = room;
        }
    }
    return best;
}

void expectSound(const Session<GameRandom>& s, long event) {
    const Switches sw = s.toolkit.switches();
    ASSERT_LE(sw.tmr1 + sw.tmr2 + sw.tmr3, 1) << "event " << event;
    ASSERT_TRUE(playStateOf(sw).has_value()) << "event " << event;
    ASSERT_TRUE(s.toolkit.badIndices().empty()) << "event " << event;
    if (sw.tmr2) {
        const int head = s.state().head;
        ASSERT_FALSE(isRingCell(head)) << "event " << event;
        ASSERT_GE(s.state().direction, kRight);
        ASSERT_LT(s.state().steps, kLevelLength);
    }
}

void expectSoundField(const Session<GameRandom>& s, long event) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        if (isRingCell(cell)) {
            ASSERT_EQ(s.toolkit.cellColour(cell), kGreen) << "event " << event;
        } else {
            ASSERT_NE(s.toolkit.cellColour(cell), kRed) << "event " << event;
        }
    }
}

TEST(RandomRun, AHundredThousandEventsKeepEveryRule) {
    Session<GameRandom> s;
    std::mt19937 events(20261222);
    const std::vector<int> otherKeys{65, 90, 32, 13, 27, 16, 17, 18, 9, 8, 36, 41, 0};
    std::map<PlayState, int> seen;
    constexpr long kEvents = 100000;
    for (long event = 0; event < kEvents; ++event) {
        const int choice = static_cast<int>(events() % 100);
        const bool tickPending = s.toolkit.timerEnabled(Timer::Tmr2);
        if (choice < 55) {
            // Mostly the timers, as in play; Tmr2 only fires while enabled. Before most ticks
            // the player steers.
            if (s.toolkit.timerEnabled(Timer::Tmr2) && events() % 50 != 0) {
                s.press(carefulKey(s));
                expectSound(s, event);
            }
            for (Timer t : {Timer::Tmr1, Timer::Tmr2, Timer::Tmr3}) {
                if (s.fire(t)) {
                    break;
                }
            }
        } else if (choice < 85) {
            s.press(carefulKey(s));
        } else if (choice < 86) {
            s.press(kKeyLeft + static_cast<int>(events() % 4));
        } else if (choice < 95) {
            s.press(otherKeys[events() % otherKeys.size()]);
        } else {
            s.click();
        }
        expectSound(s, event);
        if (tickPending && s.toolkit.timerEnabled(Timer::Tmr2) && event % 97 == 0) {
            expectSoundField(s, event);
        }
        ++seen[*s.playState()];
    }
    EXPECT_EQ(seen.size(), 5u) << "the run visits every state";
    EXPECT_GE(s.state().level + s.state().score, 1);
}

}  // namespace
}  // namespace grevo::testing
