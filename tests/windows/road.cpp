// The game program file played from outside, as a pupil plays it: started on its own, driven
// with the mouse and the keyboard through the system's input queue, and watched on the display.
//   windows_road GAME.exe [doctest options]
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest.h>

#include "game_screens.h"
#include "paths.h"

#include <string>
#include <vector>

namespace {

using namespace game;
using player::Place;
using player::Program;

std::wstring gameFile;

constexpr COLORREF yellow = RGB(255, 255, 0), red = RGB(255, 0, 0), green = RGB(0, 255, 0);

constexpr std::u16string_view level1Numbers[20] = {u"14", u"1",  u"20", u"6", u"14", u"1", u"20",
                                                   u"10", u"12", u"21", u"34", u"21", u"8", u"6",
                                                   u"34", u"9",  u"1",  u"20", u"6",  u"14"};
constexpr std::u16string_view level1Letters = u"МАТЕМАТИКУ УЖЕ ЗАТЕМ";
constexpr std::u16string_view level2Answer = u"учить стоит что она";
constexpr std::u16string_view level3Answer = u"ум в порядок приводит";

std::string utf8(std::u16string_view text)
{
    const std::wstring wide(text.begin(), text.end());
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size, nullptr, nullptr);
    return out;
}

// What the display shows at a point of a control, given from its top-left corner (or, counted
// negative, from its bottom-right one), away from its text.
COLORREF colourIn(HWND screen, const Place& place, POINT from)
{
    const RECT r = place.pixels();
    const POINT at{from.x >= 0 ? r.left + from.x : r.right + from.x, from.y >= 0 ? r.top + from.y : r.bottom + from.y};
    return player::colourAt(player::onDisplay(screen, at));
}

bool shows(HWND screen, const Place& place, POINT from, COLORREF colour)
{
    return player::waitFor([&] { return colourIn(screen, place, from) == colour; }, 3000);
}

// The titles of the windows that the program shows.
std::string shownBy(const Program& game)
{
    std::string shown;
    for (HWND hwnd : game.visibleWindows()) {
        wchar_t title[64] = {};
        GetWindowTextW(hwnd, title, 64);
        shown += " \"" + utf8(std::u16string(title, title + wcslen(title))) + "\"";
    }
    return shown.empty() ? " nothing" : shown;
}

// The one screen the program shows, once it is `mark`.
HWND screenOf(const Program& game, const ScreenMark& mark)
{
    INFO("waiting for " << mark.name);
    HWND screen = game.waitForScreen(mark);
    if (!screen)
        FAIL("the program shows" << shownBy(game));
    // A screen that has come is the active one, ready for the pupil's next click and keys.
    CHECK(player::waitFor([&] { return player::takesTheKeyboard(screen); }));
    // The screen that was left goes before the next one shows: never two at once.
    CHECK(game.visibleWindows() == std::vector<HWND>{screen});
    return screen;
}

void typeInto(HWND screen, const Place& box, std::u16string_view text)
{
    HWND control = player::controlAt(screen, box);
    REQUIRE(control != nullptr);
    player::click(screen, box);
    // Keys go to the program whose screen is in the foreground, and there to the focused
    // control: the click has made the box both once the program has handled it.
    REQUIRE(player::waitFor([&] { return player::takesTheKeyboard(screen) && player::focusOf(screen) == control; }));
    player::type(text);
    INFO("typed " << utf8(text));
    CHECK(player::waitFor([&] { return player::textOf(control) == text; }));
}

// Before its answer the level's exit picture is not there: a click on its place does nothing.
void exitNotYetThere(const Program& game, HWND screen, const Level& level)
{
    HWND exit = player::controlAt(screen, level.exit);
    REQUIRE(exit != nullptr);
    CHECK_FALSE(IsWindowVisible(exit));
    player::click(screen, level.exit);
    Sleep(300);
    CHECK(game.visibleWindows() == std::vector<HWND>{screen});
}

// "Расшифровать", and the exit picture that the right answer shows.
void decipher(HWND screen, const Level& level)
{
    player::click(screen, level.decipher);
    HWND exit = player::controlAt(screen, level.exit);
    REQUIRE(exit != nullptr);
    REQUIRE(player::waitFor([&] { return IsWindowVisible(exit) != 0; }));
}

// A click on the exit picture leads to the next screen.
HWND leave(const Program& game, HWND screen, const Level& level)
{
    player::click(screen, level.exit);
    return screenOf(game, *level.next);
}

