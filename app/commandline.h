// What the command line asks of a program, read before any toolkit starts, so that --help and
// --version need no display or terminal and a mistyped option is told apart from a start that
// fails. Each program brings its own words: its name, its help, and the options of its toolkit
// that it leaves for the toolkit.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace grevo {

struct Words {
    // The program's name, as its lines and --version begin with it.
    std::string_view program;
    // The text --help prints, ending in a newline.
    std::string_view help;
    // The toolkit's options without their dashes: those that take a value, given as the next
    // argument or after "=", and those that do not.
    std::span<const std::string_view> optionsWithValue;
    std::span<const std::string_view> flags;
};

enum class Request { Play, Help, Version, Mistake };

struct CommandLine {
    Request request = Request::Play;
    // For a mistake: one line that says what is wrong, without its newline.
    std::string mistake;
};

// in: the program's words; the arguments as main has them. out: what they ask. The toolkit's
// options with their values are left for the toolkit; the game has no options or arguments of
// its own beyond -h, --help and --version.
CommandLine readCommandLine(const Words& words, int argc, char** argv);

// out: the line --version prints, ending in a newline.
std::string versionText(const Words& words);

// What the program writes and the status it ends with, when the command line asks for no game.
struct Answer {
    std::string out;
    std::string err;
    int status = 0;
};

// out: the answer to `line`, or none where it asks to play.
std::optional<Answer> answerTo(const Words& words, const CommandLine& line);

}  // namespace grevo
