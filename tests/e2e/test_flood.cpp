// Hostile input through the X server: floods of keys, clicks anywhere, the focus taken away and
// given back, minimising and resizing. The game keeps to its rules and its size, and takes the
// arrow keys again whenever it waits for them.
#include <gtest/gtest.h>

#include <iostream>
#include <thread>

#include "layout.h"
#include "playfield.h"
#include "screen.h"
#include "x11_desktop.h"

namespace grevo::e2e {
namespace {

// Every kind of key but the arrows, those of the keypad included (with Num Lock off they are
// arrows too). Lock keys come in pairs so that they end as they began.
const std::vector<std::string> kOtherKeys = {"a",           "b",           "c",
                                             "d",           "e",           "f",
                                             "g",           "h",           "i",
                                             "j",           "k",           "l",
                                             "m",           "n",           "o",
                                             "p",           "q",           "r",
                                             "s",           "t",           "u",
                                             "v",           "w",           "x",
                                             "y",           "z",           "0",
                                             "1",           "2",           "3",
                                             "4",           "5",           "6",
                                             "7",           "8",           "9",
                                             "F1",          "F2",          "F3",
                                             "F4",          "F5",          "F6",
                                             "F7",          "F8",          "F9",
                                             "F10",         "F11",         "F12",
                                             "Escape",      "Tab",         "ISO_Left_Tab",
                                             "BackSpace",   "Return",      "space",
                                             "Insert",      "Delete",      "Home",
                                             "End",         "Prior",       "Next",
                                             "Shift_L",     "Shift_R",     "Control_L",
                                             "Control_R",   "Alt_L",       "Alt_R",
                                             "Super_L",     "Menu",        "Pause",
                                             "Print",       "Caps_Lock",   "Caps_Lock",
                                             "Scroll_Lock", "Scroll_Lock", "minus",
                                             "equal",       "bracketleft", "bracketright",
                                             "semicolon",   "apostrophe",  "grave",
                                             "backslash",   "comma",       "period",
                                             "slash",       "KP_Enter",    "KP_Add",
                                             "KP_Multiply", "KP_5",        "KP_Home",
                                             "KP_Insert"};
const std::vector<std::string> kArrows = {"Left",    "Right", "Up",       "Down",
                                          "KP_Left", "KP_Up", "KP_Right", "KP_Down"};
const std::vector<std::string> kModifiers = {"",       "shift+",      "ctrl+",     "alt+",
                                             "super+", "ctrl+shift+", "ctrl+alt+", "shift+alt+"};

// Presses and releases an xdotool key chord makes: each of its keys goes down and up.
int eventsOf(const std::string& chord) {
    return 2 * (1 + static_cast<int>(std::count(chord.begin(), chord.end(), '+')));
}

std::vector<std::string> withEveryModifier(const std::vector<std::string>& keys) {
    std::vector<std::string> chords;
    for (const std::string& modifier : kModifiers) {
        for (const std::string& key : keys) {
            chords.push_back(modifier + key);
        }
    }
    return chords;
}

Game::Test showing(Screen screen) {
    return [screen](const Image& image) { return screenOf(image) == screen; };
}

class Flood : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(game.waitFor(showing(Screen::WaitingToStart))); }

    void TearDown() override {
        RecordProperty("events", events);
        std::cout << "events sent: " << events << "\n";
    }

    void send(const std::vector<std::string>& chords) {
        game.keys(chords, 1);
        for (const std::string& chord : chords) {
            events += eventsOf(chord);
        }
    }

    // What is on screen is one of the states of play, in a window of its own size.
    void expectRules() {
        EXPECT_TRUE(game.waitFor([](const Image& image) {
            return screenOf(image) != Screen::None;
        })) << "the screen shows no state of play";
        EXPECT_EQ(game.size(), std::pair(801, 537));
    }

    // From whatever state the flood left: to the start screen, and an arrow key starts the line.
    void expectTakesArrows() {
        if (game.waitFor(showing(Screen::Running), 0ms)) {
            ASSERT_TRUE(game.waitFor(showing(Screen::Crashed)));
        }
        if (game.waitFor(showing(Screen::Crashed), 0ms)) {
            game.click(toQRect(windowlayout::kCmd1).center().x(),
                       toQRect(windowlayout::kCmd1).center().y());
            events += 3;
        }
        ASSERT_TRUE(game.waitFor(showing(Screen::WaitingToStart)));
        send({"Left"});
        EXPECT_TRUE(game.waitFor([](const Image& image) {
            return lineEntered(image, kStartCell - 1);
        })) << "the arrow key did not reach the game";
    }

    X11Desktop desktop;
    X11Game game{desktop, GREVO_BINARY};
    int events = 0;
};

TEST_F(Flood, KeysThatDoNotSteerLeaveTheStartScreenAsItIs) {
    // No key but an arrow, with any modifier, changes the start screen.
    const Image start = game.screenshot();
    send(withEveryModifier(kOtherKeys));
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(game.screenshot() == start);
    expectTakesArrows();
}

TEST_F(Flood, EveryKeyWithEveryModifierKeepsToTheRules) {
    // Arrows among all other keys start and steer the line, and whatever they do the screen
    // shows a state of play; three rounds take it through crashes and new games.
    std::vector<std::string> everything = kOtherKeys;
    everything.insert(everything.end(), kArrows.begin(), kArrows.end());
    const std::vector<std::string> chords = withEveryModifier(everything);
    for (int round = 0; round < 3; ++round) {
        send(chords);
        expectRules();
        if (game.waitFor(showing(Screen::Crashed), 0ms)) {
            game.click(toQRect(windowlayout::kCmd1).center().x(),
                       toQRect(windowlayout::kCmd1).center().y());
            events += 3;
        }
    }
    expectTakesArrows();
}

