// The terminal program's words for its command line: its name and its help. It has no toolkit
// whose options it would pass on.
#pragma once

#include "commandline.h"

namespace grevo::terminal {

inline constexpr Words kTerminalWords{
    "grevo-term",
    "Usage: grevo-term\n"
    "Steer a line that never shrinks around a walled field with the arrow keys, in a terminal.\n"
    "\n"
    "  -h, --help          show this help and exit\n"
    "  --version           show the version and exit\n"
    "\n"
    "Any arrow key starts the game and steers. After a crash, press Enter or Space, or click\n"
    "\"Continue\". q or Ctrl-C quits, Ctrl-Z stops. The terminal needs 100 x 28 characters and a\n"
    "UTF-8 locale; NO_COLOR draws without colour. See grevo-term(6).\n",
    {},
    {},
};

}  // namespace grevo::terminal
