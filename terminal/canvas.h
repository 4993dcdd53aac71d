// The characters the game shows on the terminal, and the bytes that bring a terminal from one
// picture to the next: only the characters that changed, with the cursor moved and the colours
// set only where they must be, inside one synchronized update.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "cellcolour.h"
#include "palette.h"
#include "terminallayout.h"

namespace grevo::terminal {

struct Glyph {
    char32_t character = U' ';
    CellColour foreground;
    CellColour background;
    bool inverse = false;

    friend constexpr bool operator==(const Glyph&, const Glyph&) = default;
};

using Canvas = std::array<Glyph, terminallayout::kWidth * terminallayout::kHeight>;

constexpr int indexOf(int row, int column) {
    return row * terminallayout::kWidth + column;
}

// The terminal's pen and cursor as the bytes written so far left them.
class Painter {
  public:
    explicit Painter(Depth depth) : depth_(depth) {}

    // in: `shown` is what the terminal shows at `origin` (its top-left character, counted from
    // 0), or none when its screen is to be cleared first. out: the bytes that make it show
    // `next`, and from now on `next` counts as shown. Empty when nothing changed.
    std::string update(const std::optional<Canvas>& shown, const Canvas& next, int originRow,
                       int originColumn);

    // out: the pen and cursor are unknown, as after anyone else wrote to the terminal.
    void forget();

  private:
    void moveTo(std::string& out, int row, int column);
    void pen(std::string& out, const Glyph& glyph);

    Depth depth_;
    std::optional<Glyph> pen_;
    int row_ = -1;
    int column_ = -1;
};

// out: `character` in UTF-8, appended.
void appendUtf8(std::string& out, char32_t character);

// Synchronized output: a terminal that knows mode 2026 shows the update at once when it ends, and
// one that does not ignores it.
inline constexpr std::string_view kBeginUpdate = "\x1b[?2026h";
inline constexpr std::string_view kEndUpdate = "\x1b[?2026l";

}  // namespace grevo::terminal
