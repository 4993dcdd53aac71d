// The bytes that bring a terminal from one picture to the next.
#include "canvas.h"

namespace grevo::terminal {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void Painter::forget() {
    pen_.reset();
    row_ = -1;
    column_ = -1;
}

// The cursor stays where the last character left it, so a run of changed characters on one row
// costs one move.
void Painter::moveTo(std::string& out, int row, int column) {
    if (row == row_ && column == column_) {
        return;
    }
    out += "\x1b[" + std::to_string(row + 1);
    if (column > 0) {
        out += ";" + std::to_string(column + 1);
    }
    out += 'H';
    row_ = row;
    column_ = column;
}

// Only what differs from the pen is set. A blank shows no foreground, so its foreground is left
// as the pen has it.
void Painter::pen(std::string& out, const Glyph& glyph) {
    std::string sgr;
    const auto add = [&sgr](const std::string& part) {
        if (!part.empty()) {
            sgr += (sgr.empty() ? "" : ";") + part;
        }
    };
    if (!pen_) {
        sgr = "0";
        pen_ = Glyph{};
        pen_->foreground = CellColour{1, 1, 1};  // no colour the game has: set on first use
        pen_->background = CellColour{1, 1, 1};
    }
    if (glyph.inverse != pen_->inverse) {
        add(glyph.inverse ? "7" : "27");
    }
    const bool blank = glyph.character == U' ' && !glyph.inverse;
    if (depth_ != Depth::None) {
        if (!blank && glyph.foreground != pen_->foreground) {
            add(sgrOf(depth_, glyph.foreground, false));
            pen_->foreground = glyph.foreground;
        }
        if (glyph.background != pen_->background) {
            add(sgrOf(depth_, glyph.background, true));
            pen_->background = glyph.background;
        }
    }
    pen_->inverse = glyph.inverse;
    if (!sgr.empty()) {
        out += "\x1b[" + sgr + "m";
    }
}

std::string Painter::update(const std::optional<Canvas>& shown, const Canvas& next, int originRow,
                            int originColumn) {
    std::string out;
    if (!shown) {
        forget();
        out += "\x1b[0m\x1b[H\x1b[2J";
        pen_ = Glyph{};
        pen_->foreground = CellColour{1, 1, 1};
        pen_->background = CellColour{1, 1, 1};
        row_ = 0;
        column_ = 0;
    }
    for (int row = 0; row < terminallayout::kHeight; ++row) {
        for (int column = 0; column < terminallayout::kWidth; ++column) {
            const Glyph& glyph = next[indexOf(row, column)];
            if (shown && (*shown)[indexOf(row, column)] == glyph) {
                continue;
            }
            moveTo(out, originRow + row, originColumn + column);
            pen(out, glyph);
            appendUtf8(out, glyph.character);
            ++column_;
        }
    }
    if (out.empty()) {
        return out;
    }
    return std::string(kBeginUpdate) + out + std::string(kEndUpdate);
}

}  // namespace grevo::terminal
