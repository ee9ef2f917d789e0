// The start on the title screen, the move to the rules and on to level 1, where the screens stand on
// the display, and the close box, which ends the program.
#include "tests/check.h"
#include "tests/walk.h"

#include <string>
#include <vector>

using walk::Build;
using walk::ScreenId;

namespace {

using Names = std::vector<std::string>;

Names existing(const screens::Game& game)
{
    Names names;
    for (const ScreenId id : walk::everyScreen)
        if (game.existing(id))
            names.emplace_back(walk::name(id));
    return names;
}

}  // namespace

TEST_CASE("the program starts on the title screen, and the others are made as the road reaches them")
{
    for (const Build build : {Build::Game, Build::Preview}) {
        CAPTURE(walk::name(build));
        walk::Walk walk(build);
        CHECK(existing(walk.game()) == Names{"Form1"});
        CHECK(driver::visibleScreens() == Names{"Form1"});
        CHECK(walk::centred("Form1"));

        driver::click("Form1", "Command1");
        CHECK(driver::visibleScreens() == Names{"Form2"});
        CHECK(existing(walk.game()) == (Names{"Form1", "Form2"}));
        CHECK(walk::centred("Form2"));

        driver::click("Form2", "Picture1");
        CHECK(driver::visibleScreens() == Names{"Form3"});
        CHECK(existing(walk.game()) == (Names{"Form1", "Form2", "Form3"}));
    }
}

TEST_CASE("the spy map leads to level 1 on every visit, and \"Назад\" back to the rules as they were")
{
    walk::Walk walk(Build::Game);
    walk.to(ScreenId::Form2);
    const forms::Screen* rules = walk.game().existing(ScreenId::Form2);
    const driver::Pixels before = driver::grab("Form2");
    for (int visit = 1; visit <= 3; ++visit) {
        CAPTURE(visit);
        driver::click("Form2", "Picture1");
        REQUIRE(driver::visibleScreens() == Names{"Form3"});
        driver::click("Form3", "Command3");
        REQUIRE(driver::visibleScreens() == Names{"Form2"});
        CHECK(walk.game().existing(ScreenId::Form2) == rules);
        CHECK(driver::grab("Form2") == before);
    }
}

TEST_CASE("a screen shown again stands where it was left; one shown for the first time stands centred")
{
    walk::Walk walk(Build::Game);
    walk.to(ScreenId::Form2);
    const driver::Rect work = driver::workArea();
    const driver::Point rulesPlace{work.left + 40, work.top + 30};
    driver::moveScreen("Form2", rulesPlace);
    REQUIRE(driver::clientArea("Form2").left == rulesPlace.x);
    REQUIRE(driver::clientArea("Form2").top == rulesPlace.y);

    // Level 1 is new: the rules screen's place does not carry over to it.
    driver::click("Form2", "Picture1");
    CHECK(walk::centred("Form3"));
    const driver::Point levelPlace{work.left + 70, work.top + 50};
    driver::moveScreen("Form3", levelPlace);

    driver::click("Form3", "Command3");
    CHECK(driver::clientArea("Form2").left == rulesPlace.x);
    CHECK(driver::clientArea("Form2").top == rulesPlace.y);
    driver::click("Form2", "Picture1");
    CHECK(driver::clientArea("Form3").left == levelPlace.x);
    CHECK(driver::clientArea("Form3").top == levelPlace.y);
}

TEST_CASE("the close box ends the program with success, whichever screen shows it")
{
    // On the title screen nothing else exists yet; later the hidden screens must not keep the
    // program alive with nothing on the display.
    for (const ScreenId at : {ScreenId::Form1, ScreenId::Form2, ScreenId::Form7, ScreenId::Form8}) {
        CAPTURE(walk::name(at));
        walk::Walk walk(Build::Preview);
        walk.to(at);
        driver::close(walk::name(at));
        CHECK(driver::ended() == 0);
        CHECK(driver::run() == 0);
    }
}
