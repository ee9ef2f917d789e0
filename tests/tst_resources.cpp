// The two programs, "Орвалины" and "Орвалины-показ": what their Windows program files carry (the
// version block and the icon, compiled by MinGW's windres from each program's resource script
// and read back), and the icon file itself, also as Qt reads it for the Linux programs' windows.
#include "pictures/pictures.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <iterator>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// --- Little-endian fields of the binary formats --------------------------------------------------

QByteArray slice(const QByteArray& bytes, qsizetype at, qsizetype size)
{
    if (at < 0 || size < 0 || at + size > bytes.size())
        throw std::out_of_range("a field runs past the end of its data");
    return bytes.mid(at, size);
}

quint8 u8(const QByteArray& bytes, qsizetype at) { return static_cast<quint8>(slice(bytes, at, 1)[0]); }
quint16 u16(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint16>(slice(bytes, at, 2).constData()); }
quint32 u32(const QByteArray& bytes, qsizetype at) { return qFromLittleEndian<quint32>(slice(bytes, at, 4).constData()); }
qsizetype align4(qsizetype at) { return (at + 3) & ~qsizetype(3); }

// A NUL-terminated UTF-16 string; `at` moves past its NUL.
QString utf16z(const QByteArray& bytes, qsizetype& at)
{
    QString text;
    for (quint16 c; (c = u16(bytes, at)) != 0; at += 2)
        text += QChar(c);
    at += 2;
    return text;
}

// --- The compiled resources ----------------------------------------------------------------------

// One entry of a .res file. Types and names given by number read "#3", "#14".
struct Resource {
    QString type, name;
    QByteArray data;
};

QString resourceId(const QByteArray& res, qsizetype& at)
{
    if (u16(res, at) == 0xFFFF) {
        const quint16 id = u16(res, at + 2);
        at += 4;
        return QStringLiteral("#%1").arg(id);
    }
    return utf16z(res, at);
}

// Every resource of a .res file, in file order, without the empty entry that opens the file.
std::vector<Resource> readResources(const QByteArray& res)
{
    std::vector<Resource> resources;
    for (qsizetype at = 0; at < res.size();) {
        const quint32 dataSize = u32(res, at), headerSize = u32(res, at + 4);
        if (headerSize < 32)
            throw std::runtime_error("a resource header is too short");
        qsizetype field = at + 8;
        Resource r;
        r.type = resourceId(res, field);
        r.name = resourceId(res, field);
        r.data = slice(res, at + headerSize, dataSize);
        if (!(r.type == QLatin1String("#0") && dataSize == 0))
            resources.push_back(r);
        at = align4(at + headerSize + dataSize);
    }
    return resources;
}

const Resource* find(const std::vector<Resource>& resources, const char* type, const QString& name)
{
    for (const Resource& r : resources)
        if (r.type == QLatin1String(type) && r.name == name)
            return &r;
    return nullptr;
}

// One node of the version block: its key, its value (binary bytes, or text without the closing
// NUL), and the nodes under it.
struct VersionNode {
    QString key;
    bool isText = false;
    QByteArray value;
    QString text;
    bool textClosed = true;  // the text's stored length counts one closing NUL
    std::vector<VersionNode> children;
};

VersionNode readVersionNode(const QByteArray& block, qsizetype at)
{
    const quint16 length = u16(block, at), valueLength = u16(block, at + 2), type = u16(block, at + 4);
    if (length < 6)
        throw std::runtime_error("a version node is too short");
    VersionNode node;
    qsizetype field = at + 6;
    node.key = utf16z(block, field);
    field = align4(field);
    node.isText = type == 1;
    // A text value's length counts UTF-16 units, a binary one's bytes.
    node.value = slice(block, field, node.isText ? 2 * valueLength : valueLength);
    if (node.isText) {
        node.text = QString(reinterpret_cast<const QChar*>(node.value.constData()), valueLength);
        node.textClosed = node.text.endsWith(QChar(0)) && !node.text.chopped(1).contains(QChar(0));
        node.text.chop(1);
    }
    const qsizetype end = at + length;
    for (field = align4(field + node.value.size()); field < end;) {
        node.children.push_back(readVersionNode(block, field));
        field = align4(field + u16(block, field));
    }
    return node;
}

