// The repaints that follow the core's handlers in the real window: each handler runs, then the
// window paints what it made dirty at once. Runs on Qt's offscreen platform unless
// QT_QPA_PLATFORM names another, e.g. xcb under Xvfb for the X server's share. On X the pixels go
// the game's way; with --x-shared-memory first they go Qt's own way, through memory shared with
// the server, to compare.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QWindow>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <xcb/xcb.h>

#include "fake_toolkit.h"
#include "flushpath.h"
#include "frmgrevo.h"
#include "game.h"
#include "numbertext.h"
#include "qttoolkit.h"
#include "random.h"
#include "route.h"

namespace {

using namespace grevo;
using Clock = std::chrono::steady_clock;

// Adds up the area of every paint event, the grid's apart: the repainted area is what a change
// costs on screen, whatever the time says.
class PaintMeter final : public QObject {
  public:
    explicit PaintMeter(const QWidget& grid) : grid_(grid) {}

    long long gridArea = 0;
    long long windowArea = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            long long area = 0;
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) {
                area += static_cast<long long>(rect.width()) * rect.height();
            }
            windowArea += area;
            if (watched == &grid_) {
                gridArea += area;
            }
        }
        return false;
    }

  private:
    const QWidget& grid_;
};

// The window, the toolkit and the game as app/main.cpp joins them, except that the event loop
// never runs: the handlers are called directly and the pending paints made on demand.
struct Stage {
    Stage() {
        game.load();
        window.show();
        while (!window.windowHandle()->isExposed()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        }
        paintNow();
        qApp->installEventFilter(&meter);
    }
    ~Stage() { qApp->removeEventFilter(&meter); }

    // The updates that the handler asked for are painted and flushed before this returns.
    void paintNow() { QCoreApplication::sendPostedEvents(); }

    // On X: returns once the server has taken every image sent so far into the window, as a
    // player would see them; a flush alone may return while they wait in the connection.
    static void serverCaughtUp() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 != nullptr && x11->connection() != nullptr) {
            xcb_connection_t* connection = x11->connection();
            std::free(
                xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        }
    }

    // in: a handler. out: its time with the repaint it caused, the area painted added to the
    // state's counters.
    template <typename Handler>
    double timed(Handler handler) {
        meter.gridArea = 0;
        meter.windowArea = 0;
        const auto start = Clock::now();
        handler();
        paintNow();
        serverCaughtUp();
        const auto took = Clock::now() - start;
        gridArea += meter.gridArea;
        windowArea += meter.windowArea;
        return std::chrono::duration<double>(took).count();
    }

    bool ticking() const { return toolkit.timerEnabled(Timer::Tmr2); }
    bool paused() const { return toolkit.timerEnabled(Timer::Tmr3); }

    // Left from the start cell: 14 advances, each painted, up to the wall.
    void runToWall() {
        game.keyDown(kKeyLeft, 0);
        for (int i = 0; i < 14; ++i) {
            game.tick();
            paintNow();
        }
    }

    // A time without a paint would measure nothing of what the player sees.
    void report(benchmark::State& state) const {
        if (windowArea == 0) {
            state.SkipWithError("nothing was painted");
            return;
        }
        state.counters["grid_px"] =
            benchmark::Counter(static_cast<double>(gridArea), benchmark::Counter::kAvgIterations);
        state.counters["window_px"] =
            benchmark::Counter(static_cast<double>(windowArea), benchmark::Counter::kAvgIterations);
    }

    frmgrevo window;
    testing::ScriptedRandom random;  // every draw is cell 0, a ring cell
    QtToolkit toolkit{window};
    Game game{toolkit, random};
    PaintMeter meter{window.lbl1()};
    long long gridArea = 0;
    long long windowArea = 0;
};

