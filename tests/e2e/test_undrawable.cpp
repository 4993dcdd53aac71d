// On a display the game cannot paint on (an 8-bit one, for which Qt has no image format) it says
// so in one line and exits with status 1, rather than showing a black window, flooding standard
// error with Qt's warnings at every paint, and ending with status 0 when it is closed.
#include <gtest/gtest.h>

#include <algorithm>

#include "x11_desktop.h"

namespace grevo::e2e {
namespace {

TEST(Undrawable, EightBitDisplayEndsWithOneLineAndStatusOne) {
    const X11Desktop desktop({1280, 1024}, WindowManager::Openbox, 8);
    const Result result = run({GREVO_BINARY}, desktop.environment());

    EXPECT_TRUE(result.ending.exited) << describe(result.ending);
    EXPECT_EQ(result.ending.status, 1);
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_TRUE(result.err.starts_with("grevo: cannot draw on this display")) << result.err;
    EXPECT_NE(result.err.find("8-bit"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
}

}  // namespace
}  // namespace grevo::e2e
