// Grevo: creates the window and the game, joins them and runs the event loop.
#include <QApplication>

#include "appid.h"
#include "display.h"
#include "frmgrevo.h"
#include "game.h"
#include "qttoolkit.h"
#include "random.h"
#include "shutdown.h"

int main(int argc, char** argv) {
    grevo::failClearlyWithoutDisplay();
    QApplication app(argc, argv);
    grevo::endDisplayCheck();
    QGuiApplication::setDesktopFileName(grevo::kApplicationId);

    grevo::frmgrevo window;
    grevo::GameRandom random;
    grevo::QtToolkit toolkit(window);
    grevo::Game game(toolkit, random);
    toolkit.drive(game);

    window.centreOnScreen();
    window.show();
    return grevo::endAfterEventLoop(app.exec());
}
