// Figures of a periodic event from the moments it came.
#include "tickstats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace grevo::bench {

namespace {

double ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

TickStats tickStats(std::chrono::steady_clock::time_point started,
                    const std::vector<std::chrono::steady_clock::time_point>& moments,
                    std::chrono::milliseconds nominal) {
    TickStats stats;
    // A single moment makes no period, and front(), back() and the division by n below need one;
    // the figures then stay zero.
    if (moments.size() < 2) {
        return stats;
    }
    for (std::size_t i = 0; i < moments.size(); ++i) {
        // The comparison adds 0 or 1. With a nominal 50 ms, moments[1] is due at 100 ms: 99 counts
        // as early, 100 does not.
        stats.early += moments[i] < started + static_cast<int>(i + 1) * nominal;
    }
    std::vector<double> periods;
    periods.reserve(moments.size() - 1);
    for (std::size_t i = 1; i < moments.size(); ++i) {
        periods.push_back(ms(moments[i] - moments[i - 1]));
    }
    std::sort(periods.begin(), periods.end());
    const std::size_t n = periods.size();
    stats.periods = static_cast<int>(n);
    stats.minMs = periods.front();
    // An even count takes the mean of the middle two: 10, 11, 13, 20 gives 12.
    stats.medianMs = n % 2 == 1 ? periods[n / 2] : (periods[n / 2 - 1] + periods[n / 2]) / 2;
    // Nearest rank, counted from 1: 150 periods give 148.5, rounded up to 149, so index 148. Below
    // 100 periods this is the longest one.
    const auto p99 = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
    stats.p99Ms = periods[std::max<std::size_t>(p99, 1) - 1];
    stats.maxMs = periods.back();
    // Four periods of 50 ms expect 200; a span of 202 is a drift of 1 percent. The wait before the
    // first moment is left out.
    const double expected = static_cast<double>(n) * static_cast<double>(nominal.count());
    stats.driftPercent = (ms(moments.back() - moments.front()) / expected - 1) * 100;
    return stats;
}

void printTickStats(std::string_view prefix, const TickStats& stats) {
    const auto line = [prefix](const char* name, double value) {
        // The precision bounds the print, as a string_view need not end in a null.
        std::printf("%.*s_%s=%.3f\n", static_cast<int>(prefix.size()), prefix.data(), name, value);
    };
    line("periods", stats.periods);
    line("min_ms", stats.minMs);
    line("median_ms", stats.medianMs);
    line("p99_ms", stats.p99Ms);
    line("max_ms", stats.maxMs);
    line("drift_pct", stats.driftPercent);
    line("early", stats.early);
    std::fflush(stdout);
}

}  // namespace grevo::bench
