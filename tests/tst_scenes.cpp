// The views and photographs as they are stored: the spy map, the pine, the log well, the church
// and the city. The dithered ones keep to the fixed palette with a photograph's spread of colours,
// the pine keeps its smooth full colour, and each shows its subject where the screens expect it,
// so that a picture drawn wrong or stored under another's name is caught.
#include "pictures/metafile.h"
#include "pictures/pictures.h"

#include <QImage>
#include <QObject>
#include <QSet>
#include <QTest>
#include <QtEndian>

#include <algorithm>

using pictures::Id;

Q_DECLARE_METATYPE(pictures::Id)

namespace {

QByteArray bytesOf(std::span<const std::uint8_t> bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// The picture's own pixels: a bitmap file as it is, the pine as the bitmap inside its metafile.
QImage load(Id id)
{
    QByteArray file;
    if (id == Id::Pine) {
        const pictures::Bitmap bitmap = pictures::readPlaceableMetafile(pictures::file(id));
        const QByteArray dib = bytesOf(bitmap.dib);
        file = QByteArray("BM") + QByteArray(12, '\0') + dib;
        qToLittleEndian<quint32>(quint32(file.size()), file.data() + 2);
        qToLittleEndian<quint32>(54, file.data() + 10);
    } else {
        file = bytesOf(pictures::file(id));
    }
    return QImage::fromData(file, "BMP").convertToFormat(QImage::Format_RGB32);
}

// The 216 mixes of multiples of 51 and the greys and pale tints that go with them.
QSet<QRgb> fixedPalette()
{
    QSet<QRgb> palette;
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51)
                palette.insert(qRgb(r, g, b));
    const QRgb extras[] = {
        qRgb(128, 0, 0),     qRgb(0, 128, 0),     qRgb(128, 128, 0),   qRgb(0, 0, 128),     qRgb(128, 0, 128),
        qRgb(0, 128, 128),   qRgb(192, 192, 192), qRgb(192, 220, 192), qRgb(166, 202, 240), qRgb(255, 251, 240),
        qRgb(160, 160, 164), qRgb(128, 128, 128), qRgb(4, 4, 4),       qRgb(8, 8, 8),       qRgb(12, 12, 12),
        qRgb(17, 17, 17),    qRgb(22, 22, 22),    qRgb(28, 28, 28),    qRgb(34, 34, 34),    qRgb(41, 41, 41),
        qRgb(57, 57, 57),    qRgb(66, 66, 66),    qRgb(77, 77, 77),    qRgb(85, 85, 85),    qRgb(95, 95, 95),
        qRgb(119, 119, 119), qRgb(134, 134, 134), qRgb(150, 150, 150), qRgb(178, 178, 178), qRgb(203, 203, 203),
        qRgb(215, 215, 215), qRgb(221, 221, 221), qRgb(227, 227, 227), qRgb(234, 234, 234), qRgb(241, 241, 241),
        qRgb(248, 248, 248), qRgb(173, 169, 144), qRgb(212, 208, 200), qRgb(200, 216, 224), qRgb(232, 224, 208),
    };
    for (const QRgb c : extras)
        palette.insert(c);
    return palette;
}

QSet<QRgb> coloursOf(const QImage& image, const QRect& area)
{
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// What a part of a picture must look like to the eye.
enum class Looks {
    SkyBlue,  // clearly blue
    Pale,     // light and nearly grey: overcast sky
    Dark,     // almost black
    Earthy,   // more red than blue: wood, earth, brown roofs, olive ground
    Green,    // grass
    Tan,      // the spy map's tan edge, pixel for pixel
    NoTan,    // not one pixel of that tan
};

}  // namespace

Q_DECLARE_METATYPE(Looks)

class Scenes : public QObject {
    Q_OBJECT

private slots:
    // The dithered pictures use only the fixed palette, and as many of its colours as a
    // photograph reduced to it does; the pine keeps the smooth gradients of full colour.
    void colours_data()
    {
        QTest::addColumn<Id>("id");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dithered");
        QTest::newRow("spy map") << Id::SpyMap << QSize(135, 110) << true;
        QTest::newRow("pine") << Id::Pine << QSize(103, 138) << false;
        QTest::newRow("log well") << Id::Well << QSize(112, 134) << true;
        QTest::newRow("church") << Id::Church << QSize(111, 150) << true;
        QTest::newRow("city") << Id::City << QSize(148, 106) << true;
    }
    void colours()
    {
        QFETCH(Id, id);
        QFETCH(QSize, size);
        QFETCH(bool, dithered);
        const QImage image = load(id);
        QCOMPARE(image.size(), size);
        const QSet<QRgb> colours = coloursOf(image, image.rect());
        if (!dithered) {
            QVERIFY2(colours.size() > 1000, qPrintable(QString::number(colours.size())));
            return;
        }
        const QSet<QRgb> palette = fixedPalette();
        for (const QRgb c : colours)
            QVERIFY2(palette.contains(c), qPrintable(QStringLiteral("%1,%2,%3").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c))));
        QVERIFY2(colours.size() >= 40 && colours.size() <= 100, qPrintable(QString::number(colours.size())));
    }

    // Parts of each picture that tell its subject and its composition.
    void composition_data()
    {
        QTest::addColumn<Id>("id");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<Looks>("looks");
        auto add = [](const char* name, Id id, QRect area, Looks looks) {
            QTest::newRow(name) << id << area << looks;
        };
        add("spy map: tan edge at the left", Id::SpyMap, QRect(0, 0, 1, 110), Looks::Tan);
        add("spy map: tan edge at the top", Id::SpyMap, QRect(0, 0, 135, 1), Looks::Tan);
        add("spy map: tan edge at the bottom left", Id::SpyMap, QRect(0, 109, 80, 1), Looks::Tan);
        // The map runs off its right edge: below the top edge's corner no tan there.
        add("spy map: no edge at the right", Id::SpyMap, QRect(134, 4, 1, 106), Looks::NoTan);
        add("spy map: water at the upper right", Id::SpyMap, QRect(122, 6, 12, 28), Looks::SkyBlue);
        add("spy map: the tan square in the middle", Id::SpyMap, QRect(60, 54, 16, 8), Looks::Earthy);
        add("pine: sky along the top", Id::Pine, QRect(0, 0, 103, 6), Looks::SkyBlue);
        add("pine: sky beside the crown", Id::Pine, QRect(5, 20, 25, 60), Looks::SkyBlue);
        add("pine: crown below its top", Id::Pine, QRect(44, 37, 6, 4), Looks::Dark);
        add("pine: dark earth at the lower right", Id::Pine, QRect(80, 127, 23, 11), Looks::Dark);
        add("log well: roof underside", Id::Well, QRect(40, 24, 30, 12), Looks::Earthy);
        add("log well: log frame", Id::Well, QRect(25, 95, 65, 22), Looks::Earthy);
        add("church: overcast sky", Id::Church, QRect(70, 5, 40, 50), Looks::Pale);
        add("church: clear blue low at the right", Id::Church, QRect(98, 96, 12, 10), Looks::SkyBlue);
        add("church: dark lower body", Id::Church, QRect(40, 100, 25, 12), Looks::Dark);
        add("church: grass at the bottom", Id::Church, QRect(0, 125, 111, 25), Looks::Green);
        add("city: sky", Id::City, QRect(0, 0, 148, 10), Looks::SkyBlue);
        add("city: shadowed area at the right", Id::City, QRect(104, 52, 44, 20), Looks::Dark);
        add("city: warm lower third", Id::City, QRect(0, 80, 148, 26), Looks::Earthy);
    }
    void composition()
    {
        QFETCH(Id, id);
        QFETCH(QRect, area);
        QFETCH(Looks, looks);
        const QImage image = load(id);
        QVERIFY(image.rect().contains(area));
        double r = 0, g = 0, b = 0;
        int tan = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = image.pixel(x, y);
                r += qRed(c);
                g += qGreen(c);
                b += qBlue(c);
                tan += c == qRgb(204, 153, 102);
            }
        const double n = double(area.width()) * area.height();
        r /= n;
        g /= n;
        b /= n;
        const QString mean = QStringLiteral("mean %1,%2,%3").arg(r).arg(g).arg(b);
        switch (looks) {
        case Looks::SkyBlue: QVERIFY2(b > r + 30 && b > 120, qPrintable(mean)); break;
        case Looks::Pale: QVERIFY2(std::min({r, g, b}) > 185 && std::max({r, g, b}) - std::min({r, g, b}) < 20, qPrintable(mean)); break;
        case Looks::Dark: QVERIFY2(std::max({r, g, b}) < 60, qPrintable(mean)); break;
        case Looks::Earthy: QVERIFY2(r > b + 15, qPrintable(mean)); break;
        case Looks::Green: QVERIFY2(g > r + 10 && g > b + 30, qPrintable(mean)); break;
        case Looks::Tan: QVERIFY2(tan == n, qPrintable(QStringLiteral("%1 of %2 tan").arg(tan).arg(n))); break;
        case Looks::NoTan: QVERIFY2(tan == 0, qPrintable(QStringLiteral("%1 of %2 tan").arg(tan).arg(n))); break;
        }
    }

};

QTEST_GUILESS_MAIN(Scenes)
#include "tst_scenes.moc"
