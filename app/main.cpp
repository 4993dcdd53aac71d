// Grevo: creates the window and the game, joins them and runs the event loop.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "appid.h"
#include "childrenlater.h"
#include "commandline.h"
#include "desktopwords.h"
#include "flushpath.h"
#include "frmgrevo.h"
#include "game.h"
#include "pads.h"
#include "paintcheck.h"
#include "placement.h"
#include "qttoolkit.h"
#include "random.h"
#include "shutdown.h"
#include "startupwatch.h"

namespace {

// The window's class on X11 is the application's name: the id, as the desktop entry's name and
// its StartupWMClass have it, so that a dock or taskbar knows the window for its entry.
std::unique_ptr<QApplication> named(std::unique_ptr<QApplication> app) {
    QGuiApplication::setDesktopFileName(grevo::kApplicationId);
    QCoreApplication::setApplicationName(grevo::kApplicationId);
    return app;
}

// A window that cannot be painted would stay black and flood standard error at every paint: it
// ends the program with one line instead.
void endUnlessPaintable(grevo::frmgrevo& window) {
    if (const std::optional<std::string> refused = grevo::paintingRefused(window)) {
        std::fprintf(stderr, "grevo: %s\n", refused->c_str());
        // Like every start that fails, at once: nothing was shown, and the line stays the only
        // one, with nothing of the teardown after it.
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

// The running program: made, in this order, while the start-up is watched.
struct Program {
    Program(grevo::StartupWatch& startup, int& argc, char** argv)
        : app(named(startup.startPlatform(argc, argv))) {
        endUnlessPaintable(window);
        toolkit.drive(game);
        grevo::showBeforeChildren(window, [this] { grevo::showCentred(window); });
        toolkit.lookForPads([this](auto handler) { pads = grevo::openPads(std::move(handler)); });
    }

    std::unique_ptr<QApplication> app;
    grevo::frmgrevo window{grevo::frmgrevo::Dressing::AfterFirstFrame};
    grevo::GameRandom random;
    grevo::QtToolkit toolkit{window};
    grevo::Game game{toolkit, random};
    std::unique_ptr<grevo::Pads> pads;
};

}  // namespace

int main(int argc, char** argv) {
    if (const auto answer = grevo::answerTo(
            grevo::kDesktopWords, grevo::readCommandLine(grevo::kDesktopWords, argc, argv))) {
        std::fputs(answer->out.c_str(), stdout);
        std::fputs(answer->err.c_str(), stderr);
        return answer->status;
    }
    std::optional<Program> program;
    {
        grevo::StartupWatch startup(argc, argv);
        grevo::chooseFlushPath();
        program.emplace(startup, argc, argv);
    }
    return grevo::endAfterEventLoop(program->app->exec());
}
