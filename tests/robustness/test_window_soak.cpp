// The real window in long play: thousands of ticks with steering, crashes, Continue clicks and
// level ends, painted as they come, leave the rules intact and the memory where it was.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <array>
#include <fstream>
#include <iostream>
#include <string>

#include "layout.h"
#include "window_steering.h"

namespace grevo::robustness {
namespace {

// out: the resident set of this process in KiB, from /proc/self/status.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

// Counts the paints of the field, to show that the window really drew while it played.
class PaintCounter final : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// How far each game is steered before the player lets it run into whatever lies ahead: some
// games end in the first level, some reach the second or third.
constexpr std::array<long, 4> kCarefulScores{1500, 150, 2300, 40};
constexpr long kTicks = 8000;  // 400 s of play at 20 ticks a second
constexpr long kWarmUpTicks = 2500;

// Invariant: the window stays sound over thousands of ticks, and once every kind of event has
// been seen and every cache filled, more play costs no more memory.
TEST(WindowSoak, ThousandsOfTicksKeepTheRulesAndTheMemoryFlat) {
    testing::WindowGame<> live;
    PaintCounter counter;
    live.window.lbl1().installEventFilter(&counter);
    CarefulPlayer player;
    long ticks = 0;
    int games = 0;
    int levelEnds = 0;
    long baseline = -1;
    while (ticks < kTicks) {
        const auto state = live.playState();
        ASSERT_TRUE(state.has_value()) << "tick " << ticks;
        const Switches s = live.toolkit.switches();
        ASSERT_LE(s.tmr1 + s.tmr2 + s.tmr3, 1) << "tick " << ticks;
        if (*state == PlayState::Crashed) {
            QCoreApplication::processEvents();
            live.click(toQRect(windowlayout::kCmd1).center());
            ASSERT_EQ(live.playState(), PlayState::WaitingToStart) << "tick " << ticks;
            ++games;
            if (baseline < 0 && ticks >= kWarmUpTicks) {
                baseline = residentKiB();
            }
            continue;
        }
        if (*state == PlayState::LevelPause) {
            ++levelEnds;
            ASSERT_EQ(live.game.state().score, 1000L * (live.game.state().level - 1));
            live.firePause();
            continue;
        }
        const bool careful =
            live.game.state().score < kCarefulScores[games % kCarefulScores.size()];
        if (careful || *state != PlayState::Running) {
            ASSERT_TRUE(steer(live, player) || live.playState() != PlayState::Running)
                << "tick " << ticks;
        }
        if (live.fireTick()) {
            ++ticks;
        }
        if (live.playState() == PlayState::Running) {
            ASSERT_FALSE(isRingCell(live.game.state().head)) << "tick " << ticks;
            ASSERT_EQ(live.toolkit.cellColour(live.game.state().head), kGreen) << "tick " << ticks;
        }
    }
    QCoreApplication::processEvents();
    const long end = residentKiB();
    std::cout << "ticks " << ticks << ", games " << games << ", level ends " << levelEnds
              << ", field paints " << counter.paints << ", VmRSS after warm-up " << baseline
              << " KiB, at the end " << end << " KiB\n";
    EXPECT_GE(games, 3);
    EXPECT_GE(levelEnds, 2);
    EXPECT_GT(counter.paints, 1000);
    ASSERT_GT(baseline, 0) << "no crash after the warm-up to take the baseline at";
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer holds freed memory back in quarantine, so the resident set grows by
    // design; its leak check at exit stands in for this one.
    std::cout << "VmRSS check skipped under AddressSanitizer\n";
#else
    constexpr long kMarginKiB = 2048;
    EXPECT_LE(end - baseline, kMarginKiB)
        << "VmRSS grew from " << baseline << " to " << end << " KiB";
#endif
}

}  // namespace
}  // namespace grevo::robustness
