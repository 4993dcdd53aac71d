// Ending the program once its event loop has returned.
#pragma once

namespace grevo {

// Call with the event loop's result while the QApplication still exists. out: `status`, for main
// to return where tearing the window system's connection down is safe; elsewhere the process
// ends here with `status`.
int endAfterEventLoop(int status);

}  // namespace grevo
