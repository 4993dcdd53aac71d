// Screenshots as grim gives them on Wayland: binary PPM images, read into pixels.
#pragma once

#include <string_view>

#include "image.h"

namespace grevo::e2e {

// in: the bytes of a binary PPM file ("P6") with 8 bits a channel. out: its pixels. Throws
// std::runtime_error on anything else.
Image parsePpm(std::string_view bytes);

}  // namespace grevo::e2e
