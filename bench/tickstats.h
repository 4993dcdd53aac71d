// Figures of a periodic event from the moments it came: the period's median, 99th percentile
// and worst case, and how far the whole run drifted from the nominal rhythm.
#pragma once

#include <chrono>
#include <string_view>
#include <vector>

namespace grevo::bench {

struct TickStats {
    int periods = 0;
    double medianMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
    // (last - first) against periods x nominal, in percent; positive is late.
    double driftPercent = 0;
};

// in: at least two moments, in order, and the period they should keep.
TickStats tickStats(const std::vector<std::chrono::steady_clock::time_point>& moments,
                    std::chrono::milliseconds nominal);

// out: one "<prefix>_<figure>=<value>" line per figure on standard output, for bench/measure.
void printTickStats(std::string_view prefix, const TickStats& stats);

}  // namespace grevo::bench
