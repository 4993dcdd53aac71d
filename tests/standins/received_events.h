// The dispatcher's place taken where a pad's presses are handed through the door
// (input/paddoor.h): what would have reached the game, key codes and clicks in order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "dispatcher.h"

namespace grevo::testing {

inline constexpr int kClick = 0;  // a click of "Continue" among the key codes pressed

struct Received {
    std::vector<int> events;
    // A pad's arrow comes with no modifier.
    void keyDown(Dispatcher::Instant, std::int16_t code, std::int16_t shift) {
        EXPECT_EQ(shift, 0);
        events.push_back(code);
    }
    void continueClicked(Dispatcher::Instant) { events.push_back(kClick); }
};

}  // namespace grevo::testing
