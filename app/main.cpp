// Grevo: creates the window and the game, joins them and runs the event loop.
#include <QApplication>
#include <memory>
#include <optional>

#include "appid.h"
#include "flushpath.h"
#include "frmgrevo.h"
#include "game.h"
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

// The running program: made, in this order, while the start-up is watched.
struct Program {
    Program(grevo::StartupWatch& startup, int& argc, char** argv)
        : app(named(startup.startPlatform(argc, argv))) {
        toolkit.drive(game);
        window.centreOnScreen();
        window.show();
    }

    std::unique_ptr<QApplication> app;
    grevo::frmgrevo window;
    grevo::GameRandom random;
    grevo::QtToolkit toolkit{window};
    grevo::Game game{toolkit, random};
};

}  // namespace

int main(int argc, char** argv) {
    std::optional<Program> program;
    {
        grevo::StartupWatch startup(argc, argv);
        grevo::chooseFlushPath();
        program.emplace(startup, argc, argv);
    }
    return grevo::endAfterEventLoop(program->app->exec());
}
