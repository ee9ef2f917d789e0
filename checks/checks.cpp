#include "checks/checks.h"

namespace checks {

// Cells 1 to 20, left to right. Each block of four cells (1-4, 5-8, ...), written as a 2 x 2 matrix
// by rows, obeys: encoding matrix x expected numbers = shown numbers.
const std::array<Level1Cell, 20> level1Cells{{
    {u"62", u"14", u"М"},
    {u"9", u"1", u"А"},
    {u"14", u"20", u"Т"},
    {u"1", u"6", u"Е"},
    {u"62", u"14", u"М"},
    {u"13", u"1", u"А"},
    {u"14", u"20", u"Т"},
    {u"1", u"10", u"И"},
    {u"70", u"12", u"К"},
    {u"84", u"21", u"У"},
    {u"12", u"34", u" "},
    {u"21", u"21", u"У"},
    {u"58", u"8", u"Ж"},
    {u"27", u"6", u"Е"},
    {u"8", u"34", u" "},
    {u"6", u"9", u"З"},
    {u"9", u"1", u"А"},
    {u"74", u"20", u"Т"},
    {u"1", u"6", u"Е"},
    {u"20", u"14", u"М"},
}};

// The three grilles as drawn on the help screen. Only the right one is the key: its row codes are
// the number set and it reads the answer out of the letter table.
const Grille leftGrille{{
    {0, 0, 0, 4, 0, 0, 0, 1},
    {5, 0, 0, 0, 0, 7, 0, 0},
    {0, 10, 0, 0, 0, 0, 0, 9},
    {0, 0, 15, 0, 16, 0, 14, 0},
    {0, 0, 12, 0, 0, 0, 0, 0},
    {3, 0, 0, 0, 0, 11, 0, 0},
    {2, 0, 0, 0, 8, 0, 6, 0},
    {0, 0, 0, 13, 0, 0, 0, 0},
}};

const Grille middleGrille{{
    {0, 2, 0, 4, 0, 0, 5, 0},
    {0, 0, 0, 0, 14, 0, 0, 0},
    {9, 0, 11, 0, 0, 0, 7, 0},
    {0, 0, 0, 16, 0, 0, 0, 0},
    {0, 8, 0, 0, 0, 15, 0, 0},
    {3, 0, 0, 0, 12, 0, 0, 0},
    {0, 0, 10, 0, 0, 0, 6, 0},
    {0, 0, 0, 13, 0, 0, 0, 1},
}};

const Grille rightGrille{{
    {0, 0, 0, 4, 0, 0, 0, 1},
    {5, 0, 0, 0, 0, 7, 0, 0},
    {0, 0, 0, 0, 12, 0, 0, 9},
    {13, 0, 0, 0, 0, 0, 14, 0},
    {0, 0, 15, 0, 16, 0, 0, 0},
    {0, 10, 0, 0, 0, 11, 0, 0},
    {0, 0, 0, 8, 0, 0, 6, 0},
    {0, 2, 0, 0, 0, 3, 0, 0},
}};

const std::array<std::u16string_view, 8> letterTable{
    u"ОМОУЫПМЧ", u"ИИТРВТСЬ", u"ЛЗАИЬСРС", u"ТДБЯУЕОБ",
    u"ЮЛИРТКАР", u"СЧМЗИТПО", u"УТНОАСОЙ", u"ОНЬБЗАСУ",
};

int rowCode(const Grille& grille, int row)
{
    int code = 0;
    for (const std::uint8_t cell : grille[static_cast<std::size_t>(row - 1)])
        code = code * 2 + (cell != 0 ? 1 : 0);
    return code;
}

std::u16string readThrough(const Grille& grille)
{
    std::u16string letters;
    for (std::size_t row = 0; row < grille.size(); ++row)
        for (std::size_t column = 0; column < grille[row].size(); ++column)
            if (grille[row][column] != 0)
                letters += letterTable[row][column];  // every letter of the table is one code unit
    return letters;
}

namespace {

int quarterCell(int row, int column) { return 4 * (row - 1) + column; }

}  // namespace

int mirrorClass(int row, int column)
{
    return quarterCell(row > 4 ? 9 - row : row, column > 4 ? 9 - column : column);
}

int quarterTurnClass(int row, int column)
{
    // Of a cell's four positions under quarter turns exactly one lies in the top-left quarter.
    for (int turn = 0; turn < 3 && (row > 4 || column > 4); ++turn) {
        const int turnedRow = column;
        column = 9 - row;
        row = turnedRow;
    }
    return quarterCell(row, column);
}

}  // namespace checks
