// A pad's records, as its kernel driver reports them, press each arrow once when its direction
// is pushed and "Continue" once when south or Start goes down, whichever way the driver tells
// the d-pad and whatever range its stick has; the window takes them as it takes keys and clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evdevpad.h"
#include "pad_records.h"
#include "paddoor.h"
#include "playfield.h"
#include "received_events.h"
#include "window_game.h"

namespace grevo::testing {
namespace {

enum class Window { Playing, Crashed };

struct DriverCase {
    const char* name;
    AxisRange stick;
    std::vector<std::vector<input_event>> reports;
    Window window;
    std::vector<int> received;
};

std::vector<std::vector<input_event>> sweep(std::initializer_list<double> fractions) {
    std::vector<std::vector<input_event>> reports;
    for (double f : fractions) {
        reports.push_back(report({abs(ABS_X, xpadAt(f))}));
    }
    return reports;
}

TEST(PadEvents, DriversReportsPressTheArrowsAndContinue) {
    const AxisRange playStation{0, 255};
    const DriverCase cases[] = {
        {"an Xbox pad's hat (xpad), round the four directions",
         kXpadStick,
         {report({abs(ABS_HAT0X, -1)}), report({abs(ABS_HAT0X, 0)}), report({abs(ABS_HAT0Y, 1)}),
          report({abs(ABS_HAT0Y, -1)}), report({abs(ABS_HAT0Y, 0), abs(ABS_HAT0X, 1)})},
         Window::Playing,
         {kKeyLeft, kKeyDown, kKeyUp, kKeyRight}},
        {"a PlayStation pad's hat held among its stick's noise (hid-playstation)",
         playStation,
         {report({abs(ABS_HAT0X, 1)}), report({abs(ABS_Y, 131)}), report({abs(ABS_X, 126)}),
          report({abs(ABS_Y, 127)})},
         Window::Playing,
         {kKeyRight}},
        {"a PlayStation pad's Cross after a crash",
         playStation,
         {report({key(BTN_SOUTH, 1)}), report({key(BTN_SOUTH, 0)}), report({key(BTN_SOUTH, 1)})},
         Window::Crashed,
         {kClick, kClick}},
        {"a PlayStation pad's stick up to its end, then down to the other",
         playStation,
         {report({abs(ABS_Y, 0)}), report({abs(ABS_Y, 200)}), report({abs(ABS_Y, 255)})},
         Window::Playing,
         {kKeyUp, kKeyDown}},
        {"a Switch pad's d-pad buttons (hid-nintendo), one pressed again and two at once",
         kXpadStick,
         {report({key(BTN_DPAD_LEFT, 1)}), report({key(BTN_DPAD_LEFT, 0)}),
          report({key(BTN_DPAD_LEFT, 1)}), report({key(BTN_DPAD_LEFT, 0)}),
          report({key(BTN_DPAD_UP, 1), key(BTN_DPAD_RIGHT, 1)})},
         Window::Playing,
         {kKeyLeft, kKeyLeft, kKeyUp, kKeyRight}},
        {"a d-pad button's auto-repeat",
         kXpadStick,
         {report({key(BTN_DPAD_DOWN, 1)}), report({key(BTN_DPAD_DOWN, 2)}),
          report({key(BTN_DPAD_DOWN, 2)})},
         Window::Playing,
         {kKeyDown}},
        {"a stick swept through its range",
         kXpadStick,
         sweep({-1, -0.75, -0.5, -0.25, 0, 0.25, 0.5, 0.75, 1}),
         Window::Playing,
         {kKeyLeft, kKeyRight}},
        {"a stick resting at 0.49",
         kXpadStick,
         sweep({0.2, 0.49, 0.49, 0.49}),
         Window::Playing,
         {}},
        {"a stick resting at 0.51",
         kXpadStick,
         sweep({0.2, 0.51, 0.51, 0.51}),
         Window::Playing,
         {kKeyRight}},
        {"a stick wavering between 0.49 and 0.51",
         kXpadStick,
         sweep({0.51, 0.49, 0.51, 0.49, 0.51}),
         Window::Playing,
         {kKeyRight}},
        {"Start while playing", kXpadStick, {report({key(BTN_START, 1)})}, Window::Playing, {}},
        {"Start while crashed",
         kXpadStick,
         {report({key(BTN_START, 1)})},
         Window::Crashed,
         {kClick}},
        {"Start held while Cross goes down",
         kXpadStick,
         {report({key(BTN_START, 1)}), report({key(BTN_SOUTH, 1)})},
         Window::Crashed,
         {kClick}},
        {"an arrow while crashed", kXpadStick, {report({abs(ABS_HAT0X, -1)})}, Window::Crashed, {}},
        {"records without their report's end",
         kXpadStick,
         {{key(BTN_DPAD_UP, 1), key(BTN_SOUTH, 1)}},
         Window::Crashed,
         {}},
    };
    for (const DriverCase& c : cases) {
        DeviceFacts facts;
        facts.x = c.stick;
        facts.y = c.stick;
        const int middle = c.stick.minimum + (c.stick.maximum - c.stick.minimum) / 2;
        facts.now = {abs(ABS_X, middle), abs(ABS_Y, middle)};
        EvdevPad pad(facts);
        input::PadMapping mapping;
        const bool playing = c.window == Window::Playing;
        Received received;
        for (const std::vector<input_event>& records : c.reports) {
            for (const input_event& record : records) {
                if (pad.take(record) == EvdevPad::Outcome::Report) {
                    input::handToGame(
                        mapping.next(pad.state()), [playing] { return playing; },
                        [playing] { return !playing; }, received, {});
                }
            }
        }
        EXPECT_EQ(received.events, c.received) << c.name;
    }
}

// Records that the kernel dropped leave the pad as its state after them, asked of the device.
TEST(PadEvents, AfterDroppedRecordsTheDevicesStateCounts) {
    DeviceFacts facts;
    EvdevPad pad(facts);
    for (const input_event& record : report({key(BTN_DPAD_UP, 1)})) {
        pad.take(record);
    }
    EXPECT_EQ(pad.take(abs(ABS_HAT0X, -1)), EvdevPad::Outcome::Nothing);
    EXPECT_EQ(pad.take(syn(SYN_DROPPED)), EvdevPad::Outcome::Nothing);
    EXPECT_EQ(pad.take(key(BTN_START, 1)), EvdevPad::Outcome::Nothing);
    ASSERT_EQ(pad.take(syn()), EvdevPad::Outcome::Resync);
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
    const input::PadPresses start{{}, true};
    g.toolkit.pressPad(start);
    EXPECT_EQ(g.playState(), PlayState::WaitingToStart) << "Start while Continue is hidden";
    g.toolkit.pressPad({{kKeyUp}, false});
    EXPECT_EQ(g.playState(), PlayState::Running);
    g.toolkit.pressPad(start);
    EXPECT_EQ(g.playState(), PlayState::Running) << "Start while playing";
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.playState() == PlayState::Crashed; }, 5000));
    g.toolkit.pressPad({{kKeyLeft}, false});
    EXPECT_EQ(g.game.state().direction, kUp) << "an arrow while crashed";
    g.toolkit.pressPad(start);
    EXPECT_EQ(g.playState(), PlayState::WaitingToStart) << "Start while crashed";
}

}  // namespace
}  // namespace grevo::testing
