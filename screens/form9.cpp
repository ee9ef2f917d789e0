// The grille help screen of level 2: the letter table and three grilles as pictures, eight free
// cells for the code the pupil works out, and the way back to level 2.
#include "screens/game.h"
#include "screens/images.h"

namespace screens {
namespace {

using namespace forms;

// "помошью" is how the instruction has always been written on this screen.
constexpr std::u16string_view instruction =
    u"Найди решетку, с помошью которой ты сможешь прочитать вторую часть фразы. В желтое поле впиши двоичный код, "
    u"который у тебя получился. Надеемся это тебе поможет.";

// The free cells' text colour, a darker blue than the screen's.
constexpr Colour cellText{0, 0, 192};

// The free cells stand 24 pixels apart and are 25 tall, so each lower one covers the bottom pixel
// of the cell above it (Text4, 27 tall, three). The tab order visits the letter table and the two
// top cells, then the pictures and "ОК", and only then the other six cells.
constexpr ControlRow controls[] = {
    {"Label1", Kind::Label, 240, 120, 13335, 1095, NoTab, instruction, msSansSerif(13.5), Yellow, Blue},
    {"Text1", Kind::TextBox, 600, 1320, 2535, 375, 2, {}, msSansSerif(13.5), cellText, Yellow},
    {"Text2", Kind::TextBox, 600, 1680, 2535, 375, 3, {}, msSansSerif(13.5), cellText, Yellow},
    {"Text3", Kind::TextBox, 600, 2040, 2535, 375, 8, {}, msSansSerif(13.5), cellText, Yellow},
    {"Text4", Kind::TextBox, 600, 2400, 2535, 405, 9, {}, msSansSerif(13.5), cellText, Yellow},
    {"Text5", Kind::TextBox, 600, 2760, 2535, 375, 10, {}, msSansSerif(13.5), cellText, Yellow},
    {"Text6", Kind::TextBox, 600, 3120, 2535, 375, 11, {}, msSansSerif(13.5), cellText, Yellow},
    {"Text7", Kind::TextBox, 600, 3480, 2535, 375, 12, {}, msSansSerif(13.5), cellText, Yellow},
    {"Text8", Kind::TextBox, 600, 3840, 2535, 375, 13, {}, msSansSerif(13.5), cellText, Yellow},
    pictureBox("Picture2", 5040, 1440, 3975, 2775, 1, letterTable),
    pictureBox("Picture3", 480, 4440, 4215, 2775, 5, leftGrille),
    pictureBox("Picture1", 5040, 4440, 3975, 2775, 4, middleGrille),
    pictureBox("Picture4", 9360, 4440, 4215, 2775, 7, rightGrille),
    {"Command1", Kind::CommandButton, 12000, 7560, 1695, 735, 6, u"ОК", msSansSerif(13.5)},
};

constexpr ScreenTable form9{"Form9", u"Расшифруй фразу", 13875, 8490, controls};

}  // namespace

// The program never reads the free cells and the pictures do nothing when clicked: "ОК" is the
// screen's only handler.
std::unique_ptr<forms::Screen> makeForm9(Game& game)
{
    auto screen = forms::createScreen(form9);
    forms::Screen& self = *screen;
    screen->button("Command1").onClick([&game, &self] { game.move(self, ScreenId::Form5); });
    return screen;
}

}  // namespace screens
