#include "screens/game.h"

namespace screens {

Game::Game(Build build) : build_(build) {}

Game::~Game() = default;

void Game::start() { screen(ScreenId::Form1).show(); }

void Game::move(forms::Screen& from, ScreenId to)
{
    // The source goes first, so that for a moment no screen of the game is on the display, and
    // never two.
    from.hide();
    screen(to).show();
}

void Game::end() { forms::endProgram(); }

forms::Screen& Game::screen(ScreenId id)
{
    std::unique_ptr<forms::Screen>& slot = screens_[index(id)];
    if (slot)
        return *slot;
    switch (id) {
    case ScreenId::Form1: slot = makeForm1(*this); break;
    case ScreenId::Form2: slot = makeForm2(*this); break;
    case ScreenId::Form3: slot = makeForm3(*this); break;
    case ScreenId::Form5: slot = makeForm5(*this); break;
    case ScreenId::Form9: slot = makeForm9(*this); break;
    case ScreenId::Form7: slot = makeForm7(*this); break;
    case ScreenId::Form6: slot = makeForm6(*this); break;
    case ScreenId::Form8: slot = makeForm8(*this); break;
    }
    return *slot;
}

}  // namespace screens