TEST_F(Flood, PressesAndReleasesOutOfOrderAndHeldTogetherKeepToTheRules) {
    // Keys released before they were pressed, releases crossing presses and several keys held
    // while the server repeats them leave a state of play that still takes the arrows.
    const std::vector<std::string> steps = {
        "keyup",   "Up",    "keydown", "a",     "keydown", "shift", "keyup",   "a",
        "keydown", "b",     "keyup",   "shift", "keydown", "ctrl",  "keyup",   "b",
        "keyup",   "ctrl",  "keyup",   "Left",  "keydown", "space", "keydown", "z",
        "keyup",   "space", "keyup",   "z",     "keyup",   "z"};
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), steps.begin(), steps.end());
    for (int round = 0; round < 10; ++round) {
        desktop.tool(argv);
        events += static_cast<int>(steps.size()) / 2;
    }
    expectRules();

    const int heldMs = 500;
    desktop.tool({"xdotool", "keydown", "a", "keydown", "ctrl", "keydown", "F5"});
    std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
    desktop.tool({"xdotool", "keyup", "ctrl", "keyup", "F5", "keyup", "a"});
    // The server repeats only the key pressed last.
    events += 6 + (heldMs - kRepeatDelayMs) / kRepeatIntervalMs;
    expectRules();
    expectTakesArrows();
}

TEST_F(Flood, ClicksAnywhereKeepToTheRules) {
    // Clicks of every button all over the window, "Continue" among them when it is up, leave a
    // state of play that takes the arrows.
    std::vector<std::string> argv{"xdotool"};
    int clicks = 0;
    for (int y = 0; y < 537; y += 24) {
        for (int x = 0; x < 801; x += 40) {
            argv.insert(argv.end(), {"mousemove", "--window", game.window(), std::to_string(x),
                                     std::to_string(y), "click", "--delay", "1",
                                     std::to_string(1 + clicks % 5)});
            ++clicks;
        }
    }
    for (int round = 0; round < 2; ++round) {
        desktop.tool(argv);
        events += 3 * clicks;
        expectRules();
        send({"Down"});
        ASSERT_TRUE(game.waitFor(showing(Screen::Crashed)));
        desktop.tool(argv);
        events += 3 * clicks;
        expectRules();
    }
    expectTakesArrows();
}

TEST_F(Flood, FocusTakenAwayAndGivenBackBringsTheKeysBack) {
    // Keys go to the window that has the focus; once the game's window has it back, the arrows
    // reach the game again without a click.
    Child other({"xlogo", "-geometry", "120x120+0+0"}, desktop.environment());
    std::string otherWindow;
    ASSERT_TRUE(game.waitFor([&](const Image&) {
        const Result found =
            run({"xdotool", "search", "--onlyvisible", "--class", "xlogo"}, desktop.environment());
        otherWindow = found.out.substr(0, found.out.find('\n'));
        return !otherWindow.empty();
    }));
    for (int round = 0; round < 3; ++round) {
        // The window manager hands the keyboard over in its own time, after the activation.
        desktop.tool({"xdotool", "windowactivate", "--sync", otherWindow});
        waitUntil([this] { return !game.focused(); }, 30s,
                  "the other window did not get the focus");
        send({"Right", "Down", "space"});
        std::this_thread::sleep_for(150ms);
        EXPECT_EQ(screenOf(game.screenshot()), Screen::WaitingToStart)
            << "keys meant for another window reached the game";
        desktop.tool({"xdotool", "windowactivate", "--sync", game.window()});
        waitUntil([this] { return game.focused(); }, 30s, "the game did not get the focus back");
        expectTakesArrows();
        ASSERT_TRUE(game.waitFor(showing(Screen::Crashed)));
        game.click(toQRect(windowlayout::kCmd1).center().x(),
                   toQRect(windowlayout::kCmd1).center().y());
        ASSERT_TRUE(game.waitFor(showing(Screen::WaitingToStart)));
    }
}

TEST_F(Flood, MinimiseRestoreAndResizeKeepTheWindowAndItsKeys) {
    // Minimised and restored, and asked for other sizes, the window keeps its size and the game
    // its state, and the arrows still reach it.
    const Image start = game.screenshot();
    desktop.tool({"xdotool", "windowminimize", "--sync", game.window()});
    desktop.tool({"xdotool", "windowactivate", "--sync", game.window()});
    EXPECT_TRUE(game.waitFor([&start](const Image& image) { return image == start; }))
        << "the restored window does not show the start screen";
    for (const auto& [width, height] : {std::pair{400, 300}, std::pair{1200, 900}}) {
        desktop.tool({"xdotool", "windowsize", game.window(), std::to_string(width),
                      std::to_string(height)});
        std::this_thread::sleep_for(100ms);
        expectRules();
    }
    waitUntil([this] { return game.focused(); }, 30s, "the restored game has no focus");
    expectTakesArrows();

    desktop.tool({"xdotool", "windowminimize", "--sync", game.window()});
    desktop.tool({"xdotool", "windowactivate", "--sync", game.window()});
    expectRules();
}

}  // namespace
}  // namespace grevo::e2e
