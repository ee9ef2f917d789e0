// The stored pictures: the bitmap files' headers, the pine's metafile record by record, and the
// reader that refuses any other or damaged metafile.
#include "pictures/metafile.h"
#include "pictures/pictures.h"

#include <QTest>

#include <vector>

using pictures::Id;

// Has to stand at global scope, outside any namespace, and ahead of the tests that pass an Id
// through addColumn and QFETCH.
Q_DECLARE_METATYPE(pictures::Id)

namespace {

// Reads two bytes low byte first, whatever the host's byte order. The caller must keep at + 1
// inside the span.
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
// The high word is widened before the shift: a word such as 0x9AC6 moved up 16 bits would not fit
// a signed int.
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) { return u16(b, at) | (std::uint32_t(u16(b, at + 2)) << 16); }
std::int32_t i32(std::span<const std::uint8_t> b, std::size_t at) { return static_cast<std::int32_t>(u32(b, at)); }

// Stores the low 16 bits of v, low byte first, so 0x1234 becomes the bytes 34 12; higher bits are
// dropped.
void put16(std::vector<std::uint8_t>& b, std::size_t at, int v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Offsets in the pine's metafile: placeable header, metafile header, window extent, the blit.
constexpr std::size_t Header = 22, Extent = 40, Blit = 50;

// Makes a changed placeable header consistent again. The checksum is the XOR of the header's first
// ten words, bytes 0 to 19, so the word it is stored in at byte 20 takes no part.
void fixChecksum(std::vector<std::uint8_t>& b)
{
    int sum = 0;
    for (std::size_t i = 0; i < 10; ++i)
        sum ^= u16(b, 2 * i);
    put16(b, 20, sum);
}

}  // namespace

// Qt Test calls each _data slot before its namesake, then runs the namesake once per row. The
// damage tests alter copies, so the stored pictures stay intact for the other slots.
class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void bitmapFiles_data();
    void bitmapFiles();
    void pineMetafileRecords();
    void damagedMetafilesAreRefused_data();
    void damagedMetafilesAreRefused();
    void damagedBitmapsAreRefused();
};

// The letter table and the three grilles share one size, so these rows cannot tell those four
// apart if they are swapped.
void TestPictures::bitmapFiles_data()
{
    QTest::addColumn<Id>("id");
    QTest::addColumn<QSize>("size");
    QTest::newRow("spy map") << Id::SpyMap << QSize(135, 110);
    QTest::newRow("log well") << Id::Well << QSize(112, 134);
    QTest::newRow("church") << Id::Church << QSize(111, 150);
    QTest::newRow("city") << Id::City << QSize(148, 106);
    QTest::newRow("matrix") << Id::Matrix << QSize(77, 85);
    QTest::newRow("letter table") << Id::LetterTable << QSize(280, 186);
    QTest::newRow("left grille") << Id::LeftGrille << QSize(280, 186);
    QTest::newRow("middle grille") << Id::MiddleGrille << QSize(280, 186);
    QTest::newRow("right grille") << Id::RightGrille << QSize(280, 186);
}

void TestPictures::bitmapFiles()
{
    QFETCH(Id, id);
    QFETCH(QSize, size);
    const auto file = pictures::file(id);
    // Rows of 24-bit pixels are padded to a multiple of 4 bytes: 135 pixels take 405 bytes and are
    // stored as 408.
    const std::uint32_t stride = ((size.width() * 3 + 3) / 4) * 4;
    QCOMPARE(u16(file, 0), 0x4D42);  // "BM"
    QCOMPARE(u32(file, 2), std::uint32_t(file.size()));
    // The pixels start right after the 14-byte file header and the 40-byte info header.
    QCOMPARE(u32(file, 10), 54u);
    QCOMPARE(u32(file, 14), 40u);
    QCOMPARE(i32(file, 18), size.width());
    QCOMPARE(i32(file, 22), size.height());  // positive: bottom-up
    QCOMPARE(u16(file, 26), 1);
    QCOMPARE(u16(file, 28), 24);
    QCOMPARE(u32(file, 30), 0u);  // no compression
    QCOMPARE(u32(file, 38), 0u);  // no resolution
    QCOMPARE(u32(file, 42), 0u);
    QCOMPARE(u32(file, 46), 0u);  // no colour table
    QCOMPARE(file.size(), 54 + stride * size.height());

    const pictures::Bitmap bitmap = pictures::readBitmapFile(file);
    QCOMPARE(QSize(bitmap.width, bitmap.height), size);
    // Compares addresses, not contents: the bitmap is a view into the file's bytes just past the
    // 14-byte file header, so those bytes must outlive it.
    QCOMPARE(bitmap.dib.data(), file.data() + 14);
}

