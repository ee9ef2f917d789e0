// Level 3, the letter-shift cipher: the enciphered line in a yellow box, the answer box right
// under it, and the way to the letter-shift board.
#include "checks/checks.h"
#include "screens/game.h"
#include "screens/images.h"

namespace screens {
namespace {

using namespace forms;

constexpr Colour LineRed{128, 0, 0};

// Two spaces between "расшифровке" and "впиши" belong to the text.
constexpr std::u16string_view instructions =
    u"Последняя часть фразы расшифровывается при помощи шифра замены. Как им пользоваться ты сможешь узнать "
    u"нажав на кнопку \"Помощь\". То, что у тебя получилось при расшифровке  впиши в нижний желтый прямоугольник "
    u"и нажми на кнопку \"Расшифровать\". Если ты правильно выполнил задание, то внизу появится церковь, в которой "
    u"ждут твоего донесения. Нажми на нее, и ты увидишь все сообщение.";

// The answer box stands right under the enciphered line, with its edges, font and colours, so
// that the decoded words are typed under the letters they come from.
constexpr ControlRow controls[] = {
    {"Label1", Kind::Label, 960, 240, 12495, 855, NoTab, u"Уровень 3", msSansSerif(24), Yellow, Blue},
    {"Label2", Kind::Label, 360, 1440, 13215, 1935, NoTab, instructions, msSansSerif(13.5), Yellow, Blue},
    {"Label3", Kind::Label, 1920, 3480, 10215, 975, NoTab, checks::level3Enciphered, arial(42), LineRed, Yellow},
    {"Text1", Kind::TextBox, 1920, 4680, 10215, 1065, 3, {}, arial(42), LineRed, Yellow},
    pictureBox("Picture1", 240, 6120, 1695, 2175, 7, church),
    {"Command2", Kind::CommandButton, 5880, 6240, 2295, 375, 4, u"Расшифровать", msSansSerif(13.5)},
    {"Command3", Kind::CommandButton, 10080, 7560, 1695, 735, 6, u"Назад", msSansSerif(13.5)},
    {"Command1", Kind::CommandButton, 12000, 7560, 1695, 735, 0, u"Помощь", msSansSerif(13.5)},
};

constexpr ScreenTable form7{"Form7", u"ОРВАЛИНЫ", 13875, 8430, controls};

// Each press decides afresh from the box alone: the church shows only for the exact words.
void Command2_Click(const TextBox& answer, PictureBox& church)
{
    church.setVisible(checks::matches(answer.text(), checks::level3Answer));
}

}  // namespace

std::unique_ptr<forms::Screen> makeForm7(Game& game)
{
    auto screen = forms::createScreen(form7);
    forms::Screen& self = *screen;
    const TextBox& answer = self.textBox("Text1");
    PictureBox& church = self.picture("Picture1");
    church.setVisible(game.exitPicturesStartVisible());
    self.button("Command2").onClick([&answer, &church] { Command2_Click(answer, church); });
    self.button("Command1").onClick([&game, &self] { game.move(self, ScreenId::Form6); });
    self.button("Command3").onClick([&game, &self] { game.move(self, ScreenId::Form5); });
    church.onClick([&game, &self] { game.move(self, ScreenId::Form8); });
    return screen;
}

}  // namespace screens
