// The drawings as they are stored: the encoding matrix of level 1, the letter table and the three
// grilles. Lines stand where the player's eye expects them, the cells show the puzzle data, and the
// matrix keeps to its two colours and its boxes.
#include "checks/checks.h"
#include "pictures/pictures.h"

#include <QImage>
#include <QObject>
#include <QTest>

#include <algorithm>
#include <array>

using pictures::Id;

Q_DECLARE_METATYPE(pictures::Id)
Q_DECLARE_METATYPE(const checks::Grille*)

namespace {

QImage load(Id id)
{
    const auto bytes = pictures::file(id);
    return QImage::fromData(QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<qsizetype>(bytes.size())),
                            "BMP")
        .convertToFormat(QImage::Format_RGB32);
}

constexpr QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
constexpr QRgb yellow = qRgb(255, 255, 0), blue = qRgb(0, 0, 255);

using Lines = std::array<int, 9>;

struct Grid {
    Id id;
    const char* name;
    Lines xs, ys;
    const checks::Grille* cells;  // null for the letter table
};

const Grid grids[] = {
    {Id::LetterTable, "letter table", {12, 42, 80, 112, 141, 174, 203, 235, 262},
     {0, 22, 47, 67, 89, 113, 134, 156, 180}, nullptr},
    {Id::LeftGrille, "left grille", {7, 31, 64, 104, 139, 176, 212, 248, 272},
     {0, 22, 44, 66, 89, 111, 133, 155, 178}, &checks::leftGrille},
    {Id::MiddleGrille, "middle grille", {2, 33, 60, 94, 130, 161, 196, 232, 258},
     {3, 25, 47, 70, 92, 114, 136, 161, 182}, &checks::middleGrille},
    {Id::RightGrille, "right grille", {7, 40, 74, 107, 140, 176, 212, 248, 274},
     {0, 22, 46, 66, 89, 111, 133, 156, 178}, &checks::rightGrille},
};

// The box of the pixels inside `area` that the smoothed ink covers at least a quarter, what the eye
// takes for the letter; empty if none. Black is a line, not ink.
// Ink takes the red out of the white ground: all of it for blue, 204 of 255 for dark blue.
QRect inkBox(const QImage& image, const QRect& area, int fullInk)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != black && 4 * (255 - qRed(image.pixel(x, y))) >= fullInk)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A cell between its lines, the lines left out.
QRect cellArea(const Grid& grid, int row, int column)
{
    return QRect(QPoint(grid.xs[column] + 1, grid.ys[row] + 1), QPoint(grid.xs[column + 1] - 1, grid.ys[row + 1] - 1));
}

struct MatrixElement {
    const char* name;
    QRect box;
};

const MatrixElement matrixParts[] = {
    {"left bracket", QRect(QPoint(1, 7), QPoint(13, 80))},  {"right bracket", QRect(QPoint(58, 7), QPoint(70, 80))},
    {"3, row 1", QRect(QPoint(20, 11), QPoint(31, 29))},    {"1, row 1", QRect(QPoint(46, 10), QPoint(54, 28))},
    {"1, row 2", QRect(QPoint(20, 53), QPoint(28, 71))},    {"0, row 2", QRect(QPoint(43, 52), QPoint(56, 70))},
};

}  // namespace

class Drawings : public QObject {
    Q_OBJECT

private slots:
    void sizes_data()
    {
        QTest::addColumn<Id>("id");
        QTest::addColumn<QSize>("size");
        QTest::newRow("matrix") << Id::Matrix << QSize(77, 85);
        for (const Grid& grid : grids)
            QTest::newRow(grid.name) << grid.id << QSize(280, 186);
    }
    void sizes()
    {
        QFETCH(Id, id);
        QFETCH(QSize, size);
        QCOMPARE(load(id).size(), size);
    }

