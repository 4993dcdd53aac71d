// The field's state is its cell colours: what is painted is read back exactly, and the three
// whole-field paintings leave the field as the rules say whatever it held before.
#include <gtest/gtest.h>

#include <vector>

#include "fake_toolkit.h"
#include "field.h"
#include "playfield.h"

namespace grevo::testing {
namespace {

// out: the field in the middle of a crashed game: trail, obstacles and a red wreck.
void messUp(FakeToolkit& toolkit) {
    for (int cell = 2415; cell < 2460; ++cell) {
        toolkit.setCellColour(cell, kGreen);
    }
    for (int cell : {105, 3333, 4898, 1201}) {
        toolkit.setCellColour(cell, kGreen);
    }
    for (int cell : {0, 99, 4900, 4999, 50, 2460, 3100, 1299}) {
        toolkit.setCellColour(cell, kRed);
    }
}

void expectOnlyRingGreen(const FakeToolkit& toolkit) {
    for (int cell = 0; cell < kCellCount; ++cell) {
        EXPECT_EQ(toolkit.cellColour(cell), isRingCell(cell) ? kGreen : kBlack) << "cell " << cell;
    }
}

TEST(Field, LoadsWithTheRingGreenAndTheInteriorBlack) {
    FakeToolkit toolkit;
    EXPECT_EQ(toolkit.count(kGreen), 296);
    EXPECT_EQ(toolkit.count(kBlack), 4704);
    for (int corner : {0, 99, 4900, 4999}) {
        EXPECT_TRUE(isGreen(toolkit, corner));
    }
    EXPECT_FALSE(isGreen(toolkit, kStartCell));
}

TEST(Field, ReadsBackExactlyWhatWasPaintedAndOnlyGreenIsOccupied) {
    FakeToolkit toolkit;
    paintCell(toolkit, 1234, kRed);
    EXPECT_EQ(toolkit.cellColour(1234), kRed);
    EXPECT_FALSE(isGreen(toolkit, 1234));
    EXPECT_FALSE(isGreen(toolkit, 1235));  // black
    paintCell(toolkit, 1234, CellColour{0, 254, 0});
    EXPECT_FALSE(isGreen(toolkit, 1234)) << "occupied means exactly green";
    paintCell(toolkit, 1234, kGreen);
    EXPECT_TRUE(isGreen(toolkit, 1234));
}

TEST(Field, NewGameRepaintClearsTrailObstaclesAndWreck) {
    FakeToolkit toolkit;
    messUp(toolkit);
    std::int16_t cell = 0;
    newGameRepaint(toolkit, cell);
    expectOnlyRingGreen(toolkit);
    EXPECT_EQ(toolkit.count(kRed), 0);
    EXPECT_TRUE(toolkit.badIndices().empty());
}

TEST(Field, NewLevelRepaintClearsTheInteriorAndLeavesTheTopAndBottomRowsAlone) {
    FakeToolkit toolkit;
    messUp(toolkit);
    toolkit.setCellColour(50, kGreen);  // a level ends with rows 0 and 49 green
    toolkit.setCellColour(0, kGreen);
    toolkit.setCellColour(4999, kGreen);
    toolkit.setCellColour(4950, kRed);  // marks a bottom-row cell the repaint must not touch
    std::int16_t cell = 0;
    newLevelRepaint(toolkit, cell);
    EXPECT_EQ(toolkit.cellColour(4950), kRed);
    toolkit.setCellColour(4950, kGreen);
    expectOnlyRingGreen(toolkit);
}

TEST(Field, CrashPaintingTurnsEveryGreenCellRedAndLeavesBlackCellsBlack) {
    FakeToolkit toolkit;
    messUp(toolkit);
    const int blackBefore = toolkit.count(kBlack);
    std::vector<int> wasGreen;
    std::vector<int> wasBlack;
    for (int cell = 0; cell < kCellCount; ++cell) {
        const CellColour colour = toolkit.cellColour(cell);
        (colour == kGreen ? wasGreen : wasBlack).push_back(cell);
    }
    std::int16_t cell = 0;
    paintGreenCellsRed(toolkit, cell);
    EXPECT_EQ(toolkit.count(kGreen), 0);
    for (int c : wasGreen) {
        EXPECT_EQ(toolkit.cellColour(c), kRed) << "cell " << c;
    }
    for (int c : wasBlack) {
        EXPECT_NE(toolkit.cellColour(c), kGreen) << "cell " << c;
    }
    EXPECT_EQ(toolkit.count(kBlack), blackBefore);
}

// The paintings count with `cell` and leave it one step past their last value.
TEST(Field, PaintingsLeaveTheSharedCounterPastTheirLastCell) {
    FakeToolkit toolkit;
    std::int16_t cell = 0;
    newGameRepaint(toolkit, cell);
    EXPECT_EQ(cell, 4999);
    newLevelRepaint(toolkit, cell);
    EXPECT_EQ(cell, 4999);
    paintGreenCellsRed(toolkit, cell);
    EXPECT_EQ(cell, 5000);
}

}  // namespace
}  // namespace grevo::testing
