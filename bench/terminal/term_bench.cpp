// Measures grevo-term as a whole process on a pseudo-terminal: the bytes of each tick in steady
// play (one cell and the score changing), the first whole frame, the wake-ups while waiting and
// per tick while playing, the time from the start to the first frame's last byte beside a floor
// program that only sets the terminal up and writes the same frame, and the resident memory.
// Prints each figure with its target and exits 1 when one is missed.
//
// Usage: grevo_term_bench GREVO_TERM STEADY FLOOR WORKDIR
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <poll.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::string_view kBegin = "\x1b[?2026h";
constexpr std::string_view kEnd = "\x1b[?2026l";

// A program on a pseudo-terminal of the game's size.
class OnPty {
  public:
    OnPty(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
        winsize size{28, 100, 0, 0};
        started_ = Clock::now();
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ < 0) {
            throw std::runtime_error("forkpty failed");
        }
        if (pid_ == 0) {
            std::vector<char*> args;
            for (const std::string& a : argv) {
                args.push_back(const_cast<char*>(a.c_str()));
            }
            args.push_back(nullptr);
            std::vector<char*> envs;
            for (const std::string& e : env) {
                envs.push_back(const_cast<char*>(e.c_str()));
            }
            envs.push_back(nullptr);
            execve(args[0], args.data(), envs.data());
            _exit(127);
        }
    }
    ~OnPty() {
        kill(pid_, SIGTERM);
        // Read on so that the program can write its last bytes and end.
        while (read(master_, buffer_, sizeof buffer_) > 0) {
        }
        waitpid(pid_, nullptr, 0);
        close(master_);
    }

    // out: reads until `done(output)` holds; throws after a generous deadline.
    void readUntil(const std::function<bool(const std::string&)>& done) {
        const auto end = Clock::now() + 60s;
        while (!done(out_)) {
            if (Clock::now() > end) {
                throw std::runtime_error("the program never wrote what was waited for");
            }
            pump(50);
        }
    }
    // out: reads whatever comes for `span`.
    void readFor(Clock::duration span) {
        const auto end = Clock::now() + span;
        while (Clock::now() < end) {
            pump(10);
        }
    }
    void send(std::string_view bytes) {
        if (write(master_, bytes.data(), bytes.size()) < 0) {
            throw std::runtime_error("cannot write to the terminal");
        }
    }

    // out: a figure of /proc/PID/status, such as voluntary_ctxt_switches or VmHWM (in kB).
    long status(const std::string& key) const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(in, line)) {
            if (line.starts_with(key + ":")) {
                return std::stol(line.substr(key.size() + 1));
            }
        }
        throw std::runtime_error("no " + key + " in the program's status");
    }

    const std::string& out() const { return out_; }
    Clock::time_point started() const { return started_; }
    Clock::time_point lastByte() const { return lastByte_; }

  private:
    void pump(int ms) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, ms) > 0) {
            const ssize_t n = read(master_, buffer_, sizeof buffer_);
            if (n > 0) {
                out_.append(buffer_, static_cast<std::size_t>(n));
                lastByte_ = Clock::now();
            }
        }
    }

    pid_t pid_ = -1;
    int master_ = -1;
    std::string out_;
    char buffer_[65536];
    Clock::time_point started_;
    Clock::time_point lastByte_;
};

std::size_t count(const std::string& text, std::string_view what, std::size_t from = 0) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what, from); at != std::string::npos;
         at = text.find(what, at + what.size())) {
        ++n;
    }
    return n;
}

bool wholeFrame(const std::string& out) {
    return out.find(kEnd) != std::string::npos;
}

