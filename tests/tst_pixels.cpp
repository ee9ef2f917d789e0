// Every screen shows exactly the pixels of its picture in docs/screens, which the screenshot tool
// made from the preview build: on the display (the window's backing store) and in a grab, at its
// first showing and when it is shown again. Labels draw their text once and then copy it, so the
// suite also checks that the copy is what drawing again would give, after a change and at twice
// the scale.
#include "forms/qt/widgets.h"
#include "pictures/pictures.h"
#include "screens/game.h"
#include "tests/qt/preview_walk.h"
#include "screens/images.h"

#include <QApplication>
#include <QBackingStore>
#include <QBuffer>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QTest>

#include <cstdint>
#include <memory>
#include <vector>

using forms::qt::LabelWidget;

namespace {

using preview_walk::click;
using preview_walk::road;
using preview_walk::visibleScreen;

// The client area as the display shows it, in device pixels: the window's backing store, from
// which Qt flushes what it painted.
QImage onDisplay(QWidget* screen)
{
    QPaintDevice* device = screen->backingStore() ? screen->backingStore()->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return {};
    return static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32);
}

QImage committed(const QString& name)
{
    const QString path = QFINDTESTDATA(QStringLiteral("../docs/screens/") + name + QStringLiteral(".png"));
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

// Where two images differ within `where` (all of them when it is empty), for the message of a
// failed comparison.
QString difference(const QImage& actual, const QImage& expected, const QRegion& where = {})
{
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    int count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if ((where.isEmpty() || where.contains(QPoint(x, y))) && actual.pixel(x, y) != expected.pixel(x, y) &&
                count++ == 0)
                first = QPoint(x, y);
    if (count == 0)
        return {};
    return QStringLiteral("%1 pixels differ, the first at (%2, %3): #%4, expected #%5")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(actual.pixel(first) & 0xffffff, 6, 16, QLatin1Char('0'))
        .arg(expected.pixel(first) & 0xffffff, 6, 16, QLatin1Char('0'));
}

// The label drawn the way it drew before it kept an image: straight onto an image of the whole
// client area, at its own place, at the window's pixel ratio. Only the label's part is returned.
QImage drawnAnew(LabelWidget* label, QImage::Format format)
{
    const qreal ratio = label->devicePixelRatioF();
    const QSize client = label->window()->size();
    QImage canvas(qRound(client.width() * ratio), qRound(client.height() * ratio), format);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        painter.translate(label->pos());
        label->paintUncached(painter);
    }
    const QRect onDevice(qRound(label->x() * ratio), qRound(label->y() * ratio), qRound(label->width() * ratio),
                         qRound(label->height() * ratio));
    QImage part = canvas.copy(onDevice);
    part.setDevicePixelRatio(ratio);
    return part;
}

// A small DIB of `bits` a pixel, its rows stored bottom-up or top-down, whose pixels and palette
// entries all differ.
std::vector<std::uint8_t> dib(int width, int height, int bits, bool topDown)
{
    std::vector<std::uint8_t> bytes;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const int colours = bits <= 8 ? 1 << bits : 0;
    put32(40);
    put32(static_cast<std::uint32_t>(width));
    put32(static_cast<std::uint32_t>(topDown ? -height : height));
    put16(1);
    put16(static_cast<std::uint16_t>(bits));
    for (int i = 0; i < 6; ++i)
        put32(0);
    for (int i = 0; i < colours; ++i)
        put32(static_cast<std::uint32_t>((i * 37 % 256) | (255 - i) << 8 | (i * 11 % 256) << 16));
    const int stride = (width * bits + 31) / 32 * 4;
    for (int row = 0; row < height; ++row) {
        std::vector<std::uint8_t> line(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < width; ++x) {
            const int value = row * width + x;
            if (bits >= 24) {
                for (int c = 0; c < bits / 8; ++c)
                    line[static_cast<std::size_t>(x * bits / 8 + c)] = static_cast<std::uint8_t>(value * 29 + c * 71);
            } else {
                const int index = value % colours, bit = x * bits;
                line[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(index << (8 - bits - bit % 8));
            }
        }
        bytes.insert(bytes.end(), line.begin(), line.end());
    }
    return bytes;
}

}  // namespace

