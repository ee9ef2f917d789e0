// The one instance of each screen, the Screen move between them, and the end of the program.
#pragma once

#include "forms/forms.h"

#include <array>
#include <memory>

namespace screens {

enum class ScreenId { Form1, Form2, Form3, Form5, Form9, Form7, Form6, Form8 };

// Which program this is, fixed when it is built: the preview build shows the levels' exit
// pictures from the start, so that a teacher can walk the game without solving it.
enum class Build { Game, Preview };

class Game {
public:
    explicit Game(Build build);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Creates the title screen and shows it; no other screen exists until a move first needs it.
    void start();
    // Hides `from`, creates the target if this is its first showing, and shows it.
    void move(forms::Screen& from, ScreenId to);
    // Ends the program: the event loop returns and every screen goes with the game.
    void end();

    bool exitPicturesStartVisible() const { return build_ == Build::Preview; }
    // The screen if it has been created, for the tests and the screenshot tool.
    forms::Screen* existing(ScreenId id) const { return screens_[index(id)].get(); }

private:
    static std::size_t index(ScreenId id) { return static_cast<std::size_t>(id); }
    forms::Screen& screen(ScreenId id);

    Build build_;
    std::array<std::unique_ptr<forms::Screen>, 8> screens_;
};

// Each screen's file builds the screen from its table and connects its handlers.
std::unique_ptr<forms::Screen> makeForm1(Game& game);
std::unique_ptr<forms::Screen> makeForm2(Game& game);
std::unique_ptr<forms::Screen> makeForm3(Game& game);
std::unique_ptr<forms::Screen> makeForm5(Game& game);
std::unique_ptr<forms::Screen> makeForm6(Game& game);
std::unique_ptr<forms::Screen> makeForm7(Game& game);
std::unique_ptr<forms::Screen> makeForm8(Game& game);
std::unique_ptr<forms::Screen> makeForm9(Game& game);

}  // namespace screens
