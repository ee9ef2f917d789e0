/*
 * Drives the game from screen to screen and answers its levels through the test driver. The moves
 * form a directed graph in a constant table; firstMove() searches it breadth first, and Walk::to()
 * makes one click at a time, looking up the visible screen again after each. When the way leads
 * through an exit picture still hidden, solve() types the level's answer and presses its button
 * first. The other functions translate between names, screens and kinds, or put a screen's state
 * into text for comparison.
 */
#include "tests/walk.h"

#include "tests/check.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <stdexcept>

namespace walk {
namespace {

// The order must be that of the ScreenId enumerators: name() uses an enumerator's value as the
// index here, and id() turns the index back into an enumerator.
constexpr std::array<std::string_view, 8> names{"Form1", "Form2", "Form3", "Form5",
                                                "Form9", "Form7", "Form6", "Form8"};

// Every move of the game: the screen, the control whose click leaves it, and where it leads.
struct Move {
    ScreenId from;
    std::string_view control;
    ScreenId to;
};
// No move leads to Form1 and none leaves Form8, so a walk back to the title screen, or away from
// Form8, ends in firstMove()'s exception.
constexpr Move moves[] = {
    {ScreenId::Form1, "Command1", ScreenId::Form2}, {ScreenId::Form2, "Picture1", ScreenId::Form3},
    {ScreenId::Form3, "Command3", ScreenId::Form2}, {ScreenId::Form3, "Picture2", ScreenId::Form5},
    {ScreenId::Form5, "Command1", ScreenId::Form9}, {ScreenId::Form5, "Command4", ScreenId::Form3},
    {ScreenId::Form5, "Picture2", ScreenId::Form7}, {ScreenId::Form9, "Command1", ScreenId::Form5},
    {ScreenId::Form7, "Command1", ScreenId::Form6}, {ScreenId::Form7, "Command3", ScreenId::Form5},
    {ScreenId::Form7, "Picture1", ScreenId::Form8}, {ScreenId::Form6, "Command1", ScreenId::Form7},
};

std::size_t index(ScreenId id) { return static_cast<std::size_t>(id); }

// The first move of a shortest way from `from` to `to`.
const Move& firstMove(ScreenId from, ScreenId to)
{
    // For each screen reached, the move out of `from` that begins the way there; null until then.
    std::array<const Move*, names.size()> firstOf{};
    std::array<bool, names.size()> seen{};
    std::deque<ScreenId> queue{from};
    // Marking the start keeps the search from coming back to it. It also means that `from` equal
    // to `to` is never found and throws; Walk::to() returns before asking that.
    seen[index(from)] = true;
    while (!queue.empty()) {
        const ScreenId here = queue.front();
        queue.pop_front();
        for (const Move& move : moves) {
            if (move.from != here || seen[index(move.to)])
                continue;
            seen[index(move.to)] = true;
            // A neighbour of the start records its own move, and a screen further on inherits the
            // one it was reached through. From Form1 to Form5, Form2 records Form1's Command1,
            // Form3 and then Form5 inherit it, and that move is returned.
            firstOf[index(move.to)] = here == from ? &move : firstOf[index(here)];
            // Screens are discovered in order of distance, so the first discovery is already a
            // shortest way. The reference points into the constant table and stays valid.
            if (move.to == to)
                return *firstOf[index(to)];
            queue.push_back(move.to);
        }
    }
    throw std::logic_error("no way leads from " + std::string(name(from)) + " to " + std::string(name(to)));
}

std::string hex(forms::Colour c)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text = "#";
    // Each channel gives two digits, high half first: 0, 0, 255 becomes "#0000ff".
    for (const std::uint8_t channel : {c.r, c.g, c.b}) {
        text += digits[channel >> 4];
        text += digits[channel & 15];
    }
    return text;
}

}  // namespace

std::string_view name(ScreenId id) { return names[index(id)]; }

std::string_view name(Build build) { return build == Build::Game ? "game build" : "preview build"; }

ScreenId id(std::string_view name)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<ScreenId>(i);
    // The match is exact, including upper and lower case.
    throw std::invalid_argument("no screen " + std::string(name));
}

forms::Kind kindOf(std::string_view control)
{
    if (control.starts_with("Label"))
        return forms::Kind::Label;
    if (control.starts_with("Text"))
        return forms::Kind::TextBox;
    if (control.starts_with("Command"))
        return forms::Kind::CommandButton;
    if (control.starts_with("Picture"))
        return forms::Kind::PictureBox;
    // state() calls this for every control, so one with a new prefix makes it throw until a kind
    // is added here.
    throw std::invalid_argument("no kind of control is named like " + std::string(control));
}