class TestPixels : public QObject {
    Q_OBJECT

private slots:
    // The bitmaps and the icon are read without Qt's image readers, into what those would give.
    void bitmapsAreReadAsQtReadsThem_data();
    void bitmapsAreReadAsQtReadsThem();
    void theIconIsReadAsQtReadsIt();
    void screensShowTheirCommittedPictures();
    void aChangedLabelShowsWhatItWouldDrawAnew_data();
    void aChangedLabelShowsWhatItWouldDrawAnew();
    void labelsStaySharpAtTwiceTheScale();
};

void TestPixels::bitmapsAreReadAsQtReadsThem_data()
{
    QTest::addColumn<std::vector<std::uint8_t>>("bytes");
    QTest::addColumn<QSize>("drawn");
    const std::pair<const char*, pictures::Id> stored[] = {
        {"spy map", pictures::Id::SpyMap}, {"pine", pictures::Id::Pine}, {"well", pictures::Id::Well},
        {"church", pictures::Id::Church}, {"city", pictures::Id::City}, {"matrix", pictures::Id::Matrix},
        {"letter table", pictures::Id::LetterTable}, {"left grille", pictures::Id::LeftGrille},
        {"middle grille", pictures::Id::MiddleGrille}, {"right grille", pictures::Id::RightGrille},
    };
    for (const auto& [name, id] : stored) {
        const forms::Image image = screens::image(id);
        QTest::newRow(name) << std::vector<std::uint8_t>(image.dib.begin(), image.dib.end())
                            << QSize(image.width, image.height);
    }
    for (int bits : {1, 4, 8, 24, 32})
        for (bool topDown : {false, true})
            QTest::addRow("%d bits, %s", bits, topDown ? "top-down" : "bottom-up")
                << dib(7, 5, bits, topDown) << QSize();
}