std::string firstFrame(const std::string& out) {
    const std::size_t begin = out.find(kBegin);
    const std::size_t end = out.find(kEnd);
    return out.substr(begin, end + kEnd.size() - begin);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int missed = 0;

void report(const char* what, double value, const char* unit, const char* target, bool met) {
    std::printf("%-52s %10.2f %-6s target %-10s %s\n", what, value, unit, target,
                met ? "" : "MISSED");
    missed += met ? 0 : 1;
}

struct Play {
    double bytesPerTick;
    double wakeUpsPerTick;
    double wakeUpsPerSecondWaiting;
    std::size_t firstFrameBytes;
    long residentKiB;
    long peakKiB;
    std::string frame;
};

// Steady play: waits on the opening screen, then runs right for two seconds of ticks.
Play playSteady(const std::string& program, std::vector<std::string> env) {
    OnPty game({program}, env);
    game.readUntil(wholeFrame);
    Play play{};
    play.frame = firstFrame(game.out());
    play.firstFrameBytes = play.frame.size();

    const long waitingBefore = game.status("voluntary_ctxt_switches");
    game.readFor(3s);
    play.wakeUpsPerSecondWaiting = (game.status("voluntary_ctxt_switches") - waitingBefore) / 3.0;

    game.send("\x1b[C");
    // The first tick's frame, then two seconds of ticks counted from there.
    const std::size_t frames = count(game.out(), kBegin);
    game.readUntil([frames](const std::string& out) { return count(out, kBegin) > frames + 1; });
    const std::size_t from = game.out().rfind(kBegin);
    const long playingBefore = game.status("voluntary_ctxt_switches");
    game.readFor(2s);
    const long switches = game.status("voluntary_ctxt_switches") - playingBefore;
    const std::string ticks = game.out().substr(from);
    const std::size_t tickCount = count(ticks, kBegin) - 1;
    const std::size_t last = ticks.rfind(kBegin);
    play.bytesPerTick = static_cast<double>(last) / tickCount;
    play.wakeUpsPerTick = static_cast<double>(switches) / tickCount;
    play.residentKiB = game.status("VmRSS");
    play.peakKiB = game.status("VmHWM");
    return play;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: grevo_term_bench GREVO_TERM STEADY FLOOR WORKDIR\n", stderr);
        return 2;
    }
    const std::string game = argv[1];
    const std::string steady = argv[2];
    const std::string floorProgram = argv[3];
    const std::string frameFile = std::string(argv[4]) + "/first-frame";
    const std::vector<std::string> env256{"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    std::vector<std::string> envTrue = env256;
    envTrue.push_back("COLORTERM=truecolor");
    try {
        const Play palette = playSteady(steady, env256);
        const Play direct = playSteady(steady, envTrue);
        report("bytes per tick, steady play, 256 colours", palette.bytesPerTick, "B", "<= 64",
               palette.bytesPerTick <= 64);
        report("bytes per tick, steady play, 24-bit colour", direct.bytesPerTick, "B", "<= 64",
               direct.bytesPerTick <= 64);
        report("first whole frame, 256 colours", palette.firstFrameBytes / 1024.0, "KiB", "<= 16",
               palette.firstFrameBytes <= 16 * 1024);
        report("first whole frame, 24-bit colour", direct.firstFrameBytes / 1024.0, "KiB", "<= 16",
               direct.firstFrameBytes <= 16 * 1024);
        report("wake-ups per second while waiting", palette.wakeUpsPerSecondWaiting, "/s", "0",
               palette.wakeUpsPerSecondWaiting == 0);
        report("wake-ups per tick while playing", palette.wakeUpsPerTick, "", "1.00",
               palette.wakeUpsPerTick <= 1.05);
        report("resident memory while playing", palette.residentKiB / 1024.0, "MiB", "-", true);
        report("resident memory, peak", palette.peakKiB / 1024.0, "MiB", "-", true);

        std::ofstream(frameFile, std::ios::binary) << palette.frame;
        // In turns, the order swapped each turn, after one start of each to warm the caches.
        std::vector<double> gameMs;
        std::vector<double> floorMs;
        const int runs = 20;
        for (int run = -1; run < runs; ++run) {
            for (int turn = 0; turn < 2; ++turn) {
                const bool isGame = (turn == 0) == (run % 2 == 0);
                OnPty p(isGame ? std::vector<std::string>{game}
                               : std::vector<std::string>{floorProgram, frameFile},
                        env256);
                p.readUntil(wholeFrame);
                const double ms =
                    std::chrono::duration<double, std::milli>(p.lastByte() - p.started()).count();
                if (run >= 0) {
                    (isGame ? gameMs : floorMs).push_back(ms);
                }
            }
        }
        const double g = median(gameMs);
        const double f = median(floorMs);
        report("start to the first frame's last byte, grevo-term", g, "ms", "-", true);
        report("start to the first frame's last byte, floor", f, "ms", "-", true);
        report("start-up, grevo-term / floor", g / f, "x", "<= 1.5", g / f <= 1.5);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "grevo_term_bench: %s\n", error.what());
        return 2;
    }
    return missed > 0 ? 1 : 0;
}
