// The scripted game's steps (scripted_game.txt's format) and the checkpoint every replay writes,
// shared by the front ends' replay programs so that they read the same script and print the
// same format.
#pragma once

#include <cstdio>
#include <istream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cellcolour.h"
#include "playfield.h"

namespace grevo::testing {

struct Step {
    enum class Kind { Wait, Key, Click, Check };
    Kind kind;
    int value = 0;  // the milliseconds of a wait, the code of a key
};

// out: the script's steps; throws on a line that is no step.
inline std::vector<Step> readSteps(std::istream& script) {
    std::vector<Step> steps;
    std::string line;
    while (std::getline(script, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string step;
        if (!(words >> step)) {
            continue;
        }
        int value = 0;
        if (step == "wait" && words >> value) {
            steps.push_back({Step::Kind::Wait, value});
        } else if (step == "key" && words >> value) {
            steps.push_back({Step::Kind::Key, value});
        } else if (step == "click") {
            steps.push_back({Step::Kind::Click});
        } else if (step == "check") {
            steps.push_back({Step::Kind::Check});
        } else {
            throw std::runtime_error("not a step: " + line);
        }
    }
    return steps;
}

inline std::string hexOf(const CellColour& c) {
    char text[7];
    std::snprintf(text, sizeof text, "%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

inline std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + '"';
}

struct LabelSeen {
    std::string name;
    std::string text;
    bool shown = false;
};

// out: one checkpoint as a JSON object: the 5000 cells' colours, the five labels play changes
// and whether "Continue" is shown.
template <typename CellAt>
std::string checkpointJson(CellAt cellAt, const std::vector<LabelSeen>& labels, bool button) {
    std::ostringstream json;
    json << "{\"cells\":\"";
    for (int cell = 0; cell < kCellCount; ++cell) {
        json << hexOf(cellAt(cell));
    }
    json << "\",\"labels\":{";
    const char* separator = "";
    for (const LabelSeen& label : labels) {
        json << separator << quoted(label.name) << ":{\"text\":" << quoted(label.text)
             << ",\"shown\":" << (label.shown ? "true" : "false") << "}";
        separator = ",";
    }
    json << "},\"button\":" << (button ? "true" : "false") << "}";
    return json.str();
}

}  // namespace grevo::testing
