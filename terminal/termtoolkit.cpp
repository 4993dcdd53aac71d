// The terminal side of the game.
#include "termtoolkit.h"

#include <chrono>
#include <utility>

#include "gamestate.h"
#include "terminallayout.h"

namespace grevo::terminal {

namespace {

double millisecondsOf(TermToolkit::Instant instant) {
    return std::chrono::duration<double, std::milli>(instant.time_since_epoch()).count();
}

// Rounded up, so that an instant read back from a due time never lies before it.
TermToolkit::Instant instantOf(double milliseconds) {
    const std::chrono::duration<double, std::nano> nanoseconds(milliseconds * 1e6);
    return TermToolkit::Instant(std::chrono::ceil<TermToolkit::Instant::duration>(nanoseconds));
}

// The terminal's clock and its wait are exact to the nanosecond: its timers need no slack, so the
// tick and the pause never come before their time.
Rhythm rhythmOf(Timer timer) {
    return Rhythm(static_cast<double>(intervalOf(timer).count()), 0);
}

std::size_t indexOf(Label label) {
    return static_cast<std::size_t>(label);
}

}  // namespace

TermToolkit::TermToolkit(Clock clock)
    : clock_(std::move(clock)),
      scene_(loadScene()),
      front_(clock_()),
      tmr2_{rhythmOf(Timer::Tmr2)},
      tmr3_{rhythmOf(Timer::Tmr3)} {}

void TermToolkit::drive(Game& game) {
    state_ = &game.state();
    front_.drive(game);
    markHead();
}

void TermToolkit::key(std::int16_t code) {
    const Instant now = clock_();
    if (!front_.driven()) {
        return;
    }
    if (scene_.button && (code == 13 || code == 32)) {
        front_.events().continueClicked(now);
    } else if (scene_.button && code == 9) {
        scene_.buttonFocused = true;
    } else if (keySurfaceEnabled_) {
        front_.events().keyDown(now, code, 0);
    }
    markHead();
}

void TermToolkit::click(int row, int column) {
    const terminallayout::Place& cmd1 = terminallayout::kCmd1;
    if (!front_.driven() || !scene_.button || row != cmd1.row || column < cmd1.column ||
        column >= cmd1.column + cmd1.width) {
        return;
    }
    front_.events().continueClicked(clock_());
    markHead();
}

void TermToolkit::hold() {
    if (front_.driven()) {
        front_.events().hold(clock_());
    }
}

std::optional<TermToolkit::Instant> TermToolkit::nextDue() const {
    std::optional<double> due;
    for (const Periodic* timer : {&tmr2_, &tmr3_}) {
        if (timer->enabled && (!due || timer->rhythm.dueMs() < *due)) {
            due = timer->rhythm.dueMs();
        }
    }
    if (!due) {
        return std::nullopt;
    }
    return instantOf(*due);
}

void TermToolkit::fireDue() {
    for (Timer timer : {Timer::Tmr2, Timer::Tmr3}) {
        const Instant now = clock_();
        Periodic& p = periodic(timer);
        if (!p.enabled || !p.rhythm.take(millisecondsOf(now))) {
            continue;
        }
        if (timer == Timer::Tmr2) {
            front_.events().tick(now);
        } else {
            front_.events().pauseTimer(now);
        }
        markHead();
    }
}

void TermToolkit::markHead() {
    if (state_ == nullptr) {
        return;
    }
    const int head = state_->head;
    if (head_ >= 0 && head_ != head && scene_.kinds[head_] == CellKind::Head) {
        scene_.kinds[head_] = CellKind::Wall;  // the trail looks like the wall
    }
    if (head >= 0 && head < kCellCount && scene_.cells[head] == kGreen && !isRingCell(head)) {
        scene_.kinds[head] = CellKind::Head;
    }
    head_ = head;
}

void TermToolkit::setCellColour(int cell, CellColour colour) {
    scene_.cells[cell] = colour;
    if (colour == kRed) {
        scene_.kinds[cell] = CellKind::Wreck;
    } else if (colour == kGreen) {
        // Green inside the ring is an obstacle until the event ends with the head on it.
        scene_.kinds[cell] = isRingCell(cell) ? CellKind::Wall : CellKind::Obstacle;
    } else {
        scene_.kinds[cell] = CellKind::Empty;
    }
}

CellColour TermToolkit::cellColour(int cell) const {
    return scene_.cells[cell];
}

// The drawn field shows every cell from the start and never hides one.
void TermToolkit::showCell(int /*cell*/) {}

void TermToolkit::setCaption(Label label, std::string_view text) {
    scene_.captions[indexOf(label)] = std::string(text);
}

void TermToolkit::setLabelVisible(Label label, bool visible) {
    scene_.shown[indexOf(label)] = visible;
}

void TermToolkit::setButtonVisible(bool visible) {
    scene_.button = visible;
    scene_.buttonFocused = false;
}

// Enabling a running timer keeps its rhythm: a fast auto-repeat of a held key would otherwise
// hold the tick back.
void TermToolkit::setTimerEnabled(Timer timer, bool enabled) {
    const Instant now = clock_();
    if (timer == Timer::Tmr1) {
        front_.setTmr1Enabled(enabled, now);
        return;
    }
    Periodic& p = periodic(timer);
    if (enabled && !p.enabled) {
        p.rhythm.start(millisecondsOf(now));
    }
    p.enabled = enabled;
}

// Keys that come while the surface is disabled are dropped on arrival.
void TermToolkit::setKeySurfaceEnabled(bool enabled) {
    keySurfaceEnabled_ = enabled;
}

bool TermToolkit::timerEnabled(Timer timer) const {
    switch (timer) {
        case Timer::Tmr1:
            return front_.tmr1Enabled();
        case Timer::Tmr2:
            return tmr2_.enabled;
        case Timer::Tmr3:
            return tmr3_.enabled;
    }
    return false;
}

}  // namespace grevo::terminal
