// A pad's records, as its kernel driver reports them, are read as the pad's state at the end of
// each report, whichever way the driver tells the d-pad and whatever range its stick has; the
// window takes the presses made of them as it takes keys and clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "evdevpad.h"
#include "pad_records.h"
#include "playfield.h"
#include "window_game.h"

namespace grevo::testing {
namespace {

// out: the state as a reader of a failure wants it.
std::string text(const input::PadState& s) {
    std::ostringstream out;
    out << (s.up ? "up " : "") << (s.down ? "down " : "") << (s.left ? "left " : "")
        << (s.right ? "right " : "") << (s.south ? "south " : "") << (s.start ? "start " : "")
        << "stick " << s.stickX << ", " << s.stickY;
    return out.str();
}

// The stick's place is a fraction of its travel, so it is compared to a hundredth of it.
bool same(const input::PadState& a, const input::PadState& b) {
    return a.up == b.up && a.down == b.down && a.left == b.left && a.right == b.right &&
           a.south == b.south && a.start == b.start && std::abs(a.stickX - b.stickX) < 0.01 &&
           std::abs(a.stickY - b.stickY) < 0.01;
}

// A state named by what it holds: any of "up", "down", "left", "right", "south", "start".
input::PadState holding(std::initializer_list<std::string_view> held, double x = 0, double y = 0) {
    input::PadState s;
    for (std::string_view h : held) {
        s.up |= h == "up";
        s.down |= h == "down";
        s.left |= h == "left";
        s.right |= h == "right";
        s.south |= h == "south";
        s.start |= h == "start";
    }
    s.stickX = x;
    s.stickY = y;
    return s;
}

struct DriverCase {
    const char* name;
    AxisRange stick;
    // The controls' state as the pad is opened, beside its stick at rest.
    std::vector<input_event> atOpen;
    input::PadState opened;
    std::vector<std::vector<input_event>> reports;
    std::vector<input::PadState> after;  // the state after each of the reports
};

TEST(PadEvents, DriversRecordsAreReadAsThePadsState) {
    const AxisRange playStation{0, 255};
    const input::PadState none;
    const DriverCase cases[] = {
        {"an Xbox pad's hat (xpad), round the four directions",
         kXpadStick,
         {},
         none,
         {report({abs(ABS_HAT0X, -1)}), report({abs(ABS_HAT0X, 0)}), report({abs(ABS_HAT0Y, 1)}),
          report({abs(ABS_HAT0Y, -1)}), report({abs(ABS_HAT0Y, 0), abs(ABS_HAT0X, 1)})},
         {holding({"left"}), none, holding({"down"}), holding({"up"}), holding({"right"})}},
        {"a PlayStation pad's stick to the ends of its range (hid-playstation)",
         playStation,
         {},
         none,
         {report({abs(ABS_X, 0)}), report({abs(ABS_X, 255)}), report({abs(ABS_Y, 0)}),
          report({abs(ABS_X, 128), abs(ABS_Y, 255)})},
         {holding({}, -1, 0), holding({}, 1, 0), holding({}, 1, -1), holding({}, 0, 1)}},
        {"a PlayStation pad's hat held among its stick's noise",
         playStation,
         {},
         none,
         {report({abs(ABS_HAT0X, 1)}), report({abs(ABS_Y, 131)}), report({abs(ABS_X, 126)})},
         {holding({"right"}), holding({"right"}, 0, 0.03), holding({"right"}, -0.01, 0.03)}},
        {"Cross and Start, each down and up",
         playStation,
         {},
         none,
         {report({key(BTN_SOUTH, 1)}), report({key(BTN_START, 1)}), report({key(BTN_SOUTH, 0)}),
          report({key(BTN_START, 0)})},
         {holding({"south"}), holding({"south", "start"}), holding({"start"}), none}},
        {"a Switch pad's d-pad buttons (hid-nintendo), two at once",
         kXpadStick,
         {},
         none,
         {report({key(BTN_DPAD_LEFT, 1)}),
          report({key(BTN_DPAD_LEFT, 0), key(BTN_DPAD_UP, 1), key(BTN_DPAD_RIGHT, 1)}),
          report({key(BTN_DPAD_UP, 0)})},
         {holding({"left"}), holding({"up", "right"}), holding({"right"})}},
        {"a d-pad button's auto-repeat, then its release",
         kXpadStick,
         {},
         none,
         {report({key(BTN_DPAD_DOWN, 1)}), report({key(BTN_DPAD_DOWN, 2)}),
          report({key(BTN_DPAD_DOWN, 2)}), report({key(BTN_DPAD_DOWN, 0)})},
         {holding({"down"}), holding({"down"}), holding({"down"}), none}},
        {"a d-pad's button and its hat telling the same direction",
         kXpadStick,
         {},
         none,
         {report({key(BTN_DPAD_LEFT, 1), abs(ABS_HAT0X, -1)}), report({abs(ABS_HAT0X, 0)}),
          report({key(BTN_DPAD_LEFT, 0)})},
         {holding({"left"}), holding({"left"}), none}},
        {"opened with the hat held left and Start down",
         kXpadStick,
         {abs(ABS_HAT0X, -1), key(BTN_START, 1)},
         holding({"left", "start"}),
         {report({abs(ABS_Y, xpadAt(0.02))}), report({abs(ABS_HAT0X, 0), key(BTN_START, 0)})},
         {holding({"left", "start"}, 0, 0.02), holding({}, 0, 0.02)}},
        {"controls the game has no use for",
         kXpadStick,
         {},
         none,
         {report({key(BTN_EAST, 1), key(BTN_SELECT, 1), abs(ABS_RX, 9000), abs(ABS_Z, 200)})},
         {none}},
        {"records without their report's end",
         kXpadStick,
         {},
         none,
         {{key(BTN_DPAD_UP, 1), key(BTN_SOUTH, 1)}},
         {none}},
    };
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceFacts facts;
        facts.x = c.stick;
        facts.y = c.stick;
        const int middle = c.stick.minimum + (c.stick.maximum - c.stick.minimum) / 2;
        facts.now = {abs(ABS_X, middle), abs(ABS_Y, middle)};
        facts.now.insert(facts.now.end(), c.atOpen.begin(), c.atOpen.end());
        EvdevPad pad(facts);
        EXPECT_TRUE(same(pad.state(), c.opened)) << "opened: " << text(pad.state());
        ASSERT_EQ(c.reports.size(), c.after.size());
        for (std::size_t r = 0; r < c.reports.size(); ++r) {
            for (const input_event& record : c.reports[r]) {
                pad.take(record);
            }
            EXPECT_TRUE(same(pad.state(), c.after[r]))
                << "after report " << r << ": " << text(pad.state()) << ", not "
                << text(c.after[r]);
        }
    }
}

// Records that the kernel dropped leave the pad as its state after them, asked of the device.
TEST(PadEvents, AfterDroppedRecordsTheDevicesStateCounts) {
    DeviceFacts facts;
    EvdevPad pad(facts);
    for (const input_event& record : report({key(BTN_DPAD_UP, 1)})) {
        pad.take(record);
    }
    // The hat's move left is taken just before the drop and must not survive it: the state asked
    // of the device below says right.
    EXPECT_EQ(pad.take(abs(ABS_HAT0X, -1)), EvdevPad::Outcome::Nothing);
    EXPECT_EQ(pad.take(syn(SYN_DROPPED)), EvdevPad::Outcome::Nothing);
    // After SYN_DROPPED the records up to the next SYN_REPORT cannot be relied on, so Start is
    // passed over, and the end of that report asks for a resync instead of giving a state.
    EXPECT_EQ(pad.take(key(BTN_START, 1)), EvdevPad::Outcome::Nothing);
    ASSERT_EQ(pad.take(syn()), EvdevPad::Outcome::Resync);
    // Stands for the device's answer when asked again. It contradicts what was read before the
    // drop on both controls, so anything left over would show.
    facts.now = {key(BTN_DPAD_UP, 0), abs(ABS_HAT0X, 1)};
    pad.resync(facts);
    input::PadState expected;
    expected.right = true;
    EXPECT_EQ(pad.state(), expected) << "up was let go, the hat went right, Start never came";
    EXPECT_EQ(pad.take(syn()), EvdevPad::Outcome::Report) << "the next report is read again";
}

// The real window takes a pad's presses as it takes keys and clicks: the first arrow starts the
// game, Start continues only while "Continue" is shown, and arrows are lost while Pic1 is off.
TEST(PadEvents, TheWindowTakesAPadsPressesAsKeysAndClicks) {
    WindowGame<> g;
    // No arrow keys, only the press that stands for "Continue"; it is sent in each of the three
    // states.
    const input::PadPresses start{{}, true};
    g.toolkit.pressPad(start);
    EXPECT_EQ(g.playState(), PlayState::WaitingToStart) << "Start while Continue is hidden";
    g.toolkit.pressPad({{kKeyUp}, false});
    EXPECT_EQ(g.playState(), PlayState::Running);
    g.toolkit.pressPad(start);
    EXPECT_EQ(g.playState(), PlayState::Running) << "Start while playing";
    // With no further key the line runs up until it hits something, which ends the game within the
    // deadline.
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.playState() == PlayState::Crashed; }, 5000));
    g.toolkit.pressPad({{kKeyLeft}, false});
    // The direction still being up shows that Left was dropped, not kept for later.
    EXPECT_EQ(g.game.state().direction, kUp) << "an arrow while crashed";
    g.toolkit.pressPad(start);
    // Continuing leads back to waiting, not straight into a new game; that takes another arrow.
    EXPECT_EQ(g.playState(), PlayState::WaitingToStart) << "Start while crashed";
}

// A window that never became active, as on an X server with no window manager, is the player's
// as its keys are: a pad steers it. (Qt's offscreen platform makes every window it shows active,
// so the window here is never shown.)
TEST(PadEvents, AWindowNeverActiveTakesAPadsPresses) {
    frmgrevo window;
    GameRandom random;
    QtToolkit toolkit{window};
    Game game{toolkit, random};
    toolkit.drive(game);
    ASSERT_FALSE(window.isActiveWindow());
    toolkit.pressPad({{kKeyLeft}, false});
    EXPECT_EQ(playStateOf(toolkit.switches()), PlayState::Running);
    EXPECT_EQ(game.state().direction, kLeft);
}

}  // namespace
}  // namespace grevo::testing
