// Starting where no display can be opened: one clear line and exit status 1, instead of Qt's
// abort with its advice to reinstall the application.
#pragma once

namespace grevo {

// Call before the QApplication is made: from then on, a display that cannot be opened ends the
// program with one line on standard error and status 1.
void failClearlyWithoutDisplay();
// Call once the QApplication is made: Qt's messages go out as usual again.
void endDisplayCheck();

}  // namespace grevo
