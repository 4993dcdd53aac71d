// A screen reader hears the game's turns from what the game itself shows, one line an event: the
// start message, a crash with the score and "Continue", the new level with the pause, and the
// message whenever it changes; the level is told only where it has changed, and while the line
// runs nothing is told.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fake_toolkit.h"
#include "forwarding_toolkit.h"
#include "frontend.h"
#include "news.h"
#include "route.h"

namespace grevo::testing {
namespace {

// The game's calls reach the news as the page's toolkit hands them on, and Tmr1 is the front
// end's.
class Listening final : public ForwardingToolkit {
  public:
    Listening(Toolkit& inner, News& news, FrontEnd& front)
        : ForwardingToolkit(inner), news_(news), front_(front) {}

    void setCaption(Label label, std::string_view text) override {
        ForwardingToolkit::setCaption(label, text);
        news_.setCaption(label, text);
    }
    void setLabelVisible(Label label, bool visible) override {
        ForwardingToolkit::setLabelVisible(label, visible);
        news_.setLabelVisible(label, visible);
    }
    void setButtonVisible(bool visible) override {
        ForwardingToolkit::setButtonVisible(visible);
        news_.setButtonVisible(visible);
    }
    void setTimerEnabled(Timer timer, bool enabled) override {
        ForwardingToolkit::setTimerEnabled(timer, enabled);
        if (timer == Timer::Tmr1) {
            front_.setTmr1Enabled(enabled, now);
        }
    }

    FrontEnd::Instant now{};

  private:
    News& news_;
    FrontEnd& front_;
};

// The game on the fake, driven through the front ends' door on a hand-moved clock, and every
// line the news tells once an event has run, as the page tells it.
struct Heard {
    FakeToolkit fake;
    News news;
    FrontEnd front{FrontEnd::Instant{}};
    Listening toolkit{fake, news, front};
    ScriptedRandom random;
    Game game{toolkit, random};
    std::vector<std::string> lines;

    Heard() {
        front.drive(game);
        listen();
    }

    void listen() {
        if (const std::optional<std::string> line = news.take()) {
            lines.push_back(*line);
        }
    }
    void press(int keyCode) {
        toolkit.now += std::chrono::milliseconds(1);
        if (fake.keySurfaceEnabled()) {
            front.events().keyDown(toolkit.now, static_cast<std::int16_t>(keyCode), 0);
            listen();
        }
    }
    // out: whether Tmr2 ran to fire.
    bool tick() {
        toolkit.now += intervalOf(Timer::Tmr2);
        if (!fake.timerEnabled(Timer::Tmr2)) {
            return false;
        }
        front.events().tick(toolkit.now);
        listen();
        return true;
    }
    void ticks(int n) {
        for (int i = 0; i < n && tick(); ++i) {
        }
    }
    void endPause() {
        toolkit.now += intervalOf(Timer::Tmr3);
        front.events().pauseTimer(toolkit.now);
        listen();
    }
    void click() {
        front.events().continueClicked(toolkit.now);
        listen();
    }
    void hold() {
        front.events().hold(toolkit.now);
        listen();
    }
    void playLevel() {
        for (int key : levelRoute()) {
            press(key);
            tick();
        }
    }
};

const std::string kStart(kStartMessage);
const std::string kResume(kResumeMessage);
// From the start cell up, the line crashes into the ring after 23 advances.
const std::string kCrashOf23 = "Crash! Score : 23. \"Continue\" starts a new game.";

TEST(News, EachTurnOfTheGameIsToldOnceAndNothingWhileTheLineRuns) {
    struct Case {
        const char* what;
        std::function<void(Heard&)> play;
        std::vector<std::string> heard;
    };
    const auto crashUp = [](Heard& h) {
        h.press(kKeyUp);
        h.ticks(100);
    };
    const Case cases[] = {
        {"at load, the start message", [](Heard&) {}, {kStart}},
        {"a key starts the line, which runs in silence",
         [](Heard& h) {
             h.press(kKeyRight);
             h.ticks(10);
             h.press(kKeyDown);
             h.ticks(10);
         },
         {kStart, ""}},
        {"a crash tells the score and \"Continue\"", crashUp, {kStart, "", kCrashOf23}},
        {"\"Continue\" tells the start again",
         [&](Heard& h) {
             crashUp(h);
             h.click();
         },
         {kStart, "", kCrashOf23, kStart}},
        {"a level's end tells the new level and the pause, its end the message alone",
         [](Heard& h) {
             h.playLevel();
             h.endPause();
             h.press(kKeyUp);
             h.ticks(3);
         },
         {kStart, "", "Level : 2. Wait for a moment!", kResume, ""}},
        // The level shows with the message here, but it has not changed: it is no news.
        {"a hold of a running line tells the message alone",
         [](Heard& h) {
             h.press(kKeyUp);
             h.ticks(3);
             h.hold();
         },
         {kStart, "", kResume}},
        // Before the first tick the level had not been shown: it shows with the hold.
        {"a hold before the first tick tells the level with the message",
         [](Heard& h) {
             h.press(kKeyUp);
             h.hold();
         },
         {kStart, "", "Level : 1. " + kResume}},
        {"a crash in the second level tells its score, not the level; \"Continue\" the start",
         [](Heard& h) {
             h.playLevel();
             h.endPause();
             h.press(kKeyUp);
             h.ticks(100);
             h.click();
         },
         {kStart, "", "Level : 2. Wait for a moment!", kResume, "",
          "Crash! Score : 1023. \"Continue\" starts a new game.", kStart}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Heard h;
        c.play(h);
        EXPECT_EQ(h.lines, c.heard);
    }
}

// Nothing the game shows again, or no change at all, is told twice.
TEST(News, ALineIsToldOnlyWhereItChanged) {
    News news;
    ASSERT_EQ(news.take(), kStart);
    EXPECT_EQ(news.take(), std::nullopt) << "nothing changed";
    news.setLabelVisible(Label::Lblohje, true);
    news.setCaption(Label::Lblohje, kStartMessage);
    EXPECT_EQ(news.take(), std::nullopt) << "the same message shown again";
    news.setCaption(Label::Lblscore2, " 7");
    EXPECT_EQ(news.take(), std::nullopt) << "the score alone";
    news.setCaption(Label::Lblohje, kPauseMessage);
    EXPECT_EQ(news.take(), std::string(kPauseMessage));
}

}  // namespace
}  // namespace grevo::testing
