// Level 2, the grille cipher: the number set of one of the three grilles, the answer box for the
// words read through it, and the way to the grilles on the help screen.
#include "checks/checks.h"
#include "screens/game.h"
#include "screens/images.h"

namespace screens {
namespace {

using namespace forms;

constexpr Colour AnswerRed{192, 0, 0};

constexpr std::u16string_view question =
    u"Вторую часть фразы ты сможешь прочитать, если найдешь, какой из решеток принадлежит данный набор чисел:";
// The text ends with one space.
constexpr std::u16string_view instructions =
    u"Решетки ты найдешь нажав на кнопку \"Помощь\". Расшифрованную часть фразы впиши в желтый прямоугольник и "
    u"нажми кнопку \"Расшифровать\". Если ты увидел внизу объект, около которого находится последнее донесение "
    u"нажми на него. ";

// "Помощь" at the bottom right comes first in the tab order, before the answer box.
constexpr ControlRow controls[] = {
    {"Label1", Kind::Label, 4560, 120, 4935, 495, NoTab, u"Уровень 2", msSansSerif(24), Yellow, Blue},
    {"Label2", Kind::Label, 240, 960, 13335, 855, NoTab, question, msSansSerif(13.5), Yellow, Blue},
    {"Label3", Kind::Label, 2040, 2040, 10095, 735, NoTab, checks::level2NumberSet, msSansSerif(18), Yellow, Blue},
    {"Label4", Kind::Label, 480, 2760, 13095, 1455, NoTab, instructions, msSansSerif(13.5), Yellow, Blue},
    {"Text1", Kind::TextBox, 3360, 4320, 7335, 1125, 5, {}, arial(36), AnswerRed, Yellow, Align::Left},
    {"Command3", Kind::CommandButton, 5760, 5760, 2655, 375, 6, u"Расшифровать", msSansSerif(13.5)},
    pictureBox("Picture2", 480, 5880, 1695, 2055, 9, well),
    {"Command4", Kind::CommandButton, 10080, 7560, 1695, 735, 8, u"Назад", msSansSerif(13.5)},
    {"Command1", Kind::CommandButton, 12000, 7560, 1695, 735, 1, u"Помощь", msSansSerif(13.5)},
};

constexpr ScreenTable form5{"Form5", u"ОРВАЛИНЫ", 13875, 8430, controls};

// Each press decides afresh from the box alone: the well shows only for the exact words.
void Command3_Click(const TextBox& answer, PictureBox& well)
{
    well.setVisible(checks::matches(answer.text(), checks::level2Answer));
}

}  // namespace

std::unique_ptr<forms::Screen> makeForm5(Game& game)
{
    auto screen = forms::createScreen(form5);
    forms::Screen& self = *screen;
    const TextBox& answer = self.textBox("Text1");
    PictureBox& well = self.picture("Picture2");
    well.setVisible(game.exitPicturesStartVisible());
    self.button("Command3").onClick([&answer, &well] { Command3_Click(answer, well); });
    self.button("Command1").onClick([&game, &self] { game.move(self, ScreenId::Form9); });
    self.button("Command4").onClick([&game, &self] { game.move(self, ScreenId::Form3); });
    well.onClick([&game, &self] { game.move(self, ScreenId::Form7); });
    return screen;
}

}  // namespace screens
