// A screenshot's pixels, whichever window system took it.
#pragma once

#include <vector>

#include "cellcolour.h"

namespace grevo::e2e {

// A pixel is of the cells' colour type, so that the tests compare it with the game's own colours.
class Image {
  public:
    Image() = default;
    Image(int width, int height) : width_(width), height_(height), pixels_(width * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    CellColour at(int x, int y) const { return pixels_[y * width_ + x]; }
    void set(int x, int y, CellColour colour) { pixels_[y * width_ + x] = colour; }
    bool operator==(const Image&) const = default;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<CellColour> pixels_;
};

}  // namespace grevo::e2e
