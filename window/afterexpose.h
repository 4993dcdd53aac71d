// A step put off until a window is first on the screen, so that it adds nothing to the start-up.
#pragma once

#include <QWindow>
#include <functional>

namespace grevo {

// out: `step` runs once, from the event loop, after `window` was first exposed (at once if it
// is exposed already); it goes with the window if that never comes.
void afterFirstExpose(QWindow& window, std::function<void()> step);

}  // namespace grevo
