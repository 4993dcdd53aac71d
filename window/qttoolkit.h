// The Qt side of the game: carries out the core's toolkit calls on the window and hands the
// window's events to the core, one at a time.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

#include "frmgrevo.h"
#include "frontend.h"
#include "game.h"
#include "padmapping.h"
#include "playstate.h"
#include "toolkit.h"

namespace grevo {

class QtToolkit final : public Toolkit {
  public:
    using Clock = std::function<IdleTimer::Instant()>;
    using PadHandler = std::function<void(const input::PadPresses& presses)>;

    // Takes the switches of the window's layout: Tmr1 enabled from now, Tmr2 and Tmr3 disabled.
    // `clock` is what Tmr1 counts its firings by.
    explicit QtToolkit(
        frmgrevo& window, Clock clock = [] { return std::chrono::steady_clock::now(); });

    // Runs the game's Load event, then delivers the window's events to `game` for as long as
    // both live; the window deactivated, minimised, hidden or shaded by the window system is the
    // hold.
    void drive(Game& game);
    // A pad's presses, taken as the window takes a key and a click: the arrows while Pic1 is
    // enabled, the button while "Continue" is shown, and both only while the window is active,
    // or while it has never been (where nothing makes it active, as with no window manager).
    void pressPad(const input::PadPresses& presses);
    // in: `look` looks for the pads and keeps them, handing their presses to the handler it is
    // given; the window was shown. out: `look` runs once, from the event loop, after the window
    // was first exposed, so that the pads cost the start-up nothing; their presses go to
    // pressPad.
    void lookForPads(std::function<void(PadHandler)> look);

    void setCellColour(int cell, CellColour colour) override;
    CellColour cellColour(int cell) const override;
    void showCell(int cell) override;
    void setCaption(Label label, std::string_view text) override;
    void setLabelVisible(Label label, bool visible) override;
    void setButtonVisible(bool visible) override;
    void setTimerEnabled(Timer timer, bool enabled) override;
    void setKeySurfaceEnabled(bool enabled) override;

    bool timerEnabled(Timer timer) const;
    // in: Tmr2 or Tmr3, the timers Qt runs. out: the kind of Qt timer that runs it.
    Qt::TimerType timerType(Timer timer) const;
    Switches switches() const;
    // in: drive() has run. out: the door the window's events go through, for a caller that
    // hands a timer's event in by hand on the toolkit's clock, as the tests do.
    Dispatcher& events() { return front_.events(); }

  private:
    frmgrevo& window_;
    Clock clock_;
    FrontEnd front_;
    QTimer tmr2_;
    QTimer tmr3_;
    // Watches the window for the player going away; it goes with the toolkit, before the window.
    std::unique_ptr<QObject> awayWatch_;
    // Until the window was first active, nothing could have taken the player away from it.
    bool everActive_ = false;
    // The same for a window manager that shades the window and keeps it mapped and focused.
    std::unique_ptr<QObject> shadeWatch_;
};

}  // namespace grevo
