// The window has one size under every window manager and compositor: its title bar offers no
// maximize where it is drawn from the window's hints, and a maximize asked for all the same (Qt's
// own title bar on Wayland offers it whatever the hints) is taken back, the size unchanged.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "frmgrevo.h"
#include "layout.h"

namespace grevo::testing {
namespace {

TEST(FixedSize, TheTitleBarOffersNoMaximizeButKeepsTheRest) {
    const frmgrevo window;
    const struct {
        Qt::WindowType hint;
        bool offered;
    } hints[] = {
        {Qt::WindowMaximizeButtonHint, false}, {Qt::WindowMinimizeButtonHint, true},
        {Qt::WindowCloseButtonHint, true},     {Qt::WindowTitleHint, true},
        {Qt::WindowSystemMenuHint, true},      {Qt::WindowFullscreenButtonHint, false},
    };
    for (const auto& [hint, offered] : hints) {
        EXPECT_EQ(window.windowFlags().testFlag(hint), offered) << std::hex << hint;
    }
    EXPECT_TRUE(window.isWindow());
}

TEST(FixedSize, AMaximizeAskedForAllTheSameIsTakenBack) {
    frmgrevo window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setWindowState(Qt::WindowMaximized);
    QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.size(), toQSize(windowlayout::kClientSize));
}

}  // namespace
}  // namespace grevo::testing
