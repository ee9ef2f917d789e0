/*
 * Checks a stored picture against the one narrow layout that each entry point accepts and returns
 * a view of the DIB inside it, copying no pixels. Both entry points read fixed offsets through a
 * bounds-checked reader and pass the embedded bitmap to the same DIB check. A mismatch throws
 * FormatError, so a Bitmap comes back only when every check on its path has passed. Its span
 * points into the caller's bytes, which must outlive it.
 */
#include "pictures/metafile.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

namespace pictures {
namespace {

// Little-endian reads that refuse to run past the end of the file.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint16_t u16(std::size_t at) const
    {
        need(at, 2);
        return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
    }
    std::uint32_t u32(std::size_t at) const { return u16(at) | (static_cast<std::uint32_t>(u16(at + 2)) << 16); }
    std::int16_t i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    std::span<const std::uint8_t> bytes(std::size_t at, std::size_t count) const
    {
        need(at, count);
        return bytes_.subspan(at, count);
    }
    std::size_t size() const { return bytes_.size(); }

private:
    void need(std::size_t at, std::size_t count) const
    {
        // Comparing count with what is left, instead of adding it to at, cannot overflow; the
        // first test keeps the subtraction from wrapping. With 10 bytes, a 2-byte read at 8 passes
        // and one at 9 throws.
        if (at > bytes_.size() || count > bytes_.size() - at)
            throw FormatError("the picture ends too early");
    }
    std::span<const std::uint8_t> bytes_;
};

void expect(bool condition, const char* what)
{
    if (!condition)
        throw FormatError(what);
}

// A 24-bit uncompressed DIB without a colour table: returns its width and height.
std::pair<int, int> checkDib(const Reader& dib)
{
    expect(dib.u32(0) == 40, "the bitmap has no 40-byte info header");
    const std::int32_t width = dib.i32(4);
    const std::int32_t height = dib.i32(8);
    // A negative height, which marks a top-down DIB, is refused along with zero. The upper limits
    // keep the size computed below to at most 98304 * 32768 + 40, which fits even a 32-bit size_t.
    expect(width > 0 && height > 0 && width <= 32768 && height <= 32768, "the bitmap's size is not usable");
    expect(dib.u16(12) == 1, "the bitmap has more than one plane");
    expect(dib.u16(14) == 24, "the bitmap is not 24-bit");
    expect(dib.u32(16) == 0, "the bitmap is compressed");
    expect(dib.u32(32) == 0, "the bitmap has a colour table");
    // Each row is padded to a multiple of 4 bytes: 103 pixels take 309 bytes and are stored as
    // 312, so 138 rows need 43056 bytes after the header.
    const std::size_t stride = ((static_cast<std::size_t>(width) * 24 + 31) / 32) * 4;
    expect(dib.size() >= 40 + stride * static_cast<std::size_t>(height), "the bitmap's pixels are cut short");
    return {width, height};
}

constexpr std::uint32_t PlaceableKey = 0x9AC6CDD7u;
constexpr std::uint16_t SetWindowExt = 0x020C;
constexpr std::uint16_t DibStretchBlt = 0x0B41;
constexpr std::uint32_t SrcCopy = 0x00CC0020u;

}  // namespace

Bitmap readBitmapFile(std::span<const std::uint8_t> file)
{
    const Reader in(file);
    expect(in.u16(0) == 0x4D42, "not a bitmap file");
    const std::uint32_t offset = in.u32(10);
    expect(offset == 54, "the bitmap's pixels do not follow its headers");
    // Reading the offset above has already proved that the file holds at least 14 bytes, so this
    // subspan cannot start past the end.
    const std::span<const std::uint8_t> dib = file.subspan(14);
    const auto [width, height] = checkDib(Reader(dib));
    return {dib, width, height};
}

Bitmap readPlaceableMetafile(std::span<const std::uint8_t> file)
{
    const Reader in(file);

    // The placeable header: key, no handle, the frame, units per inch, and the checksum of the
    // ten words before it.
    expect(in.u32(0) == PlaceableKey, "not a placeable metafile");
    expect(in.u16(4) == 0, "the metafile names a handle");
    const int left = in.i16(6), top = in.i16(8), right = in.i16(10), bottom = in.i16(12);
    const int unitsPerInch = in.u16(14);
    expect(right > left && bottom > top && unitsPerInch > 0, "the metafile's frame is empty");
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 10; ++i)
        checksum ^= in.u16(2 * i);
    expect(in.u16(20) == checksum, "the metafile's checksum is wrong");

    // The metafile header.
    constexpr std::size_t header = 22;
    expect(in.u16(header) == 1 && in.u16(header + 2) == 9, "not a memory metafile");
    expect(in.u16(header + 4) == 0x0300, "unknown metafile version");
    // Metafile sizes count 16-bit words, hence the doubling; this one leaves out the 22-byte
    // placeable header.
    expect(static_cast<std::size_t>(in.u32(header + 6)) * 2 == in.size() - header, "the metafile's size is wrong");
    expect(in.u16(header + 10) == 0, "the metafile has objects");

    // The window extent.
    std::size_t at = header + 18;
    expect(in.u32(at) == 5 && in.u16(at + 4) == SetWindowExt, "the metafile does not start with its window extent");
    // Metafile records store the vertical value before the horizontal one, here and in the blit
    // below.
    const int extentY = in.i16(at + 6), extentX = in.i16(at + 8);
    expect(extentX > 0 && extentY > 0, "the metafile's window is empty");
    at += 10;

    // One stretch-blit of the whole bitmap onto the whole window.
    const std::size_t blitBytes = static_cast<std::size_t>(in.u32(at)) * 2;
    expect(in.u16(at + 4) == DibStretchBlt, "the metafile does not draw one bitmap");
    // The record's fixed part takes 26 bytes: size, function, raster operation and eight
    // coordinates. The test also keeps the subtraction below from wrapping.
    expect(blitBytes > 26, "the metafile's bitmap record is cut short");
    expect(in.u32(at + 6) == SrcCopy, "the metafile's bitmap is not copied");
    const int srcHeight = in.i16(at + 10), srcWidth = in.i16(at + 12);
    const int srcY = in.i16(at + 14), srcX = in.i16(at + 16);
    const int destHeight = in.i16(at + 18), destWidth = in.i16(at + 20);
    const int destY = in.i16(at + 22), destX = in.i16(at + 24);
    const std::span<const std::uint8_t> dib = in.bytes(at + 26, blitBytes - 26);
    const auto [width, height] = checkDib(Reader(dib));
    expect(srcX == 0 && srcY == 0 && srcWidth == width && srcHeight == height, "the metafile draws part of its bitmap");
    expect(destX == 0 && destY == 0 && destWidth == extentX && destHeight == extentY,
           "the metafile's bitmap does not fill its window");
    at += blitBytes;

    // The end, and nothing after it.
    expect(in.u32(at) == 3 && in.u16(at + 4) == 0, "the metafile has more than one drawing");
    expect(at + 6 == in.size(), "the metafile goes on after its end record");

    // The frame's natural size at 96 dots per inch.
    const int drawnWidth = static_cast<int>(std::lround((right - left) * 96.0 / unitsPerInch));
    // A frame 2055 units high at 1440 units per inch gives 2055 * 96 / 1440 = 137 pixels.
    const int drawnHeight = static_cast<int>(std::lround((bottom - top) * 96.0 / unitsPerInch));
    return {dib, drawnWidth, drawnHeight};
}

}  // namespace pictures
