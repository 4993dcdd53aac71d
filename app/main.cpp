// Grevo: creates the window and the game, joins them and runs the event loop.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "appid.h"
#include "flushpath.h"
#include "frmgrevo.h"
#include "game.h"
#include "paintcheck.h"
#include "qttoolkit.h"
#include "random.h"
#include "shutdown.h"
#include "startupwatch.h"

int main(int argc, char** argv) {
    grevo::watchStartup(argc, argv);
    grevo::chooseFlushPath();
    QApplication app(argc, argv);
    grevo::platformStarted();
    QGuiApplication::setDesktopFileName(grevo::kApplicationId);
    // The window's class on X11 is the application's name: the id, as the desktop entry's name
    // and its StartupWMClass have it, so that a dock or taskbar knows the window for its entry.
    QCoreApplication::setApplicationName(grevo::kApplicationId);

    grevo::frmgrevo window;
    // A window that cannot be painted would stay black and flood standard error at every paint.
    if (const std::optional<std::string> refused = grevo::paintingRefused(window)) {
        std::fprintf(stderr, "grevo: %s\n", refused->c_str());
        return EXIT_FAILURE;
    }
    grevo::GameRandom random;
    grevo::QtToolkit toolkit(window);
    grevo::Game game(toolkit, random);
    toolkit.drive(game);

    window.centreOnScreen();
    window.show();
    grevo::endStartupWatch();
    return grevo::endAfterEventLoop(app.exec());
}
