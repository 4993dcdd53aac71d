// A screenshot's pixels, whichever window system took it.
#pragma once

#include <cstdint>
#include <vector>

namespace grevo::e2e {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

class Image {
  public:
    Image() = default;
    Image(int width, int height) : width_(width), height_(height), pixels_(width * height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Rgb at(int x, int y) const { return pixels_[y * width_ + x]; }
    void set(int x, int y, Rgb colour) { pixels_[y * width_ + x] = colour; }
    bool operator==(const Image&) const = default;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

}  // namespace grevo::e2e
