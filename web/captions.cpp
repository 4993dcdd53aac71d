// Prints every text the page's labels, button and hint can show, one a line, for the build to cut
// the labels' face down to their characters. It reads the game's own captions, so the face follows
// them when they change.
#include <cstdio>
#include <string_view>

#include "game.h"
#include "look.h"
#include "numbertext.h"

int main() {
    using namespace grevo;
    const auto print = [](std::string_view text) {
        std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
    };
    for (const look::LabelLook* label : look::kLabels) {
        print(label->caption);
    }
    // The messages play shows, the button and the page's hint of swipes.
    for (const std::string_view text :
         {kStartMessage, kResumeMessage, kPauseMessage, look::kCmd1Caption, look::kSwipeHint}) {
        print(text);
    }
    // A score or level may be any number: the blank before it, every digit and the minus sign.
    print(numberText(0) + numberText(-1234567890));
    return 0;
}
