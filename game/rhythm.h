// The rhythm of a periodic timer held against a clock, for any front end that wakes itself up
// for its timers. Its events fall due a whole number of intervals after it was enabled, so a late
// wake-up does not shift the ones after it. When the clock has run on by more than an interval
// past a due time (a process held back or stopped meanwhile), the events missed meanwhile are
// dropped and the rhythm starts again from now: the game then runs slow instead of catching up in
// a burst while the player is away.
#pragma once

namespace grevo {

class Rhythm {
  public:
    // in: the interval between events, and how early before its due time an event may be taken
    // (kCoarseClockSlackMs, or 0 where the clock and the wait are exact), in milliseconds.
    Rhythm(double intervalMs, double slackMs) : intervalMs_(intervalMs), slackMs_(slackMs) {}

    // in: the time it is enabled at, in milliseconds. out: the first event falls due one
    // interval later.
    void start(double nowMs) { dueMs_ = nowMs + intervalMs_; }

    // When the next event falls due.
    double dueMs() const { return dueMs_; }

    // in: the time of a wake-up, never earlier than any time handed in before.
    // out: whether an event is due, or less than the slack from it; when it is, it counts as
    // taken and the next one is set.
    bool take(double nowMs);

    // A wake-up that can only wait whole milliseconds on a coarsened clock (a browser's timeout)
    // can read a fraction of a millisecond before its due time. Turned away, it would have to
    // wait again, and a browser holds a chain of timeouts to at least 4 ms: the event would come
    // that late. A front end whose clock and wait are exact has no slack, and so never takes an
    // event early.
    static constexpr double kCoarseClockSlackMs = 1;

  private:
    double intervalMs_;
    double slackMs_;
    double dueMs_ = 0;
};

}  // namespace grevo
