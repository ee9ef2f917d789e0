// Writes every built-in picture into the folder given (the project's pictures/ folder):
//   orvaliny-picturegen DIR
// or, to look at them, each as a PNG at its real size and enlarged four times:
//   orvaliny-picturegen --png DIR
#include "tools/picturegen/picturegen.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

namespace {

bool write(const QDir& dir, const char* name, const QByteArray& bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

int run(int argc, char** argv)
{
    // Drawing text needs a GUI application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool png = argc == 3 && QByteArrayView(argv[1]) == "--png";
    if (argc != 2 && !png) {
        std::fprintf(stderr, "usage: %s [--png] DIR\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[argc - 1]));
    using namespace picturegen;
    if (png) {
        const std::pair<const char*, QImage> all[] = {
            {"spy-map", spyMap()}, {"pine", pine()}, {"well", well()}, {"church", church()}, {"city", city()},
            {"matrix", matrix()}, {"letter-table", letterTable()}, {"grille-left", leftGrille()},
            {"grille-middle", middleGrille()}, {"grille-right", rightGrille()}};
        std::vector<QImage> icons = iconImages();
        bool ok = true;
        auto save = [&](const QString& name, const QImage& image) {
            ok = image.save(dir.filePath(name + QStringLiteral(".png"))) && ok;
            ok = image.scaled(image.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                     .save(dir.filePath(name + QStringLiteral("-x4.png"))) && ok;
        };
        for (const auto& [name, image] : all)
            save(QString::fromLatin1(name), image);
        for (std::size_t i = 0; i < icons.size(); ++i)
            save(QStringLiteral("icon-%1").arg(i), icons[i]);
        return ok ? 0 : 1;
    }
    // The pine's frame is 1533 x 2054 units at 1440 to the inch: 102 x 137 pixels on screen.
    const bool ok = write(dir, "spy-map.bmp", bmpFile(spyMap())) &&
                    write(dir, "pine.wmf", placeableMetafile(pine(), 1533, 2054, 1440)) &&
                    write(dir, "well.bmp", bmpFile(well())) && write(dir, "church.bmp", bmpFile(church())) &&
                    write(dir, "city.bmp", bmpFile(city())) && write(dir, "matrix.bmp", bmpFile(matrix())) &&
                    write(dir, "letter-table.bmp", bmpFile(letterTable())) &&
                    write(dir, "grille-left.bmp", bmpFile(leftGrille())) &&
                    write(dir, "grille-middle.bmp", bmpFile(middleGrille())) &&
                    write(dir, "grille-right.bmp", bmpFile(rightGrille())) &&
                    write(dir, "orvaliny.ico", icoFile(iconImages()));
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // A drawing that fails its own check throws, saying what is wrong with it; it and the pictures
    // after it are not written.
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
