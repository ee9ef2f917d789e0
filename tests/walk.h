// How the behaviour suites get round the game: the screens by the names the driver knows them by,
// the answers as a pupil types them, and the one walker that follows the game's own moves from
// screen to screen with the mouse.
#pragma once

#include "screens/game.h"
#include "tests/driver.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace walk {

using screens::Build;
using screens::ScreenId;

// --- The screens -------------------------------------------------------------------------------

// In the order in which the road of the game first shows them, the help screens after their level.
inline constexpr std::array<ScreenId, 8> everyScreen{ScreenId::Form1, ScreenId::Form2, ScreenId::Form3,
                                                     ScreenId::Form5, ScreenId::Form9, ScreenId::Form7,
                                                     ScreenId::Form6, ScreenId::Form8};

std::string_view name(ScreenId id);
std::string_view name(Build build);
// Throws std::invalid_argument for a name that is no screen of the game.
ScreenId id(std::string_view name);

// The controls are named after their kind: Label7, Text2, Command1, Picture2.
forms::Kind kindOf(std::string_view control);

// --- The answers as a pupil types them ---------------------------------------------------------

// Level 1's twenty cells, left to right, and the letters they give.
inline constexpr std::array<std::u16string_view, 20> level1Numbers{
    u"14", u"1", u"20", u"6", u"14", u"1", u"20", u"10", u"12", u"21",
    u"34", u"21", u"8", u"6", u"34", u"9", u"1", u"20", u"6", u"14"};
inline constexpr std::u16string_view level1Letters = u"МАТЕМАТИКУ УЖЕ ЗАТЕМ";
inline constexpr std::u16string_view level2Answer = u"учить стоит что она";
inline constexpr std::u16string_view level3Answer = u"ум в порядок приводит";

// Level 1's column `column` (1 to 20, left to right): its answer cell and its letter label.
std::string cell(int column);
std::string letter(int column);

// A level: where its answer is typed, the button that checks it, and its exit picture.
struct Level {
    ScreenId screen;
    std::string_view decipher, exit;
};
inline constexpr std::array<Level, 3> levels{{{ScreenId::Form3, "Command4", "Picture2"},
                                              {ScreenId::Form5, "Command3", "Picture2"},
                                              {ScreenId::Form7, "Command2", "Picture1"}}};
// The level shown on `screen`, or nullptr for a screen that is no level.
const Level* level(ScreenId screen);

// --- What a pupil does ---------------------------------------------------------------------------

// Replaces a text box's text by `text`: the old text is cleared as a paste of nothing does it,
// then, as a pupil does, a click puts the caret into the box and the keys type the new text.
void retype(std::string_view screen, std::string_view box, std::u16string_view text);
// Types the level's right answer into its cells or its box.
void typeAnswer(ScreenId level);
// Types the right answer and presses "Расшифровать": the exit picture shows.
void solve(ScreenId level);

// Whether the screen stands centred on the display's work area, as at its first showing.
bool centred(std::string_view screen);

// What the pupil can change on a screen, one line per control: a text box's text, a label's
// caption and back colour, whether a control is shown.
std::vector<std::string> state(std::string_view screen);

// --- The walker ------------------------------------------------------------------------------------

// A fresh game of one build, started on its title screen.
class Walk {
public:
    explicit Walk(Build build);
    screens::Game& game() { return game_; }
    Build build() const { return build_; }

    // Goes from the screen on display to `target` the shortest way, clicking the control of each
    // move as a pupil does. An exit picture that does not show yet is earned first: the walker
    // solves its level.
    void to(ScreenId target);

private:
    Build build_;
    screens::Game game_;
};

}  // namespace walk
