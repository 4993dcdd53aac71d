// What every desktop's game shares: waiting for the screen to show something.
#include "desktop.h"

#include <stdexcept>
#include <thread>

namespace grevo::e2e {

// Asks before looking at the clock, so `done` runs at least once even with a zero timeout. A slow
// `done` can overrun the deadline, since it is never interrupted.
void waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
               const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error(what);
        }
        std::this_thread::sleep_for(50ms);
    }
}

// A failed capture throws, so the waiting methods below end with it too instead of trying again.
Image Game::screenshot() const {
    std::string error;
    if (std::optional<Image> image = capture(error)) {
        return std::move(*image);
    }
    // A window that went away is told apart from a game that went away.
    const std::optional<Ending> ending = process_->waitFor(0ms);
    throw std::runtime_error(
        "no screenshot (" + error + "); the game " +
        (ending ? "ended with " + describe(*ending) + ": " + process_->standardError()
                : std::string("still runs")));
}

// Takes at least one screenshot and does not pause between them. One begun before the deadline
// still counts if it finishes after it.
std::optional<Image> Game::waitFor(const Test& test, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        Image image = screenshot();
        if (test(image)) {
            return image;
        }
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

std::optional<Image> Game::waitForSteady(const Test& test,
                                         std::chrono::milliseconds timeout) const {
    std::optional<Image> previous;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        Image image = screenshot();
        if (!test(image)) {
            // A failing screenshot breaks the run: of passing A, failing B, A, A, only the fourth
            // is returned, since the third has nothing to match.
            previous.reset();
        } else if (previous && *previous == image) {
            return image;
        } else {
            previous = std::move(image);
        }
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

bool Game::staysAs(const Image& image, int looks, std::chrono::milliseconds span) const {
    const auto until = std::chrono::steady_clock::now() + span;
    // Goes on until both limits are met: with 5 looks and 300 ms, screenshots of 100 ms each take
    // 500 ms, while ones of 10 ms each go on for about 30 looks.
    for (int look = 0; look < looks || std::chrono::steady_clock::now() < until; ++look) {
        if (!(screenshot() == image)) {
            return false;
        }
    }
    return true;
}

}  // namespace grevo::e2e