void TestPictures::pineMetafileRecords()
{
    const auto file = pictures::file(Id::Pine);
    // The placeable header: key, no handle, the frame (0,0)-(1533,2054), 1440 to the inch.
    QCOMPARE(u32(file, 0), 0x9AC6CDD7u);
    QCOMPARE(u16(file, 4), 0);
    QCOMPARE(u16(file, 6), 0);
    QCOMPARE(u16(file, 8), 0);
    QCOMPARE(u16(file, 10), 1533);
    QCOMPARE(u16(file, 12), 2054);
    QCOMPARE(u16(file, 14), 1440);
    QCOMPARE(u32(file, 16), 0u);
    int sum = 0;
    for (std::size_t i = 0; i < 10; ++i)
        sum ^= u16(file, 2 * i);
    QCOMPARE(int(u16(file, 20)), sum);
    // A memory metafile of the whole file's size, with no objects.
    QCOMPARE(u16(file, Header), 1);
    QCOMPARE(u16(file, Header + 2), 9);
    QCOMPARE(u16(file, Header + 4), 0x0300);
    // The metafile counts its size in 16-bit words and leaves out the placeable header, hence the
    // doubling and the subtraction.
    QCOMPARE(std::size_t(u32(file, Header + 6)) * 2, file.size() - Header);
    QCOMPARE(u16(file, Header + 10), 0);
    // The window: 2704 x 3623 hundredths of a millimetre, height first.
    QCOMPARE(u32(file, Extent), 5u);
    QCOMPARE(u16(file, Extent + 4), 0x020C);
    QCOMPARE(u16(file, Extent + 6), 3623);
    QCOMPARE(u16(file, Extent + 8), 2704);
    // One copy of the whole 103 x 138 bitmap onto the whole window.
    QCOMPARE(u16(file, Blit + 4), 0x0B41);
    QCOMPARE(u32(file, Blit + 6), 0x00CC0020u);
    // The record holds its arguments in reverse of the GDI call: source height, width, y and x,
    // then destination height, width, y and x.
    const std::uint16_t expected[] = {138, 103, 0, 0, 3623, 2704, 0, 0};
    for (std::size_t i = 0; i < 8; ++i)
        QCOMPARE(u16(file, Blit + 10 + 2 * i), expected[i]);
    const std::size_t blitBytes = std::size_t(u32(file, Blit)) * 2;
    // 26 bytes come before the bitmap: 4 of size, 2 of function, 4 of raster operation and 16 of
    // arguments. Then come the 40-byte info header and 138 rows of 312 bytes (309 padded), 43122
    // in all.
    QCOMPARE(blitBytes, std::size_t(26 + 40 + 312 * 138));
    QCOMPARE(u32(file, Header + 12), u32(file, Blit));  // the largest record
    // The end record, and nothing after it.
    QCOMPARE(u32(file, Blit + blitBytes), 3u);
    QCOMPARE(u16(file, Blit + blitBytes + 4), 0);
    // 50 + 43122 puts the end record at 43172, and its 6 bytes bring the file to 43178.
    QCOMPARE(file.size(), Blit + blitBytes + 6);

    const pictures::Bitmap pine = pictures::readPlaceableMetafile(file);
    // The size reported is the one to show, not the bitmap's own 103 x 138. It agrees with the
    // frame at 96 pixels to the inch: 1533 * 96 / 1440 is 102.2 and 2054 * 96 / 1440 is 136.9.
    QCOMPARE(QSize(pine.width, pine.height), QSize(102, 137));
    QCOMPARE(i32(pine.dib, 4), 103);
    QCOMPARE(i32(pine.dib, 8), 138);
    QCOMPARE(pine.dib.data(), file.data() + Blit + 26);
}

