// What the command line asks of a program, read before any toolkit starts.
#include "commandline.h"

#include <algorithm>

#include "version.h"

namespace grevo {

namespace {

bool among(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Reading stops at the first request or mistake, so "--help --bogus" asks for help while "--bogus
// --help" is a mistake.
CommandLine readCommandLine(const Words& words, int argc, char** argv) {
    const auto mistake = [&words](const std::string& what) {
        const std::string program(words.program);
        return CommandLine{Request::Mistake,
                           program + ": " + what + "; see " + program + " --help"};
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            return {Request::Help, {}};
        }
        if (argument == "--version") {
            return {Request::Version, {}};
        }
        // The size test comes first because front() must not be called on an empty argument; a
        // lone "-" is refused here too.
        if (argument.size() < 2 || argument.front() != '-') {
            return mistake("unexpected argument '" + std::string(argument) +
                           "', the game opens no files");
        }
        // Qt takes its options with one dash or two.
        std::string_view name = argument.substr(argument.starts_with("--") ? 2 : 1);
        // Without "=", the position is npos and substr below keeps the whole name; "-style=fusion"
        // is cut to "style".
        const auto equals = name.find('=');
        const bool valueGiven = equals != std::string_view::npos;
        name = name.substr(0, equals);
        if (among(words.optionsWithValue, name)) {
            // Stepping i takes the next argument as the value whatever it looks like, so "-title
            // --help" does not ask for help. After "=" the step is skipped, as the value is
            // already there.
            if (!valueGiven && ++i == argc) {
                return mistake("the option '" + std::string(argument) + "' needs a value");
            }
        } else if (!among(words.flags, name) || valueGiven) {
            // A known flag with a value, such as "-reverse=1", ends here as well.
            return mistake("unknown option '" + std::string(argument) + "'");
        }
    }
    return {};
}

std::string versionText(const Words& words) {
    return std::string(words.program) + " " + kVersion + "\n";
}

std::optional<Answer> answerTo(const Words& words, const CommandLine& line) {
    switch (line.request) {
        case Request::Help:
            return Answer{std::string(words.help), {}, 0};
        case Request::Version:
            return Answer{versionText(words), {}, 0};
        case Request::Mistake:
            // The status of a command line that cannot be used, as other programs give it.
            return Answer{{}, line.mistake + "\n", 2};
        // The empty result lets main go on to start Qt; any answer makes it return first.
        case Request::Play:
            break;
    }
    return std::nullopt;
}

}  // namespace grevo
