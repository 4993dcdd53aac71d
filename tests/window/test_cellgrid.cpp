// The field repaints what changed and nothing more: up to seven changed cells between two paints
// are repainted as their own squares, eight or more as one repaint of the whole field; the count
// starts again after every paint. The grid's own paint events are watched.
#include <gtest/gtest.h>

#include <QTest>
#include <vector>

#include "cellgrid.h"
#include "layout.h"
#include "painted_region.h"

namespace grevo::testing {
namespace {

// Cells far apart, so that no two squares touch and each shows in the painted region alone.
int spreadCell(int i) {
    return (2 + 4 * (i % 10)) * kColumns + 3 + 9 * (i / 10);
}

// out: the region the next paint of `grid` covered after `count` cells changed their colour.
QRegion paintedAfterChanging(CellGrid& grid, PaintedRegion& painted, int count) {
    painted.region = QRegion();
    for (int i = 0; i < count; ++i) {
        const int cell = spreadCell(i);
        grid.setColour(cell, grid.colour(cell) == kRed ? kGreen : kRed);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !painted.region.isEmpty(); }, 10000)) << count;
    return painted.region;
}

TEST(CellGrid, BatchesEightOrMoreChangedCellsIntoOneRepaintOfTheField) {
    QWidget window;
    window.resize(toQSize(windowlayout::kClientSize));
    auto* grid = new CellGrid(&window);
    PaintedRegion painted(*grid);
    const QRegion wholeField(grid->rect());
    window.show();
    // The first paint, of everything, is out of the way before any cell changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted.region == wholeField; }, 10000));

    struct Case {
        int changed;
        bool wholeField;
    };
    const std::vector<Case> cases{{1, false}, {2, false}, {7, false}, {8, true},
                                  {9, true},  {7, false}, {30, true}, {1, false}};
    for (const Case& c : cases) {
        QRegion squares;
        for (int i = 0; i < c.changed; ++i) {
            squares += toQRect(windowlayout::cellRect(spreadCell(i)));
        }
        const QRegion region = paintedAfterChanging(*grid, painted, c.changed);
        EXPECT_EQ(region, c.wholeField ? wholeField : squares) << c.changed << " cells changed";
    }
}

}  // namespace
}  // namespace grevo::testing
