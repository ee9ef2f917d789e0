// The drawings made from the puzzle data: the encoding matrix of level 1, the letter table and the
// three grilles of the grille help screen, and the program's icon.
#include "checks/checks.h"
#include "tools/picturegen/picturegen.h"

#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace picturegen {

namespace {

constexpr QRgb white = qRgb(255, 255, 255);
constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb yellow = qRgb(255, 255, 0);
constexpr QRgb blue = qRgb(0, 0, 255);
constexpr QRgb letterBlue = qRgb(51, 51, 153);

// Letters and digits of the tables: at 18 px the capitals of Liberation Serif Bold stand 12 px
// tall, Д and Й 16 px, and so do the digits of the cut cells.
QFont serifBold(int pixelSize)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::PreferOutline);
    // Another face would silently draw other heights (DejaVu Serif Bold makes Д 14 px tall).
    if (QFontInfo(font).family() != QLatin1String("Liberation Serif"))
        throw std::runtime_error("Liberation Serif Bold is not installed (fonts-liberation)");
    return font;
}

QPainterPath glyphs(const QString& text, const QFont& font)
{
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

// A pixel box, both ends included.
struct Box {
    int left, top, right, bottom;
};

// --- The encoding matrix ----------------------------------------------------------------------

constexpr int matrixWidth = 77, matrixHeight = 85;

// The left bracket as a stroke of half-width 1.6 round a centre line, in pixel-centre
// coordinates: straight at x 2 from y 25 to 62, its ends bending in to (12, 8) and (12, 79).
// The stroke is then 3 px wide on its straight part and reaches x 1 to 13, y 7 to 80.
bool leftBracketInk(int x, int y)
{
    constexpr double halfWidth = 1.6;
    auto distanceToCurve = [](double px, double py) {
        // The upper bend, a quadratic curve from the straight part's top to the upper end,
        // leaving the straight part in its own direction; the lower bend is its mirror image.
        if (py > 43.5)
            py = 87 - py;
        double best = py >= 25 ? std::abs(px - 2) : std::hypot(px - 2, py - 25);
        constexpr int steps = 400;
        for (int i = 0; i <= steps; ++i) {
            const double s = double(i) / steps;
            const double cx = (1 - s) * (1 - s) * 2 + 2 * s * (1 - s) * 2 + s * s * 12;
            const double cy = (1 - s) * (1 - s) * 25 + 2 * s * (1 - s) * 14 + s * s * 8;
            best = std::min(best, std::hypot(px - cx, py - cy));
        }
        return best;
    };
    return distanceToCurve(x, y) <= halfWidth;
}

// How much of each pixel of the glyph path, mapped onto `target`, is covered, as 0 to 255.
QImage coverage(const QPainterPath& glyph, const QRectF& target)
{
    QImage cover(matrixWidth, matrixHeight, QImage::Format_Grayscale8);
    cover.fill(0);
    const QRectF from = glyph.boundingRect();
    QTransform map;
    map.translate(target.left(), target.top());
    map.scale(target.width() / from.width(), target.height() / from.height());
    map.translate(-from.left(), -from.top());
    QPainter painter(&cover);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(map.map(glyph), Qt::white);
    return cover;
}

// Stretches a digit of a bold serif face over its box and cuts it at half cover, widening or
// narrowing the outline a little on each side until the cut ink touches the four edges of the box
// and not one pixel more.
void drawMatrixDigit(QImage& image, QChar digit, const Box& box)
{
    const QPainterPath glyph = glyphs(QString(digit), serifBold(200));
    std::array<double, 4> grow{0, 0, 0, 0};  // left, top, right, bottom, in pixels
    for (int round = 0; round < 100; ++round) {
        const QRectF target(QPointF(box.left - grow[0], box.top - grow[1]),
                            QPointF(box.right + 1 + grow[2], box.bottom + 1 + grow[3]));
        const QImage cover = coverage(glyph, target);
        int left = matrixWidth, top = matrixHeight, right = -1, bottom = -1;
        for (int y = 0; y < matrixHeight; ++y)
            for (int x = 0; x < matrixWidth; ++x)
                if (cover.pixelColor(x, y).red() >= 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        const std::array<int, 4> miss{left - box.left, top - box.top, box.right - right, box.bottom - bottom};
        if (miss == std::array<int, 4>{0, 0, 0, 0}) {
            for (int y = box.top; y <= box.bottom; ++y)
                for (int x = box.left; x <= box.right; ++x)
                    if (cover.pixelColor(x, y).red() >= 128)
                        image.setPixel(x, y, yellow);
            return;
        }
        for (std::size_t side = 0; side < 4; ++side)
            grow[side] += miss[side] > 0 ? 0.05 : miss[side] < 0 ? -0.05 : 0;
    }
    throw std::runtime_error("a matrix digit does not fit its box");
}

// --- The letter table and the grilles ---------------------------------------------------------

constexpr int tableWidth = 280, tableHeight = 186;

using Lines = std::array<int, 9>;

QImage whiteGround()
{
    QImage image(tableWidth, tableHeight, QImage::Format_RGB888);
    image.fill(white);
    return image;
}

void horizontalLine(QImage& image, int y, int x0, int x1)
{
    for (int x = x0; x <= x1; ++x)
        image.setPixel(x, y, black);
}

void verticalLine(QImage& image, int x, int y0, int y1)
{
    for (int y = y0; y <= y1; ++y)
        image.setPixel(x, y, black);
}

void fillText(QPainter& painter, const QPainterPath& path, QPointF at, QRgb colour)
{
    painter.fillPath(path.translated(at), QColor(colour));
}

// One grille: yellow cells, and white cut cells bearing their numbers; the lines end at the border.
QImage grille(const checks::Grille& cells, const Lines& xs, const Lines& ys)
{
    QImage image = whiteGround();
    const QFont font = serifBold(18);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t row = 0; row < 8; ++row)
        for (std::size_t column = 0; column < 8; ++column) {
            const int number = cells[row][column];
            const QRect inside(QPoint(xs[column] + 1, ys[row] + 1), QPoint(xs[column + 1] - 1, ys[row + 1] - 1));
            painter.fillRect(inside, QColor(number == 0 ? yellow : white));
            if (number == 0)
                continue;
            // The number's ink starts 8 px right of the cell's left line and 6 px below its top line.
            const QPainterPath digits = glyphs(QString::number(number), font);
            const QRectF ink = digits.boundingRect();
            const QPointF at(std::round(xs[column] + 8 - ink.left()), std::round(ys[row] + 6 - ink.top()));
            fillText(painter, digits, at, blue);
        }
    painter.end();
    for (const int x : xs)
        verticalLine(image, x, ys.front(), ys.back());
    for (const int y : ys)
        horizontalLine(image, y, xs.front(), xs.back());
    return image;
}

// A capital of the letter table as it was drawn: its outline and where its origin went.
struct PlacedLetter {
    QChar letter;
    QPainterPath path;
    QPointF at;
};

using LetterFault = std::function<void(const QString&)>;

// The box of the pixels in `area` that the letters' dark blue covers at least a quarter, what the
// eye takes for the letter; black line pixels are no ink.
QRect letterInkBox(const QImage& image, const QRect& area)
{
    constexpr int fullInk = 255 - qRed(letterBlue);
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel != black && 4 * (255 - qRed(pixel)) >= fullInk)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// A capital of the letter table drawn once more, alone, at the same pixel alignment on a ground so
// much larger than the table that nothing can cut it: the whole of its ink, as the font draws it.
// Every bit of that ink must lie inside the letter's cell and off the lines; what is returned is
// the cell as it would show the letter over white.
QImage wholeLetter(const QImage& lines, const QRect& cell, const PlacedLetter& placed, const LetterFault& fail)
{
    constexpr int margin = 32;
    QImage alone(lines.width() + 2 * margin, lines.height() + 2 * margin, QImage::Format_RGB888);
    alone.fill(white);
    QPainter painter(&alone);
    painter.setRenderHint(QPainter::Antialiasing);
    fillText(painter, placed.path, placed.at + QPointF(margin, margin), letterBlue);
    painter.end();
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x) {
            if (alone.pixel(x, y) == white)
                continue;
            const QPoint p(x - margin, y - margin);
            if (!cell.contains(p))
                fail(QStringLiteral("ink at (%1, %2), outside its cell").arg(p.x()).arg(p.y()));
            if (lines.pixel(p) == black)
                fail(QStringLiteral("ink at (%1, %2), on a line").arg(p.x()).arg(p.y()));
        }
    return alone.copy(cell.translated(margin, margin));
}

}  // namespace

