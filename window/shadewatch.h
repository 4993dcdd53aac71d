// The window rolled up into its title bar (shaded) by an X11 window manager. Some keep a shaded
// window mapped and focused (Openbox, Fluxbox), so neither a hide nor the focus going tells that
// the player can no longer see the field.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QWidget;

namespace grevo {

// out: a watch that calls `shaded` each time the window manager shades the top-level `window`
// (its _NET_WM_STATE gains _NET_WM_STATE_SHADED); nothing where the platform is not X11. The
// watch ends when it is let go, or with the window.
std::unique_ptr<QObject> watchShading(QWidget& window, std::function<void()> shaded);

}  // namespace grevo
