// The title screen: the kind of game, its title, and the way to the rules.
#include "screens/game.h"

namespace screens {
namespace {

using namespace forms;

// Positions and sizes are in twips: the button's right edge, 11880 + 1695 = 13575, stays inside
// the form's width of 13875. The labels are NoTab, so only the button has a tab position.
constexpr ControlRow controls[] = {
    {"Label1", Kind::Label, 720, 480, 12495, 1335, NoTab, u"Дидактическая игра", arial(54, Bold | Italic), Yellow, Blue},
    {"Label2", Kind::Label, 120, 2640, 13575, 1815, NoTab, u"ОРВАЛИНЫ", arial(68.25, Bold | Italic), Yellow, Blue},
    {"Label3", Kind::Label, 360, 5280, 13335, 1215, NoTab, u"или практикум юного шифровальщика", arial(32.25, Bold | Italic), Yellow, Blue},
    {"Command1", Kind::CommandButton, 11880, 7440, 1695, 735, 2, u"Правила", msSansSerif(13.5)},
};

constexpr ScreenTable form1{"Form1", u"ОРВАЛИНЫ", 13875, 8430, controls};

}  // namespace

std::unique_ptr<forms::Screen> makeForm1(Game& game)
{
    auto screen = forms::createScreen(form1);
    // The click handler runs after this function has returned, so it captures the screen object,
    // not the local pointer. The game must outlive the screen.
    forms::Screen& self = *screen;
    screen->button("Command1").onClick([&game, &self] { game.move(self, ScreenId::Form2); });
    return screen;
}

}  // namespace screens
