// Opening the game's window in the middle of the screen, under any window manager or none.
#pragma once

class QWidget;

namespace grevo {

// Shows the top-level `window` for the first time with its frame in the middle of the free area
// of the screen it opens on (see openingscreen.h), also where no window manager places it, and
// with its title bar on the screen where the screen is too small. Where the window manager tells
// the frame's size before mapping, the window opens there at once; where it does not, the window
// manager is asked to centre the frame itself as it maps the window. Either way the window moves
// when it is framed if it still lies off the centre, and again where the window manager changes
// the frame's widths later, until the player first presses a key or button in it. On Wayland the
// compositor places it.
void showCentred(QWidget& window);

}  // namespace grevo
