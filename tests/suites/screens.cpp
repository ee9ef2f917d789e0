// What every screen must show, as one table over all eight: the frame, title and client size, each
// control's place, font, caption and colours, the tab cycle and the first focus, labels whose whole
// caption shows in its own colour and alignment, and pictures drawn unscaled and clipped.
#include "tests/check.h"
#include "tests/walk.h"

#include "screens/images.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using driver::FontInfo;
using driver::Rect;
using forms::Align;
using forms::Colour;
using forms::Kind;
using walk::Build;
using walk::ScreenId;

namespace {

// --- The table ---------------------------------------------------------------------------------

constexpr Colour blue{0, 0, 255}, yellow{255, 255, 0}, red{255, 0, 0};
constexpr Colour numberBlue{0, 0, 192}, darkRed{128, 0, 0}, answerRed{192, 0, 0}, navy{0, 0, 128};

constexpr FontInfo bold(int pixels) { return {pixels, true, false}; }
constexpr FontInfo boldItalic(int pixels) { return {pixels, true, true}; }

struct Row {
    std::string name;
    Kind kind;
    int left, top, width, height;  // twips
    std::u16string caption = {};
    int length = 0;  // the caption's length in UTF-16 units, counted apart from the text
    FontInfo font = {};
    Colour fore = {}, back = yellow;
    Align align = Align::Centre;
    pictures::Id picture = {};
    int strip = 0;  // columns at the right of a picture box's client area that its picture leaves uncovered
};

Row label(std::string name, int left, int top, int width, int height, std::u16string_view caption, int length,
          FontInfo font, Colour fore, Colour back, Align align = Align::Centre)
{
    return {std::move(name), Kind::Label, left, top, width, height, std::u16string(caption), length, font, fore, back, align};
}

Row textBox(std::string name, int left, int top, int width, int height, FontInfo font, Colour fore, Align align)
{
    return {std::move(name), Kind::TextBox, left, top, width, height, {}, 0, font, fore, yellow, align};
}

// Every button has a yellow face and the 18-pixel bold caption.
Row button(std::string name, int left, int top, int width, int height, std::u16string_view caption, int length)
{
    return {std::move(name), Kind::CommandButton, left, top, width, height, std::u16string(caption), length, bold(18)};
}

Row picture(std::string name, int left, int top, int width, int height, pictures::Id id, int strip)
{
    Row row{std::move(name), Kind::PictureBox, left, top, width, height};
    row.picture = id;
    row.strip = strip;
    return row;
}

struct Screen {
    std::string_view name;
    std::u16string_view title;
    int width, height;  // client area, pixels
    std::vector<Row> controls;
    std::vector<std::string> tabOrder;  // first to last, the level's exit picture included
    std::string_view exit = {};         // a level's exit picture
};

constexpr std::u16string_view rules1 =
    u"    Шпионы послали своим резидентам зашифрованное сообщение. Оно состоит из трех частей и находится в "
    u"трех местах. Тебе предстоит пройти три уровня игры. На каждом уровне ты должен расшифровать одну из "
    u"частей всей фразы, и получив всю фразу, ты тем самым спасаешь целый город. ";
constexpr std::u16string_view rules2 =
    u"     Итак, у тебя в руках шпионская карта, щелкнув по ней, ты попадаешь на первый уровень.";
constexpr std::u16string_view rules3 =
    u"     После того, как ты расшифруешь первую часть  фразы, нажми на кнопку \"Расшифровать\". Если ты "
    u"сделал все правильно, ты увидишь нужную часть фразы и объект, около которого находится вторая, "
    u"зашифрованная часть сообщения. Щелкни по этому объекту, и ты попадешь на второй уровень.";
constexpr std::u16string_view rules4 =
    u"     Таким образом, расшифровав все три части, ты увидишь всю фразу, которая спасет целый город от "
    u"разрушения.";
constexpr std::u16string_view rules5 =
    u"     Но торопись! Время ограничено! У тебя всего один урок. Если ты не успеешь за это время, то город "
    u"будет разрушен полностью. ";
constexpr std::u16string_view level1Instructions =
    u"     Получившиеся числа запиши последовательно в клетки.  Если ты правильно выполнил задание, то после "
    u"то, как ты нажмешь на кнопку \"Расшифровать\" в клетках ниже появятся буквы, составляющие первую часть "
    u"фразы, которую ты должен разгадать и объект, около которого на ходится следующее донесение. Нажми на "
    u"него и переходи на следующий уровень.   ";
constexpr std::u16string_view level2Question =
    u"Вторую часть фразы ты сможешь прочитать, если найдешь, какой из решеток принадлежит данный набор чисел:";
constexpr std::u16string_view level2Instructions =
    u"Решетки ты найдешь нажав на кнопку \"Помощь\". Расшифрованную часть фразы впиши в желтый прямоугольник "
    u"и нажми кнопку \"Расшифровать\". Если ты увидел внизу объект, около которого находится последнее "
    u"донесение нажми на него. ";
constexpr std::u16string_view grilleInstruction =
    u"Найди решетку, с помошью которой ты сможешь прочитать вторую часть фразы. В желтое поле впиши "
    u"двоичный код, который у тебя получился. Надеемся это тебе поможет.";
constexpr std::u16string_view level3Instructions =
    u"Последняя часть фразы расшифровывается при помощи шифра замены. Как им пользоваться ты сможешь узнать "
    u"нажав на кнопку \"Помощь\". То, что у тебя получилось при расшифровке  впиши в нижний желтый "
    u"прямоугольник и нажми на кнопку \"Расшифровать\". Если ты правильно выполнил задание, то внизу "
    u"появится церковь, в которой ждут твоего донесения. Нажми на нее, и ты увидишь все сообщение.";
constexpr std::u16string_view boardInstruction =
    u"При нажатии на букву, которую необходимо расшифровать,  фон буквы становится красным, а фон той  "
    u"буквы на которую заменяется зашифрованная, становится зеленым. Понажимав на необходимые тебе буквы, "
    u"которые надо расшифровать ты расшифруешь всю фразу.";
// Cyrillic О and К, not Latin O and K.
constexpr std::u16string_view ok = u"\u041E\u041A";

std::vector<std::string> numbered(std::string_view prefix, int from, int to)
{
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i)
        names.push_back(std::string(prefix) + std::to_string(i));
    return names;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Screen title()
{
    return {"Form1", u"ОРВАЛИНЫ", 925, 562,
            {label("Label1", 720, 480, 12495, 1335, u"Дидактическая игра", 18, boldItalic(72), yellow, blue),
             label("Label2", 120, 2640, 13575, 1815, u"ОРВАЛИНЫ", 8, boldItalic(91), yellow, blue),
             label("Label3", 360, 5280, 13335, 1215, u"или практикум юного шифровальщика", 33, boldItalic(43), yellow, blue),
             button("Command1", 11880, 7440, 1695, 735, u"Правила", 7)},
            {"Command1"}};
}

Screen rules()
{
    return {"Form2", u"ОРВАЛИНЫ", 925, 562,
            {label("Label1", 3720, 120, 6135, 495, u"Правила игры:", 13, bold(32), yellow, blue),
             label("Label2", 240, 1080, 13455, 1575, rules1, 277, bold(18), yellow, blue),
             label("Label3", 240, 2640, 13575, 735, rules2, 90, bold(18), yellow, blue),
             label("Label4", 240, 3480, 13695, 1455, rules3, 280, bold(18), yellow, blue),
             label("Label5", 240, 5040, 13575, 855, rules4, 110, bold(18), yellow, blue),
             label("Label6", 240, 5880, 13455, 855, rules5, 128, bold(18), yellow, blue),
             label("Label7", 4440, 7320, 4455, 615, u"Желаем удачи!", 13, bold(32), yellow, blue),
             picture("Picture1", 10800, 6600, 2055, 1695, pictures::Id::SpyMap, 0)},
            {"Picture1"}};
}

Screen level1()
{
    Screen s{"Form3", u"ОРВАЛИНЫ", 925, 562,
             {label("Label1", 4320, 0, 4335, 495, u"Уровень 1", 9, bold(32), yellow, blue),
              label("Label2", 1440, 960, 4095, 375, u"Зная кодирующую матрицу", 23, bold(18), yellow, blue, Align::Left),
              picture("Picture1", 5760, 600, 1215, 1335, pictures::Id::Matrix, 0),
              label("Label3", 7080, 960, 6375, 615, u"найдите декодирующую и с ее помощью ", 36, bold(18), yellow, blue),
              label("Label4", 360, 1920, 13335, 375, u"расшифруйте первую часть донесения.", 35, bold(18), yellow, blue),
              label("Label5", 240, 2280, 13575, 1815, level1Instructions, 345, bold(18), yellow, blue),
              button("Command4", 5520, 6360, 2295, 375, u"Расшифровать", 12),
              button("Command3", 11760, 7560, 1695, 735, u"Назад", 5),
              picture("Picture2", 240, 6240, 1815, 2055, pictures::Id::Pine, 15)},
             numbered("Text", 2, 20) + std::vector<std::string>{"Command4", "Text21", "Command3", "Picture1", "Picture2"},
             "Picture2"};
    // Each column: the enciphered number, the answer cell under it and the letter under that.
    constexpr std::string_view numberLabels[] = {
        "Label28", "Label29", "Label30", "Label31", "Label38", "Label37", "Label36", "Label35", "Label34", "Label33",
        "Label32", "Label46", "Label44", "Label45", "Label43", "Label40", "Label42", "Label41", "Label39", "Label47"};
    constexpr std::u16string_view shownNumbers[] = {u"62", u"9",  u"14", u"1", u"62", u"13", u"14",
                                                    u"1",  u"70", u"84", u"12", u"21", u"58", u"27",
                                                    u"8",  u"6",  u"9",  u"74", u"1",  u"20"};
    for (int column = 1; column <= 20; ++column) {
        const int left = 1080 + 600 * (column - 1);
        const auto at = static_cast<std::size_t>(column - 1);
        s.controls.push_back(label(std::string(numberLabels[at]), left, 4200, 495, 495, shownNumbers[at],
                                   static_cast<int>(shownNumbers[at].size()), bold(18), numberBlue, yellow));
        s.controls.push_back(textBox(walk::cell(column), left, 4920, 495, 495, bold(18), numberBlue, Align::Centre));
        s.controls.push_back(label(walk::letter(column), left, 5640, 495, 495, u"", 0, bold(18), darkRed, yellow));
    }
    return s;
}

Screen level2()
{
    return {"Form5", u"ОРВАЛИНЫ", 925, 562,
            {label("Label1", 4560, 120, 4935, 495, u"Уровень 2", 9, bold(32), yellow, blue),
             label("Label2", 240, 960, 13335, 855, level2Question, 103, bold(18), yellow, blue),
             label("Label3", 2040, 2040, 10095, 735, u"17, 132, 9, 130, 40, 68, 18, 68", 31, bold(24), yellow, blue),
             label("Label4", 480, 2760, 13095, 1455, level2Instructions, 221, bold(18), yellow, blue),
             textBox("Text1", 3360, 4320, 7335, 1125, bold(48), answerRed, Align::Left),
             button("Command3", 5760, 5760, 2655, 375, u"Расшифровать", 12),
             picture("Picture2", 480, 5880, 1695, 2055, pictures::Id::Well, 0),
             button("Command4", 10080, 7560, 1695, 735, u"Назад", 5),
             button("Command1", 12000, 7560, 1695, 735, u"Помощь", 6)},
            {"Command1", "Text1", "Command3", "Command4", "Picture2"},
            "Picture2"};
}

Screen grilles()
{
    Screen s{"Form9", u"Расшифруй фразу", 925, 566,
             {label("Label1", 240, 120, 13335, 1095, grilleInstruction, 160, bold(18), yellow, blue),
              picture("Picture2", 5040, 1440, 3975, 2775, pictures::Id::LetterTable, 0),
              picture("Picture3", 480, 4440, 4215, 2775, pictures::Id::LeftGrille, 0),
              picture("Picture1", 5040, 4440, 3975, 2775, pictures::Id::MiddleGrille, 0),
              picture("Picture4", 9360, 4440, 4215, 2775, pictures::Id::RightGrille, 0),
              button("Command1", 12000, 7560, 1695, 735, ok, 2)},
             std::vector<std::string>{"Picture2", "Text1", "Text2", "Picture1", "Picture3", "Command1", "Picture4"} +
                 numbered("Text", 3, 8)};
    // The free cells stand 360 twips apart; the fourth is 30 twips taller than the others.
    for (int i = 1; i <= 8; ++i)
        s.controls.push_back(textBox("Text" + std::to_string(i), 600, 1320 + 360 * (i - 1), 2535, i == 4 ? 405 : 375,
                                     bold(18), numberBlue, Align::Centre));
    return s;
}

Screen level3()
{
    return {"Form7", u"ОРВАЛИНЫ", 925, 562,
            {label("Label1", 960, 240, 12495, 855, u"Уровень 3", 9, bold(32), yellow, blue),
             label("Label2", 360, 1440, 13215, 1935, level3Instructions, 378, bold(18), yellow, blue),
             label("Label3", 1920, 3480, 10215, 975, u"рй я млньблз мнеялбеп", 21, bold(56), darkRed, yellow),
             textBox("Text1", 1920, 4680, 10215, 1065, bold(56), darkRed, Align::Centre),
             picture("Picture1", 240, 6120, 1695, 2175, pictures::Id::Church, 0),
             button("Command2", 5880, 6240, 2295, 375, u"Расшифровать", 12),
             button("Command3", 10080, 7560, 1695, 735, u"Назад", 5),
             button("Command1", 12000, 7560, 1695, 735, u"Помощь", 6)},
            {"Command1", "Text1", "Command2", "Command3", "Picture1"},
            "Picture1"};
}

Screen board()
{
    // The letters never take the focus: "ОК" is the board's only stop.
    Screen s{"Form6", u"ОРВАЛИНЫ", 925, 562,
             {label("Label3", 240, 840, 13455, 2175, boardInstruction, 248, bold(24), yellow, blue),
              button("Command1", 12000, 7560, 1695, 735, ok, 2)},
             {"Command1"}};
    // А to П in the upper row, Р to Я in the lower; Label3 is the instruction, so from В on the
    // label's number is one more than the letter's place.
    constexpr std::u16string_view alphabet = u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    for (int p = 1; p <= 32; ++p)
        s.controls.push_back(label("Label" + std::to_string(p < 3 ? p : p + 1), 2640 + 600 * ((p - 1) % 16),
                                   p <= 16 ? 3600 : 4680, 375, 615, alphabet.substr(static_cast<std::size_t>(p - 1), 1),
                                   1, bold(24), navy, yellow));
    return s;
}

Screen finalScreen()
{
    return {"Form8", u"ОРВАЛИНЫ", 925, 562,
            {picture("Picture3", 2880, 360, 1935, 2055, pictures::Id::Pine, 23),
             picture("Picture2", 5880, 360, 1695, 2055, pictures::Id::Well, 0),
             picture("Picture1", 8640, 360, 1695, 2055, pictures::Id::Church, 0),
             label("Label3", 480, 2520, 12975, 1095, u"Математику уже затем учить стоит, что она ум в порядок приводит", 63,
                   boldItalic(32), yellow, blue),
             label("Label4", 9360, 3480, 4215, 735, u"Е.К. Дорвенский", 15, boldItalic(32), yellow, blue, Align::Right),
             label("Label1", 1680, 4200, 10695, 1335, u"Поздравляем!!!", 14, boldItalic(72), red, blue),
             label("Label2", 0, 5520, 13815, 1215, u"Донесение доставлено! Город спасен!", 35, boldItalic(44), yellow, blue),
             picture("Picture4", 5880, 6720, 2295, 1575, pictures::Id::City, 1),
             button("Command1", 11880, 7560, 1815, 735, u"Игра окончена", 13)},
            {"Command1", "Picture3", "Picture2", "Picture1", "Picture4"}};
}

// In the order in which the road first shows them.
const std::vector<Screen>& table()
{
    static const std::vector<Screen> screens{title(), rules(), level1(), level2(), grilles(), level3(), board(), finalScreen()};
    return screens;
}

// --- Looking at a screen -----------------------------------------------------------------------

// The names the focus visits, from the one that has it, Tab after Tab until it comes back round.
std::vector<std::string> cycle(bool backwards)
{
    std::vector<std::string> seen{driver::focused()};
    for (int i = 0; i < 40; ++i) {
        driver::key(driver::Key::Tab, backwards ? driver::Shift : driver::NoModifier);
        if (driver::focused() == seen.front())
            break;
        seen.push_back(driver::focused());
    }
    return seen;
}

// The tab order as it runs from `first`, forwards or backwards, once round.
std::vector<std::string> rotated(std::vector<std::string> order, const std::string& first, bool backwards)
{
    if (backwards)
        std::reverse(order.begin(), order.end());
    const auto at = std::find(order.begin(), order.end(), first);
    if (at != order.end())
        std::rotate(order.begin(), at, order.end());
    return order;
}

void checkTabCycle(const Screen& s, bool exitShown)
{
    std::vector<std::string> order = s.tabOrder;
    if (!exitShown)
        std::erase(order, std::string(s.exit));
    const std::string first = driver::focused();
    INFO("from ", first);
    CHECK(cycle(false) == rotated(order, first, false));
    CHECK(cycle(true) == rotated(order, first, true));
    CHECK(driver::focused() == first);
}

void checkFrame(const Screen& s, const driver::Pixels& shot)
{
    CHECK(driver::title(s.name) == s.title);
    const Rect client = driver::clientArea(s.name);
    CHECK(client.width == s.width);
    CHECK(client.height == s.height);
    driver::checkScreenFrame(s.name);
    // The corners of the client area hold no control: there the screen's own blue shows.
    REQUIRE(shot.width == s.width);
    REQUIRE(shot.height == s.height);
    CHECK(shot.at(2, 2) == blue);
    CHECK(shot.at(s.width - 3, s.height - 3) == blue);
}

void checkControls(const Screen& s, bool exitShown)
{
    // The table's controls and no others; picture boxes stand over everything else.
    const std::vector<std::string> stacking = driver::controls(s.name);
    std::vector<std::string> present = stacking, expected;
    for (const Row& row : s.controls)
        expected.push_back(row.name);
    std::sort(present.begin(), present.end());
    std::sort(expected.begin(), expected.end());
    CHECK(present == expected);
    const auto firstPicture = std::find_if(stacking.begin(), stacking.end(),
                                           [](const std::string& n) { return walk::kindOf(n) == Kind::PictureBox; });
    CHECK(std::all_of(firstPicture, stacking.end(),
                      [](const std::string& n) { return walk::kindOf(n) == Kind::PictureBox; }));

    for (const Row& row : s.controls) {
        CAPTURE(row.name);
        CHECK(walk::kindOf(row.name) == row.kind);
        CHECK(driver::rect(s.name, row.name) == driver::fromTwips(row.left, row.top, row.width, row.height));
        CHECK(driver::shown(s.name, row.name) == (row.name != s.exit || exitShown));
        switch (row.kind) {
        case Kind::Label:
            CHECK(driver::foreColour(s.name, row.name) == row.fore);
            [[fallthrough]];
        case Kind::CommandButton: {
            const std::u16string caption = driver::caption(s.name, row.name);
            CHECK(caption.size() == static_cast<std::size_t>(row.length));
            CHECK(caption == row.caption);
            CHECK(driver::backColour(s.name, row.name) == row.back);
            CHECK(driver::font(s.name, row.name) == row.font);
            break;
        }
        case Kind::TextBox:
            CHECK(driver::text(s.name, row.name).empty());
            CHECK(driver::foreColour(s.name, row.name) == row.fore);
            CHECK(driver::backColour(s.name, row.name) == row.back);
            CHECK(driver::font(s.name, row.name) == row.font);
            break;
        case Kind::PictureBox: break;
        }
    }
}

// Where a control's own pixels show: inside its rectangle and outside every shown control that
// stands over it.
struct Ink {
    int left = -1, right = -1;  // the leftmost and rightmost columns, in the control, that differ from its ground
    bool foreColourSeen = false;
    int ground = 0, visible = 0;  // pixels in the ground colour, of all the control's own
};

Ink inkOf(const Screen& s, const std::string& control, const driver::Pixels& shot, Rect inside, Colour ground,
          Colour fore)
{
    const std::vector<std::string> stacking = driver::controls(s.name);
    std::vector<Rect> over;
    auto it = std::find(stacking.begin(), stacking.end(), control);
    if (it != stacking.end())
        while (++it != stacking.end())
            if (driver::shown(s.name, *it))
                over.push_back(driver::rect(s.name, *it));
    Ink ink;
    const Rect box = driver::rect(s.name, control);
    for (int y = inside.top; y < inside.top + inside.height; ++y)
        for (int x = inside.left; x < inside.left + inside.width; ++x) {
            if (std::any_of(over.begin(), over.end(), [&](const Rect& r) { return r.contains({x, y}); }))
                continue;
            ++ink.visible;
            const Colour c = shot.at(x, y);
            if (c == ground) {
                ++ink.ground;
                continue;
            }
            ink.foreColourSeen = ink.foreColourSeen || c == fore;
            const int column = x - box.left;
            ink.left = ink.left < 0 ? column : std::min(ink.left, column);
            ink.right = std::max(ink.right, column);
        }
    return ink;
}

// The text stands where its alignment puts it: against the left or the right edge, or with as
// much room on either side, give or take the side bearings of the outer glyphs, which grow with
// the font; an italic line leans past its advances by up to a sixth of its size, which toolkits
// centre differently.
void checkAlignment(Align align, const Ink& ink, const Rect& box, int edge, const FontInfo& font)
{
    CHECK(ink.left >= 0);
    if (ink.left < 0)
        return;
    const int leftRoom = ink.left - edge, rightRoom = box.width - 1 - edge - ink.right;
    CAPTURE(leftRoom);
    CAPTURE(rightRoom);
    switch (align) {
    case Align::Left: CHECK(leftRoom <= 6); CHECK(rightRoom > leftRoom); break;
    case Align::Right: CHECK(rightRoom <= 6); CHECK(leftRoom > rightRoom); break;
    case Align::Centre:
        CHECK(std::abs(leftRoom - rightRoom) <= (font.italic ? font.pixels / 6 : std::max(4, font.pixels / 10)));
        break;
    }
}

bool blank(std::u16string_view text) { return text.find_first_not_of(u' ') == std::u16string_view::npos; }

// Every label shows its whole caption, in its own colour; where the caption has no leading or
// trailing space to shift it, its lines stand as aligned. Text boxes align what is typed in them:
// an empty box gets a few digits to show where they go.
void checkTexts(const Screen& s, const driver::Pixels& shot)
{
    std::vector<std::string> probed;
    for (const Row& row : s.controls)
        if (row.kind == Kind::TextBox && driver::text(s.name, row.name).empty()) {
            driver::paste(s.name, row.name, u"0110");
            probed.push_back(row.name);
        }
    const driver::Pixels typed = probed.empty() ? shot : driver::grab(s.name);

    for (const Row& row : s.controls) {
        CAPTURE(row.name);
        const Rect box = driver::rect(s.name, row.name);
        if (row.kind == Kind::Label) {
            CHECK(driver::captionFits(s.name, row.name));
            // Opaque: the label's own back colour fills what its text leaves.
            const Ink ink = inkOf(s, row.name, shot, box, row.back, row.fore);
            CHECK(2 * ink.ground > ink.visible);
            const std::u16string caption = driver::caption(s.name, row.name);
            if (blank(caption))
                continue;
            CHECK(ink.foreColourSeen);
            if (caption.front() != u' ' && caption.back() != u' ')
                checkAlignment(row.align, ink, box, 0, row.font);
        } else if (row.kind == Kind::TextBox) {
            // Inside the box's sunken edge.
            constexpr int edge = 3;
            const Rect inside{box.left + edge, box.top + edge, box.width - 2 * edge, box.height - 2 * edge};
            const Ink ink = inkOf(s, row.name, typed, inside, row.back, row.fore);
            CHECK(ink.foreColourSeen);
            checkAlignment(row.align, ink, box, edge, row.font);
        }
    }
    for (const std::string& box : probed)
        driver::paste(s.name, box, u"");
}

int differing(const driver::Pixels& a, const driver::Pixels& b)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.colours.size(); ++i)
        count += a.colours[i] != b.colours[i];
    return count;
}

