// The terminal is brought from one picture to the next by the characters that changed alone, in
// one synchronized update, with the cursor moved and the colours set only where they must be;
// nothing changed writes nothing.
#include <gtest/gtest.h>

#include <string>

#include "canvas.h"
#include "scene.h"

namespace grevo::terminal {
namespace {

TEST(Canvas, OnlyTheChangedCharactersAreWritten) {
    Painter painter(Depth::Palette256);
    const Canvas first = compose(loadScene(), Depth::Palette256);
    const std::string whole = painter.update(std::nullopt, first, 0, 0);
    EXPECT_TRUE(whole.starts_with(std::string(kBeginUpdate) + "\x1b[0m\x1b[H\x1b[2J"));
    EXPECT_TRUE(whole.ends_with(kEndUpdate));
    EXPECT_EQ(painter.update(first, first, 0, 0), "") << "nothing changed";

    // One cell of the field turns green and, beside it on the same row, the next character
    // too: one move, one colour, two characters.
    Canvas next = first;
    next[indexOf(14, 20)] = Glyph{U'\u2580', kGreen, kBlack, false};
    next[indexOf(14, 21)] = Glyph{U'\u2580', kGreen, kBlack, false};
    EXPECT_EQ(painter.update(first, next, 0, 0), std::string(kBeginUpdate) +
                                                     "\x1b[15;21H\x1b[38;5;46m\u2580\u2580" +
                                                     std::string(kEndUpdate));
    // The pen is known now: the same colours elsewhere need only the move.
    Canvas third = next;
    third[indexOf(3, 5)] = Glyph{U'\u2580', kGreen, kBlack, false};
    EXPECT_EQ(painter.update(next, third, 2, 10),
              std::string(kBeginUpdate) + "\x1b[6;16H\u2580" + std::string(kEndUpdate));
}

TEST(Canvas, TheFieldIsHalfBlocksOfTheUpperAndLowerCells) {
    // The invariant: each character of the field shows the cell above in its foreground and
    // the one below in its background; a character whose two cells agree is a blank of their
    // colour.
    Scene scene = loadScene();
    scene.cells[2 * kColumns + 7] = kRed;  // row 2: the upper cell of the field's second row
    const Canvas canvas = compose(scene, Depth::True);
    using terminallayout::kFieldTop;
    EXPECT_EQ(canvas[indexOf(kFieldTop, 5)], (Glyph{U'\u2580', kGreen, kBlack, false}));
    EXPECT_EQ(canvas[indexOf(kFieldTop + 1, 0)], (Glyph{U' ', kGreen, kGreen, false}));
    EXPECT_EQ(canvas[indexOf(kFieldTop + 1, 7)], (Glyph{U'\u2580', kRed, kBlack, false}));
    EXPECT_EQ(canvas[indexOf(kFieldTop + 24, 50)], (Glyph{U'\u2580', kBlack, kGreen, false}));
    EXPECT_EQ(canvas[indexOf(kFieldTop + 5, 50)], (Glyph{U' ', kBlack, kBlack, false}));
}

TEST(Canvas, WithoutColourGlyphsTellTheCellsApart) {
    // The invariant: at no colour, the wall and the trail, the head, an obstacle, a wreck and an
    // empty cell each look different.
    Scene scene = loadScene();
    const int row = 10 * kColumns;  // an upper cell's row
    scene.kinds[row + 10] = CellKind::Wall;
    scene.kinds[row + kColumns + 10] = CellKind::Wall;
    scene.kinds[row + 11] = CellKind::Head;
    scene.kinds[row + 12] = CellKind::Obstacle;
    scene.kinds[row + 13] = CellKind::Wreck;
    scene.kinds[row + kColumns + 14] = CellKind::Wall;
    const Canvas canvas = compose(scene, Depth::None);
    const int r = terminallayout::kFieldTop + 10 / 2;
    std::u32string seen;
    for (int column = 10; column <= 15; ++column) {
        seen += canvas[indexOf(r, column)].character;
    }
    EXPECT_EQ(seen, U"\u2588@+x\u2584 ");
}

}  // namespace
}  // namespace grevo::terminal
