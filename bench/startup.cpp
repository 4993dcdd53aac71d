// The start-up of the game beside a bare Qt window of its size, on the X display that DISPLAY
// names (bench/measure's own Xvfb, with no window manager): from just before each program starts
// to its window mapped, and to its first frame drawn (the first change to the screen's pixels once
// the window is mapped), and the CPU time it has used when it is mapped. One start of each first,
// unmeasured, to warm the caches; then RUNS starts of each in turns, the order swapped every turn
// so that neither program always follows the other. Prints each median as "name=value" lines
// and exits 1 when the game's median to mapped or to its first frame is above 1.1 × the bare
// window's. Each --also NAME=PROGRAM starts one more program in the same turns (another build of
// the game, to compare with), printed under its name.
//
// Usage: grevo_startup [--also NAME=PROGRAM]... RUNS GAME BARE [BARE'S ARGUMENTS]
#include <dirent.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "process.h"
#include "rootwatch.h"

namespace {

using grevo::bench::EventPtr;
using grevo::bench::RootWatch;
using grevo::e2e::Child;
using Clock = std::chrono::steady_clock;

constexpr double kMostRatio = 1.1;

struct Start {
    double mappedMs;
    double drawnMs;
    double cpuMs;
};

// out: the CPU time every thread of process `pid` has used so far, in milliseconds.
double cpuMsOf(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR* dir = opendir(tasks.c_str())) {
        while (const dirent* task = readdir(dir)) {
            std::ifstream stat(tasks + "/" + task->d_name + "/schedstat");
            double run = 0;
            if (task->d_name[0] != '.' && stat >> run) {
                ns += run;
            }
        }
        closedir(dir);
    }
    return ns / 1e6;
}

Start startOnce(RootWatch& watch, const std::vector<std::string>& command) {
    watch.drain();
    const auto started = Clock::now();
    const Child program(command, grevo::e2e::currentEnvironment());
    const auto ms = [started](Clock::time_point at) {
        return std::chrono::duration<double, std::milli>(at - started).count();
    };
    std::optional<Start> start;
    Clock::time_point mapped;
    double cpuMs = 0;
    while (!start) {
        const EventPtr event = watch.next(started + std::chrono::seconds(20));
        if (!event) {
            throw std::runtime_error(command.front() +
                                     " mapped or drew no window: " + program.standardError());
        }
        const int type = event->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY && mapped == Clock::time_point()) {
            mapped = Clock::now();
            cpuMs = cpuMsOf(program.pid());
        } else if (type == watch.damageEvent() && mapped != Clock::time_point()) {
            start = Start{ms(mapped), ms(Clock::now()), cpuMs};
        }
    }
    return *start;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// in: the programs, the game's first and the bare window's second, and their names.
int measure(int runs, const std::vector<std::vector<std::string>>& commands,
            const std::vector<std::string>& names) {
    const char* display = std::getenv("DISPLAY");
    RootWatch watch(display != nullptr ? display : "", true);
    for (const auto& command : commands) {
        startOnce(watch, command);
    }
    std::vector<std::vector<Start>> starts(commands.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t turn = 0; turn < commands.size(); ++turn) {
            const std::size_t which = run % 2 == 0 ? turn : commands.size() - 1 - turn;
            starts[which].push_back(startOnce(watch, commands[which]));
        }
    }
    const auto figure = [&](std::size_t which, double Start::*field) {
        std::vector<double> values;
        for (const Start& start : starts[which]) {
            values.push_back(start.*field);
        }
        return median(values);
    };
    for (std::size_t which = 0; which < commands.size(); ++which) {
        const char* name = names[which].c_str();
        std::printf("%s_mapped_ms=%.1f\n%s_drawn_ms=%.1f\n%s_cpu_mapped_ms=%.1f\n", name,
                    figure(which, &Start::mappedMs), name, figure(which, &Start::drawnMs), name,
                    figure(which, &Start::cpuMs));
    }
    const double mappedRatio = figure(0, &Start::mappedMs) / figure(1, &Start::mappedMs);
    const double drawnRatio = figure(0, &Start::drawnMs) / figure(1, &Start::drawnMs);
    std::printf("mapped_ratio=%.2f\ndrawn_ratio=%.2f\n", mappedRatio, drawnRatio);
    return mappedRatio <= kMostRatio && drawnRatio <= kMostRatio ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> names{"game", "bare"};
    std::vector<std::vector<std::string>> also;
    int first = 1;
    for (; first + 1 < argc && std::string(argv[first]) == "--also"; first += 2) {
        const std::string named = argv[first + 1];
        const auto equals = named.find('=');
        names.push_back(named.substr(0, equals));
        also.push_back({equals == std::string::npos ? named : named.substr(equals + 1)});
    }
    if (argc - first < 3) {
        std::fputs(
            "usage: grevo_startup [--also NAME=PROGRAM]... RUNS GAME BARE [BARE'S ARGUMENTS]\n",
            stderr);
        return 2;
    }
    std::vector<std::vector<std::string>> commands{
        {argv[first + 1]}, std::vector<std::string>(argv + first + 2, argv + argc)};
    commands.insert(commands.end(), also.begin(), also.end());
    try {
        return measure(std::atoi(argv[first]), commands, names);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "grevo_startup: %s\n", error.what());
        return 2;
    }
}