// The picture unscaled from the client area's top-left corner, cut at its edges, the rest of the
// client area in the button face.
void checkPictures(const Screen& s, const driver::Pixels& shot)
{
    const Colour face = driver::buttonFace();
    for (const Row& row : s.controls) {
        if (row.kind != Kind::PictureBox || !driver::shown(s.name, row.name))
            continue;
        CAPTURE(row.name);
        const Rect box = driver::rect(s.name, row.name);
        const Rect client{box.left + 2, box.top + 2, box.width - 4, box.height - 4};
        const driver::Pixels shown = shot.crop(client);
        const forms::Image image = screens::image(row.picture);
        const driver::Pixels bitmap = driver::fromDib(image);
        const int drawnWidth = image.width ? image.width : bitmap.width;
        const int drawnHeight = image.height ? image.height : bitmap.height;
        const int width = std::min(drawnWidth, client.width), height = std::min(drawnHeight, client.height);
        CHECK(client.width - width == row.strip);
        int uncoveredNotFace = 0, coveredFace = 0;
        for (int y = 0; y < client.height; ++y)
            for (int x = 0; x < client.width; ++x) {
                const bool covered = x < width && y < height;
                if (!covered)
                    uncoveredNotFace += shown.at(x, y) != face;
                else if (x == width - 1 || y == height - 1)
                    coveredFace += shown.at(x, y) == face;
            }
        CHECK(uncoveredNotFace == 0);
        if (drawnWidth == bitmap.width && drawnHeight == bitmap.height) {
            CHECK(differing(shown.crop({0, 0, width, height}), bitmap.crop({0, 0, width, height})) == 0);
        } else {
            // Each toolkit scales a metafile's bitmap in its own way: it is enough that the picture
            // reaches its drawn size and no further.
            CHECK(coveredFace < (width + height) / 2);
        }
    }
}

}  // namespace

TEST_CASE("every screen shows what its table says, in both builds")
{
    for (const Build build : {Build::Game, Build::Preview}) {
        CAPTURE(walk::name(build));
        walk::Walk walk(build);
        for (const Screen& s : table()) {
            CAPTURE(s.name);
            const ScreenId id = walk::id(s.name);
            walk.to(id);
            REQUIRE(driver::visibleScreens() == std::vector<std::string>{std::string(s.name)});

            // As it comes at its first showing: the exit picture only in the preview build, the
            // first stop of the tab order focused.
            const bool exitShown = s.exit.empty() || build == Build::Preview;
            CHECK(walk::centred(s.name));
            CHECK(driver::focused() == s.tabOrder.front());
            checkTabCycle(s, exitShown);
            checkControls(s, exitShown);

            // Solved, a level shows its exit picture, which joins the tab order, and level 1 its
            // letters, which have to fit too.
            if (walk::level(id)) {
                walk::solve(id);
                checkTabCycle(s, true);
            }
            const driver::Pixels shot = driver::grab(s.name);
            checkFrame(s, shot);
            checkTexts(s, shot);
            checkPictures(s, shot);
        }
    }
}