    // A segment of one row or one column that is black all along, or holds no black pixel at all.
    void lines_data()
    {
        QTest::addColumn<Id>("id");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("black");
        auto add = [](const Grid& grid, const char* what, QPoint from, QPoint to, bool isBlack) {
            QTest::addRow("%s: %s (%d,%d)-(%d,%d)", grid.name, what, from.x(), from.y(), to.x(), to.y())
                << grid.id << from << to << isBlack;
        };

        // The grilles: straight lines that end at the border, white margins round them.
        for (const Grid& grid : grids) {
            if (!grid.cells)
                continue;
            for (const int x : grid.xs) {
                add(grid, "vertical", {x, grid.ys.front()}, {x, grid.ys.back()}, true);
                add(grid, "below the border", {x, grid.ys.back() + 1}, {x, 185}, false);
                if (grid.ys.front() > 0)
                    add(grid, "above the border", {x, 0}, {x, grid.ys.front() - 1}, false);
            }
            for (const int y : grid.ys) {
                const bool overshoots = grid.id == Id::LeftGrille && y == 155;
                add(grid, "horizontal", {grid.xs.front(), y}, {grid.xs.back() + (overshoots ? 2 : 0), y}, true);
                add(grid, "right of the border", {grid.xs.back() + (overshoots ? 3 : 1), y}, {279, y}, false);
                add(grid, "left of the border", {0, y}, {grid.xs.front() - 1, y}, false);
            }
        }

        // The letter table is drawn by hand.
        const Grid& table = grids[0];
        for (const int x : {12, 80, 112, 141, 174, 203, 235, 262}) {
            add(table, "vertical", {x, 0}, {x, 180}, true);
            add(table, "below the border", {x, 181}, {x, 185}, false);
        }
        add(table, "column 1's right line, upper part", {42, 0}, {42, 90}, true);
        add(table, "column 1's right line, lower part", {41, 91}, {41, 181}, true);
        add(table, "nothing under the upper part", {42, 92}, {42, 110}, false);
        add(table, "nothing over the lower part", {41, 1}, {41, 21}, false);
        add(table, "nothing under the lower part", {41, 182}, {41, 185}, false);
        for (const int y : {0, 22, 67, 89, 134, 156, 180}) {
            add(table, "horizontal", {12, y}, {264, y}, true);
            add(table, "beyond its end", {265, y}, {279, y}, false);
        }
        add(table, "row 2's lower line, left part", {12, 47}, {137, 47}, true);
        add(table, "row 2's lower line, right part", {138, 46}, {262, 46}, true);
        add(table, "nothing beside the left part", {13, 46}, {41, 46}, false);
        add(table, "nothing beside the right part", {142, 47}, {173, 47}, false);
        add(table, "beyond row 2's lower line", {263, 46}, {279, 47}, false);
        add(table, "row 5's lower line, left part", {12, 113}, {75, 113}, true);
        add(table, "row 5's lower line, middle part", {76, 112}, {200, 112}, true);
        add(table, "row 5's lower line, right part", {201, 111}, {263, 111}, true);
        add(table, "nothing beside the left part", {13, 112}, {40, 112}, false);
        add(table, "nothing beside the middle part", {81, 113}, {111, 113}, false);
        add(table, "nothing beside the right part", {204, 112}, {234, 112}, false);
        add(table, "beyond row 5's lower line", {264, 111}, {279, 111}, false);
        add(table, "the left margin", {0, 0}, {11, 185}, false);
    }
    void lines()
    {
        QFETCH(Id, id);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(bool, black);
        const QImage image = load(id);
        for (int y = from.y(); y <= to.y(); ++y)
            for (int x = from.x(); x <= to.x(); ++x)
                QVERIFY2((image.pixel(x, y) == ::black) == black,
                         qPrintable(QStringLiteral("pixel (%1, %2) is #%3").arg(x).arg(y).arg(image.pixel(x, y), 8, 16)));
    }

