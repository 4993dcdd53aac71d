// A window mapped before its children are shown.
#pragma once

#include <functional>

class QWidget;

namespace grevo {

// Runs `show`, which shows the top-level `window`, with the window's children that would show
// with it held back until it returns; then shows them, before anything is drawn, and gives the
// keyboard focus back to the child that had it. A child shown with its window tells Qt's
// accessibility bridge before the window is mapped, and the bridge's first word connects to the
// session bus, or launches one where none is named; the window alone tells it once mapped.
void showBeforeChildren(QWidget& window, const std::function<void()>& show);

}  // namespace grevo
