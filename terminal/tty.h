// The terminal the program runs on: whether it can run there at all, what it says of its colours,
// and its modes taken over and given back on every way out, signals included.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "palette.h"

namespace grevo::terminal {

struct Extent {
    int width = 0;
    int height = 0;
};

// out: why the program cannot run in these surroundings, as the one line it writes (without the
// program's name and the newline), or none where it can. On none, the terminal's terminfo
// entry is loaded and the locale set from the environment.
std::optional<std::string> surroundingsProblem();

// in: surroundingsProblem() found none. out: what the environment and terminfo say of colour.
ColourFacts colourFacts();

// Standard input and output, which are one terminal. Made, it has taken the terminal over: raw
// keys, the alternate screen, no cursor, the keypad's and the mouse's reports, focus reports. It
// gives all of it back when it goes, and on every signal that ends the program, which it then
// raises again.
class Tty {
  public:
    Tty();
    ~Tty();
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    // out: the terminal taken over again, as after a stop.
    void enter();
    // out: the terminal as it was before, modes, cursor, colours and screen.
    void leave();

    Extent extent() const;
    // out: all of `bytes` written, in one write where the terminal takes them at once.
    void write(std::string_view bytes) const;
    // The read end of the pipe that the signals the loop handles (SIGWINCH, SIGTSTP, SIGCONT)
    // write their numbers to, one byte each.
    int signalPipe() const;
    // out: the program stopped as by Ctrl-Z, the terminal given back meanwhile; returns once it
    // is continued, with the terminal taken over again.
    void stop();
};

}  // namespace grevo::terminal
