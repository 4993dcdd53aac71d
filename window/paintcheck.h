// Whether the window system lets the window be painted at all, asked before it is shown.
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace grevo {

// in: the top-level window, not shown yet. out: nothing where its backing store can be painted;
// otherwise why not, in a few words for the player (an 8-bit display, for which Qt has no image
// format, is one such).
std::optional<std::string> paintingRefused(QWidget& window);

}  // namespace grevo
