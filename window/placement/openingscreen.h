// The screen the game's window opens on, where the desktop has several.
#pragma once

class QScreen;

namespace grevo {

// out: the monitor the desktop marks as its primary one; where it marks none, the one holding
// the pointer; nullptr where there is no screen at all.
QScreen* openingScreen();

}  // namespace grevo
