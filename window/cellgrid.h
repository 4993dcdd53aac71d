// The 5000 cells of the field drawn as one widget. The colours kept here are the field's state:
// the game reads them back from here, never from pixels.
#pragma once

#include <QWidget>
#include <array>

#include "cellcolour.h"
#include "playfield.h"

namespace grevo {

class CellGrid final : public QWidget {
  public:
    // Starts with the layout colours: the wall ring green, the interior black.
    explicit CellGrid(QWidget* parent);

    // in: cell 0..4999. out: the cell shows `colour` from the next paint on.
    void setColour(int cell, CellColour colour);
    // in: cell 0..4999. out: exactly the colour last set, or the layout colour.
    CellColour colour(int cell) const { return cells_[cell]; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void markDirty(int cell);

    std::array<CellColour, kCellCount> cells_;
    // Cells changed since the last paint; past a handful the whole field is repainted at once.
    int dirtyCells_ = 0;
};

}  // namespace grevo
