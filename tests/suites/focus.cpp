// The keyboard: the focus a screen gets back when it is shown again, the keys that press a button
// and those that do nothing, and level 1 worked from the keyboard. Each screen's tab cycle and first
// focus are part of the screens' table.
#include "tests/check.h"
#include "tests/walk.h"

#include <string>
#include <vector>

using driver::Key;
using walk::Build;
using walk::ScreenId;

namespace {

using Names = std::vector<std::string>;

// Tabs round to a control, as a pupil without a mouse does.
void tabTo(std::string_view control)
{
    // Presses nothing if the control already has the focus. The limit of 40 ends the loop when Tab
    // never reaches the control, so the test fails on the check below instead of hanging.
    for (int i = 0; i < 40 && driver::focused() != control; ++i)
        driver::key(Key::Tab);
    REQUIRE(driver::focused() == control);
}

}  // namespace

TEST_CASE("a screen shown again gives the focus back to the control that had it")
{
    struct Case {
        ScreenId screen;
        const char* leftBy;
    };
    // Left by a button, the screen comes back with that button focused.
    const Case cases[] = {
        {ScreenId::Form2, "Picture1"}, {ScreenId::Form3, "Command3"}, {ScreenId::Form5, "Command1"},
        {ScreenId::Form5, "Command4"}, {ScreenId::Form9, "Command1"}, {ScreenId::Form7, "Command1"},
        {ScreenId::Form7, "Command3"}, {ScreenId::Form6, "Command1"},
    };
    for (const Case& c : cases) {
        const std::string_view screen = walk::name(c.screen);
        CAPTURE(screen);
        CAPTURE(c.leftBy);
        walk::Walk walk(Build::Preview);
        walk.to(c.screen);
        driver::click(screen, c.leftBy);
        // Without this the last check could pass for nothing: a click that left the screen up
        // would leave the focus in place too.
        REQUIRE(driver::visibleScreens() != Names{std::string(screen)});
        walk.to(c.screen);
        // Form2 is left by a picture, and a click gives a picture no focus, so that case holds
        // only if Picture1 had the focus already.
        CHECK(driver::focused() == c.leftBy);
    }
}

TEST_CASE("a click on an exit picture leaves the focus where it was")
{
    // The level comes back with the button that was pressed last before the picture was clicked.
    for (const walk::Level& level : {walk::levels[0], walk::levels[1]}) {
        const std::string_view screen = walk::name(level.screen);
        CAPTURE(screen);
        walk::Walk walk(Build::Game);
        walk.to(level.screen);
        // The exit picture starts hidden in the game build, so the level has to be solved before
        // the picture can be clicked.
        walk::solve(level.screen);
        driver::click(screen, level.exit);
        REQUIRE(driver::visibleScreens() != Names{std::string(screen)});
        walk.to(level.screen);
        CHECK(driver::focused() == level.decipher);
    }
}

TEST_CASE("Esc, Enter in a text box, Enter and Space on a picture, and Alt with a letter do nothing")
{
    struct Case {
        const char* name;
        ScreenId screen;
        const char* focus;
        Key key;
        // Rows for a plain key leave out this field and the next. A Key::Letter row fills both, as
        // Alt+П does with driver::Alt and u'п'.
        unsigned modifiers = driver::NoModifier;
        char16_t letter = 0;
    };
    const Case cases[] = {
        {"Esc on a button", ScreenId::Form1, "Command1", Key::Escape},
        {"Alt+П on the title", ScreenId::Form1, "Command1", Key::Letter, driver::Alt, u'п'},
        {"Enter on the spy map", ScreenId::Form2, "Picture1", Key::Enter},
        {"Space on the spy map", ScreenId::Form2, "Picture1", Key::Space},
        {"Enter in an answer cell", ScreenId::Form3, "Text2", Key::Enter},
        {"Esc in an answer cell", ScreenId::Form3, "Text2", Key::Escape},
        {"Enter on the pine", ScreenId::Form3, "Picture2", Key::Enter},
        {"Space on the pine", ScreenId::Form3, "Picture2", Key::Space},
        {"keypad Enter in the level 2 box", ScreenId::Form5, "Text1", Key::KeypadEnter},
        {"Alt+Р in the level 3 box", ScreenId::Form7, "Text1", Key::Letter, driver::Alt, u'р'},
        {"Esc on \"Игра окончена\"", ScreenId::Form8, "Command1", Key::Escape},
        {"Enter on the city", ScreenId::Form8, "Picture4", Key::Enter},
    };
    for (const Case& c : cases) {
        const std::string_view screen = walk::name(c.screen);
        CAPTURE(c.name);
        // The pine is an exit picture, hidden at first in the game build, and Tab passes over
        // hidden controls; the preview shows it from the start.
        walk::Walk walk(Build::Preview);
        walk.to(c.screen);
        // A click would not do here: it gives a picture no focus and would run its Click.
        tabTo(c.focus);
        // Taken after the tabbing, so that a difference found below can come only from the key
        // under test.
        const Names before = walk::state(screen);
        driver::key(c.key, c.modifiers, c.letter);
        CHECK(driver::visibleScreens() == Names{std::string(screen)});
        CHECK(driver::focused() == c.focus);
        CHECK(walk::state(screen) == before);
        // ended() holds the exit code once the program has ended and is empty until then, so even
        // an end with code 0 fails this check.
        CHECK_FALSE(driver::ended());
    }
}

