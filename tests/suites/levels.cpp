// The three cipher levels and the final screen: the road from the title to the end, the answer
// checks and their exit pictures, the moves away and back, and the final screen that does nothing
// but end the game.
#include "tests/check.h"
#include "tests/walk.h"

#include <string>
#include <vector>

using walk::Build;
using walk::ScreenId;

namespace {

using Names = std::vector<std::string>;

// The expected values use these two colours only; the helper below turns each letter's background
// into one character, so twenty colours can be compared and reported as a single string.
constexpr forms::Colour yellow{255, 255, 0}, red{255, 0, 0};

// Level 1's twenty letter labels as one line: each caption, or a dot where it is empty ...
std::u16string letters()
{
    std::u16string line;
    for (int column = 1; column <= 20; ++column) {
        // A dot stands for an empty caption, so each column keeps its place in the line and a
        // mismatch can be counted off. A caption of one space is not empty and stays a space,
        // which tells a painted gap between words from a letter that was never painted.
        const std::u16string caption = driver::caption("Form3", walk::letter(column));
        line += caption.empty() ? u"·" : caption;
    }
    return line;
}

// ... and their backgrounds: y for yellow, r for red.
std::string colours()
{
    std::string line;
    for (int column = 1; column <= 20; ++column) {
        const forms::Colour c = driver::backColour("Form3", walk::letter(column));
        // A colour that is neither of the two becomes '?', which no expected string contains, so
        // it fails the comparison instead of passing for yellow or red.
        line += c == yellow ? 'y' : c == red ? 'r' : '?';
    }
    return line;
}

// Works on its own copy and changes every occurrence. If `from` does not occur, the text comes
// back unchanged, and a case built to be wrong would then hold the right answer.
std::u16string replaced(std::u16string text, char16_t from, char16_t to)
{
    for (char16_t& c : text)
        if (c == from)
            c = to;
    return text;
}

}  // namespace

TEST_CASE("the road from the title to the end, in both builds")
{
    for (const Build build : {Build::Game, Build::Preview}) {
        CAPTURE(walk::name(build));
        // The variable has the same name as the namespace. Before `::` only namespaces and types
        // are looked up, so `walk::name` and `walk::solve` still work while `walk.to` and
        // `walk.game` reach the object.
        walk::Walk walk(build);
        driver::click("Form1", "Command1");
        driver::click("Form2", "Picture1");
        // The levels have to be listed in road order, because the click on one level's exit
        // picture at the end of each pass is what brings up the screen that the next pass
        // requires.
        for (const walk::Level& level : walk::levels) {
            const std::string_view screen = walk::name(level.screen);
            CAPTURE(screen);
            REQUIRE(driver::visibleScreens() == Names{std::string(screen)});
            // Only the game build hides the exit picture until the level is solved. In the preview
            // build it shows from the start, so the road there is walked without solving anything.
            if (build == Build::Game) {
                // Unsolved, the exit picture is not there: a click where it stands does nothing.
                CHECK_FALSE(driver::shown(screen, level.exit));
                driver::clickAt(screen, driver::rect(screen, level.exit).centre());
                CHECK(driver::visibleScreens() == Names{std::string(screen)});
                walk::solve(level.screen);
            }
            driver::click(screen, level.exit);
        }
        REQUIRE(driver::visibleScreens() == Names{"Form8"});

        driver::click("Form8", "Command1");
        CHECK(driver::ended() == 0);
        CHECK(driver::run() == 0);
        // Every screen on the way still exists; the help screens were never needed. No screen
        // came back on the way out.
        for (const ScreenId id : walk::everyScreen) {
            CAPTURE(walk::name(id));
            // Both sides are bools, so the check works in both directions: a road screen that no
            // longer exists fails it, and so does a help screen that was created without being
            // asked for.
            CHECK((walk.game().existing(id) != nullptr) == (id != ScreenId::Form9 && id != ScreenId::Form6));
        }
        // The loop accepts an empty list as well as the final screen alone. It does not settle
        // whether the final screen stays up after the end, only that no other screen is showing.
        for (const std::string& screen : driver::visibleScreens())
            CHECK(screen == "Form8");
    }
}

