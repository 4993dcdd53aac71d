// The game core's handlers on the fake toolkit: the tick in its kinds, the crash, the new game
// and the idle draw, each timed on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "fake_toolkit.h"
#include "route.h"

namespace {

using namespace grevo;
using grevo::testing::levelRoute;
using Clock = std::chrono::steady_clock;
using RingSession = grevo::testing::ScriptedSession;

enum class TickKind { Advance, SpawnAttempt, LevelEnd, Crash };

// Kinds of tick come in a fixed rhythm along the route, so a benchmark plays ticks until one of
// its kind comes and times that tick alone.
class RoutePlayer {
  public:
    RoutePlayer() { restart(); }

    // out: the kind of the tick played and the time the tick alone took.
    TickKind play(Clock::duration& took) {
        session_->press(route_[next_++]);
        const int draws = session_->random.draws();
        const auto start = Clock::now();
        session_->game.tick();
        took = Clock::now() - start;
        // A fresh game after each level keeps the level-1 rhythm: nine plain ticks, one attempt.
        if (session_->toolkit.timerEnabled(Timer::Tmr3)) {
            restart();
            return TickKind::LevelEnd;
        }
        if (!session_->toolkit.timerEnabled(Timer::Tmr2)) {
            return TickKind::Crash;
        }
        return session_->random.draws() != draws ? TickKind::SpawnAttempt : TickKind::Advance;
    }

  private:
    void restart() {
        session_ = std::make_unique<RingSession>();
        next_ = 0;
    }

    std::vector<int> route_ = levelRoute();
    std::unique_ptr<RingSession> session_;
    std::size_t next_ = 0;
};

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

template <TickKind kKind>
void timeTicksOf(benchmark::State& state) {
    RoutePlayer player;
    for (auto _ : state) {
        Clock::duration took{};
        TickKind kind = player.play(took);
        while (kind != kKind && kind != TickKind::Crash) {
            kind = player.play(took);
        }
        if (kind == TickKind::Crash) {
            state.SkipWithError("the route crashed");
            break;
        }
        state.SetIterationTime(seconds(took));
    }
}

// An advance: the labels shown again, the spawn clock moved on, the cell ahead tested and
// painted, the score caption rewritten.
void BM_TickAdvance(benchmark::State& state) {
    timeTicksOf<TickKind::Advance>(state);
}
BENCHMARK(BM_TickAdvance)->UseManualTime();

// The same with a spawn attempt: one draw, the twelve guard tests and a paint.
void BM_TickSpawnAttempt(benchmark::State& state) {
    timeTicksOf<TickKind::SpawnAttempt>(state);
}
BENCHMARK(BM_TickSpawnAttempt)->UseManualTime();

// The 1000th advance of a level with the new-level repaint of the whole interior. A thousand
// ticks lead up to each one, hence the fixed count.
void BM_TickLevelEnd(benchmark::State& state) {
    timeTicksOf<TickKind::LevelEnd>(state);
}
BENCHMARK(BM_TickLevelEnd)->UseManualTime()->Iterations(2000);

// From the start cell left into the wall: 14 advances, then the crash tick with its painting
// of the 311 green cells red, tested across all 5000.
void BM_TickCrash(benchmark::State& state) {
    RingSession session;
    for (auto _ : state) {
        session.click();
        session.press(kKeyLeft);
        session.ticks(14);
        const auto start = Clock::now();
        session.game.tick();
        const auto took = Clock::now() - start;
        if (session.toolkit.timerEnabled(Timer::Tmr2)) {
            state.SkipWithError("the line did not crash");
            break;
        }
        state.SetIterationTime(seconds(took));
    }
}
BENCHMARK(BM_TickCrash)->UseManualTime();

// Continue after a crash: the new-game repaint of all 5000 cells and the captions.
void BM_NewGame(benchmark::State& state) {
    RingSession session;
    for (auto _ : state) {
        session.press(kKeyLeft);
        session.ticks(15);
        const auto start = Clock::now();
        const bool clicked = session.click();
        const auto took = Clock::now() - start;
        if (!clicked) {
            state.SkipWithError("Continue was not offered");
            break;
        }
        state.SetIterationTime(seconds(took));
    }
}
BENCHMARK(BM_NewGame)->UseManualTime();

// One idle draw of Tmr1 on the game's own random sequence.
void BM_IdleDraw(benchmark::State& state) {
    grevo::testing::Session<GameRandom> session;
    for (auto _ : state) {
        session.game.idleTimer();
        benchmark::DoNotOptimize(session.state().cell);
    }
}
BENCHMARK(BM_IdleDraw);

}  // namespace

BENCHMARK_MAIN();
