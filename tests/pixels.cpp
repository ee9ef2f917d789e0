// The toolkit-free parts of the test driver: cutting images and reading the pictures' bitmaps.
#include "tests/driver.h"

#include <cstring>
#include <stdexcept>

namespace driver {

// Copies the rectangle row by row into an image whose coordinates start again at (0, 0): with `r`
// at (5, 2), the part's pixel (0, 0) is this image's (5, 2). An empty rectangle inside the image
// gives a part without colours.
Pixels Pixels::crop(const Rect& r) const
{
    // Has to come before the loops, because at() does not check x against the width: in an image
    // 10 wide, at(12, 0) would quietly give the pixel (2, 1) of the next row.
    if (r.left < 0 || r.top < 0 || r.width < 0 || r.height < 0 || r.left + r.width > width ||
        r.top + r.height > height)
        throw std::out_of_range("the rectangle reaches outside the image");
    Pixels part{r.width, r.height, {}};
    part.colours.reserve(static_cast<std::size_t>(r.width * r.height));
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x)
            part.colours.push_back(at(x, y));
    return part;
}

// The stored pictures are 24-bit bitmaps, bottom-up or top-down, uncompressed.
Pixels fromDib(const forms::Image& image)
{
    const auto& dib = image.dib;
    // Reads the four bytes at a byte offset in the machine's own order, which suits a DIB on a
    // little-endian machine. memcpy makes no demand on the alignment of the data.
    auto word32 = [&](std::size_t at) {
        std::int32_t v = 0;
        if (at + 4 > dib.size())
            throw std::out_of_range("the bitmap ends inside its header");
        std::memcpy(&v, dib.data() + at, 4);
        return v;
    };
    // The length is tested first, so that the single bytes read below lie inside the header.
    if (dib.size() < 40 || word32(0) != 40)
        throw std::invalid_argument("not a bitmap info header");
    const int width = word32(4), rows = word32(8);
    const int bits = dib[14] | (dib[15] << 8);
    if (bits != 24 || word32(16) != 0 || width <= 0 || rows == 0)
        throw std::invalid_argument("not an uncompressed 24-bit bitmap");
    // A negative height marks a top-down bitmap; `rows` keeps the sign for choosing the row order
    // below.
    const int height = rows < 0 ? -rows : rows;
    // Each stored row is padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes
    // (15 + 3) / 4 * 4 = 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    if (40 + stride * static_cast<std::size_t>(height) > dib.size())
        throw std::out_of_range("the bitmap's pixels are cut short");
    Pixels pixels{width, height, {}};
    pixels.colours.reserve(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        // Turns a bottom-up bitmap over: with a height of 3, the top row y = 0 is stored row 2.
        const int stored = rows < 0 ? y : height - 1 - y;
        const std::uint8_t* row = dib.data() + 40 + stride * static_cast<std::size_t>(stored);
        // A DIB stores blue, green, red; Colour takes red first.
        for (int x = 0; x < width; ++x)
            pixels.colours.push_back({row[3 * x + 2], row[3 * x + 1], row[3 * x]});
    }
    return pixels;
}

}  // namespace driver

// --- Printing, for the checks that fail ------------------------------------------------------------

#include "tests/check.h"

namespace driver {

std::string utf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;  // a lone surrogate
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // The Cyrillic range lands here: 0x41F becomes 0xD0 0x9F.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, Point p) { return out << '(' << p.x << ", " << p.y << ')'; }

std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << r.left << ',' << r.top << ' ' << r.width << 'x' << r.height;
}

std::ostream& operator<<(std::ostream& out, const FontInfo& f)
{
    return out << f.pixels << " px" << (f.bold ? " bold" : "") << (f.italic ? " italic" : "");
}

// Prints the size alone, so two images that differ only in their colours look the same in a failed
// check's message.
std::ostream& operator<<(std::ostream& out, const Pixels& p) { return out << "image " << p.width << 'x' << p.height; }

}  // namespace driver

std::ostream& forms::operator<<(std::ostream& out, Colour c)
{
    return out << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ')';
}
