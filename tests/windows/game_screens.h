// The game's screens as a pupil meets them from outside the program: how each is told from the
// others, and where the controls that the road through the game uses stand, in twips as the
// screens' tables place them.
#pragma once

#include "player.h"

#include <array>
#include <string_view>

namespace game {

using player::Place;
using player::ScreenMark;

inline constexpr ScreenMark Form1{"Form1", L"ОРВАЛИНЫ", L"Дидактическая игра"};
inline constexpr ScreenMark Form2{"Form2", L"ОРВАЛИНЫ", L"Правила игры:"};
inline constexpr ScreenMark Form3{"Form3", L"ОРВАЛИНЫ", L"Уровень 1"};
inline constexpr ScreenMark Form5{"Form5", L"ОРВАЛИНЫ", L"Уровень 2"};
inline constexpr ScreenMark Form9{"Form9", L"Расшифруй фразу", L"ОК"};
inline constexpr ScreenMark Form7{"Form7", L"ОРВАЛИНЫ", L"Уровень 3"};
inline constexpr ScreenMark Form6{"Form6", L"ОРВАЛИНЫ", L"Я"};
inline constexpr ScreenMark Form8{"Form8", L"ОРВАЛИНЫ", L"Поздравляем!!!"};

// The client areas: 925 x 562 pixels, the grille help screen 925 x 566.
inline constexpr SIZE clientSize(const ScreenMark& screen)
{
    return {13875 / 15, (std::string_view(screen.name) == "Form9" ? 8490 : 8430) / 15};
}

// Title and rules.
inline constexpr Place rulesButton{11880, 7440, 1695, 735};  // Form1 Command1 "Правила"
inline constexpr Place spyMap{10800, 6600, 2055, 1695};      // Form2 Picture1

// The help buttons of levels 2 and 3 and the "ОК" of both help screens share one place.
inline constexpr Place helpButton{12000, 7560, 1695, 735};
inline constexpr Place okButton{12000, 7560, 1695, 735};

// Level 1: the twenty answer cells left to right, and the letter label under each.
inline constexpr Place cell(int column) { return {1080 + 600 * (column - 1), 4920, 495, 495}; }
inline constexpr Place letterUnder(int column) { return {1080 + 600 * (column - 1), 5640, 495, 495}; }

// A level: where its answer is typed, the button that checks it, and the exit picture that shows
// once the answer is right.
struct Level {
    const ScreenMark* screen;
    Place answerBox;  // level 1 has twenty cells instead
    Place decipher;
    Place exit;
    const ScreenMark* next;
};
inline constexpr Level level1{&Form3, {}, {5520, 6360, 2295, 375}, {240, 6240, 1815, 2055}, &Form5};
inline constexpr Level level2{&Form5, {3360, 4320, 7335, 1125}, {5760, 5760, 2655, 375}, {480, 5880, 1695, 2055}, &Form7};
inline constexpr Level level3{&Form7, {1920, 4680, 10215, 1065}, {5880, 6240, 2295, 375}, {240, 6120, 1695, 2175}, &Form8};

// The letter board: position 1 (А) to 32 (Я), sixteen to a row.
inline constexpr Place boardLetter(int position)
{
    const int column = (position - 1) % 16;
    return {2640 + 600 * column, position <= 16 ? 3600 : 4680, 375, 615};
}

inline constexpr Place endButton{11880, 7560, 1815, 735};  // Form8 Command1 "Игра окончена"

}  // namespace game
