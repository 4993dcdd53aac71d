// A number's caption is the number with one blank before it from zero up, as the score and level
// labels show it, and its minus sign alone below zero.
#include <gtest/gtest.h>

#include <cstdint>

#include "numbertext.h"

namespace grevo::testing {
namespace {

TEST(NumberText, PutsOneBlankBeforeNumbersFromZeroUp) {
    struct Case {
        std::int64_t n;
        const char* text;
    };
    for (const Case& c : {Case{0, " 0"}, Case{1, " 1"}, Case{12, " 12"}, Case{1000, " 1000"},
                          Case{32768, " 32768"}, Case{-3, "-3"}}) {
        EXPECT_EQ(numberText(c.n), c.text);
    }
}

}  // namespace
}  // namespace grevo::testing
