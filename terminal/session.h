// The terminal front end's one loop: it waits in poll() for a key, a signal or the next timer's
// due time, and nothing else, hands each event to the toolkit, and then brings the screen up to
// date in one write.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "canvas.h"
#include "input.h"
#include "palette.h"
#include "termtoolkit.h"
#include "tty.h"

namespace grevo::terminal {

class Session {
  public:
    Session(Tty& tty, TermToolkit& toolkit, Depth depth);

    // out: runs until the player quits or the terminal goes; the status to exit with.
    int run();

    // The line a terminal too small for the game shows, centred.
    static std::string tooSmallLine(Extent has);

  private:
    // out: false where the player ended the program.
    bool handle(const Input& input);
    void handleSignals();
    // out: the screen shows the scene: only what changed, or everything where `whole`.
    void draw(bool whole);

    Tty& tty_;
    TermToolkit& toolkit_;
    Painter painter_;
    Depth depth_;
    std::optional<Canvas> shown_;
    InputReader input_;
    // The terminal's size as last asked for, whether SIGWINCH came since, and the size the
    // screen was drawn for.
    Extent measured_;
    bool resized_ = true;
    Extent extent_;
    // Where the canvas's top-left character lies on a larger terminal's screen.
    struct Origin {
        int row = 0;
        int column = 0;
    };
    Origin origin_;
    bool tooSmall_ = false;
    // While kept bytes may begin a sequence: when they are given up.
    std::optional<std::chrono::steady_clock::time_point> escapeDeadline_;
};

}  // namespace grevo::terminal