QStringList keys(const VersionNode& node)
{
    QStringList list;
    for (const VersionNode& child : node.children)
        list << child.key;
    return list;
}

// windres is run once per resource script; the answer is the .res file or what went wrong.
struct Compiled {
    QByteArray res;
    QString error;
};

Compiled compile(const QString& rcFile)
{
    static std::map<QString, Compiled> done;
    if (auto it = done.find(rcFile); it != done.end())
        return it->second;
    Compiled result;
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("program.res"));
    QProcess windres;
    windres.start(QStringLiteral(ORVALINY_WINDRES),
                  {QStringLiteral("-I"), QStringLiteral(ORVALINY_SOURCE_DIR), QStringLiteral("-O"), QStringLiteral("res"),
                   rcFile, out});
    if (!windres.waitForStarted())
        result.error = QStringLiteral("cannot run %1 (Debian: binutils-mingw-w64-x86-64 and gcc-mingw-w64-x86-64-posix)")
                           .arg(QStringLiteral(ORVALINY_WINDRES));
    else if (!windres.waitForFinished() || windres.exitStatus() != QProcess::NormalExit || windres.exitCode() != 0)
        result.error = QStringLiteral("windres refused %1: %2").arg(rcFile, QString::fromLocal8Bit(windres.readAllStandardError()));
    else if (QFile file(out); !file.open(QIODevice::ReadOnly))
        result.error = QStringLiteral("windres wrote no %1").arg(out);
    else
        result.res = file.readAll();
    return done[rcFile] = result;
}

