// The two help screens: the grilles of level 2 with their free cells, and the letter-shift board of
// level 3, worked with the mouse as the window system delivers it, capture and all.
#include "tests/check.h"
#include "tests/walk.h"

#include <algorithm>
#include <string>
#include <vector>

using driver::Button;
using driver::Point;
using walk::Build;
using walk::ScreenId;

namespace {

using Names = std::vector<std::string>;

constexpr forms::Colour yellow{255, 255, 0}, red{255, 0, 0}, green{0, 255, 0};

// --- The grille help screen ----------------------------------------------------------------------

std::string freeCell(int i) { return "Text" + std::to_string(i); }

// --- The letter-shift board ------------------------------------------------------------------------

constexpr std::u16string_view boardLetters = u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";

// The label that shows the letter at `position` (1 to 32): Label3 is the instruction.
std::string letterLabel(int position) { return "Label" + std::to_string(position < 3 ? position : position + 1); }

Point centreOf(std::string_view control) { return driver::rect("Form6", control).centre(); }

// Every letter label that is not yellow, with its colour, sorted: empty on a fresh board.
Names marked()
{
    Names result;
    for (int p = 1; p <= 32; ++p) {
        const std::string name = letterLabel(p);
        const forms::Colour c = driver::backColour("Form6", name);
        if (c != yellow)
            result.push_back(name + (c == red ? " red" : c == green ? " green" : " of another colour"));
    }
    std::sort(result.begin(), result.end());
    return result;
}

Names pair(const std::string& pressed, const std::string& replacement)
{
    Names result{pressed + " red", replacement + " green"};
    std::sort(result.begin(), result.end());
    return result;
}

bool onAControl(std::string_view screen, Point at)
{
    const Names all = driver::controls(screen);
    return std::any_of(all.begin(), all.end(), [&](const std::string& c) { return driver::rect(screen, c).contains(at); });
}

// On the board and outside every control: its top-left corner, and the gap between А and Б.
constexpr Point boardCorner{4, 4};
constexpr Point gapBetweenLetters{208, 260};

}  // namespace

TEST_CASE("each help screen is reached from its level and left back to it, the same screen every time")
{
    struct Case {
        ScreenId level, help;
    };
    for (const Case c : {Case{ScreenId::Form5, ScreenId::Form9}, Case{ScreenId::Form7, ScreenId::Form6}}) {
        const std::string level(walk::name(c.level)), help(walk::name(c.help));
        CAPTURE(help);
        walk::Walk walk(Build::Game);
        walk.to(c.level);
        CHECK_FALSE(walk.game().existing(c.help));
        driver::click(level, "Command1");
        REQUIRE(driver::visibleScreens() == Names{help});
        const forms::Screen* shown = walk.game().existing(c.help);
        REQUIRE(shown);
        for (int visit = 1; visit <= 2; ++visit) {
            CAPTURE(visit);
            driver::click(help, "Command1");
            CHECK(driver::visibleScreens() == Names{level});
            driver::click(level, "Command1");
            CHECK(driver::visibleScreens() == Names{help});
            CHECK(walk.game().existing(c.help) == shown);
        }
    }
}

TEST_CASE("the free cells keep what is typed in them across visits, and level 2 keeps its own box")
{
    walk::Walk walk(Build::Preview);
    walk.to(ScreenId::Form5);
    // A wrong attempt on level 2 first: its box keeps the words and the well stays hidden.
    walk::retype("Form5", "Text1", u"учить");
    driver::click("Form5", "Command3");
    REQUIRE_FALSE(driver::shown("Form5", "Picture2"));

    driver::click("Form5", "Command1");
    REQUIRE(driver::visibleScreens() == Names{"Form9"});
    const std::u16string_view codes[] = {u"00010001", u"10000100", u"00001001", u"10000010",
                                         u"00101000", u"01000100", u"00010010", u"01000100  ещё"};
    for (int i = 1; i <= 8; ++i)
        walk::retype("Form9", freeCell(i), codes[i - 1]);
    driver::click("Form9", "Command1");
    REQUIRE(driver::visibleScreens() == Names{"Form5"});
    CHECK(driver::text("Form5", "Text1") == u"учить");
    CHECK_FALSE(driver::shown("Form5", "Picture2"));

    driver::click("Form5", "Command1");
    REQUIRE(driver::visibleScreens() == Names{"Form9"});
    for (int i = 1; i <= 8; ++i) {
        CAPTURE(i);
        CHECK(driver::text("Form9", freeCell(i)) == codes[i - 1]);
    }
}

