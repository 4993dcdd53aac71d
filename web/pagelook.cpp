// Prints the first rule of the page's stylesheet: the game's ground, and the message line's colour
// and size, which the loading sign takes too, as properties of the whole page. The build puts it
// before page.css, so that the page shows the game's own values from its first frame, before the
// game's script has run, and names none of them itself.
#include <cstdio>

#include "look.h"
#include "windowlayout.h"

namespace {

void printColour(const char* name, grevo::CellColour colour) {
    std::printf("  --%s: rgb(%d, %d, %d);\n", name, colour.red, colour.green, colour.blue);
}

}  // namespace

int main() {
    using namespace grevo;
    std::printf("/* The game's own values (pagelook.cpp). */\n:root {\n");
    printColour("ground", look::kBackground);
    printColour("message-colour", look::kLblohje.colour);
    std::printf("  --message-size: %dpx;\n}\n", windowlayout::kMessagePixels);
    return 0;
}
