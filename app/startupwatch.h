// Starting where the platform or its window cannot be had: one line that says what failed and
// exit status 1, instead of Qt's abort with its advice to reinstall the application.
#pragma once

namespace grevo {

// Call before the QApplication is made, with the arguments main has. From then on a fatal Qt
// message ends the program with one line on standard error and status 1; Qt's other messages and
// whatever the platform's libraries write to standard error are held back meanwhile.
void watchStartup(int argc, char** argv);
// Call once the QApplication is made: what was written to standard error goes out.
void platformStarted();
// Call once the window has been shown: Qt's messages go out as usual again, the held ones first.
void endStartupWatch();

}  // namespace grevo
