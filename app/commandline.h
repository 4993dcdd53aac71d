// What the command line asks of the program, read before Qt starts, so that --help and --version
// need no display and a mistyped option is told apart from a display that cannot be opened.
#pragma once

#include <optional>
#include <string>

namespace grevo {

enum class Request { Play, Help, Version, Mistake };

struct CommandLine {
    Request request = Request::Play;
    // For a mistake: one line that says what is wrong, without its newline.
    std::string mistake;
};

// in: the arguments as main has them. out: what they ask. Qt's own options (-display, -platform,
// -reverse, ...) with their values are left for Qt; the game has no options or arguments of its
// own beyond -h, --help and --version.
CommandLine readCommandLine(int argc, char** argv);

// out: the text --help prints, and the line --version prints, each ending in a newline.
std::string helpText();
std::string versionText();

// What the program writes and the status it ends with, when the command line asks for no game.
struct Answer {
    std::string out;
    std::string err;
    int status = 0;
};

// out: the answer to `line`, or none where it asks to play.
std::optional<Answer> answerTo(const CommandLine& line);

}  // namespace grevo