QImage matrix()
{
    QImage image(matrixWidth, matrixHeight, QImage::Format_RGB888);
    image.fill(blue);
    for (int y = 0; y < matrixHeight; ++y)
        for (int x = 0; x < matrixWidth; ++x)
            if (leftBracketInk(x, y) || leftBracketInk(71 - x, y))
                image.setPixel(x, y, yellow);
    // The matrix by rows, each digit in its own box.
    const struct {
        QChar digit;
        Box box;
    } digits[] = {
        {u'3', {20, 11, 31, 29}},
        {u'1', {46, 10, 54, 28}},
        {u'1', {20, 53, 28, 71}},
        {u'0', {43, 52, 56, 70}},
    };
    for (const auto& [digit, box] : digits)
        drawMatrixDigit(image, digit, box);
    return image;
}

QImage letterTable()
{
    constexpr Lines xs{12, 42, 80, 112, 141, 174, 203, 235, 262};
    constexpr Lines ys{0, 22, 47, 67, 89, 113, 134, 156, 180};
    QImage image = whiteGround();

    // The table is drawn by hand: the line after column 1 shifts one pixel left half way down, and
    // the lines under rows 2 and 5 step up as they go right; the others overshoot the right border.
    for (const std::size_t i : {0, 2, 3, 4, 5, 6, 7, 8})
        verticalLine(image, xs[i], ys.front(), ys.back());
    verticalLine(image, 42, 0, 90);
    verticalLine(image, 41, 91, 181);
    for (const std::size_t i : {0, 1, 3, 4, 6, 7, 8})
        horizontalLine(image, ys[i], 12, 264);
    horizontalLine(image, 47, 12, 137);
    horizontalLine(image, 46, 138, 262);
    horizontalLine(image, 113, 12, 75);
    horizontalLine(image, 112, 76, 200);
    horizontalLine(image, 111, 201, 263);

    const QImage lines = image;

    // Each capital centred in its cell, the body of the capitals (not the descender of Д or the
    // breve of Й) centred in the height.
    const QFont font = serifBold(18);
    const double capHeight = glyphs(QStringLiteral("Н"), font).boundingRect().height();
    std::array<std::array<PlacedLetter, 8>, 8> placed;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t row = 0; row < 8; ++row)
        for (std::size_t column = 0; column < 8; ++column) {
            const QChar letter(checks::letterTable[row][column]);
            const QPainterPath path = glyphs(QString(letter), font);
            const QRectF ink = path.boundingRect();
            const double centreX = (xs[column] + xs[column + 1] + 1) / 2.0;
            const double centreY = (ys[row] + ys[row + 1] + 1) / 2.0;
            const QPointF at(std::round(centreX - ink.center().x()), std::round(centreY + capHeight / 2));
            fillText(painter, path, at, letterBlue);
            placed[row][column] = {letter, path, at};
        }
    painter.end();

    // Every capital must come out whole. A glyph set too high or too low loses the top of its breve
    // or the foot of its descender to a line, to the next cell or to the picture's edge, and the
    // cell it strays into shows more than its own letter; so every letter is placed first, and then
    // each cell must show exactly its letter's whole ink between its lines.
    auto cellOf = [&xs, &ys](std::size_t row, std::size_t column) {
        return QRect(QPoint(xs[column] + 1, ys[row] + 1), QPoint(xs[column + 1] - 1, ys[row + 1] - 1));
    };
    auto faultIn = [&placed](std::size_t row, std::size_t column) -> LetterFault {
        return [row, column, letter = placed[row][column].letter](const QString& what) {
            throw std::runtime_error(QStringLiteral("letter table, row %1, column %2, %3: %4")
                                         .arg(row + 1)
                                         .arg(column + 1)
                                         .arg(letter, what)
                                         .toStdString());
        };
    };
    std::array<std::array<QImage, 8>, 8> whole;
    for (std::size_t row = 0; row < 8; ++row)
        for (std::size_t column = 0; column < 8; ++column)
            whole[row][column] = wholeLetter(lines, cellOf(row, column), placed[row][column], faultIn(row, column));
    for (std::size_t row = 0; row < 8; ++row)
        for (std::size_t column = 0; column < 8; ++column) {
            const QRect cell = cellOf(row, column);
            const QImage& letter = whole[row][column];
            for (int y = 0; y < cell.height(); ++y)
                for (int x = 0; x < cell.width(); ++x) {
                    const QPoint p = cell.topLeft() + QPoint(x, y);
                    if (image.pixel(p) == (lines.pixel(p) == black ? black : letter.pixel(x, y)))
                        continue;
                    const QRect shown = letterInkBox(image, cell), drawn = letterInkBox(letter, letter.rect());
                    faultIn(row, column)(QStringLiteral("the table shows another pixel at (%1, %2); %3 x %4 px of "
                                                        "ink where the font draws %5 x %6 px")
                                             .arg(p.x())
                                             .arg(p.y())
                                             .arg(shown.width())
                                             .arg(shown.height())
                                             .arg(drawn.width())
                                             .arg(drawn.height()));
                }
        }
    return image;
}

