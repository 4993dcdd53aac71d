// Every way a terminal sends a key, a click or a focus change becomes one event of the front end,
// whole, and a sequence cut short waits for its rest until the escape wait gives it up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input.h"
#include "playfield.h"

namespace grevo::terminal {
namespace {

std::vector<Input> decoded(const std::string& bytes, bool flush = false) {
    InputReader reader;
    reader.feed(bytes);
    std::vector<Input> inputs;
    while (auto input = reader.next(flush)) {
        inputs.push_back(*input);
    }
    return inputs;
}

Input key(std::int16_t code) {
    return {InputKind::Key, code};
}

TEST(Input, EachEncodingBecomesItsEvent) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Input> inputs;
    };
    const std::vector<Case> cases{
        {"arrows, normal cursor mode",
         "\x1b[A\x1b[B\x1b[C\x1b[D",
         {key(kKeyUp), key(kKeyDown), key(kKeyRight), key(kKeyLeft)}},
        {"arrows, application cursor mode",
         "\x1bOA\x1bOB\x1bOC\x1bOD",
         {key(kKeyUp), key(kKeyDown), key(kKeyRight), key(kKeyLeft)}},
        {"arrows with a modifier", "\x1b[1;5C\x1b[1;2A", {key(kKeyRight), key(kKeyUp)}},
        {"the keypad's 8 4 6 2 in application mode",
         "\x1bOx\x1bOt\x1bOv\x1bOr",
         {key(kKeyUp), key(kKeyLeft), key(kKeyRight), key(kKeyDown)}},
        {"Enter, the keypad's Enter, Space, Tab",
         "\r\x1bOM \t",
         {key(13), key(13), key(32), key(9)}},
        {"letters as the desktop's codes", "aZ7", {key(65), key('Z'), key('7')}},
        {"q and Ctrl-C quit, Ctrl-Z stops",
         "q\x03\x1a",
         {{InputKind::Quit}, {InputKind::Quit}, {InputKind::Suspend}}},
        {"focus lost and back", "\x1b[O\x1b[I", {{InputKind::FocusOut}, {InputKind::FocusIn}}},
        {"a left click at column 40, row 28", "\x1b[<0;40;28M", {{InputKind::Click, 0, 27, 39}}},
        {"the release, the wheel, a right click and motion are no click",
         "\x1b[<0;40;28m\x1b[<64;1;1M\x1b[<2;5;5M\x1b[<32;5;5M",
         {}},
        {"a lone Escape right before an arrow", "\x1b\x1b[C", {key(kKeyRight)}},
        {"other sequences pass, whole", "\x1b[200~\x1b[15~\x1b[?1;2c\x1bx", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decoded(c.bytes), c.inputs) << c.what;
    }
}

TEST(Input, ASequenceCutShortWaitsForItsRestThenIsGivenUp) {
    // The invariant: bytes that may begin a sequence yield nothing until the rest comes, and are
    // dropped without a stray key once the escape wait has passed.
    for (const std::string part : {"\x1b", "\x1b[", "\x1bO", "\x1b[<0;4"}) {
        InputReader reader;
        reader.feed(part);
        EXPECT_FALSE(reader.next().has_value()) << part.size();
        EXPECT_TRUE(reader.waiting());
        EXPECT_FALSE(reader.next(true).has_value());
        EXPECT_FALSE(reader.waiting());
    }
    InputReader reader;
    reader.feed("\x1b[");
    EXPECT_FALSE(reader.next().has_value());
    reader.feed("C");
    EXPECT_EQ(reader.next(), key(kKeyRight));
}

}  // namespace
}  // namespace grevo::terminal