TEST_CASE("Space and Enter press the focused button, and the road follows")
{
    struct Case {
        const char* name;
        ScreenId screen;
        const char* focus;
        Key key;
        ScreenId next;
    };
    const Case cases[] = {
        {"Enter on \"Правила\"", ScreenId::Form1, "Command1", Key::Enter, ScreenId::Form2},
        {"Space on \"Правила\"", ScreenId::Form1, "Command1", Key::Space, ScreenId::Form2},
        {"Space on \"Назад\", level 1", ScreenId::Form3, "Command3", Key::Space, ScreenId::Form2},
        {"Enter on \"Помощь\", level 2", ScreenId::Form5, "Command1", Key::Enter, ScreenId::Form9},
        {"Enter on \"ОК\", grilles", ScreenId::Form9, "Command1", Key::Enter, ScreenId::Form5},
        {"Space on \"Помощь\", level 3", ScreenId::Form7, "Command1", Key::Space, ScreenId::Form6},
        {"keypad Enter on \"ОК\", letter board", ScreenId::Form6, "Command1", Key::KeypadEnter, ScreenId::Form7},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        walk::Walk walk(Build::Preview);
        walk.to(c.screen);
        tabTo(c.focus);
        driver::key(c.key);
        // Comparing the whole list checks both halves of the move: the next screen is shown and
        // the one left is hidden.
        CHECK(driver::visibleScreens() == Names{std::string(walk::name(c.next))});
    }
}

TEST_CASE("Enter or Space on the final screen ends the game at once")
{
    for (const Key key : {Key::Enter, Key::Space}) {
        CAPTURE(key == Key::Enter ? "Enter" : "Space");
        walk::Walk walk(Build::Preview);
        walk.to(ScreenId::Form8);
        REQUIRE(driver::focused() == "Command1");
        driver::key(key);
        CHECK(driver::ended() == 0);
        // run() returns at once with the code already set, and it also clears the ended state.
        // Without it the second key would meet a program that has ended, where no handler runs.
        CHECK(driver::run() == 0);
    }
}

TEST_CASE("level 1 from the keyboard: \"Расшифровать\" comes between the nineteenth cell and the twentieth")
{
    // In the preview build Picture2 is shown from the start, so the checks on it below would prove
    // nothing.
    walk::Walk walk(Build::Game);
    walk.to(ScreenId::Form3);
    REQUIRE(driver::focused() == walk::cell(1));
    for (int column = 1; column <= 19; ++column) {
        // Columns count from 1 and the array from 0: column 1 types element 0, column 19 element
        // 18. The Tab after column 19 lands on the button, not on cell 20.
        driver::type(walk::level1Numbers[static_cast<std::size_t>(column - 1)]);
        driver::key(Key::Tab);
    }
    // The twentieth number typed on the button goes nowhere; Space checks the cells as they are.
    CHECK(driver::focused() == "Command4");
    driver::type(u"14");
    driver::key(Key::Space);
    CHECK(driver::backColour("Form3", walk::letter(19)) == forms::Colour{255, 255, 0});
    // Cell 20 is still empty, so its letter turns red while letter 19, whose number is right,
    // turns yellow. One wrong cell is enough to keep the exit picture hidden.
    CHECK(driver::backColour("Form3", walk::letter(20)) == forms::Colour{255, 0, 0});
    CHECK_FALSE(driver::shown("Form3", "Picture2"));

    driver::key(Key::Tab);
    CHECK(driver::focused() == walk::cell(20));
    driver::type(u"14");
    driver::key(Key::Tab, driver::Shift);
    CHECK(driver::focused() == "Command4");
    driver::key(Key::Enter);
    // The second press judges the cells afresh: with 14 now in cell 20, the red of the first press
    // gives way to yellow.
    CHECK(driver::backColour("Form3", walk::letter(20)) == forms::Colour{255, 255, 0});
    CHECK(driver::caption("Form3", walk::letter(20)) == u"М");
    CHECK(driver::shown("Form3", "Picture2"));
}
