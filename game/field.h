// Painting and testing cells, one at a time and the field as a whole. The field keeps no
// record of its own: the colours held by the toolkit are its state.
#pragma once

#include <cstdint>

#include "cellcolour.h"
#include "toolkit.h"

namespace grevo {

// in: cell 0..4999. out: the cell has `colour`.
void paintCell(Toolkit& toolkit, int cell, CellColour colour);
// in: cell 0..4999. out: whether the cell is occupied, i.e. exactly green.
bool isGreen(const Toolkit& toolkit, int cell);

// The whole-field operations count with `cell` and paint in a fixed order; each leaves `cell`
// one step past its last value.

// out: exactly the 296 ring cells green and every other cell black, whatever was there.
void newGameRepaint(Toolkit& toolkit, std::int16_t& cell);
// Rows 0 and 49 are green whenever a level ends, so they are left alone.
// out: interior black, columns 0 and 99 green.
void newLevelRepaint(Toolkit& toolkit, std::int16_t& cell);
// The second step of the crash painting. out: every cell that was green is red.
void paintGreenCellsRed(Toolkit& toolkit, std::int16_t& cell);

}  // namespace grevo