// One advance along a route that never crashes: one cell and the score caption repainted. The
// level end that comes every 1000 ticks is a whole-field repaint; it is played, not counted.
void BM_AdvanceRepaint(benchmark::State& state) {
    Stage stage;
    const std::vector<int> route = testing::levelRoute();
    std::size_t next = 0;
    for (auto _ : state) {
        double took = 0;
        for (bool counted = false; !counted;) {
            // The key is painted on its own, as the event loop would between key and tick.
            stage.game.keyDown(static_cast<std::int16_t>(route[next++]), 0);
            stage.paintNow();
            const long long grid = stage.gridArea;
            const long long window = stage.windowArea;
            took = stage.timed([&] { stage.game.tick(); });
            counted = !stage.paused();
            if (!counted) {
                stage.gridArea = grid;
                stage.windowArea = window;
                stage.game.pauseTimer();
                stage.paintNow();
                next = 0;
            }
        }
        if (!stage.ticking()) {
            state.SkipWithError("the route crashed");
            break;
        }
        state.SetIterationTime(took);
    }
    stage.report(state);
}
BENCHMARK(BM_AdvanceRepaint)->UseManualTime();

// An advance's two repaints apart: the cell it enters and the score caption it rewrites, each
// through the toolkit call the core makes.
void BM_CellRepaint(benchmark::State& state) {
    Stage stage;
    bool lit = false;
    for (auto _ : state) {
        lit = !lit;
        state.SetIterationTime(stage.timed(
            [&] { stage.toolkit.setCellColour(kStartCell + 1, lit ? kGreen : kBlack); }));
    }
    stage.report(state);
}
BENCHMARK(BM_CellRepaint)->UseManualTime();

void BM_ScoreRepaint(benchmark::State& state) {
    Stage stage;
    stage.toolkit.setLabelVisible(Label::Lblscore2, true);
    stage.paintNow();
    std::int64_t score = 0;
    for (auto _ : state) {
        ++score;
        state.SetIterationTime(
            stage.timed([&] { stage.toolkit.setCaption(Label::Lblscore2, numberText(score)); }));
    }
    stage.report(state);
}
BENCHMARK(BM_ScoreRepaint)->UseManualTime();

// The crash tick: every green cell turns red and Continue appears, one whole-field repaint.
void BM_CrashRepaint(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        stage.runToWall();
        const double took = stage.timed([&] { stage.game.tick(); });
        if (stage.ticking()) {
            state.SkipWithError("the line did not crash");
            break;
        }
        state.SetIterationTime(took);
        stage.game.continueClicked();
        stage.paintNow();
    }
    stage.report(state);
}
BENCHMARK(BM_CrashRepaint)->UseManualTime();

// Continue after a crash: the wreck and the trail black again, the ring green.
void BM_NewGameRepaint(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        stage.runToWall();
        stage.game.tick();
        stage.paintNow();
        state.SetIterationTime(stage.timed([&] { stage.game.continueClicked(); }));
    }
    stage.report(state);
}
BENCHMARK(BM_NewGameRepaint)->UseManualTime();

// The first key after the game waited at the start screen for hours: the idle draws that fell due
// meanwhile are made before the key is handed to the game, then the key starts the line. The
// window's clock is the bench's own, moved on by the wait.
void BM_FirstKeyAfterWait(benchmark::State& state) {
    const auto wait = std::chrono::hours(state.range(0));
    for (auto _ : state) {
        IdleTimer::Instant now{};
        frmgrevo window;
        GameRandom random;
        QtToolkit toolkit{window, [&now] { return now; }};
        Game game{toolkit, random};
        toolkit.drive(game);
        window.show();
        QCoreApplication::sendPostedEvents();
        now += wait;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        const auto start = Clock::now();
        QCoreApplication::sendEvent(&window.Pic1(), &press);
        QCoreApplication::sendPostedEvents();
        const auto took = Clock::now() - start;
        if (!toolkit.timerEnabled(Timer::Tmr2)) {
            state.SkipWithError("the key did not start the line");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(took).count());
    }
}
BENCHMARK(BM_FirstKeyAfterWait)
    ->ArgName("hours")
    ->Arg(24)
    ->Arg(24 * 7)
    // Each run makes a window of its own, which on a real X server costs far more than the key.
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (argc > 1 && std::strcmp(argv[1], "--x-shared-memory") == 0) {
        argv[1] = argv[0];
        --argc;
        ++argv;
    } else {
        chooseFlushPath();
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
