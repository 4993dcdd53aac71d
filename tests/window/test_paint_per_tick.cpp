// Each tick's change reaches the screen with that tick: the paint that follows a tick covers the
// cell the line has just entered and the score caption, whatever the ticks before it changed.
// The window's own paint events are watched; a grab() would repaint everything and hide a cell
// left out.
#include <gtest/gtest.h>

#include "layout.h"
#include "painted_region.h"
#include "window_game.h"

namespace grevo::testing {
namespace {

TEST(PaintPerTick, EachTicksCellAndScoreArePaintedBeforeTheNextTick) {
    WindowGame<ScriptedRandom> g;
    PaintedRegion field(g.window.lbl1());
    PaintedRegion score(g.window.label(Label::Lblscore2));
    QLabel& scoreLabel = g.window.label(Label::Lblscore2);

    // Down column 15, left of the message line: hiding it at the first key repaints the field
    // beneath it, which would cover the cells of a run to the right.
    ASSERT_TRUE(g.pressArrow(kKeyDown));
    // Every tick is handed in here, by hand, through the window's door: its QTimer stays still.
    g.toolkit.setTimerEnabled(Timer::Tmr2, false);
    for (int tick = 1; tick <= 20; ++tick) {
        field.region = QRegion();
        score.region = QRegion();
        g.events().tick(g.clock());
        const QRect head = toQRect(windowlayout::cellRect(g.game.state().head));
        const bool painted = QTest::qWaitFor(
            [&] { return field.region.contains(head) && score.region.contains(scoreLabel.rect()); },
            2000);
        ASSERT_TRUE(painted) << "tick " << tick << ": the head's cell "
                             << (field.region.contains(head) ? "was" : "was not")
                             << " painted, the score caption "
                             << (score.region.contains(scoreLabel.rect()) ? "was" : "was not");
    }
    EXPECT_EQ(g.game.state().head, kStartCell + 20 * kColumns);
}

}  // namespace
}  // namespace grevo::testing
