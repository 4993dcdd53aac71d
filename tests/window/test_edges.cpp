// A change repaints exactly what it changed: after one cell's new colour, or a new score caption,
// reaches the screen on its own (not in a repaint of the whole window), the cell shows its colour
// on the whole of the part of its square that lies on top, and not one pixel of that colour lies
// outside it; the caption's rectangle shows the whole new caption and nothing of the old one.
// The pixels are read from what the window's backing store holds, which a partial repaint leaves
// as it is outside what it painted; a grab() would repaint everything and hide a stray pixel.
#include <gtest/gtest.h>

#include <QScreen>

#include "layout.h"
#include "painted_region.h"
#include "window_game.h"

namespace grevo::testing {
namespace {

// The window as the screen shows it: the backing store's pixels, with no repaint.
QImage onScreen(frmgrevo& window) {
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The whole window painted now, and nothing left to paint.
void paintWhole(frmgrevo& window) {
    window.repaint();
    QCoreApplication::processEvents();
}

// A part of a widget that a repaint must leave alone.
struct Kept {
    QWidget& widget;
    QRegion region;
};

// Makes `change`, then waits until the paints of `widget` have covered `changed`. out: whether
// they did while `kept` was not painted at all.
bool repaintedAlone(QWidget& widget, const QRect& changed, const Kept& kept,
                    const std::function<void()>& change) {
    PaintedRegion painted(widget);
    PaintedRegion elsewhere(kept.widget);
    change();
    return QTest::qWaitFor([&] { return painted.region.contains(changed); }, 5000) &&
           !elsewhere.region.intersects(kept.region);
}

QRect inWindow(const QRect& fieldRect) {
    return fieldRect.translated(0, windowlayout::kFieldTop);
}

// Each cell painted red beside its neighbours as they are at load, then black again. The cells
// lie inside the field, beside the ring, and on the ring where the last column and row show
// their whole nine pixels.
TEST(Edges, ACellsRepaintCoversItsShownSquareAndNothingElse) {
    WindowGame<ScriptedRandom> g;
    g.toolkit.setLabelVisible(Label::Lblohje, false);
    paintWhole(g.window);
    CellGrid& field = g.window.lbl1();
    const QRgb red = qRgb(255, 0, 0);
    for (int cell : {1234, 101, 198, 4801, 4898, 0, 99, 150, 4950, 4999}) {
        const CellColour before = g.toolkit.cellColour(cell);
        const QImage untouched = onScreen(g.window);
        const QRect shown = inWindow(toQRect(windowlayout::shownCellRect(cell)));
        // The cell's square and a ring of neighbours' pixels around it.
        const QRect around =
            inWindow(toQRect(windowlayout::cellRect(cell))).adjusted(-9, -9, 9, 9) &
            inWindow(field.rect());

        for (const CellColour colour : {kRed, before}) {
            // The cells two pitches away and more.
            const QRegion farCells =
                QRegion(field.rect()) -
                toQRect(windowlayout::cellRect(cell)).adjusted(-16, -16, 16, 16);
            ASSERT_TRUE(repaintedAlone(field, shown.translated(0, -windowlayout::kFieldTop),
                                       {field, farCells},
                                       [&] { g.toolkit.setCellColour(cell, colour); }))
                << "cell " << cell << ": no repaint of its square alone";
            const QImage image = onScreen(g.window);
            for (int y = around.top(); y <= around.bottom(); ++y) {
                for (int x = around.left(); x <= around.right(); ++x) {
                    const QRgb wanted =
                        colour == kRed && shown.contains(x, y) ? red : untouched.pixel(x, y);
                    ASSERT_EQ(image.pixel(x, y), wanted)
                        << "cell " << cell << (colour == kRed ? " painted" : " painted back")
                        << ", pixel (" << x << ", " << y << ") of the square " << shown.x() << ", "
                        << shown.y() << ", " << shown.width() << " x " << shown.height();
                }
            }
        }
    }
}

// A shorter score written over a longer one, and a longer one over it: the label's rectangle
// shows the new caption as the label draws it whole, and the pixels around it stay black.
TEST(Edges, TheScoreCaptionsRepaintCoversItsRectangleAndNothingElse) {
    WindowGame<ScriptedRandom> g;
    QLabel& score = g.window.label(Label::Lblscore2);
    for (Label label : kScoreLabels) {
        g.toolkit.setLabelVisible(label, true);
    }
    paintWhole(g.window);
    const QRect around = score.geometry().adjusted(-4, -4, 4, 4);
    for (const char* caption : {" 88888", " 1", " 100000", " 47"}) {
        // Nothing but the label: the field below it is not painted.
        ASSERT_TRUE(repaintedAlone(score, score.rect(), {g.window.lbl1(), g.window.lbl1().rect()},
                                   [&] { g.toolkit.setCaption(Label::Lblscore2, caption); }))
            << "caption \"" << caption << "\": no repaint of the label alone";
        const QImage image = onScreen(g.window);
        // A full repaint of the label alone, into an image of its own.
        const QImage whole = score.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int lit = 0;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                const QPoint p(x, y);
                const bool inside = score.geometry().contains(p);
                const QRgb wanted =
                    inside ? whole.pixel(p - score.geometry().topLeft()) : qRgb(0, 0, 0);
                ASSERT_EQ(image.pixel(p), wanted)
                    << "caption \"" << caption << "\", pixel (" << x << ", " << y << ")";
                lit += inside && wanted != qRgb(0, 0, 0);
            }
        }
        EXPECT_GT(lit, 10) << "caption \"" << caption << "\" shows";
    }
}

}  // namespace
}  // namespace grevo::testing
