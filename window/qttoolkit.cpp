// The Qt side of the game.
#include "qttoolkit.h"

#include <QEvent>

#include "afterexpose.h"
#include "paddoor.h"
#include "shadewatch.h"

namespace grevo {

namespace {

// Whether the player can no longer see the window or steer from it. A hide the program makes
// itself, as closing does, is no hold: only the window system's counts.
bool playerAway(const QEvent& event, const QWidget& window) {
    switch (event.type()) {
        case QEvent::WindowDeactivate:
            return true;
        case QEvent::Hide:
            return event.spontaneous();
        case QEvent::WindowStateChange:
            return window.isMinimized();
        default:
            return false;
    }
}

// Looks at the window's events on their way and says when the window became active and when the
// player has gone; it takes none. Only a change is told, so a window that never became active is
// never held.
class AwayWatch final : public QObject {
  public:
    AwayWatch(QWidget& window, std::function<void()> active, std::function<void()> away)
        : window_(window), active_(std::move(active)), away_(std::move(away)) {
        window_.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            active_();
        }
        if (playerAway(*event, window_)) {
            away_();
        }
        return false;
    }

  private:
    QWidget& window_;
    std::function<void()> active_;
    std::function<void()> away_;
};

// Qt's coarse timers may fire up to 5 % early; its precise ones wait for their time to the
// millisecond.
void setUp(QTimer& timer, Timer which) {
    timer.setTimerType(precisionOf(which) == Precision::NeverEarly ? Qt::PreciseTimer
                                                                   : Qt::CoarseTimer);
    timer.setInterval(intervalOf(which));
}

}  // namespace

QtToolkit::QtToolkit(frmgrevo& window, Clock clock)
    : window_(window), clock_(std::move(clock)), front_(clock_()) {
    setUp(tmr2_, Timer::Tmr2);
    setUp(tmr3_, Timer::Tmr3);
}

void QtToolkit::drive(Game& game) {
    front_.drive(game);
    QObject::connect(&tmr2_, &QTimer::timeout, &window_,
                     [this] { front_.events().tick(clock_()); });
    QObject::connect(&tmr3_, &QTimer::timeout, &window_,
                     [this] { front_.events().pauseTimer(clock_()); });
    QObject::connect(&window_.Cmd1(), &QPushButton::clicked, &window_,
                     [this] { front_.events().continueClicked(clock_()); });
    window_.Pic1().onKeyDown([this](std::int16_t keyCode, std::int16_t shift) {
        front_.events().keyDown(clock_(), keyCode, shift);
    });
    awayWatch_ = std::make_unique<AwayWatch>(
        window_, [this] { everActive_ = true; }, [this] { front_.events().hold(clock_()); });
    shadeWatch_ = watchShading(window_, [this] { front_.events().hold(clock_()); });
}

// A pad steers the window the player is at: one pushed while another window is active is the
// player's in that other program, and must not resume a held game behind their back. The pads'
// mapping has seen the push all the same, so a direction still held as the player comes back
// presses nothing until it is pushed again. A window that never became active, as on an X
// server with no window manager, is the player's as its keys are, and never held: its pads
// steer.
void QtToolkit::pressPad(const input::PadPresses& presses) {
    if (!front_.driven() || (everActive_ && !window_.isActiveWindow())) {
        return;
    }
    input::handToGame(
        presses, [this] { return window_.Pic1().isEnabled(); },
        [this] { return !window_.Cmd1().isHidden(); }, front_.events(), clock_());
}

void QtToolkit::lookForPads(std::function<void(PadHandler)> look) {
    afterFirstExpose(*window_.windowHandle(), [this, look = std::move(look)] {
        look([this](const input::PadPresses& presses) { pressPad(presses); });
    });
}

void QtToolkit::setCellColour(int cell, CellColour colour) {
    window_.lbl1().setColour(cell, colour);
}

CellColour QtToolkit::cellColour(int cell) const {
    return window_.lbl1().colour(cell);
}

// The drawn grid shows every cell from the start and never hides one.
void QtToolkit::showCell(int /*cell*/) {}

void QtToolkit::setCaption(Label label, std::string_view text) {
    window_.setCaption(label, QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

void QtToolkit::setLabelVisible(Label label, bool visible) {
    window_.label(label).setVisible(visible);
}

void QtToolkit::setButtonVisible(bool visible) {
    window_.Cmd1().setVisible(visible);
}

// QTimer::start() restarts a running timer; a key held down with a fast auto-repeat would then
// hold the tick back for as long as it is held.
void QtToolkit::setTimerEnabled(Timer timer, bool enabled) {
    if (timer == Timer::Tmr1) {
        front_.setTmr1Enabled(enabled, clock_());
        return;
    }
    QTimer& qtimer = timer == Timer::Tmr2 ? tmr2_ : tmr3_;
    if (!enabled) {
        qtimer.stop();
    } else if (!qtimer.isActive()) {
        qtimer.start();
    }
}

// A widget that is disabled loses the focus and does not get it back when enabled again, so it
// is handed back here: keys must reach Pic1 without a click whenever it is enabled.
void QtToolkit::setKeySurfaceEnabled(bool enabled) {
    KeySurface& pic1 = window_.Pic1();
    pic1.setEnabled(enabled);
    if (enabled) {
        pic1.setFocus(Qt::OtherFocusReason);
    }
}

bool QtToolkit::timerEnabled(Timer timer) const {
    switch (timer) {
        case Timer::Tmr1:
            return front_.tmr1Enabled();
        case Timer::Tmr2:
            return tmr2_.isActive();
        case Timer::Tmr3:
            return tmr3_.isActive();
    }
    return false;
}

Qt::TimerType QtToolkit::timerType(Timer timer) const {
    return (timer == Timer::Tmr2 ? tmr2_ : tmr3_).timerType();
}

Switches QtToolkit::switches() const {
    Switches s;
    s.tmr1 = timerEnabled(Timer::Tmr1);
    s.tmr2 = timerEnabled(Timer::Tmr2);
    s.tmr3 = timerEnabled(Timer::Tmr3);
    s.keySurface = window_.Pic1().isEnabled();
    s.button = !window_.Cmd1().isHidden();
    s.message = !window_.label(Label::Lblohje).isHidden();
    s.messageText = window_.caption(Label::Lblohje).toStdString();
    for (std::size_t i = 0; i < kScoreLabels.size(); ++i) {
        s.scoreLabels[i] = !window_.label(kScoreLabels[i]).isHidden();
    }
    return s;
}

}  // namespace grevo
