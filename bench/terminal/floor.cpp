// The floor of the terminal's start-up: a program that only sets the terminal up as grevo-term
// does (its terminfo entry, raw keys, the alternate screen and the reports) and writes the frame
// it is handed, in one write, then waits to be ended.
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
// clang-format off
#include <curses.h>
#include <term.h>
// clang-format on

namespace {

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    return value == nullptr || value == reinterpret_cast<const char*>(-1) ? "" : value;
}

}  // namespace

// Usage: grevo_term_floor FRAME
int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string frame((std::istreambuf_iterator<char>(in)), {});
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        return 2;
    }
    termios raw{};
    tcgetattr(STDIN_FILENO, &raw);
    cfmakeraw(&raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    const std::string out = capability("smcup") + capability("civis") + capability("smkx") +
                            "\x1b[?1000h\x1b[?1006h\x1b[?1004h" + frame;
    if (write(STDOUT_FILENO, out.data(), out.size()) < 0) {
        return 1;
    }
    pause();
    return 0;
}
