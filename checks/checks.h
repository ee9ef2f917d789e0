// The puzzle content of the three levels and the rules that bind it. Plain data and pure
// functions: the screens show the texts and call the checks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace checks {

// Typed text is right only when it is the expected text code unit for code unit: case counts,
// no space is trimmed, nothing is read as a number.
constexpr bool matches(std::u16string_view typed, std::u16string_view expected) { return typed == expected; }

// --- Level 1: the matrix cipher ---------------------------------------------------------------

// One of the twenty columns of level 1, left to right.
struct Level1Cell {
    std::u16string_view shown;     // the enciphered number
    std::u16string_view expected;  // the letter's number: А = 1 ... Я = 33 with Ё counted, 34 a space
    std::u16string_view letter;    // a Cyrillic capital, or one space
};
extern const std::array<Level1Cell, 20> level1Cells;

// The encoding matrix of the picture, by rows, and its inverse, which the player has to find.
inline constexpr std::array<std::array<int, 2>, 2> encodingMatrix{{{3, 1}, {1, 0}}};
inline constexpr std::array<std::array<int, 2>, 2> decodingMatrix{{{0, 1}, {1, -3}}};

// --- Level 2: the grille cipher ---------------------------------------------------------------

inline constexpr std::u16string_view level2NumberSet = u"17, 132, 9, 130, 40, 68, 18, 68";
inline constexpr std::u16string_view level2Answer = u"учить стоит что она";

// An 8 x 8 grille by rows from the top, columns from the left: 0 is a yellow cell, 1 to 16 a cut
// cell bearing that number.
using Grille = std::array<std::array<std::uint8_t, 8>, 8>;
extern const Grille leftGrille;
extern const Grille middleGrille;
extern const Grille rightGrille;

// The letter table the grilles are laid on, by rows: eight Cyrillic capitals each.
extern const std::array<std::u16string_view, 8> letterTable;

// A row read as an 8-bit number: a cut cell is 1, column 1 the most significant bit.
int rowCode(const Grille& grille, int row);  // row 1 to 8
// The letters under the cut cells, row by row from the top, left to right within a row.
std::u16string readThrough(const Grille& grille);
// The class of a cell (row, column 1 to 8) in the top-left quarter, numbered 1 to 16 row by row:
// by mirroring rows and columns over 4 back into the quarter, or by quarter turns of the table.
int mirrorClass(int row, int column);
int quarterTurnClass(int row, int column);

// --- Level 3: the letter-shift cipher -----------------------------------------------------------

inline constexpr std::u16string_view level3Enciphered = u"рй я млньблз мнеялбеп";
inline constexpr std::u16string_view level3Answer = u"ум в порядок приводит";

// The board alphabet: the 32 capitals А to Я without Ё, at positions 1 to 32.
inline constexpr std::u16string_view boardAlphabet = u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
// The position of the letter that replaces the letter at `position`: three places on, Э Ю Я to А Б В.
constexpr int replacementPosition(int position) { return position <= 29 ? position + 3 : position - 29; }

// --- The final screen ---------------------------------------------------------------------------

// The three answers in level order make up the closing quotation, with a comma after "стоит".
inline constexpr std::u16string_view closingQuotation = u"Математику уже затем учить стоит, что она ум в порядок приводит";

}  // namespace checks
