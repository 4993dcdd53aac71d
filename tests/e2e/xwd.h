// Screenshots as the X server gives them: the XWD files that `xwd` writes, read into pixels.
#pragma once

#include <cstdint>
#include <string_view>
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

// in: the bytes of an XWD file (version 7, a ZPixmap of a TrueColor or DirectColor visual, 16 to
// 32 bits a pixel, either byte order). out: its pixels. Throws std::runtime_error on anything
// else.
Image parseXwd(std::string_view bytes);

}  // namespace grevo::e2e
