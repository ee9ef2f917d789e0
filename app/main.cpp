// The program's entry: the title screen first, then the player's events until the game ends.
#include "pictures/pictures.h"
#include "screens/game.h"

#ifndef ORVALINY_PREVIEW
#error "ORVALINY_PREVIEW must be 0 (the game) or 1 (the preview build for teachers)"
#endif

int main()
{
    forms::Application application;
    application.setIcon(pictures::file(pictures::Id::Icon));
    screens::Game game(ORVALINY_PREVIEW ? screens::Build::Preview : screens::Build::Game);
    game.start();
    return application.run();
}
