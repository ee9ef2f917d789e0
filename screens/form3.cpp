// Level 1, the matrix cipher: twenty enciphered numbers, the encoding matrix as a picture in the
// sentence above them, twenty answer cells, and under each cell the letter it decodes to.
#include "checks/checks.h"
#include "screens/game.h"
#include "screens/images.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace screens {
namespace {

using namespace forms;

constexpr Colour NumberBlue{0, 0, 192};
constexpr Colour LetterRed{128, 0, 0};

// The five leading spaces, the two after "клетки." and the three at the end belong to the text.
constexpr std::u16string_view instructions =
    u"     Получившиеся числа запиши последовательно в клетки.  Если ты правильно выполнил задание, то после то, "
    u"как ты нажмешь на кнопку \"Расшифровать\" в клетках ниже появятся буквы, составляющие первую часть фразы, "
    u"которую ты должен разгадать и объект, около которого на ходится следующее донесение. Нажми на него и "
    u"переходи на следующий уровень.   ";

// The sentence runs from Label2 through the matrix picture into Label3 and on into Label4.
constexpr ControlRow above[] = {
    {"Label1", Kind::Label, 4320, 0, 4335, 495, NoTab, u"Уровень 1", msSansSerif(24), Yellow, Blue},
    {"Label2", Kind::Label, 1440, 960, 4095, 375, NoTab, u"Зная кодирующую матрицу", msSansSerif(13.5), Yellow, Blue, Align::Left},
    pictureBox("Picture1", 5760, 600, 1215, 1335, 69, matrix),
    {"Label3", Kind::Label, 7080, 960, 6375, 615, NoTab, u"найдите декодирующую и с ее помощью ", msSansSerif(13.5), Yellow, Blue},
    {"Label4", Kind::Label, 360, 1920, 13335, 375, NoTab, u"расшифруйте первую часть донесения.", msSansSerif(13.5), Yellow, Blue},
    {"Label5", Kind::Label, 240, 2280, 13575, 1815, NoTab, instructions, msSansSerif(13.5), Yellow, Blue},
};

constexpr ControlRow below[] = {
    {"Command4", Kind::CommandButton, 5520, 6360, 2295, 375, 45, u"Расшифровать", msSansSerif(13.5)},
    {"Command3", Kind::CommandButton, 11760, 7560, 1695, 735, 68, u"Назад", msSansSerif(13.5)},
    pictureBox("Picture2", 240, 6240, 1815, 2055, 70, pine),
};

constexpr int Cells = static_cast<int>(std::tuple_size_v<decltype(checks::level1Cells)>);
constexpr int cellLeft(int cell) { return 1080 + 600 * (cell - 1); }
// The cells take the focus left to right, except that the twentieth comes after "Расшифровать".
constexpr int cellTab(int cell) { return cell < Cells ? 4 + cell : 46; }

// The controls of one column: the enciphered number, the answer cell, and the letter that shows
// once the cell is right. The numbers' labels were numbered as they were put on the screen, not
// from left to right.
struct Column {
    std::string_view number, cell, letter;
};
constexpr std::array<Column, Cells> columns{{
    {"Label28", "Text2", "Label7"},   {"Label29", "Text3", "Label8"},   {"Label30", "Text4", "Label9"},
    {"Label31", "Text5", "Label10"},  {"Label38", "Text6", "Label11"},  {"Label37", "Text7", "Label12"},
    {"Label36", "Text8", "Label13"},  {"Label35", "Text9", "Label14"},  {"Label34", "Text10", "Label15"},
    {"Label33", "Text11", "Label16"}, {"Label32", "Text12", "Label17"}, {"Label46", "Text13", "Label18"},
    {"Label44", "Text14", "Label19"}, {"Label45", "Text15", "Label20"}, {"Label43", "Text16", "Label21"},
    {"Label40", "Text17", "Label22"}, {"Label42", "Text18", "Label23"}, {"Label41", "Text19", "Label24"},
    {"Label39", "Text20", "Label25"}, {"Label47", "Text21", "Label26"},
}};

using Table = std::array<ControlRow, std::size(above) + 3 * Cells + std::size(below)>;

// The twenty columns of number, answer cell and letter come from the level's answer table; the
// table is built on first use and lives as long as the program.
const Table& controls()
{
    static const Table table = [] {
        Table rows{};
        auto row = std::copy(std::begin(above), std::end(above), rows.begin());
        for (int i = 1; i <= Cells; ++i) {
            const auto at = static_cast<std::size_t>(i - 1);
            const Column& names = columns[at];
            const checks::Level1Cell& cell = checks::level1Cells[at];
            *row++ = {names.number, Kind::Label, cellLeft(i), 4200, 495, 495, NoTab, cell.shown, msSansSerif(13.5), NumberBlue, Yellow};
            *row++ = {names.cell, Kind::TextBox, cellLeft(i), 4920, 495, 495, cellTab(i), {}, msSansSerif(13.5), NumberBlue, Yellow};
            *row++ = {names.letter, Kind::Label, cellLeft(i), 5640, 495, 495, NoTab, {}, msSansSerif(13.5), LetterRed, Yellow};
        }
        std::copy(std::begin(below), std::end(below), row);
        return rows;
    }();
    return table;
}

// One column's answer cell and letter label, with what the cell must hold.
struct Answer {
    const TextBox* cell;
    Label* letter;
    const checks::Level1Cell* expected;
};
using Answers = std::array<Answer, Cells>;

// Every press compares all twenty cells afresh. A right cell shows its letter on yellow; a wrong
// one turns red and keeps whatever letter an earlier press gave it. The pine shows only when no
// cell is wrong.
void Command4_Click(const Answers& answers, PictureBox& pine)
{
    int right = 0;
    for (const Answer& answer : answers) {
        if (checks::matches(answer.cell->text(), answer.expected->expected)) {
            answer.letter->setCaption(answer.expected->letter);
            answer.letter->setBackColor(Yellow);
            ++right;
        } else {
            answer.letter->setBackColor(Red);
        }
    }
    pine.setVisible(right == Cells);
}

}  // namespace

std::unique_ptr<forms::Screen> makeForm3(Game& game)
{
    auto screen = forms::createScreen({"Form3", u"ОРВАЛИНЫ", 13875, 8430, controls()});
    forms::Screen& self = *screen;
    Answers answers{};
    for (std::size_t i = 0; i < answers.size(); ++i)
        answers[i] = {&self.textBox(columns[i].cell), &self.label(columns[i].letter), &checks::level1Cells[i]};
    PictureBox& pine = self.picture("Picture2");
    pine.setVisible(game.exitPicturesStartVisible());
    self.button("Command4").onClick([answers, &pine] { Command4_Click(answers, pine); });
    self.button("Command3").onClick([&game, &self] { game.move(self, ScreenId::Form2); });
    pine.onClick([&game, &self] { game.move(self, ScreenId::Form5); });
    return screen;
}

}  // namespace screens
