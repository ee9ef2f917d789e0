// The stored forms of the pictures: 24-bit Windows bitmaps, the placeable metafile around the
// pine's bitmap, and the icon file. Every field is written by hand, since Qt's own writers set a
// resolution and cannot force the icon's colour depths.
#include "tools/picturegen/picturegen.h"

#include <QtEndian>

#include <cstdint>
#include <stdexcept>

namespace picturegen {
namespace {

class Writer {
public:
    void u8(int v) { bytes_.append(static_cast<char>(v & 0xff)); }
    void u16(int v)
    {
        u8(v);
        u8(v >> 8);
    }
    void u32(std::uint32_t v)
    {
        u16(static_cast<int>(v & 0xffff));
        u16(static_cast<int>(v >> 16));
    }
    void append(const QByteArray& more) { bytes_.append(more); }
    qsizetype size() const { return bytes_.size(); }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

constexpr int InfoHeaderSize = 40;

int rowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

void infoHeader(Writer& out, int width, int height, int bits, std::uint32_t imageSize, int colours)
{
    out.u32(InfoHeaderSize);
    out.u32(static_cast<std::uint32_t>(width));
    out.u32(static_cast<std::uint32_t>(height));  // positive: rows stored bottom-up
    out.u16(1);                                   // planes
    out.u16(bits);
    out.u32(0);  // no compression
    out.u32(imageSize);
    out.u32(0);  // no resolution
    out.u32(0);
    out.u32(static_cast<std::uint32_t>(colours));
    out.u32(0);
}

// A 24-bit DIB: the info header, then the rows bottom-up in blue, green, red order.
QByteArray dib24(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int stride = rowBytes(image.width(), 24);
    Writer out;
    infoHeader(out, image.width(), image.height(), 24, static_cast<std::uint32_t>(stride * image.height()), 0);
    for (int y = image.height() - 1; y >= 0; --y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            out.u8(row[3 * x + 2]);
            out.u8(row[3 * x + 1]);
            out.u8(row[3 * x]);
        }
        for (int pad = image.width() * 3; pad < stride; ++pad)
            out.u8(0);
    }
    return out.bytes();
}

}  // namespace

QByteArray bmpFile(const QImage& image)
{
    const QByteArray dib = dib24(image);
    Writer out;
    out.u8('B');
    out.u8('M');
    out.u32(static_cast<std::uint32_t>(14 + dib.size()));
    out.u16(0);
    out.u16(0);
    out.u32(14 + InfoHeaderSize);
    out.append(dib);
    return out.bytes();
}

QByteArray placeableMetafile(const QImage& image, int frameRight, int frameBottom, int unitsPerInch)
{
    // The window is measured in hundredths of a millimetre, the frame's size in those units.
    const int extentX = qRound(frameRight * 2540.0 / unitsPerInch);
    const int extentY = qRound(frameBottom * 2540.0 / unitsPerInch);
    const QByteArray dib = dib24(image);

    Writer placeable;
    placeable.u32(0x9AC6CDD7u);  // the placeable key
    placeable.u16(0);            // no handle
    placeable.u16(0);            // frame left, top, right, bottom
    placeable.u16(0);
    placeable.u16(frameRight);
    placeable.u16(frameBottom);
    placeable.u16(unitsPerInch);
    placeable.u32(0);
    int checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<quint16>(placeable.bytes().constData() + 2 * i);
    placeable.u16(checksum);

    Writer records;
    // META_SETWINDOWEXT: height, then width.
    records.u32(5);
    records.u16(0x020C);
    records.u16(extentY);
    records.u16(extentX);
    // META_DIBSTRETCHBLT with SRCCOPY: the whole bitmap onto the whole window.
    const qsizetype blitBytes = 6 + 4 + 8 * 2 + dib.size();
    if (blitBytes % 2)
        throw std::logic_error("a metafile record must be a whole number of words");
    const auto blitWords = static_cast<std::uint32_t>(blitBytes / 2);
    records.u32(blitWords);
    records.u16(0x0B41);
    records.u32(0x00CC0020u);
    records.u16(image.height());  // source height, width, y, x
    records.u16(image.width());
    records.u16(0);
    records.u16(0);
    records.u16(extentY);  // destination height, width, y, x
    records.u16(extentX);
    records.u16(0);
    records.u16(0);
    records.append(dib);
    // META_EOF
    records.u32(3);
    records.u16(0);

    Writer header;
    header.u16(1);       // memory metafile
    header.u16(9);       // header size in words
    header.u16(0x0300);  // version
    header.u32(static_cast<std::uint32_t>((18 + records.size()) / 2));
    header.u16(0);  // no objects
    header.u32(blitWords);
    header.u16(0);

    Writer out;
    out.append(placeable.bytes());
    out.append(header.bytes());
    out.append(records.bytes());
    return out.bytes();
}

QByteArray icoFile(const std::vector<QImage>& images)
{
    // Each image: its colour table, its colours bottom-up, and the mask that marks the
    // transparent ground, also bottom-up.
    std::vector<QByteArray> entries;
    for (const QImage& image : images) {
        if (image.format() != QImage::Format_Indexed8)
            throw std::invalid_argument("icon images are indexed");
        const QList<QRgb> table = image.colorTable();
        const int colours = static_cast<int>(table.size()) - 1;  // the last entry is the transparent ground
        const int bits = colours <= 2 ? 1 : 4;
        const int paletteSize = 1 << bits;
        const int w = image.width(), h = image.height();
        const int colourStride = rowBytes(w, bits), maskStride = rowBytes(w, 1);

        Writer out;
        infoHeader(out, w, 2 * h, bits, static_cast<std::uint32_t>((colourStride + maskStride) * h), 0);
        for (int i = 0; i < paletteSize; ++i) {
            const QRgb c = i < colours ? table[i] : qRgb(0, 0, 0);
            out.u8(qBlue(c));
            out.u8(qGreen(c));
            out.u8(qRed(c));
            out.u8(0);
        }
        auto transparent = [&](int x, int y) { return image.pixelIndex(x, y) >= colours; };
        for (int y = h - 1; y >= 0; --y) {
            QByteArray row(colourStride, '\0');
            for (int x = 0; x < w; ++x) {
                const int index = transparent(x, y) ? 0 : image.pixelIndex(x, y);
                const int bit = x * bits;
                row[bit / 8] = static_cast<char>(row[bit / 8] | (index << (8 - bits - bit % 8)));
            }
            out.append(row);
        }
        for (int y = h - 1; y >= 0; --y) {
            QByteArray row(maskStride, '\0');
            for (int x = 0; x < w; ++x)
                if (transparent(x, y))
                    row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            out.append(row);
        }
        entries.push_back(out.bytes());
    }

    Writer out;
    out.u16(0);
    out.u16(1);  // an icon
    out.u16(static_cast<int>(entries.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QImage& image = images[i];
        const int colours = static_cast<int>(image.colorTable().size()) - 1;
        const int bits = colours <= 2 ? 1 : 4;
        out.u8(image.width() % 256);
        out.u8(image.height() % 256);
        out.u8(1 << bits);
        out.u8(0);
        out.u16(1);
        out.u16(bits);
        out.u32(static_cast<std::uint32_t>(entries[i].size()));
        out.u32(offset);
        offset += static_cast<std::uint32_t>(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        out.append(entry);
    return out.bytes();
}

}  // namespace picturegen
