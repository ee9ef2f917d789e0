// The final screen: the three places of the story, the whole phrase with its author, the
// congratulation, and the city that has been saved. Only its button does anything: it ends the game.
#include "checks/checks.h"
#include "screens/game.h"
#include "screens/images.h"

namespace screens {
namespace {

using namespace forms;

// The pine, the well and the church stand in level order; here they are plain pictures. Where
// Label4 reaches into Label3, and Label4 and Label2 into Label1, the later row is drawn on top.
constexpr ControlRow controls[] = {
    pictureBox("Picture3", 2880, 360, 1935, 2055, 5, pine),
    pictureBox("Picture2", 5880, 360, 1695, 2055, 6, well),
    pictureBox("Picture1", 8640, 360, 1695, 2055, 7, church),
    {"Label3", Kind::Label, 480, 2520, 12975, 1095, NoTab, checks::closingQuotation, msSansSerif(24, Bold | Italic), Yellow, Blue},
    {"Label4", Kind::Label, 9360, 3480, 4215, 735, NoTab, u"Е.К. Дорвенский", msSansSerif(24, Bold | Italic), Yellow, Blue, Align::Right},
    {"Label1", Kind::Label, 1680, 4200, 10695, 1335, NoTab, u"Поздравляем!!!", arial(54, Bold | Italic), Red, Blue},
    {"Label2", Kind::Label, 0, 5520, 13815, 1215, NoTab, u"Донесение доставлено! Город спасен!", arial(33, Bold | Italic), Yellow, Blue},
    pictureBox("Picture4", 5880, 6720, 2295, 1575, 8, city),
    {"Command1", Kind::CommandButton, 11880, 7560, 1815, 735, 2, u"Игра окончена", msSansSerif(13.5)},
};

constexpr ScreenTable form8{"Form8", u"ОРВАЛИНЫ", 13875, 8430, controls};

}  // namespace

std::unique_ptr<forms::Screen> makeForm8(Game& game)
{
    auto screen = forms::createScreen(form8);
    screen->button("Command1").onClick([&game] { game.end(); });
    return screen;
}

}  // namespace screens
