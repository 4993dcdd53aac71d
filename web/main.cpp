// Grevo in a browser tab: makes the page's controls and the game, joins them and returns to the
// browser, which delivers the events from then on.
#include "game.h"
#include "random.h"
#include "webtoolkit.h"

int main() {
    // They live as long as the page: the runtime stays up after main returns.
    static grevo::WebToolkit toolkit;
    static grevo::GameRandom random;
    static grevo::Game game(toolkit, random);
    toolkit.drive(game);
    return 0;
}
