// Turns the program's icon file into the PNGs of the desktop's icon theme:
//   orvaliny-icon-png ICON DIR
// writes DIR/16x16.png and DIR/32x32.png. Where the icon holds one size in several colour depths,
// the one with the most colours is taken: the desktop shows the 16-colour window, not the
// black-and-white one.
#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QMap>
#include <QSet>

#include <cstdio>

namespace {

qsizetype colourCount(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ICON DIR\n", argv[0]);
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "ICO");
    QMap<int, QImage> best;  // by width
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i)) {
            std::fprintf(stderr, "%s: no image %d\n", argv[1], i);
            return 1;
        }
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) {
            std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(reader.errorString()));
            return 1;
        }
        QImage& kept = best[image.width()];
        if (kept.isNull() || colourCount(image) > colourCount(kept))
            kept = image;
    }
    if (best.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    for (const QImage& image : best) {
        const QString name = dir.filePath(QStringLiteral("%1x%2.png").arg(image.width()).arg(image.height()));
        if (!image.save(name, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
