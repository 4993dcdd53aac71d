// Screenshots as the X server gives them: the XWD files that `xwd` writes, read into pixels.
#pragma once

#include <string_view>

#include "image.h"

namespace grevo::e2e {

// in: the bytes of an XWD file (version 7, a ZPixmap of a TrueColor or DirectColor visual, 16 to
// 32 bits a pixel, either byte order). out: its pixels. Throws std::runtime_error on anything
// else.
Image parseXwd(std::string_view bytes);

}  // namespace grevo::e2e
