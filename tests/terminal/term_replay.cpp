// Plays the scripted game (scripted_game.txt's format) on the terminal front end, and writes what
// the player sees at each checkpoint in the format the window's replay writes: checkpoints.json
// with the cell colours, captions and the button, beside checkpoint-N.ans, every byte the
// terminal was sent up to that checkpoint, and layout.json, where the controls lie on it. The
// terminal test reads the screens back through a terminal model and compares both.
//
// Keys and clicks arrive as the bytes a terminal sends for them and are decoded as the program
// decodes them; the tick and the pause's end come from the toolkit's own timers at their due
// times on the script's clock, and Tmr1 counts by that clock.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "canvas.h"
#include "game.h"
#include "input.h"
#include "random.h"
#include "scene.h"
#include "scripted_steps.h"
#include "termtoolkit.h"

namespace {

using namespace grevo;
using namespace grevo::terminal;
using Milliseconds = std::chrono::milliseconds;

// The bytes a terminal sends for the script's key codes, both cursor modes' arrows among them.
std::string bytesOf(int keyCode) {
    switch (keyCode) {
        case kKeyLeft:
            return "\x1b[D";
        case kKeyUp:
            return "\x1bOA";
        case kKeyRight:
            return "\x1b[C";
        case kKeyDown:
            return "\x1bOB";
        default:
            break;
    }
    if (keyCode >= 'A' && keyCode <= 'Z') {
        return std::string(1, static_cast<char>(keyCode - 'A' + 'a'));
    }
    return std::string(1, static_cast<char>(keyCode));
}

class Replay {
  public:
    explicit Replay(Depth depth) : painter_(depth), depth_(depth) {
        toolkit_.drive(game_);
        draw();
    }

    void wait(Milliseconds span) {
        const IdleTimer::Instant end = now_ + span;
        while (const auto due = toolkit_.nextDue()) {
            if (*due > end) {
                break;
            }
            now_ = *due;
            toolkit_.fireDue();
            draw();
        }
        now_ = end;
    }

    void send(const std::string& bytes) {
        reader_.feed(bytes);
        while (const auto input = reader_.next(true)) {
            if (input->kind == InputKind::Key) {
                toolkit_.key(input->code);
            } else if (input->kind == InputKind::Click) {
                toolkit_.click(input->row, input->column);
            }
        }
        draw();
    }

    // A left click in the middle of the button's place, as an SGR mouse report.
    void click() {
        const terminallayout::Place& cmd1 = terminallayout::kCmd1;
        send("\x1b[<0;" + std::to_string(cmd1.column + cmd1.width / 2 + 1) + ";" +
             std::to_string(cmd1.row + 1) + "M");
    }

    std::string check() const {
        std::vector<testing::LabelSeen> labels;
        for (Label label : kPlayLabels) {
            const auto i = static_cast<std::size_t>(label);
            labels.push_back({std::string(look::lookOf(label).name), toolkit_.scene().captions[i],
                              toolkit_.scene().shown[i]});
        }
        return testing::checkpointJson([this](int cell) { return toolkit_.cellColour(cell); },
                                       labels, toolkit_.scene().button);
    }

    const std::string& sent() const { return sent_; }

  private:
    void draw() {
        const Canvas next = compose(toolkit_.scene(), depth_);
        sent_ += painter_.update(shown_, next, 0, 0);
        shown_ = next;
    }

    IdleTimer::Instant now_{};
    TermToolkit toolkit_{[this] { return now_; }};
    GameRandom random_;
    Game game_{toolkit_, random_};
    InputReader reader_;
    Painter painter_;
    Depth depth_;
    std::optional<Canvas> shown_;
    std::string sent_;
};

// out: where the controls lie on the terminal, for the test that reads the screens.
std::string layoutJson() {
    std::string json =
        "{\"field_top\":" + std::to_string(terminallayout::kFieldTop) + ",\"labels\":{";
    const char* separator = "";
    for (const terminallayout::LabelPlace& label : terminallayout::kLabels) {
        json += separator + testing::quoted(std::string(label.look->name)) +
                ":{\"row\":" + std::to_string(label.place.row) +
                ",\"column\":" + std::to_string(label.place.column) +
                ",\"width\":" + std::to_string(label.place.width) +
                ",\"centred\":" + (label.look->align == look::Align::Centre ? "true" : "false") +
                "}";
        separator = ",";
    }
    const terminallayout::Place& cmd1 = terminallayout::kCmd1;
    return json + "},\"button\":{\"row\":" + std::to_string(cmd1.row) +
           ",\"column\":" + std::to_string(cmd1.column) +
           ",\"width\":" + std::to_string(cmd1.width) +
           ",\"caption\":" + testing::quoted(std::string(look::kCmd1Caption)) + "}}\n";
}

}  // namespace

// Usage: grevo_term_replay SCRIPT OUTDIR
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: grevo_term_replay SCRIPT OUTDIR\n", stderr);
        return 2;
    }
    std::ifstream script(argv[1]);
    if (!script) {
        std::fprintf(stderr, "grevo_term_replay: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string outDir = argv[2];
    try {
        Replay replay(Depth::True);
        std::string checkpoints = "[";
        int count = 0;
        for (const testing::Step& step : testing::readSteps(script)) {
            switch (step.kind) {
                case testing::Step::Kind::Wait:
                    replay.wait(Milliseconds(step.value));
                    break;
                case testing::Step::Kind::Key:
                    replay.send(bytesOf(step.value));
                    break;
                case testing::Step::Kind::Click:
                    replay.click();
                    break;
                case testing::Step::Kind::Check:
                    checkpoints += (count > 0 ? ",\n" : "\n") + replay.check();
                    std::ofstream(outDir + "/checkpoint-" + std::to_string(count) + ".ans",
                                  std::ios::binary)
                        << replay.sent();
                    ++count;
                    break;
            }
        }
        std::ofstream(outDir + "/checkpoints.json") << checkpoints << "\n]\n";
        std::ofstream(outDir + "/layout.json") << layoutJson();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "grevo_term_replay: %s\n", error.what());
        return 1;
    }
    return 0;
}
