// The real window joined to a game as the program joins them, shown and active, with events
// sent through the window system as a user's would come.
#pragma once

#include <QTest>
#include <optional>

#include "frmgrevo.h"
#include "game.h"
#include "playstate.h"
#include "qttoolkit.h"
#include "random.h"
#include "steering.h"

namespace grevo::robustness {

struct LiveWindow {
    frmgrevo window;
    GameRandom random;
    QtToolkit toolkit{window};
    Game game{toolkit, random};

    // Loads the game, shows the window in the middle of the screen and waits until it is active.
    LiveWindow();

    // out: whether the window is active again (it may take a moment on the window system).
    bool activate();

    // A key pressed and released in the window, delivered to whichever control has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A left click at `where` in the window.
    void click(QPoint where);

    // The timers' events, each only while its timer is enabled. out: whether it fired.
    bool fireTick();
    bool firePause();

    // One careful move before a tick, sent as its arrow key. Real ticks may come while the key is
    // on its way, so the move is chosen again until the key lands before any. out: whether the
    // line still runs and the arrow key reached the game.
    bool steer(CarefulPlayer& player);

    std::optional<PlayState> playState() const { return playStateOf(toolkit.switches()); }
};

}  // namespace grevo::robustness