TEST_CASE("whatever the free cells hold, level 2 reads its own box alone")
{
    struct Case {
        const char* name;
        std::u16string_view inCells, answer;
        bool wellShows;
    };
    const Case cases[] = {
        {"the answer in every cell, the box empty", walk::level2Answer, u"", false},
        {"the answer in every cell, the box wrong", walk::level2Answer, u"учить", false},
        {"codes in the cells, the box right", u"10000100", walk::level2Answer, true},
    };
    walk::Walk walk(Build::Preview);
    for (const Case& c : cases) {
        CAPTURE(c.name);
        walk.to(ScreenId::Form9);
        for (int i = 1; i <= 8; ++i)
            driver::paste("Form9", freeCell(i), c.inCells);
        driver::click("Form9", "Command1");
        driver::paste("Form5", "Text1", c.answer);
        driver::click("Form5", "Command3");
        CHECK(driver::shown("Form5", "Picture2") == c.wellShows);
        // The check left the cells as they were.
        for (int i = 1; i <= 8; ++i)
            CHECK(driver::text("Form9", freeCell(i)) == c.inCells);
    }
}

TEST_CASE("a click on the letter table or a grille changes nothing")
{
    walk::Walk walk(Build::Preview);
    walk.to(ScreenId::Form9);
    driver::paste("Form9", "Text3", u"00001001");
    const Names left = walk::state("Form9");
    for (const char* picture : {"Picture2", "Picture3", "Picture1", "Picture4"}) {
        CAPTURE(picture);
        for (const Button button : {Button::Left, Button::Right})
            driver::click("Form9", picture, button);
        CHECK(driver::visibleScreens() == Names{"Form9"});
        CHECK(walk::state("Form9") == left);
    }
}

TEST_CASE("holding a letter marks it red and its replacement green, whatever the button or keys held")
{
    struct Case {
        std::string name;
        int letter;  // the pressed letter's place in the alphabet
        int replacement;
        Button button = Button::Left;
        unsigned modifiers = driver::NoModifier;
    };
    std::vector<Case> cases;
    // Three places on; the end of the upper row is replaced from the start of the lower one, and
    // the last three letters from the start of the alphabet.
    for (int p = 1; p <= 32; ++p) {
        const int replacement = p <= 29 ? p + 3 : p - 29;
        cases.push_back({driver::utf8(boardLetters.substr(static_cast<std::size_t>(p - 1), 1)) + " -> " +
                             driver::utf8(boardLetters.substr(static_cast<std::size_t>(replacement - 1), 1)),
                         p, replacement});
    }
    cases.push_back({"right button", 1, 4, Button::Right});
    cases.push_back({"middle button", 32, 3, Button::Middle});
    cases.push_back({"Shift", 15, 18, Button::Left, driver::Shift});
    cases.push_back({"Ctrl", 30, 1, Button::Left, driver::Control});
    cases.push_back({"Alt", 2, 5, Button::Left, driver::Alt});
    cases.push_back({"right button, Shift and Ctrl", 16, 19, Button::Right, driver::Shift | driver::Control});

    walk::Walk walk(Build::Preview);
    walk.to(ScreenId::Form6);
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const std::string letter = letterLabel(c.letter);
        driver::press("Form6", centreOf(letter), c.button, c.modifiers);
        CHECK(marked() == pair(letter, letterLabel(c.replacement)));
        driver::release("Form6", centreOf(letter), c.button, c.modifiers);
        CHECK(marked().empty());
    }
    // The letters never took the focus from "ОК", and the board stayed.
    CHECK(driver::focused() == "Command1");
    CHECK(driver::visibleScreens() == Names{"Form6"});
}

