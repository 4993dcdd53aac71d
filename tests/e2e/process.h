// Child processes for the tests: started with an exact environment, their output kept in files,
// waited for with a deadline and never left behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace grevo::e2e {

using Environment = std::map<std::string, std::string>;

// out: the environment of this test process.
Environment currentEnvironment();

// How a process ended: its exit status, or the signal that ended it.
struct Ending {
    bool exited = false;
    int status = 0;
    int signal = 0;
};
std::string describe(const Ending& ending);

class Child {
  public:
    // Starts argv[0], found on PATH, with exactly `environment`. Its standard output and error go
    // to files of their own; `keepFd`, when not -1, stays open in the child under its number.
    Child(const std::vector<std::string>& argv, const Environment& environment, int keepFd = -1);
    // A child still running is killed and reaped.
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    // out: its ending if it ends within `timeout`.
    std::optional<Ending> waitFor(std::chrono::milliseconds timeout);
    std::string standardOutput() const;
    std::string standardError() const;

  private:
    pid_t pid_ = -1;
    std::optional<Ending> ending_;
    std::string outPath_;
    std::string errPath_;
};

struct Result {
    Ending ending;
    std::string out;
    std::string err;
};

// Runs a command to its end, killing it when it outlives `timeout` (the ending then shows the
// signal).
Result run(const std::vector<std::string>& argv, const Environment& environment,
           std::chrono::milliseconds timeout = std::chrono::seconds(20));

}  // namespace grevo::e2e
