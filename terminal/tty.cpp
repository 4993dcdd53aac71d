// The terminal the program runs on. term.h names its capabilities as macros (columns, lines,
// ...), so this file alone includes it and avoids those words.
#include "tty.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
// clang-format off
#include <curses.h>
#include <term.h>
// clang-format on

namespace grevo::terminal {

namespace {

// What a signal handler needs to give the terminal back: a handler can reach nothing else, so
// these live for the whole program, filled before any handler is installed.
struct Restore {
    termios saved{};
    char leave[512] = {};
    std::size_t leaveLength = 0;
    // Set by enter() and cleared by giveBack(), so leaving twice, as when a destructor runs after
    // leave(), restores only once.
    volatile sig_atomic_t entered = 0;
    // Both ends stay -1 until the pipe is made, and go back to -1 if that fails; signalPipe() then
    // returns -1.
    int pipe[2] = {-1, -1};
};
Restore restore;

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP,  SIGQUIT, SIGINT, SIGPIPE,
                                  SIGSEGV, SIGABRT, SIGBUS,  SIGFPE, SIGILL};
constexpr int kLoopSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};

std::string capability(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr answers null for a capability the terminal lacks and -1 for a name that is no
    // string capability. Both become empty text, which callers can append or test.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
        return {};
    }
    return value;
}

// Unset and empty look the same to callers, so an empty NO_COLOR does not turn colour off.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// A write may take only part: if 60 of 100 bytes go out, the next round sends the other 40. An
// interrupted write is retried; any other error drops the rest silently.
void writeAll(const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

// Only calls that are safe in a handler: write and tcsetattr.
void giveBack() {
    if (restore.entered) {
        // Cleared first, so that an ending signal landing during the writes does not send the
        // sequence again.
        restore.entered = 0;
        writeAll(restore.leave, restore.leaveLength);
        tcsetattr(STDIN_FILENO, TCSANOW, &restore.saved);
    }
}

void onEndingSignal(int signal) {
    giveBack();
    // The default action must be back before the raise, or this handler would run again. The
    // raised signal stays blocked until the handler returns, then ends the process with the status
    // its parent expects.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onLoopSignal(int signal) {
    // The interrupted code may be about to read errno, which the write can change.
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    // The pipe does not block, so a full one loses the byte rather than hanging the handler.
    [[maybe_unused]] const ssize_t ignored = ::write(restore.pipe[1], &byte, 1);
    errno = saved;
}

void install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

// The order matters: capability() needs the entry that setupterm loads, and the character set is
// known only once the locale is set.
std::optional<std::string> surroundingsProblem() {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        return "standard input and output must be a terminal";
    }
    const std::string term = variable("TERM");
    if (term.empty()) {
        return "TERM is not set, so the terminal's kind is unknown";
    }
    int error = 0;
    // Given a place for the error, setupterm returns instead of printing a message and exiting; -1
    // there means the database was not found.
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        return error == -1 ? "no terminfo database is found for TERM '" + term + "'"
                           : "TERM '" + term + "' has no terminfo entry";
    }
    if (term == "dumb" || capability("cup").empty()) {
        return "the terminal '" + term + "' cannot place the cursor";
    }
    std::setlocale(LC_ALL, "");
    const std::string codeset = nl_langinfo(CODESET);
    if (codeset != "UTF-8") {
        return "the locale's character set " + codeset +
               " cannot show the field's half blocks; a UTF-8 locale can (such as "
               "LC_ALL=C.UTF-8)";
    }
    return std::nullopt;
}

ColourFacts colourFacts() {
    ColourFacts facts;
    facts.noColor = !variable("NO_COLOR").empty();
    facts.colorTerm = variable("COLORTERM");
    // A flag that is absent or unknown gives 0 or a negative number, so only a positive answer
    // counts.
    facts.rgb = tigetflag("RGB") > 0;
    facts.colours = tigetnum("colors");
    return facts;
}

// The modes are saved before enter() changes them, and the leaving bytes and the pipe are ready
// before a handler can use them.
Tty::Tty() {
    tcgetattr(STDIN_FILENO, &restore.saved);
    // Focus reports, the mouse's clicks in SGR form, the keypad's own codes, no cursor, the
    // alternate screen; given back in the reverse order, the colours too.
    const std::string smcup = capability("smcup");
    const std::string rmcup = capability("rmcup");
    // Built now because a handler cannot look up capabilities or allocate. Without rmcup, the
    // screen is cleared instead.
    const std::string leave = "\x1b[?1004l\x1b[?1006l\x1b[?1000l" + capability("rmkx") + "\x1b[0m" +
                              capability("cnorm") + (rmcup.empty() ? "\x1b[H\x1b[2J" : rmcup);
    std::memcpy(restore.leave, leave.data(), std::min(leave.size(), sizeof restore.leave));
    restore.leaveLength = std::min(leave.size(), sizeof restore.leave);
    if (pipe2(restore.pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        restore.pipe[0] = restore.pipe[1] = -1;
    }
    for (int signal : kEndingSignals) {
        install(signal, onEndingSignal);
    }
    for (int signal : kLoopSignals) {
        install(signal, onLoopSignal);
    }
    enter();
}

Tty::~Tty() {
    leave();
}

void Tty::enter() {
    // Starts from the saved modes each time, so entering again after a stop gives the same result.
    // Raw mode also delivers Ctrl-C and Ctrl-Z as bytes, not signals.
    termios raw = restore.saved;
    cfmakeraw(&raw);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    const std::string enter = capability("smcup") + capability("civis") + capability("smkx") +
                              "\x1b[?1000h\x1b[?1006h\x1b[?1004h";
    // Set before the write, so a signal in the middle of it still gives the terminal back.
    restore.entered = 1;
    write(enter);
}

void Tty::leave() {
    giveBack();
}

Extent Tty::extent() const {
    winsize size{};
    // A failed query gives an extent of 0 x 0.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
        return {};
    }
    return {size.ws_col, size.ws_row};
}

void Tty::write(std::string_view bytes) const {
    writeAll(bytes.data(), bytes.size());
}

int Tty::signalPipe() const {
    return restore.pipe[0];
}

void Tty::stop() {
    leave();
    std::signal(SIGTSTP, SIG_DFL);
    // With the default action the process stops here and goes on from this point once continued;
    // the loop's handler is then put back before the terminal is taken over.
    std::raise(SIGTSTP);
    install(SIGTSTP, onLoopSignal);
    enter();
}

}  // namespace grevo::terminal
