// Renders the pictures of the README and the AppStream metadata from the real window: one as it
// opens, one in play with a trail, obstacles and the score. The game's random sequence is fixed,
// so every run draws the same pictures.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>
#include <span>

#include "frmgrevo.h"
#include "game.h"
#include "playfield.h"
#include "playstate.h"
#include "qttoolkit.h"
#include "random.h"

namespace {

using namespace grevo;

// A stretch of the way: `count` advances in `direction`.
struct Leg {
    std::int16_t direction;
    int count;
};

// A way round the field from the start cell that leaves the middle open, so the picture shows
// the trail, the obstacles around it and the score.
constexpr Leg kWay[] = {{kRight, 60}, {kUp, 14}, {kLeft, 65}, {kDown, 32},
                        {kRight, 75}, {kUp, 28}, {kLeft, 6},  {kDown, 14}};

class Player {
  public:
    Player(Game& game, QtToolkit& toolkit) : game_(game), toolkit_(toolkit) {}

    // Walks the legs and steps aside for one advance where an obstacle lies right ahead.
    // out: false when the line crashed all the same.
    bool walk(std::span<const Leg> legs) {
        for (const Leg& leg : legs) {
            for (int i = 0; i < leg.count; ++i) {
                if (isBlocked(leg.direction) && !advance(asideOf(leg.direction))) {
                    return false;
                }
                if (!advance(leg.direction)) {
                    return false;
                }
            }
        }
        return true;
    }

  private:
    bool isBlocked(std::int16_t direction) const {
        return toolkit_.cellColour(game_.state().head + stepOf(direction)) == kGreen;
    }

    // The free side of the two perpendicular to `direction`, the clockwise one first.
    std::int16_t asideOf(std::int16_t direction) const {
        const std::int16_t clockwise = static_cast<std::int16_t>(direction % 4 + 1);
        const std::int16_t anticlockwise = static_cast<std::int16_t>((direction + 2) % 4 + 1);
        return isBlocked(clockwise) ? anticlockwise : clockwise;
    }

    bool advance(std::int16_t direction) {
        game_.keyDown(arrowKeyOf(direction), 0);
        game_.tick();
        return playStateOf(toolkit_.switches()) == PlayState::Running;
    }

    Game& game_;
    QtToolkit& toolkit_;
};

bool save(QWidget& window, const QString& path) {
    if (window.grab().save(path, "png")) {
        return true;
    }
    std::fprintf(stderr, "grevo_screenshots: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

// Usage: grevo_screenshots DIR — writes DIR/screenshot-start.png and DIR/screenshot-play.png.
int main(int argc, char** argv) {
    // The same pictures whatever desktop the program is started from.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: grevo_screenshots DIR\n", stderr);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(".")) {
        std::fprintf(stderr, "grevo_screenshots: cannot make the directory %s\n", argv[1]);
        return 1;
    }

    frmgrevo window;
    GameRandom random;
    QtToolkit toolkit(window);
    Game game(toolkit, random);
    toolkit.drive(game);
    window.show();
    if (!save(window, dir.filePath("screenshot-start.png"))) {
        return 1;
    }

    Player player(game, toolkit);
    if (!player.walk(kWay)) {
        std::fputs("grevo_screenshots: the scripted game crashed; change its way\n", stderr);
        return 1;
    }
    return save(window, dir.filePath("screenshot-play.png")) ? 0 : 1;
}