// The cells are Text2 to Text21 and the letters Label7 to Label26, left to right.
std::string cell(int column) { return "Text" + std::to_string(column + 1); }
std::string letter(int column) { return "Label" + std::to_string(column + 6); }

const Level* level(ScreenId screen)
{
    const auto it = std::find_if(levels.begin(), levels.end(), [screen](const Level& l) { return l.screen == screen; });
    // The pointer refers to the constant table, so callers may keep it.
    return it == levels.end() ? nullptr : &*it;
}

void retype(std::string_view screen, std::string_view box, std::u16string_view text)
{
    driver::paste(screen, box, u"");
    if (text.empty())
        return;
    driver::click(screen, box);
    // The keys go to whatever has the focus, as type() names no box. Without this check a click
    // that missed would put the text elsewhere.
    REQUIRE(driver::focused() == box);
    driver::type(text);
}

void typeAnswer(ScreenId id)
{
    const std::string_view screen = name(id);
    switch (id) {
    case ScreenId::Form3:
        // Columns count from 1 and the array from 0: column 1 is Text2 and takes "14".
        for (int column = 1; column <= 20; ++column)
            retype(screen, cell(column), level1Numbers[static_cast<std::size_t>(column - 1)]);
        break;
    case ScreenId::Form5: retype(screen, "Text1", level2Answer); break;
    case ScreenId::Form7: retype(screen, "Text1", level3Answer); break;
    default: throw std::invalid_argument(std::string(screen) + " is no level");
    }
}

void solve(ScreenId id)
{
    const Level* l = level(id);
    // Must come before the button's name is read through the pointer, which is null for a screen
    // that is no level.
    REQUIRE(l != nullptr);
    typeAnswer(id);
    driver::click(name(id), l->decipher);
    // The visible exit picture is the proof that the game accepted the answer.
    REQUIRE(driver::shown(name(id), l->exit));
}

bool centred(std::string_view screen)
{
    // A title bar may push the client area down by half its height.
    const driver::Point centre = driver::clientArea(screen).centre(), middle = driver::workArea().centre();
    // Sideways only rounding is allowed for. Downwards, a title bar 30 pixels high would shift the
    // centre by 15, which still passes.
    return std::abs(centre.x - middle.x) <= 2 && std::abs(centre.y - middle.y) <= 16;
}

std::vector<std::string> state(std::string_view screen)
{
    std::vector<std::string> lines;
    // Lines keep the driver's order, so two states are equal only if the controls also come in the
    // same order.
    for (const std::string& control : driver::controls(screen)) {
        std::string line = control + (driver::shown(screen, control) ? " shown" : " hidden");
        switch (kindOf(control)) {
        case forms::Kind::TextBox: line += " text=" + driver::utf8(driver::text(screen, control)); break;
        case forms::Kind::Label:
            line += " caption=" + driver::utf8(driver::caption(screen, control)) + " " +
                    hex(driver::backColour(screen, control));
            break;
        // For these only the visibility counts, giving a line such as "Command1 hidden".
        case forms::Kind::CommandButton:
        case forms::Kind::PictureBox: break;
        }
        lines.push_back(line);
    }
    return lines;
}

Walk::Walk(Build build) : build_(build), game_(build) { game_.start(); }

void Walk::to(ScreenId target)
{
    for (int steps = 0;; ++steps) {
        const std::vector<std::string> shown = driver::visibleScreens();
        // With no screen or several on display, the place to go on from would be unclear.
        REQUIRE(shown.size() == 1);
        const ScreenId here = id(shown.front());
        if (here == target)
            return;
        // The longest shortest way in the table has five moves, as from Form1 to Form8. Ten clicks
        // leave room to spare and stop a walk whose clicks lead nowhere.
        REQUIRE(steps < 10);
        const Move& move = firstMove(here, target);
        const Level* l = level(here);
        // Only the exit picture has to be earned: going from Form5 back to Form3 uses Command4 and
        // types nothing. A level whose picture already shows is not answered again.
        if (l && move.control == l->exit && !driver::shown(name(here), l->exit))
            solve(here);
        driver::click(name(here), move.control);
    }
}

}  // namespace walk
