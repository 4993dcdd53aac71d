// The rhythm of a periodic timer held against a clock. Its events fall due a whole number of
// intervals after it was enabled, so a late wake-up does not shift the ones after it. When the
// clock has run on by more than an interval past a due time (a tab the browser held back in the
// background), the events missed meanwhile are dropped and the rhythm starts again from now: the
// game then runs slow instead of catching up in a burst while the player is away.
#pragma once

namespace grevo {

class Rhythm {
  public:
    // in: the interval between events, in milliseconds.
    explicit Rhythm(double intervalMs) : intervalMs_(intervalMs) {}

    // in: the time it is enabled at, in milliseconds. out: the first event falls due one
    // interval later.
    void start(double nowMs) { dueMs_ = nowMs + intervalMs_; }

    // When the next event falls due.
    double dueMs() const { return dueMs_; }

    // in: the time of a wake-up, never earlier than any time handed in before.
    // out: whether an event is due, or less than kSlackMs from it; when it is, it counts as taken
    // and the next one is set.
    bool take(double nowMs);

    // A browser's timeout waits whole milliseconds and its page reads a coarsened clock, so the
    // wake-up for a due time can read a fraction of a millisecond before it. Turned away, it
    // would have to wait again, and a browser holds a chain of timeouts to at least 4 ms: the
    // event would come that late.
    static constexpr double kSlackMs = 1;

  private:
    double intervalMs_;
    double dueMs_ = 0;
};

}  // namespace grevo
