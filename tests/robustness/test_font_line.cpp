// Where the system has no font at all the captions cannot be drawn, and standard error says so in
// one line, however many captions the window has; where there are fonts it says nothing of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frmgrevo.h"

namespace grevo::robustness {
namespace {

// out: what standard error got while a window was made and dressed.
std::string standardErrorOfAWindow() {
    ::testing::internal::CaptureStderr();
    { const frmgrevo window; }
    return ::testing::internal::GetCapturedStderr();
}

// Run where fontconfig knows no font (see CMakeLists.txt).
TEST(NoFont, OneLineSaysTheCaptionsCannotBeDrawn) {
    const std::string said = standardErrorOfAWindow();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("grevo: no font is installed"), std::string::npos) << said;
}

TEST(SomeFont, NothingIsSaidOfFonts) {
    const std::string said = standardErrorOfAWindow();
    EXPECT_EQ(said.find("font"), std::string::npos) << said;
}

}  // namespace
}  // namespace grevo::robustness
