// The window opens exactly as laid out: every control in place with its colours and visibility,
// the field with its green ring, higher cells over lower ones, the message over the field.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QScreen>

#include "layout.h"
#include "placement.h"
#include "window_game.h"

namespace grevo::testing {
namespace {

// Opens the window through WindowGame and reads it back in two ways: from widget properties such
// as geometry, palette and focus, and from single pixels of the image that g.screen() returns. An
// image shows only the moment it was taken, so a test changes its cells or labels first and takes
// the image afterwards. Cell positions come from windowlayout in the field's own coordinates, and
// cellOrigin moves them into those of the image. The expected geometry is written out as literals,
// so a deliberate change of the layout has to be made here too.
QColor at(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

const QColor kGreenPixel{0, 255, 0};
const QColor kBlackPixel{0, 0, 0};
const QColor kRedPixel{255, 0, 0};

// The top-left pixel of a cell in window coordinates.
QPoint cellOrigin(int cell) {
    // Cells follow each other every 8 px in rows of 100: cell 2550 is column 50, row 25, so it
    // starts at (400, 25 * 8 + 88) = (400, 288).
    return toQRect(windowlayout::cellRect(cell)).topLeft() + QPoint(0, windowlayout::kFieldTop);
}

TEST(Layout, WindowHasItsFixedSizeCaptionAndBlackGround) {
    WindowGame<> g;
    EXPECT_EQ(g.window.size(), QSize(801, 537));
    EXPECT_EQ(g.window.minimumSize(), g.window.maximumSize()) << "not resizable";
    EXPECT_EQ(g.window.windowTitle(), "Grevo");
    const QImage image = g.screen();
    // The pixel checks use window coordinates as image coordinates, which holds only while the
    // image has one pixel per window unit; a scaled image stops the test here.
    ASSERT_EQ(image.size(), QSize(801, 537));
    EXPECT_EQ(at(image, 5, 5), kBlackPixel);
    EXPECT_EQ(at(image, 800, 536), kBlackPixel);
    EXPECT_FALSE(g.window.windowIcon().isNull());
    // The lists compare in order, so 32 x 32 has to come before 16 x 16.
    EXPECT_EQ(g.window.windowIcon().availableSizes(), (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
}

TEST(Layout, WindowOpensInTheMiddleOfTheScreen) {
    WindowGame<> g;
    showCentred(g.window);
    const QPoint screenCentre = g.window.screen()->availableGeometry().center();
    // The frame counts with its title bar, against the screen area left free by panels. Integer
    // centres can round apart, so one pixel in one direction is allowed.
    EXPECT_LE((g.window.frameGeometry().center() - screenCentre).manhattanLength(), 1);
}

TEST(Layout, EveryControlLiesWhereItShouldAndShowsAsAtLoad) {
    WindowGame<> g;
    struct Control {
        QWidget* widget;
        QRect geometry;
        bool shown;
    };
    // All positions are relative to the window, the field's included: its 801 x 401 are 99 * 8 + 9
    // and 49 * 8 + 9, because the last column and row show their ninth pixel.
    const std::vector<Control> controls{
        {&g.window.Lblotsikko(), QRect(272, 0, 241, 73), true},
        {&g.window.label(Label::Lblscore1), QRect(48, 48, 73, 25), false},
        {&g.window.label(Label::Lblscore2), QRect(128, 48, 65, 25), false},
        {&g.window.Pic1(), QRect(216, 48, 33, 25), true},
        {&g.window.label(Label::Lbllevel1), QRect(656, 48, 65, 25), false},
        {&g.window.label(Label::Lbllevel2), QRect(728, 48, 57, 25), false},
        {&g.window.label(Label::Lblohje), QRect(168, 272, 465, 41), true},
        {&g.window.Lblcopy(), QRect(16, 504, 153, 25), true},
        {&g.window.Cmd1(), QRect(296, 504, 193, 17), false},
        {&g.window.Lblwritten(), QRect(536, 504, 257, 25), true},
        {&g.window.lbl1(), QRect(0, 88, 801, 401), true},
    };
    for (const Control& c : controls) {
        EXPECT_EQ(c.widget->geometry(), c.geometry) << c.widget->objectName().toStdString();
        // isVisible() is true only when the window is shown as well, so the controls marked true
        // also prove that WindowGame has shown it.
        EXPECT_EQ(c.widget->isVisible(), c.shown) << c.widget->objectName().toStdString();
    }
    EXPECT_EQ(g.window.Lblotsikko().text(), "GREVO");
    EXPECT_EQ(g.window.label(Label::Lblscore1).text(), "Score :");
    // The space before the digit is part of the caption.
    EXPECT_EQ(g.window.label(Label::Lblscore2).text(), " 0");
    EXPECT_EQ(g.window.label(Label::Lbllevel1).text(), "Level :");
    EXPECT_EQ(g.window.label(Label::Lbllevel2).text(), " 1");
    EXPECT_EQ(g.window.label(Label::Lblohje).text(), "Push any arrow key to start the game!");
    EXPECT_EQ(g.window.Cmd1().text(), "Continue");
}

TEST(Layout, LabelsUseAHeavyItalicFaceInTheirColours) {
    WindowGame<> g;
    struct Case {
        QLabel* label;
        int pixels;
        QColor colour;
    };
    for (const Case& c : {Case{&g.window.Lblotsikko(), 48, QColor(255, 255, 0)},
                          Case{&g.window.label(Label::Lblscore2), 16, QColor(255, 255, 0)},
                          Case{&g.window.label(Label::Lblohje), 19, QColor(255, 128, 0)},
                          Case{&g.window.Lblcopy(), 19, QColor(255, 0, 0)}}) {
        // QFontInfo tells of the font that was really matched, while font() alone would only
        // repeat what was asked for and hide a face that failed to load.
        const QFontInfo info(c.label->font());
        EXPECT_EQ(info.pixelSize(), c.pixels) << c.label->objectName().toStdString();
        EXPECT_TRUE(info.italic());
        EXPECT_GE(info.weight(), QFont::Black);
        EXPECT_EQ(c.label->palette().color(QPalette::WindowText), c.colour);
        EXPECT_EQ(c.label->palette().color(QPalette::Window), kBlackPixel);
    }
}

TEST(Layout, FieldShowsItsGreenRingAndBlackInterior) {
    WindowGame<> g;
    g.window.label(Label::Lblohje).hide();  // uncover the middle of the field
    const QImage image = g.screen();
    for (int cell = 0; cell < kCellCount; ++cell) {
        // Four pixels in from the corner is inside the 8 x 8 px that no neighbour covers, so each
        // sample shows the cell's own colour.
        const QPoint p = cellOrigin(cell) + QPoint(4, 4);
        ASSERT_EQ(at(image, p.x(), p.y()), isRingCell(cell) ? kGreenPixel : kBlackPixel)
            << "cell " << cell;
    }
    EXPECT_EQ(cellOrigin(0), QPoint(0, 88));
    EXPECT_EQ(cellOrigin(99), QPoint(792, 88));
    EXPECT_EQ(cellOrigin(4999), QPoint(792, 480));
    EXPECT_EQ(cellOrigin(kStartCell), QPoint(120, 280));
    // Cell 99 starts at x 792 and is 9 px wide, so 800 is its last column, and the window's too.
    EXPECT_EQ(at(image, 800, 88), kGreenPixel) << "cell 99 reaches the right edge";
    EXPECT_EQ(at(image, 792, 488), kGreenPixel) << "row 49 is 9 px high";
    EXPECT_EQ(at(image, 0, 489), kBlackPixel) << "the field ends at y 489";
}

// Each cell shows its own colour on 8 x 8 px; its last pixel column and row belong to the cells
// to its right and below.
TEST(Layout, HigherCellsLieOverLowerOnes) {
    WindowGame<> g;
    g.toolkit.setCellColour(0, kRed);
    g.toolkit.setCellColour(1, kBlack);
    // Cell 101 is coloured before cell 100 although it must lie over it: the number decides which
    // is on top, not which changed last.
    g.toolkit.setCellColour(101, kRed);
    g.toolkit.setCellColour(100, kGreen);
    const QImage image = g.screen();
    EXPECT_EQ(at(image, 7, 88), kRedPixel) << "cell 0";
    EXPECT_EQ(at(image, 8, 88), kBlackPixel) << "cell 1 over cell 0";
    // The squares of cells 0, 1, 100 and 101 all contain (8, 96), the corner where cell 101
    // starts.
    EXPECT_EQ(at(image, 8, 96), kRedPixel) << "cell 101 over cells 0, 1 and 100";
    EXPECT_EQ(at(image, 7, 96), kGreenPixel) << "cell 100 over cell 0";
}

TEST(Layout, TheMessageHidesTheCellsUnderItWhileShown) {
    WindowGame<> g;
    // From row 22, column 20 to row 28, column 79: enough to lie under the whole message, which
    // spans columns 21 to 78 and rows 23 to 28.
    for (int cell = 2220; cell < 2880; ++cell) {
        g.toolkit.setCellColour(cell, kGreen);
    }
    const QPoint middle(400, 290);  // cell 2550, under the message
    // Black here is the label's background, so the point must also miss the strokes of the orange
    // caption.
    EXPECT_EQ(at(g.screen(), middle.x(), middle.y()), kBlackPixel);
    g.toolkit.setLabelVisible(Label::Lblohje, false);
    EXPECT_EQ(at(g.screen(), middle.x(), middle.y()), kGreenPixel);
    g.toolkit.setLabelVisible(Label::Lblohje, true);
    EXPECT_EQ(at(g.screen(), middle.x(), middle.y()), kBlackPixel);
}

TEST(Layout, OnlyTheKeySurfaceAndTheButtonTakeTheFocusAndTheKeySurfaceHasIt) {
    WindowGame<> g;
    EXPECT_EQ(QApplication::focusWidget(), &g.window.Pic1());
    for (QWidget* child : g.window.findChildren<QWidget*>()) {
        const bool focusable = child->focusPolicy() != Qt::NoFocus;
        // Compared as an equality, this fails both when another child accepts the focus and when
        // one of these two refuses it.
        EXPECT_EQ(focusable, child == &g.window.Pic1() || child == &g.window.Cmd1())
            << child->objectName().toStdString();
    }
    // The focus chain also holds widgets that take no focus, so Cmd1 has to follow Pic1 directly,
    // with no label between them.
    EXPECT_EQ(g.window.Pic1().nextInFocusChain(), &g.window.Cmd1());
}

}  // namespace
}  // namespace grevo::testing
