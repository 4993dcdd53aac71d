// Opening the game's window in the middle of the screen: the frame asked for before the window
// shows, the window centred as it is mapped, and mended once it is framed and whenever the frame
// changes its widths after that.
#include "placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <optional>

#include "framearithmetic.h"
#include "framegravity.h"
#include "framerequest.h"
#include "framewatch.h"
#include "openingscreen.h"

namespace grevo {

namespace {

// Places the window before it is shown. out: whether it was placed without knowing its frame.
bool placeBeforeShowing(QWidget& window) {
    // A Wayland compositor places its windows itself and tells no client where they are.
    if (QGuiApplication::platformName().startsWith("wayland")) {
        return false;
    }
    const QScreen* screen = openingScreen();
    if (screen == nullptr) {
        return false;
    }
    const QRect available = screen->availableGeometry();
    // Under an X11 window manager the frame is known before mapping only where the window manager
    // answers when asked; where it does not, the client area stands for the whole window.
    const std::optional<QMargins> frame = frameExtentsBeforeMapping(window);
    const QMargins widths = frame.value_or(QMargins());
    // The client area's own place, so that the frame lands where it was planned whether or not Qt
    // has learnt the frame's size yet.
    window.setGeometry(
        centredFrame(window.size().grownBy(widths), available).marginsRemoved(widths));
    // Where the window manager did not centre the frame after all, or not to the pixel, or framed
    // the window otherwise than it answered, the window moves as soon as the frame's size is
    // known; and where it changes the frame's widths later, once more. On a machine at rest the
    // frame asked for is the frame made, and nothing moves.
    whileFraming(window, [&window, available](QMargins framed, std::optional<QRect> framedAt) {
        if (const auto moved = clientOnceFramed(window.size(), framed, framedAt, available)) {
            window.setGeometry(*moved);
        }
    });
    return !frame;
}

}  // namespace

void showCentred(QWidget& window) {
    const bool frameGuessed = placeBeforeShowing(window);
    window.show();
    if (frameGuessed) {
        centreFrameAsMapped(window);
    }
}

}  // namespace grevo
