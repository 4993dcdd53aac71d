// Figures of a periodic event from the moments it came: the period's shortest, median, 99th
// percentile and worst case, how many came early, and how far the whole run drifted from the
// nominal rhythm.
#pragma once

#include <chrono>
#include <string_view>
#include <vector>

namespace grevo::bench {

struct TickStats {
    int periods = 0;
    double minMs = 0;
    double medianMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
    // (last - first) against periods x nominal, in percent; positive is late.
    double driftPercent = 0;
    // Firings that came before their time: the n-th before n periods after the timer was
    // started. A timer that waits for its time never has one, however late some firings come,
    // since lateness only moves the later times on.
    int early = 0;
};

// in: when the timer was started (no later than the timer itself was), at least two moments it
// fired, in order, and the period they should keep.
TickStats tickStats(std::chrono::steady_clock::time_point started,
                    const std::vector<std::chrono::steady_clock::time_point>& moments,
                    std::chrono::milliseconds nominal);

// out: one "<prefix>_<figure>=<value>" line per figure on standard output, for bench/measure.
void printTickStats(std::string_view prefix, const TickStats& stats);

}  // namespace grevo::bench
