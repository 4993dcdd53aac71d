// Child processes for the tests.
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

// Starts child processes with fork and exec, collects their output in temporary files and polls
// for their end. Files rather than pipes mean that a child writing a lot never waits for the
// parent to read. Child stores the ending once waitpid has reaped the process; later waits return
// it, and the destructor sends signals only while it is unset. The output is complete only once
// the child has ended.
extern char** environ;

namespace grevo::e2e {

namespace {

std::string temporaryFile(const char* kind) {
    std::string pattern = std::string("/tmp/grevo-e2e-") + kind + "-XXXXXX";
    // mkstemp writes the real name over the X's in place, so the pattern has to be a writable
    // string.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        throw std::runtime_error("cannot make a temporary file");
    }
    close(fd);
    return pattern;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Ending endingOf(int waitStatus) {
    Ending ending;
    if (WIFEXITED(waitStatus)) {
        ending.exited = true;
        ending.status = WEXITSTATUS(waitStatus);
    } else if (WIFSIGNALED(waitStatus)) {
        ending.signal = WTERMSIG(waitStatus);
    }
    return ending;
}

}  // namespace

Environment currentEnvironment() {
    Environment environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        if (equals != std::string::npos) {
            environment[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    return environment;
}

std::string describe(const Ending& ending) {
    return ending.exited ? "exit status " + std::to_string(ending.status)
                         : "signal " + std::to_string(ending.signal);
}

Child::Child(const std::vector<std::string>& argv, const Environment& environment, int keepFd)
    : outPath_(temporaryFile("out")), errPath_(temporaryFile("err")) {
    // Everything the child needs is made before the fork: only async-signal-safe calls follow it.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    std::vector<std::string> entries;
    for (const auto& [name, value] : environment) {
        entries.push_back(name + "=" + value);
    }
    // The pointers are taken only once entries is full, since growing that vector could move its
    // strings.
    std::vector<char*> envp;
    for (std::string& entry : entries) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    // The close-on-exec flag shuts these descriptors in the child at exec, while the copies dup2
    // makes don't inherit it and stay open.
    const int out = open(outPath_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const int err = open(errPath_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);

    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        // Nothing of a test outlives it, however it ends.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        const int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, STDIN_FILENO);
        if (keepFd >= 0) {
            // Clearing the flags drops close-on-exec in the child alone; the parent's descriptor
            // keeps its own.
            fcntl(keepFd, F_SETFD, 0);
        }
        execvpe(args[0], args.data(), envp.data());
        // Reached only when exec fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    close(out);
    close(err);
}

Child::~Child() {
    if (!ending_ && pid_ > 0) {
        kill(pid_, SIGTERM);
        if (!waitFor(std::chrono::seconds(3))) {
            kill(pid_, SIGKILL);
            waitFor(std::chrono::seconds(10));
        }
    }
    unlink(outPath_.c_str());
    unlink(errPath_.c_str());
}

std::optional<Ending> Child::waitFor(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ending_) {
        int status = 0;
        // WNOHANG returns at once, and the check comes before the deadline, so even a timeout of 0
        // notices a child that has already ended.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            ending_ = endingOf(status);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    return ending_;
}

std::string Child::standardOutput() const {
    return slurp(outPath_);
}

std::string Child::standardError() const {
    return slurp(errPath_);
}

Result run(const std::vector<std::string>& argv, const Environment& environment,
           std::chrono::milliseconds timeout) {
    Child child(argv, environment);
    std::optional<Ending> ending = child.waitFor(timeout);
    if (!ending) {
        // The second wait reaps the killed child, so the ending normally reads signal 9 with
        // exited false.
        kill(child.pid(), SIGKILL);
        ending = child.waitFor(std::chrono::seconds(10));
    }
    return {ending.value_or(Ending{}), child.standardOutput(), child.standardError()};
}

}  // namespace grevo::e2e
