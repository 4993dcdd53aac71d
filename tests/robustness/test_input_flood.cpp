// Whatever reaches the window — any key with any modifiers, held, released without a press or
// pressed without a release, clicks anywhere, the focus leaving and coming back, minimising,
// resizing — play keeps its rules, and whenever Pic1 is enabled and the window active an arrow
// key still reaches the game.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <iostream>
#include <random>
#include <set>
#include <vector>

#include "layout.h"
#include "qt_keys.h"
#include "window_steering.h"

namespace grevo::robustness {
namespace {

// Every key Qt names that a keyboard can send: printable ASCII and some Latin-1, the editing and
// cursor keys, modifiers and locks alone, the 35 function keys and a few multimedia keys.
std::vector<Qt::Key> everyKey() {
    std::vector<Qt::Key> keys;
    auto range = [&keys](int first, int last) {
        for (int key = first; key <= last; ++key) {
            keys.push_back(static_cast<Qt::Key>(key));
        }
    };
    range(Qt::Key_Space, Qt::Key_AsciiTilde);
    range(Qt::Key_Adiaeresis, Qt::Key_Ccedilla);
    range(Qt::Key_Escape, Qt::Key_PageDown);
    range(Qt::Key_Shift, Qt::Key_ScrollLock);
    range(Qt::Key_F1, Qt::Key_F35);
    range(Qt::Key_Super_L, Qt::Key_Direction_R);
    for (Qt::Key key : {Qt::Key_AltGr, Qt::Key_Back, Qt::Key_Forward, Qt::Key_VolumeUp,
                        Qt::Key_MediaPlay, Qt::Key_Close, Qt::Key_Menu, Qt::Key_unknown}) {
        keys.push_back(key);
    }
    return keys;
}

const std::vector<Qt::KeyboardModifiers> kModifiers{
    Qt::NoModifier,
    Qt::ShiftModifier,
    Qt::ControlModifier,
    Qt::AltModifier,
    Qt::MetaModifier,
    Qt::KeypadModifier,
    Qt::GroupSwitchModifier,
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier};

const std::array<std::int16_t, 4> kArrows{kRight, kDown, kLeft, kUp};

class Flood {
  public:
    explicit Flood(testing::WindowGame<>& live) : live_(live) { other_.resize(200, 100); }

    void run(int actions) {
        for (action_ = 0; action_ < actions && !::testing::Test::HasFatalFailure(); ++action_) {
            act(static_cast<int>(rng_() % 1000));
            expectRules();
            if (const auto state = live_.playState()) {
                seen_.insert(*state);
            }
            if (action_ % 25 == 0) {
                expectArrowReachesGame();
            }
        }
    }

    long windowEvents() const { return windowEvents_; }
    int states() const { return static_cast<int>(seen_.size()); }
    int crashes() const { return crashes_; }
    int levelEnds() const { return levelEnds_; }

  private:
    Qt::Key anyKey() { return keys_[rng_() % keys_.size()]; }
    Qt::KeyboardModifiers anyModifiers() { return kModifiers[rng_() % kModifiers.size()]; }
    QPoint anyPoint() {
        return {static_cast<int>(rng_() % toQSize(windowlayout::kClientSize).width()),
                static_cast<int>(rng_() % toQSize(windowlayout::kClientSize).height())};
    }
    QWindow* handle() { return live_.window.windowHandle(); }

    void act(int choice) {
        if (choice < 300) {
            pressAny();
        } else if (choice < 360) {
            holdKey();
        } else if (choice < 390) {
            QTest::simulateEvent(handle(), false, anyKey(), anyModifiers(), QString(), false);
            ++windowEvents_;
        } else if (choice < 420) {
            QTest::simulateEvent(handle(), true, anyKey(), anyModifiers(), QString(), false);
            ++windowEvents_;
        } else if (choice < 500) {
            clickSomewhere();
        } else if (choice < 540) {
            live_.click(toQRect(windowlayout::kCmd1).center());
            windowEvents_ += 2;
        } else if (choice < 548) {
            leaveAndComeBack();
        } else if (choice < 552) {
            minimiseAndRestore();
        } else if (choice < 556) {
            live_.window.resize(1000, 700);
            QCoreApplication::processEvents();
            ++windowEvents_;
        } else if (choice < 920) {
            tick();
        } else {
            live_.firePause();
        }
    }

    // Any key, pressed and released; a key without an ASCII code comes with no text.
    void pressAny() {
        QTest::sendKeyEvent(QTest::Click, handle(), anyKey(), QString(), anyModifiers());
        windowEvents_ += 2;
    }