TEST_CASE("the release of a held letter reaches it wherever the pointer is, and nothing under the pointer reacts")
{
    struct Case {
        const char* name;
        std::string_view over;  // empty for the blue background
    };
    const Case cases[] = {{"another letter", "Label2"},
                          {"the pressed letter's replacement", "Label5"},
                          {"the background", ""},
                          {"the instruction", "Label3"},
                          {"\"ОК\"", "Command1"}};
    walk::Walk walk(Build::Preview);
    walk.to(ScreenId::Form6);
    for (const Case& c : cases) {
        CAPTURE(c.name);
        driver::press("Form6", centreOf("Label1"));
        const Point elsewhere = c.over.empty() ? boardCorner : centreOf(c.over);
        // Passing over other letters with the button held changes nothing either.
        driver::moveMouse("Form6", centreOf("Label9"));
        driver::moveMouse("Form6", elsewhere);
        CHECK(marked() == pair("Label1", "Label5"));
        driver::release("Form6", elsewhere);
        // The release reached А; "ОК" under the pointer got nothing and the board stays.
        CHECK(marked().empty());
        CHECK(driver::visibleScreens() == Names{"Form6"});
    }
}

TEST_CASE("a press away from the letters marks nothing, and neither does its release over a letter")
{
    struct Case {
        const char* name;
        std::string_view on;  // empty for a point on the board
        Point point = {};
    };
    const Case cases[] = {{"the background", "", boardCorner},
                          {"a gap between letters", "", gapBetweenLetters},
                          {"the instruction", "Label3"},
                          {"\"ОК\"", "Command1"}};
    walk::Walk walk(Build::Preview);
    walk.to(ScreenId::Form6);
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const Point at = c.on.empty() ? c.point : centreOf(c.on);
        if (c.on.empty())
            REQUIRE_FALSE(onAControl("Form6", at));
        // Hovering marks nothing.
        driver::moveMouse("Form6", centreOf("Label1"));
        CHECK(marked().empty());
        driver::press("Form6", at);
        driver::moveMouse("Form6", centreOf("Label1"));
        driver::release("Form6", centreOf("Label1"));
        CHECK(marked().empty());
        CHECK(driver::visibleScreens() == Names{"Form6"});
    }
}

TEST_CASE("a second button pressed while a letter is held goes to the held letter")
{
    struct Case {
        const char* name;
        Button firstUp, lastUp;
    };
    const Case cases[] = {{"first button up first", Button::Left, Button::Right},
                          {"second button up first", Button::Right, Button::Left}};
    walk::Walk walk(Build::Preview);
    walk.to(ScreenId::Form6);
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // The second press, over Я, still goes to the held А.
        driver::press("Form6", centreOf("Label1"), Button::Left);
        driver::press("Form6", centreOf("Label33"), Button::Right);
        CHECK(marked() == pair("Label1", "Label5"));
        // The first release turns the pair yellow although a button is still held; the second,
        // over Я as well, changes nothing.
        driver::release("Form6", centreOf("Label33"), c.firstUp);
        CHECK(marked().empty());
        driver::release("Form6", centreOf("Label33"), c.lastUp);
        CHECK(marked().empty());
        // With every button up the mouse belongs to no letter any more.
        driver::press("Form6", centreOf("Label33"));
        CHECK(marked() == pair("Label33", "Label4"));
        driver::release("Form6", centreOf("Label33"));
        CHECK(marked().empty());
    }
}

TEST_CASE("the board is the same fresh board on every visit, and level 3 keeps what was typed")
{
    walk::Walk walk(Build::Preview);
    walk.to(ScreenId::Form7);
    walk::retype("Form7", "Text1", u"ум в");
    const forms::Screen* board = nullptr;
    for (int visit = 1; visit <= 3; ++visit) {
        CAPTURE(visit);
        driver::click("Form7", "Command1");
        REQUIRE(driver::visibleScreens() == Names{"Form6"});
        if (!board)
            board = walk.game().existing(ScreenId::Form6);
        CHECK(walk.game().existing(ScreenId::Form6) == board);
        CHECK(driver::focused() == "Command1");
        CHECK(marked().empty());
        for (int p = 1; p <= 32; ++p)
            CHECK(driver::caption("Form6", letterLabel(p)) == boardLetters.substr(static_cast<std::size_t>(p - 1), 1));
        for (const char* letter : {"Label1", "Label31", "Label17"}) {
            driver::press("Form6", centreOf(letter));
            driver::release("Form6", centreOf(letter));
        }
        driver::click("Form6", "Command1");
        // The board neither reads nor writes the level's box.
        REQUIRE(driver::visibleScreens() == Names{"Form7"});
        CHECK(driver::text("Form7", "Text1") == u"ум в");
    }
}
