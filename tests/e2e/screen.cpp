// Reading the game's window from its pixels, at the positions of the window's layout.
#include "screen.h"

#include "layout.h"
#include "playfield.h"

namespace grevo::e2e {

namespace {

using windowlayout::kOrange;
using windowlayout::kYellow;

// Text is antialiased: only pixels of its exact colour count, and a caption has dozens of them.
constexpr int kTextPixels = 20;

// QRect's right() and bottom() name the last column and row inside the rectangle, hence the <= in
// both loops: a 3 x 2 area at the origin has right 2 and bottom 1 and gives 6 pixels. An empty
// area gives 0.
int count(const Image& image, const QRect& area, const auto& matches) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            n += matches(image.at(x, y)) ? 1 : 0;
        }
    }
    return n;
}

int countColour(const Image& image, const QRect& area, CellColour colour) {
    return count(image, area, [colour](CellColour pixel) { return pixel == colour; });
}

// cellRect counts from the top of the field, so the shift by kFieldTop turns its answer into
// window coordinates, the ones screenshots use.
QRect onScreen(int cell) {
    return toQRect(windowlayout::cellRect(cell)).translated(0, windowlayout::kFieldTop);
}

bool yellowIn(const Image& image, const windowlayout::LabelLayout& label) {
    return countColour(image, toQRect(label.rect), kYellow) >= kTextPixels;
}

}  // namespace

Seen cellAt(const Image& image, int cell) {
    // The middle keeps the sample away from the cell's edges, where a neighbour's colour could
    // show.
    const QPoint middle = onScreen(cell).topLeft() +
                          QPoint(windowlayout::kCellPitch / 2, windowlayout::kCellPitch / 2);
    const CellColour pixel = image.at(middle.x(), middle.y());
    if (pixel == kBlack) {
        return Seen::Black;
    }
    if (pixel == kGreen) {
        return Seen::Green;
    }
    // Colours are compared exactly, so even a slightly blended pixel is Other, which screenOf
    // takes as a reason to recognise no state.
    return pixel == kRed ? Seen::Red : Seen::Other;
}

// The state is needed as well as the colour: a held line is green too, but gives false here. Ring
// cells share the line's colours in both states, so ask only about cells inside the ring.
bool lineEntered(const Image& image, int cell) {
    const Screen screen = screenOf(image);
    const Seen seen = cellAt(image, cell);
    return (screen == Screen::Running && seen == Seen::Green) ||
           (screen == Screen::Crashed && seen == Seen::Red);
}

int greenRun(const Image& image, int cell) {
    int n = 0;
    // The column test keeps the run in its row: begun in column 60, it ends when the index moves
    // on to column 0 of the next row.
    for (int c = cell; columnOf(c) >= columnOf(cell) && cellAt(image, c) == Seen::Green; ++c) {
        ++n;
    }
    return n;
}

bool messageShown(const Image& image) {
    return countColour(image, toQRect(windowlayout::kLblohje.rect), kOrange) >= kTextPixels;
}

bool scoreShown(const Image& image) {
    using namespace windowlayout;
    return yellowIn(image, kLblscore1) && yellowIn(image, kLblscore2) &&
           yellowIn(image, kLbllevel1) && yellowIn(image, kLbllevel2);
}

bool scoreHidden(const Image& image) {
    using namespace windowlayout;
    return !yellowIn(image, kLblscore1) && !yellowIn(image, kLblscore2) &&
           !yellowIn(image, kLbllevel1) && !yellowIn(image, kLbllevel2);
}

// Whatever the style draws, a button fills its rectangle with something other than the black
// ground.
bool continueShown(const Image& image) {
    const QRect& button = toQRect(windowlayout::kCmd1);
    // Bare black ground counts 0, while a drawn button may still have dark lettering, so more than
    // half the area is enough.
    return count(image, button, [](CellColour pixel) { return !(pixel == kBlack); }) >
           button.width() * button.height() / 2;
}

// Gathers the labels, the ring's colour and the counts of inner cells, then returns the first
// state whose whole combination fits. A mixture, such as a half-finished repaint, fits none and
// gives None, so callers can poll until the picture settles.
Screen screenOf(const Image& image) {
    // The size is compared first, so the layout's positions are looked up only in an image of the
    // size they belong to.
    if (image.width() != toQSize(windowlayout::kClientSize).width() ||
        image.height() != toQSize(windowlayout::kClientSize).height() ||
        !yellowIn(image, windowlayout::kLblotsikko)) {
        return Screen::None;
    }
    const bool message = messageShown(image);
    int green = 0;
    int red = 0;
    int other = 0;
    bool ringGreen = true;
    bool ringRed = true;
    for (int cell = 0; cell < kCellCount; ++cell) {
        // Cells under the message show its text or background rather than the field, and would
        // otherwise count as Other and rule out every state.
        if (message && onScreen(cell).intersects(toQRect(windowlayout::kLblohje.rect))) {
            continue;
        }
        const Seen seen = cellAt(image, cell);
        if (isRingCell(cell)) {
            // One ring cell of another colour clears the flag for good; with both flags cleared no
            // state below can match.
            ringGreen = ringGreen && seen == Seen::Green;
            ringRed = ringRed && seen == Seen::Red;
        } else {
            green += seen == Seen::Green ? 1 : 0;
            red += seen == Seen::Red ? 1 : 0;
            other += seen == Seen::Other ? 1 : 0;
        }
    }
    if (other > 0) {
        return Screen::None;
    }
    const bool button = continueShown(image);
    const bool clearField = ringGreen && green == 0 && red == 0;
    if (clearField && message && scoreHidden(image) && !button) {
        return Screen::WaitingToStart;
    }
    // This must come before Held, whose conditions a clear field with message and score meets too.
    if (clearField && message && scoreShown(image) && !button) {
        return Screen::LevelEnd;
    }
    if (ringGreen && red == 0 && message && scoreShown(image) && !button) {
        return Screen::Held;
    }
    // Until the first tick after the first key, the field is clear and the labels still hidden.
    if (ringGreen && red == 0 && !message && !button && (scoreShown(image) || green == 0)) {
        // With 3 green inner cells the score must be up.
        return Screen::Running;
    }
    // Red inner cells are expected here, being the crashed line, so only green ones rule the state
    // out.
    if (ringRed && green == 0 && !message && scoreShown(image) && button) {
        return Screen::Crashed;
    }
    return Screen::None;
}

std::string nameOf(Screen screen) {
    switch (screen) {
        case Screen::WaitingToStart:
            return "WaitingToStart";
        case Screen::Running:
            return "Running";
        case Screen::Crashed:
            return "Crashed";
        case Screen::LevelEnd:
            return "LevelEnd";
        case Screen::Held:
            return "Held";
        // Without a default case, compilers can warn when a new Screen value has no name here.
        case Screen::None:
            break;
    }
    return "no state of play";
}

}  // namespace grevo::e2e