HWND solveLevel1(const Program& game, HWND screen)
{
    exitNotYetThere(game, screen, level1);
    // Pressed with every cell empty, every letter shows red.
    player::click(screen, level1.decipher);
    for (int column = 1; column <= 20; ++column) {
        INFO("column " << column);
        CHECK(shows(screen, letterUnder(column), {2, 2}, red));
    }
    for (int column = 1; column <= 20; ++column)
        typeInto(screen, cell(column), level1Numbers[column - 1]);
    decipher(screen, level1);
    // Every cell right: each letter shows on yellow.
    for (int column = 1; column <= 20; ++column) {
        INFO("column " << column);
        HWND letter = player::controlAt(screen, letterUnder(column));
        REQUIRE(letter != nullptr);
        CHECK(player::textOf(letter) == std::u16string(1, level1Letters[static_cast<std::size_t>(column - 1)]));
        CHECK(shows(screen, letterUnder(column), {2, 2}, yellow));
    }
    return leave(game, screen, level1);
}

HWND solveLevel(const Program& game, HWND screen, const Level& level, std::u16string_view answer)
{
    exitNotYetThere(game, screen, level);
    typeInto(screen, level.answerBox, answer);
    decipher(screen, level);
    return leave(game, screen, level);
}

// On the letter board a press on А marks it red and Г, which replaces it, green; the board holds
// the mouse while the button is down, so that the release over Б clears both and Б stays as it was.
void pressOnTheBoard(HWND board)
{
    const Place a = boardLetter(1), b = boardLetter(2), g = boardLetter(4), d = boardLetter(5);
    constexpr POINT clearOfText{2, -3};
    for (const Place& letter : {a, b, g, d})
        CHECK(shows(board, letter, clearOfText, yellow));

    player::moveTo(player::onDisplay(board, a.centre()));
    player::leftDown();
    CHECK(shows(board, a, clearOfText, red));
    CHECK(shows(board, g, clearOfText, green));

    player::moveTo(player::onDisplay(board, b.centre()));
    Sleep(200);
    CHECK(colourIn(board, a, clearOfText) == red);
    CHECK(colourIn(board, g, clearOfText) == green);
    CHECK(colourIn(board, b, clearOfText) == yellow);
    CHECK(colourIn(board, d, clearOfText) == yellow);

    player::leftUp();
    CHECK(shows(board, a, clearOfText, yellow));
    CHECK(shows(board, g, clearOfText, yellow));
    CHECK(colourIn(board, b, clearOfText) == yellow);
    CHECK(colourIn(board, d, clearOfText) == yellow);
}

void endsWithZero(const Program& game)
{
    const std::optional<DWORD> code = game.waitForExit(10000);
    if (!code)
        FAIL("the program has not ended; it shows" << shownBy(game));
    CHECK(*code == 0);
}

// The middle of the close box in the screen's frame, as the window's own hit test finds it.
POINT closeBox(HWND screen)
{
    RECT frame{};
    GetWindowRect(screen, &frame);
    const POINT client = player::onDisplay(screen, {0, 0});
    auto hit = [screen](int x, int y) {
        DWORD_PTR result = HTNOWHERE;
        SendMessageTimeoutW(screen, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 1000, &result);
        return result;
    };
    const int y = (frame.top + client.y) / 2;
    int right = -1, left = -1;
    for (int x = frame.right - 1; x > frame.right - 100; --x) {
        if (hit(x, y) == HTCLOSE) {
            if (right < 0)
                right = x;
            left = x;
        } else if (right >= 0) {
            break;
        }
    }
    return {(left + right) / 2, right >= 0 ? y : -1};
}

}  // namespace

TEST_CASE("the game from the title to its end, solved with the mouse and the keyboard")
{
    const Program game(gameFile);
    HWND screen = screenOf(game, Form1);
    player::click(screen, rulesButton);
    screen = screenOf(game, Form2);
    player::click(screen, spyMap);
    screen = screenOf(game, Form3);

    screen = solveLevel1(game, screen);
    screen = solveLevel(game, screen, level2, level2Answer);

    // Level 3 by way of the letter board.
    player::click(screen, helpButton);
    HWND board = screenOf(game, Form6);
    pressOnTheBoard(board);
    player::click(board, okButton);
    screen = screenOf(game, Form7);
    screen = solveLevel(game, screen, level3, level3Answer);

    player::click(screen, endButton);
    endsWithZero(game);
}

TEST_CASE("the close box of a screen ends the game")
{
    const Program game(gameFile);
    HWND screen = screenOf(game, Form1);
    player::click(screen, rulesButton);
    screen = screenOf(game, Form2);
    const POINT box = closeBox(screen);
    REQUIRE(box.y >= 0);
    player::click(box);
    endsWithZero(game);
}

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> options{"windows_road"};
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == L'-')
            options.push_back(utf8(std::u16string(argv[i], argv[i] + wcslen(argv[i]))));
        else
            gameFile = tests::windowsPath(argv[i]);
    }
    if (gameFile.empty()) {
        std::fputs("usage: windows_road GAME.exe [doctest options]\n", stderr);
        return 2;
    }
    std::vector<char*> pointers;
    for (std::string& option : options)
        pointers.push_back(option.data());
    doctest::Context context(static_cast<int>(pointers.size()), pointers.data());
    return context.run();
}
