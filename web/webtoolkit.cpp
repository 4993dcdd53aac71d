// The browser side of the game.
#include "webtoolkit.h"

#include <emscripten/emscripten.h>

#include <optional>
#include <string>

#include "look.h"
#include "paddoor.h"
#include "page.h"
#include "standardpad.h"
#include "windowlayout.h"

namespace grevo {

namespace {

IdleTimer::Instant pageNow() {
    const std::chrono::duration<double, std::milli> sinceNavigation(emscripten_get_now());
    return IdleTimer::Instant(
        std::chrono::duration_cast<IdleTimer::Instant::duration>(sinceNavigation));
}

// A swipe steers once the finger has gone four cells' pitch of the layout.
constexpr int kSwipeReach = 4 * windowlayout::kCellPitch;

int makeLabel(const windowlayout::LabelLayout& look) {
    const std::string name(look.name);
    const windowlayout::Rect& r = look.rect;
    const int label = grevo_page_make_label(
        name.c_str(), r.left, r.top, r.width, r.height, look.colour.red, look.colour.green,
        look.colour.blue, look.fontPixels, look.align == windowlayout::Align::Centre, look.shown);
    grevo_page_set_text(label, look.caption.data(), static_cast<int>(look.caption.size()));
    return label;
}

}  // namespace

// The controls are made from the bottom of the stack up, as on the desktop: later ones lie over
// earlier ones.
WebToolkit::WebToolkit()
    : cells_(loadColours()),
      front_(pageNow()),
      tmr2_(
          intervalOf(Timer::Tmr2), [](void* self) { static_cast<WebToolkit*>(self)->onTick(); },
          this),
      tmr3_(
          intervalOf(Timer::Tmr3), [](void* self) { static_cast<WebToolkit*>(self)->onPauseEnd(); },
          this) {
    using namespace windowlayout;
    grevo_page_make_stage(kClientSize.width, kClientSize.height, look::kSwipeHint.data(),
                          static_cast<int>(look::kSwipeHint.size()));
    grevo_page_make_field(kField.left, kField.top, kField.width, kField.height, kCellCount, this);
    makeLabel(kLblotsikko);
    makeLabel(kLblcopy);
    makeLabel(kLblwritten);
    for (Label label : kPlayLabels) {
        labels_[static_cast<std::size_t>(label)] = makeLabel(layoutOf(label));
    }
    keySurface_ = grevo_page_make_key_surface("Pic1", kPic1.left, kPic1.top, kPic1.width,
                                              kPic1.height, kKeyLeft, kKeyUp, kKeyRight, kKeyDown,
                                              kSwipeReach, kShiftBit, kControlBit, kAltBit, this);
    const std::string caption(kCmd1Caption);
    button_ = grevo_page_make_button("Cmd1", kCmd1.left, kCmd1.top, kCmd1.width, kCmd1.height,
                                     caption.c_str(), this);
    grevo_page_focus(keySurface_);
    grevo_page_watch_away(this);
}

void WebToolkit::drive(Game& game) {
    front_.drive(game);
    grevo_page_watch_pads(this);
    tellNews();
}

void WebToolkit::keyDown(int keyCode, int modifiers) {
    if (!front_.driven() || !keySurfaceEnabled_) {
        return;
    }
    front_.events().keyDown(pageNow(), static_cast<std::int16_t>(keyCode),
                            static_cast<std::int16_t>(modifiers));
    tellNews();
}

void WebToolkit::continueClicked() {
    if (!front_.driven()) {
        return;
    }
    front_.events().continueClicked(pageNow());
    tellNews();
}

void WebToolkit::hold() {
    if (!front_.driven()) {
        return;
    }
    front_.events().hold(pageNow());
    tellNews();
}

// Every sample moves the pad's held directions on, taken or not: a direction held while the key
// surface is off, or while the player was elsewhere, presses nothing when it comes back, as a key
// held meanwhile would not.
void WebToolkit::padSampled(int pad, unsigned buttons, double axis0, double axis1, bool taken) {
    const input::PadPresses presses =
        pads_.next(pad, input::standardPadState(buttons, axis0, axis1));
    if (!taken || !front_.driven() || presses.empty()) {
        return;
    }
    input::handToGame(
        presses, [this] { return keySurfaceEnabled_; }, [this] { return buttonShown_; },
        front_.events(), pageNow());
    tellNews();
}

void WebToolkit::padGone(int pad) {
    pads_.forget(pad);
}

void WebToolkit::onTick() {
    front_.events().tick(pageNow());
    tellNews();
}

void WebToolkit::onPauseEnd() {
    front_.events().pauseTimer(pageNow());
    tellNews();
}

void WebToolkit::paint(int cell) const {
    const windowlayout::Rect r = windowlayout::shownCellRect(cell);
    const CellColour c = cells_[cell];
    grevo_page_fill(r.left, r.top, r.width, r.height, c.red, c.green, c.blue);
}

void WebToolkit::repaintField() const {
    for (int cell = 0; cell < kCellCount; ++cell) {
        paint(cell);
    }
}

void WebToolkit::setCellColour(int cell, CellColour colour) {
    if (cells_[cell] == colour) {
        return;
    }
    cells_[cell] = colour;
    paint(cell);
}

CellColour WebToolkit::cellColour(int cell) const {
    return cells_[cell];
}

// The drawn field shows every cell from the start and never hides one.
void WebToolkit::showCell(int /*cell*/) {}

void WebToolkit::tellNews() {
    if (const std::optional<std::string> line = news_.take()) {
        grevo_page_tell(line->data(), static_cast<int>(line->size()));
    }
}

void WebToolkit::setCaption(Label label, std::string_view text) {
    news_.setCaption(label, text);
    grevo_page_set_text(controlOf(label), text.data(), static_cast<int>(text.size()));
}

void WebToolkit::setLabelVisible(Label label, bool visible) {
    news_.setLabelVisible(label, visible);
    grevo_page_set_shown(controlOf(label), visible);
}

// Shown, "Continue" takes the focus, so that Enter and Space click it as they would a focused
// button on the desktop; the player need not reach for the mouse or press Tab first.
void WebToolkit::setButtonVisible(bool visible) {
    buttonShown_ = visible;
    news_.setButtonVisible(visible);
    grevo_page_set_shown(button_, visible);
    if (visible) {
        grevo_page_focus(button_);
    }
}

void WebToolkit::setTimerEnabled(Timer timer, bool enabled) {
    switch (timer) {
        case Timer::Tmr1:
            front_.setTmr1Enabled(enabled, pageNow());
            break;
        case Timer::Tmr2:
            tmr2_.setEnabled(enabled);
            break;
        case Timer::Tmr3:
            tmr3_.setEnabled(enabled);
            break;
    }
}

// Keys pressed while the surface is disabled are dropped on arrival. Enabled again, it takes the
// focus back, so the keys reach the game without a click, also after a click of "Continue".
void WebToolkit::setKeySurfaceEnabled(bool enabled) {
    keySurfaceEnabled_ = enabled;
    if (enabled) {
        grevo_page_focus(keySurface_);
    }
}

}  // namespace grevo