void TestPixels::bitmapsAreReadAsQtReadsThem()
{
    QFETCH(std::vector<std::uint8_t>, bytes);
    QFETCH(QSize, drawn);
    const forms::Image image{bytes, drawn.width(), drawn.height()};
    const QImage ours = forms::qt::imageFromDib(image);
    QImage qts = forms::qt::imageFromDibByQt(image);
    QVERIFY(!qts.isNull());
    if (drawn.isValid() && qts.size() != drawn)
        qts = qts.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(ours.format(), qts.format());
    const QString differs = difference(ours, qts);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void TestPixels::theIconIsReadAsQtReadsIt()
{
    const auto file = pictures::file(pictures::Id::Icon);
    QByteArray bytes(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ICO");
    QList<QImage> qts;
    do
        qts.append(reader.read());
    while (reader.jumpToNextImage());
    const QList<QImage> ours = forms::qt::imagesFromIcon(file);
    QCOMPARE(ours.size(), qts.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
        QVERIFY(!qts[i].isNull());
        // QImage compares the format and every pixel, transparent ones included.
        QCOMPARE(ours[i], qts[i]);
    }
}

void TestPixels::screensShowTheirCommittedPictures()
{
    screens::Game game(screens::Build::Preview);
    game.start();
    QStringList seen;
    for (std::size_t step = 0; step <= std::size(road); ++step) {
        QWidget* screen = visibleScreen();
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        const QString name = screen->objectName();
        const QImage expected = committed(name);
        QVERIFY2(!expected.isNull(), qPrintable(QStringLiteral("no picture of ") + name));
        const QString when = seen.contains(name) ? QStringLiteral(" shown again") : QStringLiteral(" at its first showing");
        const QString shown = difference(onDisplay(screen), expected);
        QVERIFY2(shown.isEmpty(), qPrintable(name + when + QStringLiteral(", on the display: ") + shown));
        const QString grabbed = difference(screen->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
        QVERIFY2(grabbed.isEmpty(), qPrintable(name + when + QStringLiteral(", grabbed: ") + grabbed));
        seen << name;
        if (step < std::size(road))
            click(screen, road[step]);
    }
    QCOMPARE(seen.size(), int(std::size(road)) + 1);
    seen.removeDuplicates();
    QCOMPARE(seen.size(), 8);
}

void TestPixels::aChangedLabelShowsWhatItWouldDrawAnew_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("back");
    QTest::newRow("a letter appears") << QStringLiteral("М") << QColor(255, 255, 0);
    QTest::newRow("the cell turns red") << QString() << QColor(255, 0, 0);
    QTest::newRow("a letter on red") << QStringLiteral("Щ") << QColor(255, 0, 0);
    QTest::newRow("a space") << QStringLiteral(" ") << QColor(255, 255, 0);
}

void TestPixels::aChangedLabelShowsWhatItWouldDrawAnew()
{
    QFETCH(QString, caption);
    QFETCH(QColor, back);
    screens::Game game(screens::Build::Preview);
    game.start();
    click(visibleScreen(), "Command1");
    click(visibleScreen(), "Picture1");
    QWidget* screen = visibleScreen();
    QVERIFY(screen && screen->objectName() == QLatin1String("Form3"));
    QVERIFY(QTest::qWaitForWindowExposed(screen));

    // Level 1's letter under the seventh cell, first drawn empty on yellow.
    forms::Screen& form3 = *game.existing(screens::ScreenId::Form3);
    auto* label = screen->findChild<LabelWidget*>(QStringLiteral("Label13"));
    QVERIFY(label);
    form3.label("Label13").setCaption(caption.toStdU16String());
    form3.label("Label13").setBackColor(forms::qt::fromQColor(back));
    QApplication::processEvents();
    const QImage anew = drawnAnew(label, label->cachedImage().format()).convertToFormat(QImage::Format_RGB32);
    const QString drawn = difference(onDisplay(screen).copy(label->geometry()), anew);
    QVERIFY2(drawn.isEmpty(), qPrintable(QStringLiteral("drawn after the change: ") + drawn));

    // Painted again, the label copies its image.
    screen->repaint();
    const QString copied = difference(onDisplay(screen).copy(label->geometry()), anew);
    QVERIFY2(copied.isEmpty(), qPrintable(QStringLiteral("copied: ") + copied));
}

void TestPixels::labelsStaySharpAtTwiceTheScale()
{
    if (qApp->devicePixelRatio() != 2) {
        QVERIFY2(qEnvironmentVariable("QT_SCALE_FACTOR") != QLatin1String("2"), "QT_SCALE_FACTOR=2 gave no double scale");
        // The scale is fixed when the program starts: this check runs again in a program of its own.
        QProcess twice;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        twice.setProcessEnvironment(env);
        twice.setProcessChannelMode(QProcess::MergedChannels);
        twice.start(QCoreApplication::applicationFilePath(), {QStringLiteral("labelsStaySharpAtTwiceTheScale")});
        QVERIFY(twice.waitForFinished(60000));
        QVERIFY2(twice.exitStatus() == QProcess::NormalExit && twice.exitCode() == 0, twice.readAll().constData());
        return;
    }
    // The title's large outlines and the rules' small text from Qt's glyph cache.
    screens::Game game(screens::Build::Preview);
    game.start();
    for (const char* next : {"Command1", static_cast<const char*>(nullptr)}) {
        QWidget* screen = visibleScreen();
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        const QImage display = onDisplay(screen);
        QCOMPARE(display.size(), screen->size() * 2);
        const auto labels = screen->findChildren<LabelWidget*>();
        QVERIFY(!labels.isEmpty());
        for (LabelWidget* label : labels) {
            const QString name = screen->objectName() + QLatin1Char(' ') + label->objectName();
            const QImage& cached = label->cachedImage();
            // Made at the display's own ratio, one image pixel to a device pixel...
            QCOMPARE(cached.devicePixelRatio(), 2.0);
            QCOMPARE(cached.size(), label->size() * 2);
            // ...holding the text as sharp as drawing it straight at twice the scale makes it,
            // wherever the label is not covered by a later one...
            QRegion shows;
            for (const QRect& r : label->visibleRegion())
                shows += QRect(r.topLeft() * 2, r.size() * 2);
            const QImage anew = drawnAnew(label, cached.format());
            const QString sharp = difference(cached, anew, shows);
            QVERIFY2(sharp.isEmpty(), qPrintable(name + QStringLiteral(": ") + sharp));
            // ...and what the display shows.
            const QRect onDevice(label->pos() * 2, label->size() * 2);
            const QString shown =
                difference(display.copy(onDevice), cached.convertToFormat(QImage::Format_RGB32), shows);
            QVERIFY2(shown.isEmpty(), qPrintable(name + QStringLiteral(" on the display: ") + shown));
        }
        if (next)
            click(screen, next);
    }
}

int main(int argc, char** argv)
{
    forms::Application application;
    TestPixels test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pixels.moc"