    // Yellow cells hold nothing; a cut cell is white with its number set near its top-left corner.
    void grilleCells_data()
    {
        QTest::addColumn<int>("grid");
        for (int i = 1; i < 4; ++i)
            QTest::newRow(grids[i].name) << i;
    }
    void grilleCells()
    {
        QFETCH(int, grid);
        const Grid& g = grids[grid];
        const QImage image = load(g.id);
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                const int number = (*g.cells)[row][column];
                const QRect cell = cellArea(g, row, column);
                const QString where = QStringLiteral("row %1, column %2: ").arg(row + 1).arg(column + 1);
                if (number == 0) {
                    for (int y = cell.top(); y <= cell.bottom(); ++y)
                        for (int x = cell.left(); x <= cell.right(); ++x)
                            QVERIFY2(image.pixel(x, y) == yellow, qPrintable(where + QStringLiteral("not all yellow")));
                    continue;
                }
                QVERIFY2(image.pixel(cell.topLeft()) == white && image.pixel(cell.bottomRight()) == white,
                         qPrintable(where + QStringLiteral("a cut cell is white")));
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x) {
                        const QRgb p = image.pixel(x, y);
                        QVERIFY2(qBlue(p) == 255 && qRed(p) == qGreen(p),
                                 qPrintable(where + QStringLiteral("only blue on white")));
                    }
                const QRect digits = inkBox(image, cell, 255);
                const int left = digits.left() - g.xs[column], top = digits.top() - g.ys[row];
                QVERIFY2(left >= 7 && left <= 9, qPrintable(where + QStringLiteral("number %1 px right").arg(left)));
                QVERIFY2(top >= 5 && top <= 7, qPrintable(where + QStringLiteral("number %1 px down").arg(top)));
                QVERIFY2(digits.height() == 12, qPrintable(where + QStringLiteral("digits %1 px tall").arg(digits.height())));
                // One digit or two, as the number has.
                QVERIFY2((number >= 10) == (digits.width() > 12),
                         qPrintable(where + QStringLiteral("%1 px of ink for %2").arg(digits.width()).arg(number)));
            }
    }

    // Each capital stands in the middle of its white cell, 12 px tall, Д and Й 16 px.
    void letters_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < 8; ++row)
            QTest::addRow("row %d", row + 1) << row;
    }
    void letters()
    {
        QFETCH(int, row);
        const Grid& g = grids[0];
        const QImage image = load(g.id);
        for (int column = 0; column < 8; ++column) {
            const char16_t letter = checks::letterTable[row][column];
            const QString where = QStringLiteral("column %1, %2: ").arg(column + 1).arg(QChar(letter));
            // Some lines step into their cells: black pixels are left out.
            const QRect cell = cellArea(g, row, column);
            const QRect glyph = inkBox(image, cell, 204);
            QVERIFY2(!glyph.isEmpty(), qPrintable(where + QStringLiteral("no letter")));
            QCOMPARE(image.pixel(cell.topLeft()), white);
            const int height = letter == u'Д' || letter == u'Й' ? 16 : 12;
            QVERIFY2(glyph.height() == height, qPrintable(where + QStringLiteral("%1 px tall").arg(glyph.height())));
            const double offCentre = (glyph.left() + glyph.right()) / 2.0 - (g.xs[column] + g.xs[column + 1]) / 2.0;
            QVERIFY2(std::abs(offCentre) <= 1, qPrintable(where + QStringLiteral("%1 px off centre").arg(offCentre)));
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    // Dark blue RGB 51,51,153 smoothed into the white ground.
                    const QRgb p = image.pixel(x, y);
                    if (p == black)
                        continue;
                    const int cover = 255 - qRed(p);
                    QVERIFY2(qRed(p) == qGreen(p) && std::abs(qBlue(p) - (255 - cover / 2)) <= 2,
                             qPrintable(where + QStringLiteral("pixel #%1").arg(p, 8, 16)));
                }
        }
    }

    // Pure blue and pure yellow, and yellow only in the boxes of the brackets and the digits.
    void matrixColours()
    {
        const QImage image = load(Id::Matrix);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                QVERIFY2(p == blue || p == yellow, qPrintable(QStringLiteral("(%1, %2) is #%3").arg(x).arg(y).arg(p, 8, 16)));
                const bool inABox = std::any_of(std::begin(matrixParts), std::end(matrixParts),
                                                [&](const MatrixElement& e) { return e.box.contains(x, y); });
                QVERIFY2(p == blue || inABox, qPrintable(QStringLiteral("yellow at (%1, %2)").arg(x).arg(y)));
            }
    }

    // Each element fills its box: its ink touches all four edges.
    void matrixElements_data()
    {
        QTest::addColumn<QRect>("box");
        for (const MatrixElement& e : matrixParts)
            QTest::newRow(e.name) << e.box;
    }
    void matrixElements()
    {
        QFETCH(QRect, box);
        const QImage image = load(Id::Matrix);
        QRect inkBox;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (image.pixel(x, y) == yellow)
                    inkBox |= QRect(x, y, 1, 1);
        QCOMPARE(inkBox, box);
    }

    // The brackets' outer sides run straight, three pixels wide, down their middle.
    void bracketSides_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("left") << 1 << 3;
        QTest::newRow("right") << 68 << 70;
    }
    void bracketSides()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        const QImage image = load(Id::Matrix);
        for (int y = 25; y <= 62; ++y)
            for (int x = from - 1; x <= to + 1; ++x)
                QVERIFY2((image.pixel(x, y) == yellow) == (x >= from && x <= to),
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    }
};

QTEST_GUILESS_MAIN(Drawings)
#include "tst_drawings.moc"
