// A window shown before its children is mapped with none of them shown; once it is, every child
// that was to show with it is shown, those hidden stay hidden, and the focus is where it was.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "childrenlater.h"

namespace grevo::testing {
namespace {

TEST(ShowBeforeChildren, TheWindowShowsFirstThenItsChildrenAsTheyWere) {
    QWidget window;
    auto* shown = new QLabel(&window);
    auto* hidden = new QLabel(&window);
    hidden->hide();
    auto* focused = new QWidget(&window);
    focused->setFocusPolicy(Qt::StrongFocus);
    focused->setFocus(Qt::OtherFocusReason);
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);

    bool anyChildShownWithTheWindow = false;
    showBeforeChildren(window, [&] {
        window.show();
        for (const QWidget* child :
             std::initializer_list<const QWidget*>{shown, hidden, focused, other}) {
            anyChildShownWithTheWindow = anyChildShownWithTheWindow || child->isVisible();
        }
    });
    EXPECT_FALSE(anyChildShownWithTheWindow);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(focused->isVisible());
    EXPECT_TRUE(other->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(window.focusWidget(), focused);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(focused->hasFocus());
}

}  // namespace
}  // namespace grevo::testing
