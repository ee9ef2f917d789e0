// Reading the stored pictures down to the bitmap that a picture box draws.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

namespace pictures {

// A device-independent bitmap (its 40-byte info header, then the pixels) and the size in pixels
// at 96 dots per inch that it is drawn at.
struct Bitmap {
    std::span<const std::uint8_t> dib;
    int width = 0;
    int height = 0;
};

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A 24-bit Windows bitmap file: checks its headers and hands out the DIB behind the file header,
// drawn at its own size. Throws FormatError for anything else.
Bitmap readBitmapFile(std::span<const std::uint8_t> file);

// A placeable metafile made of a window extent and one DIB stretch-blit of a 24-bit bitmap onto
// the whole window, as the game's pine tree is stored: checks the headers, the checksum and every
// record, and hands out the bitmap with the frame's size at 96 dots per inch. Throws FormatError
// for any other or damaged metafile.
Bitmap readPlaceableMetafile(std::span<const std::uint8_t> file);

}  // namespace pictures
