// The frame's arithmetic. A frame goes in the middle of the free area, the odd pixel of an uneven
// margin to the right and below; one too large for the area keeps its top-left corner on it, so
// the title bar stays there. The frame's widths are read in the order the window manager writes
// them, and follow from the frame and the client area where it writes none, at every scale. Once
// framed, the window moves unless its frame is known to lie centred: also where the frame's place
// cannot be told.
#include <gtest/gtest.h>

#include "framearithmetic.h"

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

TEST(Placement, ReadsTheExtentsAsLeftRightTopBottomInTheWindowsPixels) {
    struct Extents {
        const char* name;
        std::array<std::uint32_t, 4> leftRightTopBottom;
        qreal ratio;
        QMargins widths;
    };
    const std::vector<Extents> cases{
        {"a title bar and thin sides", {1, 2, 23, 4}, 1.0, {1, 23, 2, 4}},
        {"no frame", {0, 0, 0, 0}, 1.0, {}},
        {"at scale 2", {4, 6, 46, 8}, 2.0, {2, 23, 3, 4}},
        {"at scale 1.5, rounded", {5, 5, 31, 5}, 1.5, {3, 21, 3, 3}},
    };
    for (const Extents& c : cases) {
        EXPECT_EQ(marginsOfExtents(c.leftRightTopBottom, c.ratio), c.widths) << c.name;
    }
}

TEST(Placement, TellsTheFramesWidthsFromTheFrameAndTheClientArea) {
    struct Framed {
        const char* name;
        QRect frame;
        QRect client;
        std::optional<QMargins> widths;
    };
    const std::vector<Framed> cases{
        {"a title bar and borders",
         {100, 50, 805, 565},
         {102, 76, 801, 537},
         QMargins(2, 26, 2, 2)},
        {"uneven sides", {0, 0, 810, 560}, {3, 20, 801, 537}, QMargins(3, 20, 6, 3)},
        {"no frame at all", {10, 10, 801, 537}, {10, 10, 801, 537}, QMargins()},
        {"client area outside the frame", {0, 0, 400, 300}, {10, 10, 801, 537}, std::nullopt},
        {"client area astride the frame's edge",
         {0, 0, 805, 565},
         {10, 30, 801, 537},
         std::nullopt},
    };
    for (const Framed& c : cases) {
        EXPECT_EQ(frameMinusClient(c.frame, c.client), c.widths) << c.name;
    }
}

TEST(Placement, TurnsTheServersPixelsIntoTheWindowsAtEveryScale) {
    EXPECT_EQ(inWindowPixels({100, 52, 1602, 1074}, 1.0), QRect(100, 52, 1602, 1074));
    EXPECT_EQ(inWindowPixels({100, 52, 1602, 1074}, 2.0), QRect(50, 26, 801, 537));
    EXPECT_EQ(inWindowPixels({3, 5, 1202, 806}, 1.5), QRect(2, 3, 801, 537));
}

TEST(Placement, MovesOnceFramedUnlessTheFrameIsKnownToLieCentred) {
    // The client area of 801 x 537 in a frame of 2, 26, 2, 2 on a 1280 x 1024 screen: the frame,
    // 805 x 565, goes at (237, 229), the client area at (239, 255).
    const QRect screen(0, 0, 1280, 1024);
    const QMargins framed(2, 26, 2, 2);
    const QRect centredClient(239, 255, 801, 537);
    struct Moved {
        const char* name;
        std::optional<QRect> framedAt;
        std::optional<QRect> moved;
    };
    const std::vector<Moved> cases{
        {"the frame centred", QRect(237, 229, 805, 565), std::nullopt},
        {"the frame a pixel up", QRect(237, 228, 805, 565), centredClient},
        // Centred once under a title bar 4 pixels taller, then given the final one with the
        // client area kept: the frame sits 2 pixels low.
        {"the frame centred under a taller title bar", QRect(237, 231, 805, 565), centredClient},
        {"the frame in a corner", QRect(0, 0, 805, 565), centredClient},
        {"the frame's place not known", std::nullopt, centredClient},
    };
    for (const Moved& c : cases) {
        EXPECT_EQ(clientOnceFramed({801, 537}, framed, c.framedAt, screen), c.moved) << c.name;
    }
}

}  // namespace
}  // namespace grevo::testing