TEST_CASE("level 1: every press paints all twenty letters afresh, and the pine shows only when all are right")
{
    for (const Build build : {Build::Game, Build::Preview}) {
        CAPTURE(walk::name(build));
        walk::Walk walk(build);
        walk.to(ScreenId::Form3);
        CHECK(letters() == u"····················");
        CHECK(colours() == "yyyyyyyyyyyyyyyyyyyy");
        CHECK(driver::shown("Form3", "Picture2") == (build == Build::Preview));

        walk::typeAnswer(ScreenId::Form3);
        // Each press follows some changes to the cells; then the letter row, its colours and
        // the pine are read.
        struct Press {
            // Pairs of column (1 to 20) and new text. The edits add up, since a cell keeps its
            // text from one press to the next; an empty list means pressing again with nothing
            // changed.
            std::vector<std::pair<int, std::u16string_view>> edits;
            std::u16string_view letters;
            std::string_view colours;
            bool pine;
        };
        // A wrong cell turns its letter red but does not clear a letter already there. In the
        // first press cells 2 and 20 have never been right, so their letters are empty and show as
        // dots. In the second, cell 1 holds "014" and goes red, yet the М from the first press
        // stays. In the last, cells 11 and 20 are wrong and the whole phrase still stands.
        const Press presses[] = {
            {{{2, u""}, {20, u"14 "}}, u"М·ТЕМАТИКУ УЖЕ ЗАТЕ·", "yryyyyyyyyyyyyyyyyyr", false},
            {{{1, u"014"}, {2, u"1"}, {20, u"14"}}, u"МАТЕМАТИКУ УЖЕ ЗАТЕМ", "ryyyyyyyyyyyyyyyyyyy", false},
            {{{1, u"14"}}, u"МАТЕМАТИКУ УЖЕ ЗАТЕМ", "yyyyyyyyyyyyyyyyyyyy", true},
            {{}, u"МАТЕМАТИКУ УЖЕ ЗАТЕМ", "yyyyyyyyyyyyyyyyyyyy", true},
            {{{20, u" 14"}}, u"МАТЕМАТИКУ УЖЕ ЗАТЕМ", "yyyyyyyyyyyyyyyyyyyr", false},
            {{{20, u""}, {11, u"3"}}, u"МАТЕМАТИКУ УЖЕ ЗАТЕМ", "yyyyyyyyyyryyyyyyyyr", false},
        };
        int number = 0;
        for (const Press& press : presses) {
            CAPTURE(++number);
            for (const auto& [column, text] : press.edits)
                walk::retype("Form3", walk::cell(column), text);
            // The picture has to be taken before the click, and only the press without edits needs
            // it: after an edit the cells themselves look different.
            const driver::Pixels before = press.edits.empty() ? driver::grab("Form3") : driver::Pixels{};
            driver::click("Form3", "Command4");
            CHECK(letters() == press.letters);
            CHECK(colours() == press.colours);
            CHECK(driver::shown("Form3", "Picture2") == press.pine);
            // A second press with nothing changed leaves the screen as it was.
            if (press.edits.empty())
                CHECK(driver::grab("Form3") == before);
        }
        // The space cells show a single space, which looks empty.
        CHECK(driver::caption("Form3", walk::letter(11)) == u" ");
        CHECK(driver::caption("Form3", walk::letter(15)) == u" ");
        // The check reads the cells and never writes them.
        CHECK(driver::text("Form3", walk::cell(20)).empty());
        // These two texts are what the last press in the table typed. A press added after it that
        // edits cell 11 or 20 has to change these expectations too.
        CHECK(driver::text("Form3", walk::cell(11)) == u"3");
    }
}

