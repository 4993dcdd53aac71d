// libudev and libevdev, which the program loads only when it looks for pads: every call the pads
// make is found in the libraries the package depends on.
#include <gtest/gtest.h>

#include "padlibraries.h"

namespace grevo::testing {
namespace {

TEST(PadLibraries, EveryCallThePadsMakeIsFound) {
    EXPECT_NE(udevCalls(), nullptr);
    EXPECT_NE(evdevCalls(), nullptr);
    // Loaded once: the second look gives the same calls.
    EXPECT_EQ(udevCalls(), udevCalls());
}

}  // namespace
}  // namespace grevo::testing
