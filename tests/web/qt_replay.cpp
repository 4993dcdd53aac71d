// Plays a scripted game (scripted_game.txt's format) on the real window, offscreen, and writes
// what the player sees at each checkpoint: checkpoints.json with the cell colours, captions and
// the button, and checkpoint-N.rgb with the field's pixels. The browser test plays the same
// script on the page and compares.
//
// Keys go to whichever control has the focus and a click to whatever lies under the button's
// rectangle, as the window system would send them. The window's own timers never run, because
// the event loop never does: the tick and the pause's end are fired here at the times 50 and
// 2000 ms timers enabled by the game would fire, through the window's own door, and Tmr1 counts
// by the script's clock.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "layout.h"
#include "qt_keys.h"
#include "scripted_steps.h"
#include "window_game.h"

namespace {

using namespace grevo;
using Milliseconds = std::chrono::milliseconds;

// Events nearer than this to a timer's due time could fall on either side of it in a browser.
constexpr Milliseconds kClearance{3};

Qt::Key qtKeyOf(int keyCode) {
    if (keyCode >= kKeyLeft && keyCode <= kKeyDown) {
        return testing::qtArrowKey(keyCode);
    }
    if (keyCode == 32) {
        return Qt::Key_Space;
    }
    return static_cast<Qt::Key>(keyCode);  // letters and digits: Qt's codes are their ASCII codes
}

class Replay {
  public:
    Replay() { followTimers(); }

    void wait(Milliseconds span) {
        const Milliseconds end = now_ + span;
        for (;;) {
            std::optional<Milliseconds>* next = nullptr;
            for (auto* due : {&tmr2Due_, &tmr3Due_}) {
                if (*due && (!next || **due < **next)) {
                    next = due;
                }
            }
            if (!next || **next > end) {
                break;
            }
            setNow(**next);
            lastFiring_ = now_;
            if (next == &tmr2Due_) {
                *tmr2Due_ += intervalOf(Timer::Tmr2);
                g_.fireTick();
            } else {
                *tmr3Due_ += intervalOf(Timer::Tmr3);
                g_.firePause();
            }
            followTimers();
        }
        setNow(end);
        checkClearance();
    }

    void key(int keyCode) {
        checkIdlePhase();
        QWidget* target = g_.window.focusWidget();
        const Qt::Key key = qtKeyOf(keyCode);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(target ? target : &g_.window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(target ? target : &g_.window, &release);
        followTimers();
    }

    void click() {
        checkIdlePhase();
        const QPoint centre = toQRect(windowlayout::kCmd1).center();
        QWidget* target = g_.window.childAt(centre);
        if (target == nullptr) {
            target = &g_.window;
        }
        const QPoint local = target->mapFrom(&g_.window, centre);
        QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, target->mapToGlobal(local),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        followTimers();
    }

    // out: the checkpoint as one JSON object; the field's pixels go to `pixelFile`.
    std::string check(const QString& pixelFile) {
        std::vector<testing::LabelSeen> labels;
        for (Label label : kPlayLabels) {
            const QLabel& widget = g_.window.label(label);
            labels.push_back({widget.objectName().toStdString(), widget.text().toStdString(),
                              !widget.isHidden()});
        }
        const std::string json =
            testing::checkpointJson([this](int cell) { return g_.toolkit.cellColour(cell); },
                                    labels, !g_.window.Cmd1().isHidden());

        const QImage field =
            g_.window.lbl1().grab().toImage().convertToFormat(QImage::Format_RGB888);
        QFile out(pixelFile);
        if (!out.open(QIODevice::WriteOnly)) {
            throw std::runtime_error("cannot write " + pixelFile.toStdString());
        }
        for (int y = 0; y < field.height(); ++y) {
            out.write(reinterpret_cast<const char*>(field.constScanLine(y)), field.width() * 3);
        }
        return json;
    }

  private:
    // The window's clock reads the script's.
    void setNow(Milliseconds now) {
        now_ = now;
        g_.now = IdleTimer::Instant(now);
    }

    // A timer the game has just enabled first fires one interval later; one that runs keeps its
    // rhythm.
    void followTimers() {
        follow(Timer::Tmr2, tmr2Due_);
        follow(Timer::Tmr3, tmr3Due_);
        if (!g_.toolkit.timerEnabled(Timer::Tmr1)) {
            tmr1Since_.reset();
        } else if (!tmr1Since_) {
            tmr1Since_ = now_;
        }
    }

    // The idle draws made before an event are counted in whole intervals of Tmr1 since it was
    // enabled; a browser timer that enabled it may have come up to a millisecond late, so an
    // event must fall near the middle of an interval for the count to be the same there.
    void checkIdlePhase() const {
        if (!tmr1Since_) {
            return;
        }
        const auto phase = (now_ - *tmr1Since_) % intervalOf(Timer::Tmr1);
        if (phase < Milliseconds(2) || phase > Milliseconds(3)) {
            throw std::runtime_error("at " + std::to_string(now_.count()) + " ms, " +
                                     std::to_string(phase.count()) +
                                     " ms into an interval of Tmr1: move the step to 2 or 3 ms "
                                     "into it");
        }
    }

    void follow(Timer timer, std::optional<Milliseconds>& due) {
        if (!g_.toolkit.timerEnabled(timer)) {
            due.reset();
        } else if (!due) {
            due = now_ + intervalOf(timer);
        }
    }

    void checkClearance() const {
        bool near = lastFiring_ && now_ - *lastFiring_ < kClearance;
        for (const auto& due : {tmr2Due_, tmr3Due_}) {
            near = near || (due && *due - now_ < kClearance);
        }
        if (near) {
            throw std::runtime_error("a step of the script falls within " +
                                     std::to_string(kClearance.count()) +
                                     " ms of a timer's firing");
        }
    }

    Milliseconds now_{0};
    std::optional<Milliseconds> tmr2Due_;
    std::optional<Milliseconds> tmr3Due_;
    std::optional<Milliseconds> lastFiring_;
    std::optional<Milliseconds> tmr1Since_;
    testing::WindowGame<> g_{testing::WindowClock::Manual};
};

}  // namespace

// Usage: grevo_qt_replay SCRIPT OUTDIR
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: grevo_qt_replay SCRIPT OUTDIR\n", stderr);
        return 2;
    }
    std::ifstream script(argv[1]);
    if (!script) {
        std::fprintf(stderr, "grevo_qt_replay: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString outDir = QString::fromLocal8Bit(argv[2]);
    try {
        Replay replay;
        std::string checkpoints = "[";
        int count = 0;
        for (const testing::Step& step : testing::readSteps(script)) {
            switch (step.kind) {
                case testing::Step::Kind::Wait:
                    replay.wait(Milliseconds(step.value));
                    break;
                case testing::Step::Kind::Key:
                    replay.key(step.value);
                    break;
                case testing::Step::Kind::Click:
                    replay.click();
                    break;
                case testing::Step::Kind::Check:
                    checkpoints += (count > 0 ? ",\n" : "\n") +
                                   replay.check(outDir + QString("/checkpoint-%1.rgb").arg(count));
                    ++count;
                    break;
            }
        }
        std::ofstream(outDir.toStdString() + "/checkpoints.json") << checkpoints << "\n]\n";
    } catch (const std::exception& error) {
        std::fprintf(stderr, "grevo_qt_replay: %s\n", error.what());
        return 1;
    }
    return 0;
}