QByteArray sourceIconFile()
{
    QFile file(QStringLiteral(ORVALINY_SOURCE_DIR "/pictures/orvaliny.ico"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestResources : public QObject {
    Q_OBJECT

private slots:
    void versionBlock_data();
    void versionBlock();
    void iconGroup_data() { versionBlock_data(); }
    void iconGroup();
    void iconFile_data();
    void iconFile();
    void qtReadsTheIcon();
    void resourceScriptsDifferInNamesOnly();
};

void TestResources::versionBlock_data()
{
    QTest::addColumn<QString>("rcFile");
    QTest::addColumn<QString>("internalName");
    QTest::addColumn<QString>("originalFilename");
    QTest::newRow("game") << QStringLiteral(ORVALINY_GAME_RC) << QStringLiteral("Орвалины") << QStringLiteral("Орвалины.exe");
    QTest::newRow("preview") << QStringLiteral(ORVALINY_PREVIEW_RC) << QStringLiteral("Орвалины-показ")
                             << QStringLiteral("Орвалины-показ.exe");
}

void TestResources::versionBlock()
{
    QFETCH(QString, rcFile);
    QFETCH(QString, internalName);
    QFETCH(QString, originalFilename);
    const Compiled compiled = compile(rcFile);
    QVERIFY2(compiled.error.isEmpty(), qPrintable(compiled.error));
    const std::vector<Resource> resources = readResources(compiled.res);
    const Resource* version = find(resources, "#16", QStringLiteral("#1"));
    QVERIFY2(version, "no version block");

    const VersionNode root = readVersionNode(version->data, 0);
    QCOMPARE(root.key, QStringLiteral("VS_VERSION_INFO"));
    QVERIFY(!root.isText);
    const QByteArray& fixed = root.value;
    QCOMPARE(fixed.size(), 52);
    const std::pair<const char*, quint32> fields[] = {
        {"signature", 0xFEEF04BDu},        {"structure version", 0x00010000u},
        {"file version 1.0", 0x00010000u}, {"file version .0.0", 0},
        {"product version 1.0", 0x00010000u}, {"product version .0.0", 0},
        {"flag mask", 0},                  {"flags", 0},
        {"32-bit Windows (VOS__WINDOWS32)", 0x00000004u}, {"application", 1},
        {"subtype", 0},                    {"file date, high", 0},
        {"file date, low", 0},
    };
    for (std::size_t i = 0; i < std::size(fields); ++i)
        QVERIFY2(u32(fixed, 4 * qsizetype(i)) == fields[i].second, fields[i].first);

    QCOMPARE(keys(root), (QStringList{"StringFileInfo", "VarFileInfo"}));
    const VersionNode& strings = root.children[0];
    QCOMPARE(keys(strings), QStringList{"040904B0"});
    // Every entry exactly, compared as UTF-16, and nothing else: no file description.
    QMap<QString, QString> entries;
    for (const VersionNode& entry : strings.children[0].children) {
        QVERIFY2(entry.isText && entry.textClosed, qPrintable(entry.key));
        entries[entry.key] = entry.text;
    }
    const QMap<QString, QString> expected{{"FileVersion", "1.00"},
                                          {"ProductVersion", "1.00"},
                                          {"InternalName", internalName},
                                          {"OriginalFilename", originalFilename}};
    QCOMPARE(entries.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(entries[it.key()], it.value());

    const VersionNode& translations = root.children[1];
    QCOMPARE(keys(translations), QStringList{"Translation"});
    QVERIFY(!translations.children[0].isText);
    // English (United States), then the Unicode code page 1200.
    QCOMPARE(translations.children[0].value, QByteArray::fromHex("0904b004"));
}

void TestResources::iconGroup()
{
    QFETCH(QString, rcFile);
    const Compiled compiled = compile(rcFile);
    QVERIFY2(compiled.error.isEmpty(), qPrintable(compiled.error));
    const std::vector<Resource> resources = readResources(compiled.res);

    // The one icon group, its three images, and the version block: nothing more.
    QStringList all;
    for (const Resource& r : resources)
        all << r.type + QLatin1Char(' ') + r.name;
    all.sort();
    QCOMPARE(all, (QStringList{"#14 #1", "#16 #1", "#3 #1", "#3 #2", "#3 #3"}));

    const QByteArray ico = sourceIconFile();
    QVERIFY2(!ico.isEmpty(), "pictures/orvaliny.ico is missing");
    const QByteArray group = find(resources, "#14", QStringLiteral("#1"))->data;
    QCOMPARE(group.size(), 6 + 3 * 14);
    QCOMPARE(group.left(6), ico.left(6));
    // Each entry is the icon file's entry with the image's number in place of its offset, and
    // each image is the file's image byte for byte.
    for (int i = 0; i < 3; ++i) {
        const qsizetype entry = 6 + 14 * i, fileEntry = 6 + 16 * i;
        QCOMPARE(group.mid(entry, 12), ico.mid(fileEntry, 12));
        const Resource* image = find(resources, "#3", QStringLiteral("#%1").arg(u16(group, entry + 12)));
        QVERIFY(image);
        QCOMPARE(image->data, slice(ico, u32(ico, fileEntry + 12), u32(ico, fileEntry + 8)));
    }
}

void TestResources::iconFile_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bits");
    QTest::newRow("32 x 32, 2 colours") << 0 << 32 << 1;
    QTest::newRow("32 x 32, 16 colours") << 1 << 32 << 4;
    QTest::newRow("16 x 16, 16 colours") << 2 << 16 << 4;
}

void TestResources::iconFile()
{
    QFETCH(int, index);
    QFETCH(int, size);
    QFETCH(int, bits);
    const auto stored = pictures::file(pictures::Id::Icon);
    const QByteArray ico(reinterpret_cast<const char*>(stored.data()), qsizetype(stored.size()));

    QCOMPARE(u16(ico, 0), 0);
    QCOMPARE(u16(ico, 2), 1);  // an icon, not a cursor
    QCOMPARE(u16(ico, 4), 3);
    const qsizetype entry = 6 + 16 * index;
    const int colours = 1 << bits;
    QCOMPARE(u8(ico, entry), size);
    QCOMPARE(u8(ico, entry + 1), size);
    QCOMPARE(u8(ico, entry + 2), colours);
    QCOMPARE(u8(ico, entry + 3), 0);
    QCOMPARE(u16(ico, entry + 4), 1);  // planes
    QCOMPARE(u16(ico, entry + 6), bits);

    // The images follow the directory one after the other, the last one ending the file.
    const quint32 bytes = u32(ico, entry + 8), offset = u32(ico, entry + 12);
    const quint32 expectedOffset = index == 0 ? 6 + 16 * 3 : u32(ico, entry - 16 + 12) + u32(ico, entry - 16 + 8);
    QCOMPARE(offset, expectedOffset);
    if (index == 2)
        QCOMPARE(qsizetype(offset + bytes), ico.size());

    // The image: its info header, the colour table, the colours and the transparency mask, both
    // bottom-up and twice the icon's height between them.
    const QByteArray image = slice(ico, offset, bytes);
    const int colourStride = ((size * bits + 31) / 32) * 4, maskStride = ((size + 31) / 32) * 4;
    QCOMPARE(u32(image, 0), 40u);
    QCOMPARE(u32(image, 4), quint32(size));
    QCOMPARE(u32(image, 8), quint32(2 * size));
    QCOMPARE(u16(image, 12), 1);
    QCOMPARE(u16(image, 14), bits);
    QCOMPARE(u32(image, 16), 0u);  // not compressed
    const quint32 sizeImage = u32(image, 20), used = u32(image, 32);
    QVERIFY(sizeImage == 0 || sizeImage == quint32((colourStride + maskStride) * size));
    QVERIFY(used == 0 || used == quint32(colours));
    const qsizetype table = 40, pixels = table + 4 * colours, mask = pixels + colourStride * size;
    QCOMPARE(qsizetype(bytes), mask + maskStride * size);

    // Windows draws an icon by masking the screen and then mixing in the colours: where the mask
    // lets the ground through, the colour must be black, or the ground shows through inverted.
    QStringList notBlack;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!(u8(image, mask + y * maskStride + x / 8) & (0x80 >> (x % 8))))
                continue;
            const int shift = 8 - bits - (x * bits) % 8;
            const int colour = (u8(image, pixels + y * colourStride + x * bits / 8) >> shift) & (colours - 1);
            if (slice(image, table + 4 * colour, 3) != QByteArray(3, '\0'))
                notBlack << QStringLiteral("%1,%2").arg(x).arg(size - 1 - y);
        }
    QVERIFY2(notBlack.isEmpty(), qPrintable(notBlack.join(QLatin1Char(' '))));
}

// The Linux programs take their window icon from the same file through Qt's reader.
void TestResources::qtReadsTheIcon()
{
    const auto stored = pictures::file(pictures::Id::Icon);
    QByteArray bytes(reinterpret_cast<const char*>(stored.data()), qsizetype(stored.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ICO");
    QCOMPARE(reader.imageCount(), 3);
    const QSize sizes[] = {{32, 32}, {32, 32}, {16, 16}};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(image.size(), sizes[i]);
        // The window stands on a transparent ground.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QSet<QRgb> opaque;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    opaque.insert(image.pixel(x, y));
        QVERIFY2(opaque.size() >= 2, "the window is missing");
    }
}

// The two resource scripts come from one template: only the two name entries may differ.
void TestResources::resourceScriptsDifferInNamesOnly()
{
    auto lines = [](const char* path) {
        QFile file(QString::fromUtf8(path));
        return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))
                                                                : QStringList();
    };
    const QStringList game = lines(ORVALINY_GAME_RC), preview = lines(ORVALINY_PREVIEW_RC);
    QVERIFY2(!game.isEmpty() && !preview.isEmpty(), "a resource script is missing");
    QCOMPARE(game.size(), preview.size());
    QStringList gameOnly, previewOnly;
    for (qsizetype i = 0; i < game.size(); ++i)
        if (game[i] != preview[i]) {
            gameOnly << game[i].simplified();
            previewOnly << preview[i].simplified();
        }
    QCOMPARE(gameOnly, (QStringList{QStringLiteral("VALUE \"InternalName\", \"Орвалины\""),
                                    QStringLiteral("VALUE \"OriginalFilename\", \"Орвалины.exe\"")}));
    QCOMPARE(previewOnly, (QStringList{QStringLiteral("VALUE \"InternalName\", \"Орвалины-показ\""),
                                       QStringLiteral("VALUE \"OriginalFilename\", \"Орвалины-показ.exe\"")}));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
