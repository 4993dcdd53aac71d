// The picture of characters made from what the front end shows.
#include "scene.h"

#include <string_view>

namespace grevo::terminal {

namespace {

using namespace terminallayout;

std::u32string decoded(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        char32_t c = length == 1   ? byte
                     : length == 2 ? byte & 0x1F
                     : length == 3 ? byte & 0x0F
                                   : byte & 0x07;
        for (int k = 1; k < length && i + k < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out += c;
        i += length;
    }
    return out;
}

// A label is opaque over its whole width, as in the window, and its caption is cut at its edge.
void write(Canvas& canvas, const Place& place, std::string_view text, look::Align align,
           CellColour colour, CellColour face, bool inverse) {
    const std::u32string characters = decoded(text);
    const int length = static_cast<int>(characters.size());
    const int start =
        align == look::Align::Centre && length < place.width ? (place.width - length) / 2 : 0;
    for (int i = 0; i < place.width; ++i) {
        const int at = i - start;
        const char32_t c = at >= 0 && at < length ? characters[at] : U' ';
        canvas[indexOf(place.row, place.column + i)] =
            Glyph{c, c == U' ' && !inverse ? face : colour, face, inverse};
    }
}

// Without colour, one character stands for two cells by what they are: the wall and the trail
// as solid halves, the rest by a glyph of its own, the head first.
char32_t glyphOf(CellKind upper, CellKind lower) {
    for (CellKind kind : {CellKind::Head, CellKind::Wreck, CellKind::Obstacle}) {
        if (upper == kind || lower == kind) {
            return kind == CellKind::Head ? U'@' : kind == CellKind::Wreck ? U'x' : U'+';
        }
    }
    const bool top = upper == CellKind::Wall;
    const bool bottom = lower == CellKind::Wall;
    return top && bottom ? U'\u2588' : top ? U'\u2580' : bottom ? U'\u2584' : U' ';
}

Glyph fieldGlyph(const Scene& scene, int upperCell, Depth depth) {
    const int lowerCell = upperCell + kColumns;
    if (depth == Depth::None) {
        return Glyph{glyphOf(scene.kinds[upperCell], scene.kinds[lowerCell]), look::kBackground,
                     look::kBackground, false};
    }
    const CellColour upper = scene.cells[upperCell];
    const CellColour lower = scene.cells[lowerCell];
    if (upper == lower) {
        return Glyph{U' ', lower, lower, false};
    }
    return Glyph{U'\u2580', upper, lower, false};
}

}  // namespace

Scene loadScene() {
    Scene scene;
    scene.cells = loadColours();
    for (int cell = 0; cell < kCellCount; ++cell) {
        scene.kinds[cell] = isRingCell(cell) ? CellKind::Wall : CellKind::Empty;
    }
    for (Label label : kPlayLabels) {
        const auto i = static_cast<std::size_t>(label);
        scene.captions[i] = std::string(look::lookOf(label).caption);
        scene.shown[i] = look::lookOf(label).shown;
    }
    return scene;
}

Canvas compose(const Scene& scene, Depth depth) {
    Canvas canvas;
    canvas.fill(Glyph{U' ', look::kBackground, look::kBackground, false});
    for (int row = 0; row < kFieldRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            canvas[indexOf(kFieldTop + row, column)] =
                fieldGlyph(scene, 2 * row * kColumns + column, depth);
        }
    }
    // Drawn from the bottom of the stack up, as in the window: the message line lies over the
    // field.
    for (const LabelPlace& label : kLabels) {
        std::string_view caption = label.look->caption;
        bool shown = label.look->shown;
        for (Label changing : kPlayLabels) {
            if (&look::lookOf(changing) == label.look) {
                caption = scene.captions[static_cast<std::size_t>(changing)];
                shown = scene.shown[static_cast<std::size_t>(changing)];
            }
        }
        if (shown) {
            write(canvas, label.place, caption, label.look->align, label.look->colour,
                  look::kBackground, false);
        }
    }
    if (scene.button) {
        const std::string caption = scene.buttonFocused
                                        ? "> " + std::string(look::kCmd1Caption) + " <"
                                        : std::string(look::kCmd1Caption);
        write(canvas, kCmd1, caption, look::Align::Centre, kButtonText, kButtonFace,
              depth == Depth::None);
    }
    return canvas;
}

}  // namespace grevo::terminal