void TestPictures::damagedMetafilesAreRefused_data()
{
    // A value's type must match its column's exactly, so plain literals in this column need the
    // std::size_t cast.
    QTest::addColumn<std::size_t>("offset");  // where to change a 16-bit word, or the new length
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("truncate");
    QTest::addColumn<bool>("checksum");  // mend the checksum after the change
    QTest::newRow("empty file") << std::size_t(0) << 0 << true << false;
    QTest::newRow("header only") << std::size_t(22) << 0 << true << false;
    QTest::newRow("cut inside the bitmap") << std::size_t(20000) << 0 << true << false;
    // 43172 is where the end record starts, so everything up to the end of the blit is still
    // there. Recompute it if the bitmap's size changes.
    QTest::newRow("end record missing") << std::size_t(43172) << 0 << true << false;
    // Replaces only the low word of the key. The checksum is mended, which leaves the key as the
    // only thing wrong.
    QTest::newRow("wrong key") << std::size_t(0) << 0x1234 << false << true;
    QTest::newRow("wrong checksum") << std::size_t(20) << 0x0bad << false << false;
    QTest::newRow("frame changed, checksum stale") << std::size_t(10) << 1534 << false << false;
    QTest::newRow("empty frame") << std::size_t(10) << 0 << false << true;
    QTest::newRow("disk metafile") << Header << 2 << false << true;
    QTest::newRow("objects") << Header + 10 << 1 << false << true;
    QTest::newRow("no window extent first") << Extent + 4 << 0x020B << false << true;
    QTest::newRow("not a stretch-blit") << Blit + 4 << 0x0940 << false << true;
    QTest::newRow("not a plain copy") << Blit + 6 << 0x0086 << false << true;
    // Changes the source width from 103 to 50.
    QTest::newRow("part of the bitmap") << Blit + 12 << 50 << false << true;
    // Changes the destination width from 2704 to 1000.
    QTest::newRow("not the whole window") << Blit + 20 << 1000 << false << true;
    // 0x7fff words are 65534 bytes, more than the 43128 left in the file from this record on.
    QTest::newRow("record too long") << Blit << 0x7fff << false << true;
    QTest::newRow("8-bit bitmap") << Blit + 26 + 14 << 8 << false << true;
    QTest::newRow("compressed bitmap") << Blit + 26 + 16 << 1 << false << true;
    // Overwrites the high word of the bitmap's height: 138 becomes 0xffff008A, which is -65398 as
    // a signed number.
    QTest::newRow("bitmap size negative") << Blit + 26 + 10 << 0xffff << false << true;
}

void TestPictures::damagedMetafilesAreRefused()
{
    QFETCH(std::size_t, offset);
    QFETCH(int, value);
    QFETCH(bool, truncate);
    QFETCH(bool, checksum);
    const auto stored = pictures::file(Id::Pine);
    std::vector<std::uint8_t> bytes(stored.begin(), stored.end());
    if (truncate) {
        bytes.resize(offset);
    } else {
        if (offset == 0)
            bytes[0] = static_cast<std::uint8_t>(value), bytes[1] = static_cast<std::uint8_t>(value >> 8);
        else
            put16(bytes, offset, value);
        // With a stale checksum a reader could refuse the file for that alone, and the row would
        // pass without its own damage being noticed.
        if (checksum)
            fixChecksum(bytes);
    }
    // No exception, or one of another type, fails the row.
    QVERIFY_THROWS_EXCEPTION(pictures::FormatError, pictures::readPlaceableMetafile(bytes));
}

void TestPictures::damagedBitmapsAreRefused()
{
    const auto stored = pictures::file(Id::Well);
    std::vector<std::uint8_t> bytes(stored.begin(), stored.end());
    // 60 bytes hold both headers whole but only 6 bytes of pixels, so the headers promise far more
    // than is there.
    QVERIFY_THROWS_EXCEPTION(pictures::FormatError, pictures::readBitmapFile(std::span(bytes).first(60)));
    // The bytes are whole again here, so the depth is the only difference from the stored file.
    bytes[28] = 32;  // 32 bits per pixel
    QVERIFY_THROWS_EXCEPTION(pictures::FormatError, pictures::readBitmapFile(bytes));
    // An undamaged file of the wrong kind: the pine starts with the metafile key instead of "BM".
    QVERIFY_THROWS_EXCEPTION(pictures::FormatError, pictures::readBitmapFile(pictures::file(Id::Pine)));
}

// Creates no application object; these tests only read bytes in memory.
QTEST_APPLESS_MAIN(TestPictures)
#include "tst_pictures.moc"
