// The letter-shift board of level 3: the 32 letters of the board alphabet in two rows. Holding a
// mouse button on a letter marks it red and the letter that replaces it green; letting go makes
// both yellow again. "ОК" goes back to level 3.
#include "checks/checks.h"
#include "screens/game.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace screens {
namespace {

using namespace forms;

// Two spaces after "расшифровать," and after "той" belong to the text.
constexpr std::u16string_view instruction =
    u"При нажатии на букву, которую необходимо расшифровать,  фон буквы становится красным, а фон той  буквы на "
    u"которую заменяется зашифрованная, становится зеленым. Понажимав на необходимые тебе буквы, которые надо "
    u"расшифровать ты расшифруешь всю фразу.";

constexpr Colour Navy{0, 0, 128};

constexpr int Letters = static_cast<int>(checks::boardAlphabet.size());
constexpr int PerRow = 16;

// The letter at position p of the board alphabet (1 to 32) is shown by label p for А and Б and by
// label p + 1 from В on: Label3 is the instruction.
constexpr int labelNumber(int position) { return position < 3 ? position : position + 1; }

struct LabelName {
    char text[8] = {};
    std::size_t size = 0;
    constexpr std::string_view view() const { return {text, size}; }
};

constexpr LabelName labelName(int number)
{
    LabelName name;
    for (char c : std::string_view("Label"))
        name.text[name.size++] = c;
    if (number >= 10)
        name.text[name.size++] = static_cast<char>('0' + number / 10);
    name.text[name.size++] = static_cast<char>('0' + number % 10);
    return name;
}

// The name of the label that shows each position, A at index 0.
constexpr auto letterNames = [] {
    std::array<LabelName, Letters> names{};
    for (int p = 1; p <= Letters; ++p)
        names[p - 1] = labelName(labelNumber(p));
    return names;
}();

constexpr std::string_view letterName(int position) { return letterNames[position - 1].view(); }

// А to П in the upper row, Р to Я in the lower one, 600 twips from one letter's left to the next.
constexpr ControlRow letterRow(int position)
{
    const int column = (position - 1) % PerRow;
    const int top = position <= PerRow ? 3600 : 4680;
    return {letterName(position), Kind::Label, 2640 + 600 * column, top, 375, 615, NoTab,
            checks::boardAlphabet.substr(position - 1, 1), msSansSerif(18), Navy, Yellow};
}

constexpr auto controls = [] {
    std::array<ControlRow, Letters + 2> rows{};
    rows[0] = {"Label3", Kind::Label, 240, 840, 13455, 2175, NoTab, instruction, msSansSerif(18), Yellow, Blue};
    for (int p = 1; p <= Letters; ++p)
        rows[p] = letterRow(p);
    rows[Letters + 1] = {"Command1", Kind::CommandButton, 12000, 7560, 1695, 735, 2, u"ОК", msSansSerif(13.5)};
    return rows;
}();

constexpr ScreenTable form6{"Form6", u"ОРВАЛИНЫ", 13875, 8430, controls};

// Whatever the button, the modifiers or the colours now shown: the handlers only paint.
void Letter_MouseDown(Label& letter, Label& replacement)
{
    letter.setBackColor(Red);
    replacement.setBackColor(Green);
}

void Letter_MouseUp(Label& letter, Label& replacement)
{
    letter.setBackColor(Yellow);
    replacement.setBackColor(Yellow);
}

}  // namespace

std::unique_ptr<forms::Screen> makeForm6(Game& game)
{
    auto screen = forms::createScreen(form6);
    forms::Screen& self = *screen;
    for (int p = 1; p <= Letters; ++p) {
        Label& letter = screen->label(letterName(p));
        Label& replacement = screen->label(letterName(checks::replacementPosition(p)));
        letter.onMouseDown([&letter, &replacement] { Letter_MouseDown(letter, replacement); });
        letter.onMouseUp([&letter, &replacement] { Letter_MouseUp(letter, replacement); });
    }
    screen->button("Command1").onClick([&game, &self] { game.move(self, ScreenId::Form7); });
    return screen;
}

}  // namespace screens