QImage leftGrille()
{
    QImage image = grille(checks::leftGrille, {7, 31, 64, 104, 139, 176, 212, 248, 272},
                          {0, 22, 44, 66, 89, 111, 133, 155, 178});
    // The line under row 7 runs on past the right border.
    horizontalLine(image, 155, 273, 274);
    return image;
}

QImage middleGrille()
{
    return grille(checks::middleGrille, {2, 33, 60, 94, 130, 161, 196, 232, 258},
                  {3, 25, 47, 70, 92, 114, 136, 161, 182});
}

QImage rightGrille()
{
    return grille(checks::rightGrille, {7, 40, 74, 107, 140, 176, 212, 248, 274},
                  {0, 22, 46, 66, 89, 111, 133, 156, 178});
}

// --- The icon ---------------------------------------------------------------------------------

namespace {

// The standard 16 colours of the VGA, in their usual order.
const QList<QRgb> vgaColours{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

// What the icon is made of, in the colours of one colour depth; in two colours the shadow is a
// check of its colour and the transparent ground.
struct IconColours {
    QRgb shadow, outline, body, titleBar;
    bool checkedShadow;
};

// The window on an icon of one size. It is turned away to the right, so its near left side stands
// taller than its far right side, and its top and bottom edges run towards each other.
struct IconShape {
    int size;
    int left, right;                 // the window's side columns
    int topLeft, topRight;           // the top edge's rows at either side
    int bottomLeft, bottomRight;     // the bottom edge's rows at either side
    int barLeft, barRight;           // the title bar's height at either side, its lower line included
    int shadow;                      // how far the shadow falls right and down
};

const IconShape bigIcon{32, 2, 26, 3, 8, 27, 22, 6, 5, 3};
const IconShape smallIcon{16, 1, 13, 1, 4, 14, 11, 3, 3, 2};

// A white window seen at a slant, its title bar along the top and its shadow cast down to the
// right, drawn pixel by pixel on a transparent ground.
QImage iconDrawing(const IconShape& shape, const IconColours& colours)
{
    QImage image(shape.size, shape.size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    auto between = [&shape](int x, int atLeft, int atRight) {
        return atLeft + static_cast<int>(std::lround(double(atRight - atLeft) * (x - shape.left) /
                                                     (shape.right - shape.left)));
    };
    // The shadow first: the window's own outline moved down to the right.
    for (int x = shape.left; x <= shape.right; ++x)
        for (int y = between(x, shape.topLeft, shape.topRight); y <= between(x, shape.bottomLeft, shape.bottomRight);
             ++y) {
            const int sx = x + shape.shadow, sy = y + shape.shadow;
            if (!colours.checkedShadow || (sx + sy) % 2 == 0)
                image.setPixel(sx, sy, colours.shadow);
        }
    for (int x = shape.left; x <= shape.right; ++x) {
        const int top = between(x, shape.topLeft, shape.topRight);
        const int bottom = between(x, shape.bottomLeft, shape.bottomRight);
        const int barLine = top + between(x, shape.barLeft, shape.barRight);
        for (int y = top; y <= bottom; ++y) {
            const bool outline = x == shape.left || x == shape.right || y == top || y == bottom || y == barLine;
            image.setPixel(x, y, outline ? colours.outline : y < barLine ? colours.titleBar : colours.body);
        }
    }
    return image;
}

// The drawing as an indexed image: its colours as they stand in `table`, then the transparent
// ground as one more entry.
QImage indexed(const QImage& drawing, const QList<QRgb>& table)
{
    QList<QRgb> withGround = table;
    withGround.append(qRgba(0, 0, 0, 0));
    QImage image(drawing.size(), QImage::Format_Indexed8);
    image.setColorTable(withGround);
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x) {
            const QRgb pixel = drawing.pixel(x, y);
            const qsizetype index = qAlpha(pixel) == 0 ? table.size() : table.indexOf(pixel | 0xff000000u);
            if (index < 0)
                throw std::logic_error("an icon colour is missing from its colour table");
            image.setPixel(x, y, static_cast<uint>(index));
        }
    return image;
}

}  // namespace

std::vector<QImage> iconImages()
{
    // In two colours the title bar is black.
    const IconColours mono{black, black, white, black, true};
    const IconColours vga{qRgb(128, 128, 128), black, white, qRgb(0, 255, 255), false};
    return {indexed(iconDrawing(bigIcon, mono), {black, white}),
            indexed(iconDrawing(bigIcon, vga), vgaColours), indexed(iconDrawing(smallIcon, vga), vgaColours)};
}

}  // namespace picturegen
