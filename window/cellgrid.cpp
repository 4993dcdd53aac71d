// The 5000 cells of the field drawn as one widget.
#include "cellgrid.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "layout.h"

namespace grevo {

namespace {

// From this many changed cells between two paints on, one update of the whole field is cheaper
// than collecting their squares.
constexpr int kMostDirtyCells = 8;

}  // namespace

CellGrid::CellGrid(QWidget* parent) : QWidget(parent), cells_(loadColours()) {
    setGeometry(toQRect(windowlayout::kField));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void CellGrid::setColour(int cell, CellColour colour) {
    if (cells_[cell] == colour) {
        return;
    }
    cells_[cell] = colour;
    markDirty(cell);
}

void CellGrid::markDirty(int cell) {
    ++dirtyCells_;
    if (dirtyCells_ < kMostDirtyCells) {
        update(toQRect(windowlayout::cellRect(cell)));
    } else if (dirtyCells_ == kMostDirtyCells) {
        update();
    }
}

// A cell with a higher index lies over its lower neighbours, so cells are drawn row by row, left
// to right. A run of equal cells in a row is one rectangle: inside it the overlaps show the same
// colour anyway.
void CellGrid::paintEvent(QPaintEvent* event) {
    dirtyCells_ = 0;
    QPainter painter(this);
    const QRect area = event->rect();
    const int pitch = windowlayout::kCellPitch;
    const int overlap = windowlayout::kCellSize - pitch;
    const int firstColumn = std::max(0, (area.left() - overlap) / pitch);
    const int lastColumn = std::min(kColumns - 1, area.right() / pitch);
    const int firstRow = std::max(0, (area.top() - overlap) / pitch);
    const int lastRow = std::min(kRows - 1, area.bottom() / pitch);
    for (int row = firstRow; row <= lastRow; ++row) {
        int column = firstColumn;
        while (column <= lastColumn) {
            const CellColour colour = cells_[row * kColumns + column];
            int end = column + 1;
            while (end <= lastColumn && cells_[row * kColumns + end] == colour) {
                ++end;
            }
            const int runLength = end - column;
            painter.fillRect(column * pitch, row * pitch, runLength * pitch + overlap,
                             windowlayout::kCellSize, toQColor(colour));
            column = end;
        }
    }
}

}  // namespace grevo
