// The built-in pictures, as the files they are stored in.
#pragma once

#include <cstdint>
#include <span>

namespace pictures {

enum class Id {
    SpyMap,        // spy-map.bmp, 135 x 110
    Pine,          // pine.wmf, a placeable metafile around a 103 x 138 bitmap, drawn 102 x 137
    Well,          // well.bmp, 112 x 134
    Church,        // church.bmp, 111 x 150
    City,          // city.bmp, 148 x 106
    Matrix,        // matrix.bmp, the encoding matrix, 77 x 85
    LetterTable,   // letter-table.bmp
    LeftGrille,    // grille-left.bmp
    MiddleGrille,  // grille-middle.bmp
    RightGrille,   // grille-right.bmp
    Icon,          // orvaliny.ico
};

std::span<const std::uint8_t> file(Id id);

}  // namespace pictures
