// The window looks for the pads once, from the event loop, after it was first exposed, never
// during the call that asks for it, so that the pads add nothing to the start-up; the presses of
// the pads it found reach the game. (That a later expose looks for nothing again is the step's
// own test, AfterFirstExpose.)
#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include "window_game.h"

namespace grevo::testing {
namespace {

TEST(PadHandover, ThePadsAreLookedForOnceAfterTheFirstExpose) {
    frmgrevo window;
    GameRandom random;
    QtToolkit toolkit{window};
    Game game{toolkit, random};
    toolkit.drive(game);
    showCentred(window);
    int looks = 0;
    bool exposedAtLook = false;
    QtToolkit::PadHandler handler;
    toolkit.lookForPads([&](QtToolkit::PadHandler given) {
        ++looks;
        exposedAtLook = window.windowHandle()->isExposed();
        handler = std::move(given);
    });
    EXPECT_EQ(looks, 0) << "looked for during the call";
    ASSERT_TRUE(QTest::qWaitFor([&] { return looks == 1; }, 5000));
    EXPECT_TRUE(exposedAtLook);

    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, 5000));
    EXPECT_EQ(looks, 1) << "looked for more than once";

    handler({{kKeyDown}, false});
    EXPECT_EQ(playStateOf(toolkit.switches()), PlayState::Running);
    EXPECT_EQ(game.state().direction, kDown);
}

}  // namespace
}  // namespace grevo::testing
