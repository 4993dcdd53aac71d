// Grevo: creates the window and the game, joins them and runs the event loop.
#include <QApplication>

#include "appid.h"
#include "flushpath.h"
#include "frmgrevo.h"
#include "game.h"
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
    grevo::GameRandom random;
    grevo::QtToolkit toolkit(window);
    grevo::Game game(toolkit, random);
    toolkit.drive(game);

    window.centreOnScreen();
    window.show();
    grevo::endStartupWatch();
    return grevo::endAfterEventLoop(app.exec());
}
