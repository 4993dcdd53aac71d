// A frame goes in the middle of the free area, the odd pixel of an uneven margin to the right and
// below; one too large for the area keeps its top-left corner on it, so the title bar stays there.
#include <gtest/gtest.h>

#include "placement.h"

namespace grevo::testing {
namespace {

struct Case {
    const char* name;
    QSize frame;
    QRect available;
    QPoint topLeft;
};

TEST(Placement, CentresTheFrameAndKeepsItsCornerOnTheArea) {
    const std::vector<Case> cases{
        {"even margins", {800, 600}, {0, 0, 1280, 1024}, {240, 212}},
        {"odd margins", {803, 558}, {0, 0, 1280, 1023}, {238, 232}},
        {"below a panel", {803, 558}, {0, 30, 1280, 994}, {238, 248}},
        {"beside a dock", {803, 558}, {64, 0, 1216, 1024}, {270, 233}},
        {"exactly the area", {640, 480}, {0, 0, 640, 480}, {0, 0}},
        {"too wide", {803, 558}, {0, 0, 640, 1024}, {0, 233}},
        {"too tall", {803, 558}, {0, 0, 1000, 540}, {98, 0}},
        {"too large, below a panel", {803, 558}, {0, 24, 640, 456}, {0, 24}},
    };
    for (const Case& c : cases) {
        const QRect placed = centredFrame(c.frame, c.available);
        EXPECT_EQ(placed.topLeft(), c.topLeft) << c.name;
        EXPECT_EQ(placed.size(), c.frame) << c.name;
    }
}

}  // namespace
}  // namespace grevo::testing
