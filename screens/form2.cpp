// The rules screen: the spy story in five paragraphs, and the spy map that leads to level 1.
#include "screens/game.h"
#include "screens/images.h"

namespace screens {
namespace {

using namespace forms;

// The spaces at the start and end of the paragraphs, and the doubled one in the third, belong to
// the texts.
constexpr std::u16string_view paragraph1 =
    u"    Шпионы послали своим резидентам зашифрованное сообщение. Оно состоит из трех частей и находится в "
    u"трех местах. Тебе предстоит пройти три уровня игры. На каждом уровне ты должен расшифровать одну из частей "
    u"всей фразы, и получив всю фразу, ты тем самым спасаешь целый город. ";
constexpr std::u16string_view paragraph2 =
    u"     Итак, у тебя в руках шпионская карта, щелкнув по ней, ты попадаешь на первый уровень.";
// Adjacent literals join with nothing between them, so each piece but the last ends in its own
// space. The quoted caption has to match the buttons on Form3 and Form5.
constexpr std::u16string_view paragraph3 =
    u"     После того, как ты расшифруешь первую часть  фразы, нажми на кнопку \"Расшифровать\". Если ты сделал "
    u"все правильно, ты увидишь нужную часть фразы и объект, около которого находится вторая, зашифрованная часть "
    u"сообщения. Щелкни по этому объекту, и ты попадешь на второй уровень.";
constexpr std::u16string_view paragraph4 =
    u"     Таким образом, расшифровав все три части, ты увидишь всю фразу, которая спасет целый город от "
    u"разрушения.";
constexpr std::u16string_view paragraph5 =
    u"     Но торопись! Время ограничено! У тебя всего один урок. Если ты не успеешь за это время, то город будет "
    u"разрушен полностью. ";

// At 96 dots per inch a pixel is 15 twips, so the picture's 2055 x 1695 box is 137 x 113 pixels,
// slightly more than the 135 x 110 map.
constexpr ControlRow controls[] = {
    {"Label1", Kind::Label, 3720, 120, 6135, 495, NoTab, u"Правила игры:", msSansSerif(24), Yellow, Blue},
    {"Label2", Kind::Label, 240, 1080, 13455, 1575, NoTab, paragraph1, msSansSerif(13.5), Yellow, Blue},
    {"Label3", Kind::Label, 240, 2640, 13575, 735, NoTab, paragraph2, msSansSerif(13.5), Yellow, Blue},
    {"Label4", Kind::Label, 240, 3480, 13695, 1455, NoTab, paragraph3, msSansSerif(13.5), Yellow, Blue},
    {"Label5", Kind::Label, 240, 5040, 13575, 855, NoTab, paragraph4, msSansSerif(13.5), Yellow, Blue},
    {"Label6", Kind::Label, 240, 5880, 13455, 855, NoTab, paragraph5, msSansSerif(13.5), Yellow, Blue},
    {"Label7", Kind::Label, 4440, 7320, 4455, 615, NoTab, u"Желаем удачи!", msSansSerif(24), Yellow, Blue},
    pictureBox("Picture1", 10800, 6600, 2055, 1695, 7, spyMap),
};

// The map reaches lowest, to 6600 + 1695 = 8295 of the form's 8430 twips.
constexpr ScreenTable form2{"Form2", u"ОРВАЛИНЫ", 13875, 8430, controls};

}  // namespace

// The map is the one control wired here, so it leads on to level 1, whose "Назад" button returns
// to this screen.
std::unique_ptr<forms::Screen> makeForm2(Game& game)
{
    auto screen = forms::createScreen(form2);
    forms::Screen& self = *screen;
    // The name must be that of the pictureBox row in controls. No visibility is set here, whereas
    // Form3 and Form5 set that of their exit pictures on creation and at each press of
    // "Расшифровать".
    screen->picture("Picture1").onClick([&game, &self] { game.move(self, ScreenId::Form3); });
    return screen;
}

}  // namespace screens
