// Painting and testing cells, one at a time and the field as a whole.
#include "field.h"

#include "playfield.h"

namespace grevo {

namespace {

constexpr int kFirstInteriorRowCell = kColumns;                  // 100
constexpr int kLastInteriorRowCell = kCellCount - kColumns - 1;  // 4899
constexpr int kLastRowStart = kCellCount - kColumns;             // 4900

void blackenRowsBetweenTopAndBottom(Toolkit& toolkit, std::int16_t& cell) {
    for (cell = kFirstInteriorRowCell; cell <= kLastInteriorRowCell; ++cell) {
        paintCell(toolkit, cell, kBlack);
    }
}

// Pairs the last cell of each row with the first cell of the next: 99 and 100, ..., 4899 and
// 4900.
void paintSideColumns(Toolkit& toolkit, std::int16_t& cell) {
    for (cell = kColumns - 1; cell <= kLastInteriorRowCell; cell += kColumns) {
        paintCell(toolkit, cell, kGreen);
        paintCell(toolkit, cell + 1, kGreen);
    }
}

}  // namespace

void paintCell(Toolkit& toolkit, int cell, CellColour colour) {
    toolkit.setCellColour(cell, colour);
}

bool isGreen(const Toolkit& toolkit, int cell) {
    return toolkit.cellColour(cell) == kGreen;
}

void newGameRepaint(Toolkit& toolkit, std::int16_t& cell) {
    blackenRowsBetweenTopAndBottom(toolkit, cell);
    for (cell = 0; cell < kColumns; ++cell) {
        paintCell(toolkit, cell, kGreen);
        paintCell(toolkit, cell + kLastRowStart, kGreen);
    }
    paintSideColumns(toolkit, cell);
}

void newLevelRepaint(Toolkit& toolkit, std::int16_t& cell) {
    blackenRowsBetweenTopAndBottom(toolkit, cell);
    paintSideColumns(toolkit, cell);
}

void paintGreenCellsRed(Toolkit& toolkit, std::int16_t& cell) {
    for (cell = 0; cell < kCellCount; ++cell) {
        if (isGreen(toolkit, cell)) {
            paintCell(toolkit, cell, kRed);
        }
    }
}

}  // namespace grevo
