// Prints every text the page's labels, button and hint can show, one a line, for the build to cut
// the labels' face down to their characters. It reads the game's own captions, so the face follows
// them when they change.
#include <cstdio>
#include <string>
#include <string_view>

#include "game.h"
#include "numbertext.h"
#include "windowlayout.h"

int main() {
    using namespace grevo;
    using namespace grevo::windowlayout;
    // A score or level may be any number: the blank before it, every digit and the minus sign.
    const std::string numbers = numberText(0) + numberText(-1234567890);
    for (const std::string_view text :
         {kLblotsikko.caption, kLblcopy.caption, kLblwritten.caption, kLblscore1.caption,
          kLblscore2.caption, kLbllevel1.caption, kLbllevel2.caption, kLblohje.caption,
          kStartMessage, kResumeMessage, kPauseMessage, kCmd1Caption, std::string_view(numbers)}) {
        std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
    }
    // The page's own hint beside the stage on a touch screen (stage.js), in the labels' face too.
    std::printf("Swipe to steer\n");
    return 0;
}