TEST_CASE("level 1: a cell is right only with exactly its number")
{
    struct Case {
        const char* name;
        int column;
        std::u16string_view text;
        bool right;
    };
    const Case cases[] = {
        {"14", 1, u"14", true},
        {"leading space", 1, u" 14", false},
        {"trailing space", 1, u"14 ", false},
        {"leading zero", 1, u"014", false},
        {"plus sign", 1, u"+14", false},
        {"the letter", 1, u"М", false},
        {"empty", 1, u"", false},
        {"34 in cell 11", 11, u"34", true},
        {"space in cell 11", 11, u" ", false},
        {"34 in cell 15", 15, u"34", true},
        {"cell 14's number in cell 15", 15, u"6", false},
        {"14 in cell 20", 20, u"14", true},
    };
    walk::Walk walk(Build::Game);
    walk.to(ScreenId::Form3);
    // Solved once for all cases. Each case spoils or retypes one cell, and the end of the loop
    // puts the right number back and presses again, which the two REQUIREs at the top of the next
    // pass depend on.
    walk::solve(ScreenId::Form3);
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // Solved: every letter on yellow, the pine shown; then one cell changes.
        REQUIRE(colours() == "yyyyyyyyyyyyyyyyyyyy");
        REQUIRE(driver::shown("Form3", "Picture2"));
        walk::retype("Form3", walk::cell(c.column), c.text);
        driver::click("Form3", "Command4");
        CHECK(driver::shown("Form3", "Picture2") == c.right);
        std::string expected(20, 'y');
        // Columns count from 1 and the string from 0: a wrong cell 11 puts the 'r' at index 10.
        expected[static_cast<std::size_t>(c.column - 1)] = c.right ? 'y' : 'r';
        CHECK(colours() == expected);
        // The letters are complete even when the cell is wrong, because solving has already
        // painted them. Only the colour and the hidden pine give the mistake away.
        CHECK(letters() == walk::level1Letters);
        CHECK(driver::text("Form3", walk::cell(c.column)) == c.text);
        walk::retype("Form3", walk::cell(c.column), walk::level1Numbers[static_cast<std::size_t>(c.column - 1)]);
        driver::click("Form3", "Command4");
    }
}

TEST_CASE("levels 2 and 3: only the exact words, pressed, show the exit picture")
{
    struct Case {
        ScreenId level;
        std::string name;
        std::u16string text;
        bool pressed, shows;
    };
    std::vector<Case> cases;
    for (const ScreenId level : {ScreenId::Form5, ScreenId::Form7}) {
        const std::u16string answer(level == ScreenId::Form5 ? walk::level2Answer : walk::level3Answer);
        const std::u16string other(level == ScreenId::Form5 ? walk::level3Answer : walk::level2Answer);
        const std::u16string capitals = level == ScreenId::Form5 ? u"УЧИТЬ СТОИТ ЧТО ОНА" : u"УМ В ПОРЯДОК ПРИВОДИТ";
        // Both answers begin with у.
        std::u16string capitalFirst = answer, twoSpaces = answer;
        capitalFirst[0] = u'У';
        // Doubles the first space. The answer must contain one: otherwise `find` returns npos and
        // `insert` throws std::out_of_range.
        twoSpaces.insert(answer.find(u' '), u" ");
        cases.push_back({level, "right", answer, true, true});
        cases.push_back({level, "capital first letter", capitalFirst, true, false});
        cases.push_back({level, "all capitals", capitals, true, false});
        cases.push_back({level, "leading space", u" " + answer, true, false});
        cases.push_back({level, "trailing space", answer + u" ", true, false});
        cases.push_back({level, "two spaces", twoSpaces, true, false});
        // The Latin letter looks the same on the screen but is a different character, so this
        // fails only if the comparison goes by character codes.
        cases.push_back({level, "Latin o", replaced(answer, u'о', u'o'), true, false});
        cases.push_back({level, "empty", u"", true, false});
        cases.push_back({level, "the other level's answer", other, true, false});
        // Typing alone decides nothing: the picture keeps what the last press left.
        cases.push_back({level, "right, not pressed", answer, false, false});
        cases.push_back({level, "wrong, not pressed", answer.substr(0, 5), false, true});
    }
    cases.push_back({ScreenId::Form5, "the comma of the quotation", u"учить стоит, что она", true, false});
    cases.push_back({ScreenId::Form7, "Latin p", replaced(std::u16string(walk::level3Answer), u'р', u'p'), true, false});
    cases.push_back({ScreenId::Form7, "the enciphered line", u"рй я млньблз мнеялбеп", true, false});

    walk::Walk walk(Build::Preview);
    for (const Case& c : cases) {
        // The pointer is used without a test, so a case may name only a screen that has an entry
        // among the levels.
        const walk::Level& level = *walk::level(c.level);
        const std::string_view screen = walk::name(c.level);
        CAPTURE(screen);
        CAPTURE(c.name);
        walk.to(c.level);
        // A press first puts the picture in the state that the case must change, or must keep.
        const bool before = c.pressed ? !c.shows : c.shows;
        driver::paste(screen, "Text1", before ? std::u16string(c.level == ScreenId::Form5 ? walk::level2Answer
                                                                                         : walk::level3Answer)
                                              : u"");
        driver::click(screen, level.decipher);
        REQUIRE(driver::shown(screen, level.exit) == before);

        walk::retype(screen, "Text1", c.text);
        if (c.pressed)
            driver::click(screen, level.decipher);
        CHECK(driver::shown(screen, level.exit) == c.shows);
        CHECK(driver::text(screen, "Text1") == c.text);
        CHECK(driver::visibleScreens() == Names{std::string(screen)});
    }
}

