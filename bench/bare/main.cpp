// The floor of the whole-process figures: a bare Qt window of the game's size that runs one
// timer and nothing else. "wait" runs a 5 ms timer that does nothing, the cheapest real timer
// the waiting game could have had; "play" runs the game's 50 ms precise timer and repaints one
// cell on each timeout. "play N" prints its timer's figures after N timeouts and quits.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "layout.h"
#include "tickstats.h"

namespace {

using Clock = std::chrono::steady_clock;

// The cell right of the start cell, where the game's first advance paints.
const QRect kCell = grevo::toQRect(grevo::windowlayout::cellRect(grevo::kStartCell + 1))
                        .translated(grevo::toQRect(grevo::windowlayout::kField).topLeft());

class BareWindow final : public QWidget {
  public:
    BareWindow() {
        setWindowTitle("Grevo floor");
        setFixedSize(grevo::toQSize(grevo::windowlayout::kClientSize));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void toggleCell() {
        lit_ = !lit_;
        update(kCell);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), Qt::black);
        if (lit_) {
            painter.fillRect(kCell.intersected(event->rect()), Qt::green);
        }
    }

  private:
    bool lit_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool play = argc > 1 && std::strcmp(argv[1], "play") == 0;
    if (argc < 2 || (!play && std::strcmp(argv[1], "wait") != 0)) {
        std::fputs("usage: grevo_bare wait | play [TIMEOUTS]\n", stderr);
        return 2;
    }
    const long timeouts = play && argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;

    BareWindow window;
    QTimer timer;
    std::vector<Clock::time_point> moments;
    if (play) {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(std::chrono::milliseconds(50));
        QObject::connect(&timer, &QTimer::timeout, &window, [&] {
            window.toggleCell();
            if (timeouts > 0) {
                moments.push_back(Clock::now());
                if (static_cast<long>(moments.size()) == timeouts) {
                    app.quit();
                }
            }
        });
    } else {
        timer.setInterval(std::chrono::milliseconds(5));
    }
    const Clock::time_point started = Clock::now();
    timer.start();
    window.show();
    app.exec();

    if (timeouts > 0) {
        grevo::bench::printTickStats(
            "tick", grevo::bench::tickStats(started, moments, std::chrono::milliseconds(50)));
    }
    return 0;
}
