// The null front end: a toolkit with no display on a hand-moved clock, for driving the core in
// tests.
#include "fake_toolkit.h"

#include <algorithm>

#include "look.h"

namespace grevo::testing {

// The labels as every front end shows them at load.
FakeToolkit::FakeToolkit() : cells_(loadColours()) {
    // Only the labels in kPlayLabels get entries here; caption() and visible() read the maps with
    // at(), which throws for a label that has none.
    for (Label label : kPlayLabels) {
        const look::LabelLook& look = look::lookOf(label);
        captions_[label] = look.caption;
        visible_[label] = look.shown;
    }
}

// A bad index is noted, not thrown, so a run goes on and the test reads badIndices() at its end.
// With 5000 cells, 4999 passes, while -1 and 5000 are recorded, once per call.
bool FakeToolkit::valid(int cell) const {
    if (cell >= 0 && cell < kCellCount) {
        return true;
    }
    badIndices_.push_back(cell);
    return false;
}

void FakeToolkit::setCellColour(int cell, CellColour colour) {
    if (valid(cell)) {
        cells_[cell] = colour;
        // Counts accepted calls, even one that sets the colour the cell already has.
        ++paints_;
    }
}

CellColour FakeToolkit::cellColour(int cell) const {
    // Black is also a real cell colour, so only badIndices() tells a bad read from a black cell.
    return valid(cell) ? cells_[cell] : kBlack;
}

void FakeToolkit::showCell(int cell) {
    // Nothing is drawn; the call is made for its side effect of recording a bad index.
    valid(cell);
}

void FakeToolkit::setCaption(Label label, std::string_view text) {
    captions_[label] = text;
}

void FakeToolkit::setLabelVisible(Label label, bool visible) {
    visible_[label] = visible;
}

void FakeToolkit::setButtonVisible(bool visible) {
    button_ = visible;
}

void FakeToolkit::setTimerEnabled(Timer timer, bool enabled) {
    switch (timer) {
        case Timer::Tmr1:
            // Tmr1's switch lives in the front end, which needs the instant of the change; the
            // other two are plain flags here.
            front_.setTmr1Enabled(enabled, now_);
            break;
        case Timer::Tmr2:
            tmr2_ = enabled;
            break;
        case Timer::Tmr3:
            tmr3_ = enabled;
            break;
    }
}

bool FakeToolkit::timerEnabled(Timer timer) const {
    switch (timer) {
        case Timer::Tmr1:
            return front_.tmr1Enabled();
        case Timer::Tmr2:
            return tmr2_;
        case Timer::Tmr3:
            return tmr3_;
    }
    return false;
}

void FakeToolkit::drive(Game& game) {
    front_.drive(game);
}

bool FakeToolkit::keyDown(int keyCode, int shift) {
    if (!front_.driven() || !keySurface_) {
        return false;
    }
    front_.events().keyDown(now_, static_cast<std::int16_t>(keyCode),
                            static_cast<std::int16_t>(shift));
    return true;
}

bool FakeToolkit::continueClicked() {
    if (!front_.driven() || !button_) {
        return false;
    }
    front_.events().continueClicked(now_);
    return true;
}

bool FakeToolkit::fire(Timer timer) {
    if (!front_.driven() || !timerEnabled(timer)) {
        return false;
    }
    // The clock moves before the event is handed in, so the game sees the instant at which the
    // interval has run out. A refused fire returns above and leaves the clock alone.
    advance(intervalOf(timer));
    switch (timer) {
        case Timer::Tmr1:
            break;
        case Timer::Tmr2:
            front_.events().tick(now_);
            break;
        case Timer::Tmr3:
            front_.events().pauseTimer(now_);
            break;
    }
    return true;
}

void FakeToolkit::hold() {
    if (front_.driven()) {
        front_.events().hold(now_);
    }
}

void FakeToolkit::setKeySurfaceEnabled(bool enabled) {
    keySurface_ = enabled;
}

Switches FakeToolkit::switches() const {
    Switches s;
    s.tmr1 = timerEnabled(Timer::Tmr1);
    s.tmr2 = timerEnabled(Timer::Tmr2);
    s.tmr3 = timerEnabled(Timer::Tmr3);
    s.keySurface = keySurface_;
    s.button = button_;
    s.message = visible(Label::Lblohje);
    s.messageText = caption(Label::Lblohje);
    // The flags keep the order of kScoreLabels, index for index.
    for (std::size_t i = 0; i < kScoreLabels.size(); ++i) {
        s.scoreLabels[i] = visible(kScoreLabels[i]);
    }
    return s;
}

int FakeToolkit::count(CellColour colour) const {
    return static_cast<int>(std::count(cells_.begin(), cells_.end(), colour));
}

double ScriptedRandom::next() {
    // Draws past the end of the script count too, so draws() can exceed the numbers pushed.
    ++draws_;
    if (queue_.empty()) {
        return 0.0;
    }
    const double r = queue_.front();
    queue_.pop_front();
    return r;
}

}  // namespace grevo::testing