TEST_CASE("a level left and shown again keeps its texts, letters, colours and exit picture")
{
    struct Case {
        ScreenId level;
        const char* away;
        ScreenId to;
        const char* back;
    };
    const Case cases[] = {
        {ScreenId::Form3, "Command3", ScreenId::Form2, "Picture1"},
        {ScreenId::Form5, "Command4", ScreenId::Form3, "Picture2"},
        {ScreenId::Form5, "Command1", ScreenId::Form9, "Command1"},
        {ScreenId::Form7, "Command3", ScreenId::Form5, "Picture2"},
        {ScreenId::Form7, "Command1", ScreenId::Form6, "Command1"},
    };
    for (const Case& c : cases) {
        const std::string_view screen = walk::name(c.level), to = walk::name(c.to);
        const walk::Level& level = *walk::level(c.level);
        CAPTURE(screen);
        CAPTURE(c.away);
        // A new walk for each case, so that the level starts unpainted and nothing typed in an
        // earlier case can be mistaken for something kept.
        walk::Walk walk(Build::Preview);
        walk.to(c.level);
        const forms::Screen* shown = walk.game().existing(c.level);

        // Something of every kind to keep: a wrong press hides the picture, then more is typed.
        if (c.level == ScreenId::Form3) {
            walk::typeAnswer(ScreenId::Form3);
            walk::retype("Form3", walk::cell(7), u"2");
            driver::click("Form3", "Command4");
            // Typed after the press, so cell 8 is wrong while its letter is still yellow. If
            // coming back ran the check again, that letter would turn red. The other levels do the
            // same with the right answer typed but not pressed: a new check would bring the
            // picture out.
            walk::retype("Form3", walk::cell(8), u"99");
        } else {
            walk::retype(screen, "Text1", u"что");
            driver::click(screen, level.decipher);
            walk::retype(screen, "Text1", c.level == ScreenId::Form5 ? walk::level2Answer : walk::level3Answer);
        }
        REQUIRE_FALSE(driver::shown(screen, level.exit));
        const std::vector<std::string> left = walk::state(screen);

        driver::click(screen, c.away);
        REQUIRE(driver::visibleScreens() == Names{std::string(to)});
        driver::click(to, c.back);
        REQUIRE(driver::visibleScreens() == Names{std::string(screen)});
        // The same address means the level was hidden and shown again, not built a second time
        // with its contents copied over.
        CHECK(walk.game().existing(c.level) == shown);
        CHECK(walk::state(screen) == left);
    }
}

TEST_CASE("the final screen shows the whole phrase and ignores every click but its button's")
{
    walk::Walk walk(Build::Preview);
    walk.to(ScreenId::Form8);
    // Nothing was typed, and the whole phrase shows all the same.
    CHECK(driver::caption("Form8", "Label3") == u"Математику уже затем учить стоит, что она ум в порядок приводит");

    const driver::Pixels before = driver::grab("Form8");
    const std::vector<std::string> left = walk::state("Form8");
    // Every control of the screen except its button, each clicked with both mouse buttons.
    for (const char* control : {"Picture3", "Picture2", "Picture1", "Picture4", "Label3", "Label4", "Label1", "Label2"}) {
        CAPTURE(control);
        driver::click("Form8", control);
        driver::click("Form8", control, driver::Button::Right);
        CHECK(driver::visibleScreens() == Names{"Form8"});
    }
    driver::clickAt("Form8", {5, 5});  // the blue background
    CHECK(driver::visibleScreens() == Names{"Form8"});
    CHECK_FALSE(driver::ended());
    CHECK(walk::state("Form8") == left);
    // The pixels are compared as well as the state, so a change that shows only in the drawing is
    // caught too.
    CHECK(driver::grab("Form8") == before);
}
