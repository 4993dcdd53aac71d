// The terminal's input as the front end's events: the bytes a terminal sends for keys, mouse
// clicks and focus changes, decoded at the edge into the game's key codes and the front end's
// few other events.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grevo::terminal {

enum class InputKind {
    Key,       // `code` is the game's key code: the arrows 37..40, Enter 13, Tab 9, Space 32, ...
    Click,     // the left button pressed at `row`, `column` (from 0) of the terminal's screen
    FocusIn,   // the terminal's window got the focus back (mode 1004)
    FocusOut,  // the terminal's window lost the focus
    Quit,      // Ctrl-C or q
    Suspend,   // Ctrl-Z
};

struct Input {
    InputKind kind = InputKind::Key;
    std::int16_t code = 0;
    int row = 0;
    int column = 0;

    friend bool operator==(const Input&, const Input&) = default;
};

class InputReader {
  public:
    // out: `bytes` are kept to be decoded, after any kept before.
    void feed(std::string_view bytes);
    // in: `flush`: no more bytes came within the escape wait, so a sequence cut short is given up.
    // out: the next whole event, or none while the kept bytes are no whole one.
    std::optional<Input> next(bool flush = false);
    // out: whether bytes are kept that may begin a sequence not yet whole.
    bool waiting() const { return !bytes_.empty(); }

  private:
    std::string bytes_;
};

// A lone Escape, or a sequence cut short, is given up after this long without more bytes: long
// enough for a sequence to arrive whole over SSH, short enough that nobody feels it. ncurses
// waits a whole second by default.
inline constexpr int kEscapeWaitMs = 25;

}  // namespace grevo::terminal
