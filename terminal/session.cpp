// The terminal front end's one loop.
#include "session.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

#include "terminallayout.h"

namespace grevo::terminal {

namespace {

using std::chrono::steady_clock;

// out: how long ppoll() waits for `due`, `now` being the toolkit's clock's reading: rounded up,
// so that the wake-up never comes before it.
timespec waitFor(steady_clock::time_point due, steady_clock::time_point now) {
    const auto left = due - now;
    // A due time already past must become zero: ppoll() refuses a negative timeout with EINVAL,
    // which would end run() with status 1.
    if (left <= steady_clock::duration::zero()) {
        return {0, 0};
    }
    const auto ns = std::chrono::ceil<std::chrono::nanoseconds>(left).count();
    // The nanosecond part has to stay below one second, so 1.5 s left becomes {1, 500000000}.
    return {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

}  // namespace

// The terminal and the toolkit are kept by reference and must outlive the session.
Session::Session(Tty& tty, TermToolkit& toolkit, Depth depth)
    : tty_(tty), toolkit_(toolkit), painter_(depth), depth_(depth) {}

std::string Session::tooSmallLine(Extent has) {
    return "Grevo needs a terminal of " + std::to_string(terminallayout::kWidth) + " \u00d7 " +
           std::to_string(terminallayout::kHeight) + " characters; this one has " +
           std::to_string(has.width) + " \u00d7 " + std::to_string(has.height) + ".";
}

// shown_ holds the canvas last drawn, or nothing where the screen's content can't be relied on;
// the painter gets it to work out what to send.
void Session::draw(bool whole) {
    // The size is asked for only when it may have changed: SIGWINCH says so.
    if (whole || resized_) {
        resized_ = false;
        measured_ = tty_.extent();
    }
    const Extent extent = measured_;
    const bool fits =
        extent.width >= terminallayout::kWidth && extent.height >= terminallayout::kHeight;
    if (!fits) {
        // The game holds while it cannot be seen whole, and the line says why.
        if (!tooSmall_ || whole || extent.width != extent_.width ||
            extent.height != extent_.height) {
            toolkit_.hold();
            const std::string line = tooSmallLine(extent);
            int length = 0;  // in characters: UTF-8's continuation bytes do not count
            for (char byte : line) {
                length += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
            }
            // Cursor positions count from 1, hence the + 1; a line wider than the terminal starts
            // at column 1.
            const int row = extent.height / 2 + 1;
            const int column = length < extent.width ? (extent.width - length) / 2 + 1 : 1;
            // The line goes to the terminal past the painter, so what the painter remembers no
            // longer holds.
            painter_.forget();
            tty_.write(std::string(kBeginUpdate) + "\x1b[0m\x1b[H\x1b[2J\x1b[" +
                       std::to_string(row) + ";" + std::to_string(column) + "H" + line +
                       std::string(kEndUpdate));
        }
        tooSmall_ = true;
        shown_.reset();
        extent_ = extent;
        return;
    }
    // A new size can move the origin, and then the old canvas no longer matches the places on the
    // screen.
    if (tooSmall_ || whole || extent.width != extent_.width || extent.height != extent_.height) {
        shown_.reset();
    }
    tooSmall_ = false;
    extent_ = extent;
    // With an odd number of spare rows or columns the smaller half comes first: 5 spare leave 2
    // before and 3 after.
    origin_ = {(extent.height - terminallayout::kHeight) / 2,
               (extent.width - terminallayout::kWidth) / 2};
    const Canvas next = compose(toolkit_.scene(), depth_);
    const std::string bytes = painter_.update(shown_, next, origin_.row, origin_.column);
    if (!bytes.empty()) {
        tty_.write(bytes);
    }
    shown_ = next;
}

// Only Quit returns false, which makes run() return 0.
bool Session::handle(const Input& input) {
    switch (input.kind) {
        case InputKind::Quit:
            return false;
        case InputKind::Suspend:
            toolkit_.hold();
            tty_.stop();
            // Drawn whole, with the size asked for again, since both may have changed during the
            // stop.
            draw(true);
            return true;
        case InputKind::FocusOut:
            toolkit_.hold();
            return true;
        // Getting the focus back does not undo the hold made when it was lost.
        case InputKind::FocusIn:
            return true;
        case InputKind::Key:
            // Nothing starts while the field cannot be seen.
            if (!tooSmall_) {
                toolkit_.key(input.code);
            }
            return true;
        case InputKind::Click:
            if (!tooSmall_) {
                // From the screen's coordinates to the canvas's: with the origin at row 3, a click
                // on row 10 is row 7. A click outside the canvas may come out negative, which the
                // toolkit ignores as it matches no button.
                toolkit_.click(input.row - origin_.row, input.column - origin_.column);
            }
            return true;
    }
    return true;
}

void Session::handleSignals() {
    char signals[16];
    ssize_t count = 0;
    // Each byte is one signal's number. The loop ends only when read() gives nothing more, so an
    // emptied pipe has to answer at once instead of blocking.
    while ((count = read(tty_.signalPipe(), signals, sizeof signals)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            switch (signals[i]) {
                case SIGTSTP:
                    toolkit_.hold();
                    tty_.stop();
                    draw(true);
                    break;
                case SIGCONT:
                    // Whoever ran meanwhile may have changed the terminal's modes and screen.
                    toolkit_.hold();
                    tty_.enter();
                    draw(true);
                    break;
                default:  // SIGWINCH
                    resized_ = true;
                    draw(false);
                    break;
            }
        }
    }
}

// Each round waits, then takes signals, input and due timers in that order, and draws last, so one
// update shows all they changed.
int Session::run() {
    draw(true);
    for (;;) {
        // The next timer's due time is on the toolkit's clock, the escape wait on the steady one.
        std::optional<timespec> wait;
        if (const auto due = toolkit_.nextDue()) {
            wait = waitFor(*due, toolkit_.now());
        }
        if (escapeDeadline_) {
            const timespec escape = waitFor(*escapeDeadline_, steady_clock::now());
            // The earlier of the two waits wins, seconds compared first. With neither set, ppoll()
            // gets a null timeout and sleeps until input or a signal comes.
            if (!wait || escape.tv_sec < wait->tv_sec ||
                (escape.tv_sec == wait->tv_sec && escape.tv_nsec < wait->tv_nsec)) {
                wait = escape;
            }
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {tty_.signalPipe(), POLLIN, 0}};
        const int ready = ppoll(fds, 2, wait ? &*wait : nullptr, nullptr);
        // An interrupted wait is no failure: the round goes on without looking at revents.
        if (ready < 0 && errno != EINTR) {
            return 1;
        }
        // Signals come before input so that a resize has moved origin_ before a click is
        // translated by it.
        if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
            handleSignals();
        }
        // A hang-up or error must lead to the read() too, which then reports the end; left out,
        // ppoll() would keep returning at once.
        if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            char bytes[4096];
            const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
            if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
                return 0;  // the terminal is gone
            }
            if (count > 0) {
                input_.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
                // New bytes may complete the sequence, so the wait starts afresh and flush below
                // is false for this round.
                escapeDeadline_.reset();
            }
        }
        const bool flush = escapeDeadline_ && steady_clock::now() >= *escapeDeadline_;
        while (std::optional<Input> input = input_.next(flush)) {
            if (!handle(*input)) {
                return 0;
            }
        }
        // Bytes still kept after next() gave none are an unfinished sequence. The deadline is set
        // only if none is running, so a timer's wake-up in between does not lengthen the wait.
        if (!input_.waiting()) {
            escapeDeadline_.reset();
        } else if (!escapeDeadline_) {
            escapeDeadline_ = steady_clock::now() + std::chrono::milliseconds(kEscapeWaitMs);
        }
        // Timers fire after the keys, so a key read in this round reaches the game before the
        // tick.
        toolkit_.fireDue();
        draw(false);
    }
}

}  // namespace grevo::terminal