    // A key held down: the first press, auto-repeats, then the release.
    void holdKey() {
        const Qt::Key key = anyKey();
        const Qt::KeyboardModifiers modifiers = anyModifiers();
        const int repeats = 1 + static_cast<int>(rng_() % 6);
        QTest::simulateEvent(handle(), true, key, modifiers, QString(), false);
        for (int i = 0; i < repeats; ++i) {
            QTest::simulateEvent(handle(), true, key, modifiers, QString(), true);
        }
        QTest::simulateEvent(handle(), false, key, modifiers, QString(), false);
        windowEvents_ += repeats + 2;
    }

    void clickSomewhere() {
        const Qt::MouseButton button =
            std::array{Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}[rng_() % 3];
        if (rng_() % 4 == 0) {
            QTest::mouseDClick(handle(), button, Qt::NoModifier, anyPoint());
            windowEvents_ += 4;
        } else {
            QTest::mouseClick(handle(), button, Qt::NoModifier, anyPoint());
            windowEvents_ += 2;
        }
    }

    void leaveAndComeBack() {
        other_.show();
        other_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other_)) << "action " << action_;
        for (int i = 0; i < 3; ++i) {
            pressAny();
        }
        ASSERT_TRUE(live_.activate()) << "action " << action_;
        windowEvents_ += 2;
    }

    void minimiseAndRestore() {
        live_.window.showMinimized();
        QCoreApplication::processEvents();
        live_.window.showNormal();
        ASSERT_TRUE(live_.activate()) << "action " << action_;
        windowEvents_ += 2;
    }

    // Until two levels have ended the player steers every tick; from then on only the first
    // points of each game, which then ends in a crash the flood's keys bring about.
    void tick() {
        if (levelEnds_ < 2 || live_.game.state().score < kSteeredPoints) {
            steer(live_, player_);
        }
        if (!live_.fireTick()) {
            return;
        }
        if (live_.playState() == PlayState::Crashed) {
            ++crashes_;
        } else if (live_.playState() == PlayState::LevelPause) {
            ++levelEnds_;
        }
    }

    static constexpr std::int64_t kSteeredPoints = 200;

    void expectRules() {
        const Switches s = live_.toolkit.switches();
        ASSERT_LE(s.tmr1 + s.tmr2 + s.tmr3, 1) << "action " << action_;
        ASSERT_TRUE(playStateOf(s).has_value()) << "action " << action_;
        ASSERT_EQ(live_.window.size(), toQSize(windowlayout::kClientSize)) << "action " << action_;
        ASSERT_EQ(live_.window.lbl1().geometry(), toQRect(windowlayout::kField))
            << "action " << action_;
    }

    // An arrow key through the window system reaches the game whenever Pic1 may take keys.
    void expectArrowReachesGame() {
        if (!live_.window.Pic1().isEnabled() || !live_.window.isActiveWindow()) {
            return;
        }
        ASSERT_EQ(QApplication::focusWidget(), &live_.window.Pic1()) << "action " << action_;
        const auto state = live_.playState();
        const GameState before = live_.game.state();
        std::int16_t arrow = kArrows[rng_() % kArrows.size()];
        if (arrow == before.direction) {
            arrow = kArrows[arrow % kArrows.size()];
        }
        live_.press(testing::qtArrowKey(arrowKeyOf(arrow)));
        windowEvents_ += 2;
        if (live_.game.state().steps != before.steps || live_.game.state().level != before.level) {
            return;  // a real tick came while the key was on its way and may have ended the level
        }
        ASSERT_EQ(live_.game.state().direction, arrow) << "action " << action_;
        // The key starts or steers the line; a real tick coming right after it may crash it.
        const auto after = live_.playState();
        ASSERT_TRUE(after == PlayState::Running || after == PlayState::Crashed)
            << "action " << action_ << ", from state " << static_cast<int>(*state);
    }

    testing::WindowGame<>& live_;
    QWidget other_;
    CarefulPlayer player_;
    std::mt19937 rng_{20261222};
    std::vector<Qt::Key> keys_ = everyKey();
    std::set<PlayState> seen_;
    int action_ = 0;
    long windowEvents_ = 0;
    int crashes_ = 0;
    int levelEnds_ = 0;
};

// Invariant: after every event of a long, hostile flood at most one timer runs, the switches
// show one of the five states, the window keeps its size and layout, and an arrow key reaches
// the game whenever Pic1 is enabled and the window active.
TEST(HostileInput, AFloodOfEventsNeverBreaksPlay) {
    testing::WindowGame<> live;
    Flood flood(live);
    flood.run(60000);
    std::cout << "window events sent: " << flood.windowEvents() << ", crashes " << flood.crashes()
              << ", level ends " << flood.levelEnds() << '\n';
    ::testing::Test::RecordProperty("window_events", static_cast<int>(flood.windowEvents()));
    EXPECT_EQ(flood.states(), 5) << "the flood visits every state of play";
    EXPECT_GE(flood.crashes(), 2);
    EXPECT_GE(flood.levelEnds(), 2);
}

}  // namespace
}  // namespace grevo::robustness