// The page's events, each handed to the toolkit that made the control.
extern "C" {

EMSCRIPTEN_KEEPALIVE void grevo_key_down(grevo::WebToolkit* toolkit, int keyCode, int modifiers) {
    toolkit->keyDown(keyCode, modifiers);
}

EMSCRIPTEN_KEEPALIVE void grevo_continue_clicked(grevo::WebToolkit* toolkit) {
    toolkit->continueClicked();
}

EMSCRIPTEN_KEEPALIVE void grevo_hold(grevo::WebToolkit* toolkit) {
    toolkit->hold();
}

EMSCRIPTEN_KEEPALIVE void grevo_pad_sampled(grevo::WebToolkit* toolkit, int pad, unsigned buttons,
                                            double axis0, double axis1, int taken) {
    toolkit->padSampled(pad, buttons, axis0, axis1, taken != 0);
}

EMSCRIPTEN_KEEPALIVE void grevo_pad_gone(grevo::WebToolkit* toolkit, int pad) {
    toolkit->padGone(pad);
}

EMSCRIPTEN_KEEPALIVE void grevo_repaint_field(const grevo::WebToolkit* toolkit) {
    toolkit->repaintField();
}

EMSCRIPTEN_KEEPALIVE const grevo::CellColour* grevo_cell_colours(const grevo::WebToolkit* toolkit) {
    return toolkit->cells().data();
}

}  // extern "C"
