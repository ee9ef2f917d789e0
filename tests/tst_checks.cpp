// The puzzle content proves itself: every number, grille and enciphered letter is recomputed here
// from the tables, so that a changed entry cannot slip through. And the answer comparison is held
// to exactness on the typing slips a pupil makes.
#include "checks/checks.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTest>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

using checks::Grille;

// The data tables below hand grilles to the tests by pointer, and QFETCH takes them out of a
// QVariant, so the pointer type is declared to Qt's type system.
Q_DECLARE_METATYPE(const Grille*)

namespace {

QString q(std::u16string_view text) { return QString::fromStdU16String(std::u16string(text)); }

// The Russian alphabet with Ё, as level 1 numbers it: А = 1 ... Я = 33; 34 is the space.
const QString russianAlphabet = QStringLiteral(u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");

// Gives 0 for whatever is neither a space nor one capital of the alphabet: indexOf answers -1 for
// a stranger, and adding 1 makes that 0. So Ж, at index 7, gives 8, while ж, an empty string or
// two letters give 0.
int letterNumber(const QString& letter)
{
    if (letter == u" ")
        return 34;
    return letter.size() == 1 ? int(russianAlphabet.indexOf(letter[0])) + 1 : 0;
}

// On text it cannot read, toInt returns 0, which could pass for a real entry. The ok flag turns
// that case into -1000, so that a misspelt number stands out in the matrix comparison.
int toNumber(std::u16string_view text)
{
    bool ok = false;
    const int n = q(text).toInt(&ok);
    return ok ? n : -1000;
}

using Matrix = std::array<std::array<int, 2>, 2>;

// The order of the factors matters, since matrix products do not commute: here a stands on the
// left and its rows meet b's columns.
Matrix times(const Matrix& a, const Matrix& b)
{
    Matrix p{};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            p[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j];
    return p;
}

QString show(const Matrix& m)
{
    return QStringLiteral("(%1 %2; %3 %4)").arg(m[0][0]).arg(m[0][1]).arg(m[1][0]).arg(m[1][1]);
}

// Row and column count from 1 to 8, as the class functions and positions() take them; only the
// arrays are indexed from 0.
struct CutCell {
    int row, column, number;
};

std::vector<CutCell> cutCells(const Grille& grille)
{
    std::vector<CutCell> cells;
    // A zero in the grille means the cell is not cut, so it is passed over. Cells come out row by
    // row, left to right.
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c)
            if (const int n = grille[r - 1][c - 1])
                cells.push_back({r, c, n});
    return cells;
}

// Travels through the test data as an int and is cast back to Symmetry in the tests.
enum Symmetry { Mirrors, QuarterTurns };

int classOf(Symmetry symmetry, int row, int column)
{
    return symmetry == Mirrors ? checks::mirrorClass(row, column) : checks::quarterTurnClass(row, column);
}

// The four places a cell takes when the grille is laid in its four positions.
std::array<std::pair<int, int>, 4> positions(Symmetry symmetry, int r, int c)
{
    // On a side of eight, 9 - c turns 1..8 into 8..1. Cell (2,3) goes to (2,6), (7,3) and (7,6).
    // As 9 - c never equals c, the four places always differ.
    if (symmetry == Mirrors)
        return {{{r, c}, {r, 9 - c}, {9 - r, c}, {9 - r, 9 - c}}};
    // Each quarter turn takes (r, c) to (c, 9 - r): (2,3) goes to (3,7), (7,6), (6,2) and then
    // back to itself. The four places differ here too.
    return {{{r, c}, {c, 9 - r}, {9 - r, 9 - c}, {9 - c, r}}};
}

QList<int> numberSet()
{
    QList<int> numbers;
    // The separator is a comma with one space, exactly. A part that is no number becomes 0 and so
    // spoils the comparison in grilleRowCodes.
    for (const QString& part : q(checks::level2NumberSet).split(QStringLiteral(", ")))
        numbers << part.toInt();
    return numbers;
}

}  // namespace

// Qt Test runs the private slots in order of declaration, and a slot whose name ends in _data
// fills the table for the test of the same name. A new test must therefore be declared among the
// slots to run at all.
class TestChecks : public QObject {
    Q_OBJECT

private slots:
    void level1Block_data();
    void level1Block();
    void decodingInvertsEncoding();
    void level1Cell_data();
    void level1Cell();
    void level1Words();

    void grilleRowCodes_data();
    void grilleRowCodes();
    void grilleNumbering_data();
    void grilleNumbering();
    void sharedClasses_data();
    void sharedClasses();
    void keyGrille_data();
    void keyGrille();
    void rightGrilleReadsAnswer();

    void level3LineIsAnswerShiftedBack();
    void letterShift_data();
    void letterShift();
    void letterShiftIsDerangement();

    void closingQuotationJoinsAnswers();

    void matches_data();
    void matches();

private:
    // Kept out of the slots, so that Qt does not run it as a test; the _data slots that need it
    // call it.
    static void addGrilles();
};

void TestChecks::level1Block_data()
{
    QTest::addColumn<int>("block");
    // Five blocks of four make the 20 cells: block 0 is cells 1-4, block 4 is cells 17-20.
    for (int b = 0; b < 5; ++b)
        QTest::addRow("cells %d-%d", 4 * b + 1, 4 * b + 4) << b;
}

// A block's expected numbers by rows, multiplied on the left by the encoding matrix, give the
// numbers shown above it; the decoding matrix takes them back.
void TestChecks::level1Block()
{
    QFETCH(int, block);
    // Cells count from 0 in the table, so block 2 with i = 3 is index 11, the twelfth cell.
    const auto cell = [&](int i) { return checks::level1Cells[std::size_t(4 * block + i)]; };
    const Matrix expected{{{toNumber(cell(0).expected), toNumber(cell(1).expected)},
                           {toNumber(cell(2).expected), toNumber(cell(3).expected)}}};
    const Matrix shown{{{toNumber(cell(0).shown), toNumber(cell(1).shown)},
                        {toNumber(cell(2).shown), toNumber(cell(3).shown)}}};

    // A worked case: the first block is МАТЕ, 14 1 over 20 6. A matrix of 3 1 over 1 0, the digits
    // tst_drawings looks for in the picture, turns it into 62 9 over 14 1, for 3 * 14 + 20 = 62
    // and 3 * 1 + 6 = 9.
    const Matrix encoded = times(checks::encodingMatrix, expected);
    QVERIFY2(encoded == shown, qPrintable(show(encoded) + QStringLiteral(" shown as ") + show(shown)));
    for (int i = 0; i < 4; ++i)  // shown exactly as the number is written, no sign or zero in front
        QCOMPARE(q(cell(i).shown), QString::number(encoded[i / 2][i % 2]));
    // Starts from the numbers shown, not from those just computed, because this is the way the
    // player goes.
    QCOMPARE(times(checks::decodingMatrix, shown), expected);
}

// All entries are whole numbers, so the products must equal the identity exactly, with no
// rounding. This also holds the encoding matrix to a determinant of 1 or -1; any other would need
// fractions to undo.
void TestChecks::decodingInvertsEncoding()
{
    const Matrix identity{{{1, 0}, {0, 1}}};
    QCOMPARE(times(checks::encodingMatrix, checks::decodingMatrix), identity);
    QCOMPARE(times(checks::decodingMatrix, checks::encodingMatrix), identity);
}

void TestChecks::level1Cell_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < 20; ++i)
        QTest::addRow("cell %d", i + 1) << i;
}

// The expected text is the number of the cell's letter, written plainly.
void TestChecks::level1Cell()
{
    QCOMPARE(russianAlphabet.size(), 33);
    // Shows that Ё is in its place as the seventh letter. Without it Ж would be 7, and each later
    // letter would be one too low.
    QCOMPARE(russianAlphabet.indexOf(u'Ж') + 1, 8);

    QFETCH(int, index);
    const checks::Level1Cell& cell = checks::level1Cells[std::size_t(index)];
    const QString letter = q(cell.letter);
    const int number = letterNumber(letter);
    QVERIFY2(number > 0, qPrintable(QStringLiteral("not a capital or a space: \"%1\"").arg(letter)));
    // Compares text, not value: an entry such as 014 would be the right number and still fail.
    QCOMPARE(q(cell.expected), QString::number(number));
}

// level1Cell looks at one cell at a time and would not notice two whole cells changing places;
// joining the letters fixes their order. The spaces are cells 11 and 15, which letterNumber counts
// as 34.
void TestChecks::level1Words()
{
    QString letters;
    for (const checks::Level1Cell& cell : checks::level1Cells)
        letters += q(cell.letter);
    QCOMPARE(letters, QStringLiteral(u"МАТЕМАТИКУ УЖЕ ЗАТЕМ"));
}

// Shared by two tests. grilleNumbering fetches only the grille and leaves the other two columns
// alone.
void TestChecks::addGrilles()
{
    QTest::addColumn<const Grille*>("grille");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<bool>("named");  // whether the number set names this grille
    QTest::newRow("left") << &checks::leftGrille << QList<int>{17, 132, 65, 42, 32, 132, 138, 16} << false;
    QTest::newRow("middle") << &checks::middleGrille << QList<int>{82, 8, 162, 16, 68, 136, 34, 17} << false;
    QTest::newRow("right") << &checks::rightGrille << QList<int>{17, 132, 9, 130, 40, 68, 18, 68} << true;
}

void TestChecks::grilleRowCodes_data() { addGrilles(); }

// The number set of level 2 is the right grille's row codes and no other grille's.
void TestChecks::grilleRowCodes()
{
    QFETCH(const Grille*, grille);
    QFETCH(QList<int>, codes);
    QFETCH(bool, named);
    QList<int> computed;
    for (int row = 1; row <= 8; ++row)
        computed << checks::rowCode(*grille, row);
    QCOMPARE(computed, codes);
    // Works both ways: the right grille must equal the number set, while the left and the middle
    // must differ from it.
    QCOMPARE(computed == numberSet(), named);
}

void TestChecks::grilleNumbering_data() { addGrilles(); }

void TestChecks::grilleNumbering()
{
    QFETCH(const Grille*, grille);
    QList<int> numbers;
    for (const CutCell& cell : cutCells(*grille))
        numbers << cell.number;
    // Sorted, the numbers must be 1 to 16 with no gap. That one comparison catches a number used
    // twice, one left out, and a grille with more or fewer than 16 cut cells.
    std::sort(numbers.begin(), numbers.end());
    QList<int> oneToSixteen;
    for (int n = 1; n <= 16; ++n)
        oneToSixteen << n;
    QCOMPARE(numbers, oneToSixteen);
}

// Two cut cells in one class would uncover the same places as the grille is moved round. The left
// grille has such pairs under both symmetries, so it can serve as a key under neither.
void TestChecks::sharedClasses_data()
{
    QTest::addColumn<const Grille*>("grille");
    QTest::addColumn<int>("symmetry");
    QTest::addColumn<int>("pairs");  // pairs of cut cells in one class
    QTest::newRow("right, mirrors: one cell a class") << &checks::rightGrille << int(Mirrors) << 0;
    QTest::newRow("middle, quarter turns: one cell a class") << &checks::middleGrille << int(QuarterTurns) << 0;
    QTest::newRow("left, mirrors") << &checks::leftGrille << int(Mirrors) << 4;
    QTest::newRow("left, quarter turns") << &checks::leftGrille << int(QuarterTurns) << 3;
}

void TestChecks::sharedClasses()
{
    QFETCH(const Grille*, grille);
    QFETCH(int, symmetry);
    QFETCH(int, pairs);
    std::map<int, int> perClass;
    for (const CutCell& cell : cutCells(*grille)) {
        const int cls = classOf(Symmetry(symmetry), cell.row, cell.column);
        QVERIFY2(cls >= 1 && cls <= 16, qPrintable(QStringLiteral("class %1").arg(cls)));
        ++perClass[cls];
    }
    int shared = 0;
    // A class holding n cut cells has n * (n - 1) / 2 pairs: none for one cell, one for two, three
    // for three.
    for (const auto& [cls, n] : perClass)
        shared += n * (n - 1) / 2;
    QCOMPARE(shared, pairs);
}

// The left grille is absent because sharedClasses finds cells sharing a class in it under either
// symmetry.
void TestChecks::keyGrille_data()
{
    QTest::addColumn<const Grille*>("grille");
    QTest::addColumn<int>("symmetry");
    QTest::newRow("right, mirrors") << &checks::rightGrille << int(Mirrors);
    QTest::newRow("middle, quarter turns") << &checks::middleGrille << int(QuarterTurns);
}

// A key grille bears its classes as numbers, and in its four positions uncovers every cell once.
void TestChecks::keyGrille()
{
    QFETCH(const Grille*, grille);
    QFETCH(int, symmetry);
    std::array<std::array<int, 8>, 8> uncovered{};
    for (const CutCell& cell : cutCells(*grille)) {
        QVERIFY2(cell.number == classOf(Symmetry(symmetry), cell.row, cell.column),
                 qPrintable(QStringLiteral("cell %1,%2 bears %3")
                                .arg(cell.row).arg(cell.column).arg(cell.number)));
        // Sixteen cut cells in four positions make 64 uncoverings for 64 cells, so a cell
        // uncovered twice means another never uncovered.
        for (const auto& [r, c] : positions(Symmetry(symmetry), cell.row, cell.column))
            ++uncovered[r - 1][c - 1];
    }
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 8; ++c)
            QVERIFY2(uncovered[r - 1][c - 1] == 1, qPrintable(QStringLiteral("cell %1,%2 uncovered %3 times")
                                                                  .arg(r).arg(c).arg(uncovered[r - 1][c - 1])));
}

// Sixteen cut cells read sixteen letters, so the table can hold neither the spaces nor the small
// letters of the stored answer. Both are taken out of the answer before the comparison.
void TestChecks::rightGrilleReadsAnswer()
{
    for (const std::u16string_view row : checks::letterTable) {
        QCOMPARE(row.size(), std::size_t(8));
        for (const char16_t letter : row)
            QVERIFY2(russianAlphabet.contains(QChar(letter)), qPrintable(q(row)));
    }
    const QString read = q(checks::readThrough(checks::rightGrille));
    QCOMPARE(read, QStringLiteral(u"УЧИТЬСТОИТЧТООНА"));
    QCOMPARE(read, q(checks::level2Answer).toUpper().remove(u' '));
}

// The enciphered line is the answer with every letter moved three places back on the board, so
// that the board's replacement of each enciphered letter is the answer's letter.
void TestChecks::level3LineIsAnswerShiftedBack()
{
    const QString board = q(checks::boardAlphabet);
    const QString line = q(checks::level3Enciphered);
    const QString answer = q(checks::level3Answer);
    // Must come before the loop, which indexes both strings by the same i.
    QCOMPARE(line.size(), answer.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QString at = QStringLiteral("at %1: %2 for %3").arg(i).arg(line[i]).arg(answer[i]);
        // A space is not on the board and is not enciphered; it must stand at the same index in
        // both texts.
        if (answer[i] == u' ') {
            QVERIFY2(line[i] == u' ', qPrintable(at));
            continue;
        }
        QVERIFY2(line[i].isLower() && answer[i].isLower(), qPrintable(at));
        // The board holds capitals and the texts small letters, hence toUpper. Positions count
        // from 1, so a letter missing from the board gives 0 and fails below. Example: the
        // answer's first letter у is position 20, so the line must have р, position 17, there.
        const int enciphered = int(board.indexOf(line[i].toUpper())) + 1;
        const int plain = int(board.indexOf(answer[i].toUpper())) + 1;
        QVERIFY2(enciphered > 0 && plain > 0, qPrintable(at));
        QVERIFY2(checks::replacementPosition(enciphered) == plain, qPrintable(at));
    }
}

// The last three rows run past the end of the board: Э is position 30, and 30 + 3 = 33 wraps round
// to 1, which is А. Ь, position 29, is the last letter that does not wrap.
void TestChecks::letterShift_data()
{
    QTest::addColumn<QChar>("pressed");
    QTest::addColumn<QChar>("replacement");
    QTest::newRow("А") << QChar(u'А') << QChar(u'Г');
    QTest::newRow("Н, end of the first row") << QChar(u'Н') << QChar(u'Р');
    QTest::newRow("П") << QChar(u'П') << QChar(u'Т');
    QTest::newRow("Ь") << QChar(u'Ь') << QChar(u'Я');
    QTest::newRow("Э") << QChar(u'Э') << QChar(u'А');
    QTest::newRow("Ю") << QChar(u'Ю') << QChar(u'Б');
    QTest::newRow("Я") << QChar(u'Я') << QChar(u'В');
}

void TestChecks::letterShift()
{
    QFETCH(QChar, pressed);
    QFETCH(QChar, replacement);
    const QString board = q(checks::boardAlphabet);
    const int position = int(board.indexOf(pressed)) + 1;
    QVERIFY(position > 0);
    // replacementPosition takes and gives positions from 1, while at() counts from 0.
    QCOMPARE(board.at(checks::replacementPosition(position) - 1), replacement);
}

// Every letter of the board replaces exactly one other, none itself.
void TestChecks::letterShiftIsDerangement()
{
    QCOMPARE(checks::boardAlphabet.size(), std::size_t(32));
    // The board is the unbroken Unicode run from А to Я. Ё lies outside that run, so the board has
    // 32 letters against level 1's 33, and from Ж on the two numberings differ by one: Ж is 7 here
    // and 8 there.
    for (std::size_t i = 0; i < 32; ++i)
        QCOMPARE(int(checks::boardAlphabet[i]), 0x0410 + int(i));

    // One slot more than there are letters, so that positions 1 to 32 index it directly; slot 0
    // stays unused.
    std::array<int, 33> hits{};
    for (int p = 1; p <= 32; ++p) {
        const int r = checks::replacementPosition(p);
        // The range is checked before r is used as an index into hits.
        QVERIFY2(r >= 1 && r <= 32 && r != p, qPrintable(QStringLiteral("%1 -> %2").arg(p).arg(r)));
        ++hits[std::size_t(r)];
    }
    for (int p = 1; p <= 32; ++p)
        QCOMPARE(hits[std::size_t(p)], 1);
}

void TestChecks::closingQuotationJoinsAnswers()
{
    QString level1;
    for (const checks::Level1Cell& cell : checks::level1Cells)
        level1 += q(cell.letter);
    // The cells hold capitals, but the quotation is written as a sentence: Математику уже затем.
    level1 = level1.left(1) + level1.mid(1).toLower();
    // The comma after стоит belongs to the quotation and not to the answer of level 2;
    // matches_data has a row where typing it is wrong.
    const QString level2 =
        q(checks::level2Answer).replace(QStringLiteral(u"стоит"), QStringLiteral(u"стоит,"));
    QCOMPARE(q(checks::closingQuotation), level1 + u' ' + level2 + u' ' + q(checks::level3Answer));
}

void TestChecks::matches_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("right");

    const QString answer3 = q(checks::level3Answer);
    const QString answer2 = q(checks::level2Answer);
    // Takes the text by value, so the shared answer stays as it was for the rows that follow.
    const auto with = [](QString text, qsizetype at, char16_t c) { return text.replace(at, 1, QChar(c)); };

    QTest::newRow("level 3 exact") << answer3 << answer3 << true;
    QTest::newRow("level 2 exact") << answer2 << answer2 << true;
    QTest::newRow("level 2 with the quotation's comma")
        << QStringLiteral(u"учить стоит, что она") << answer2 << false;
    QTest::newRow("capital first letter") << QStringLiteral(u"Ум в порядок приводит") << answer3 << false;
    QTest::newRow("all capitals") << answer3.toUpper() << answer3 << false;
    QTest::newRow("leading space") << u' ' + answer3 << answer3 << false;
    QTest::newRow("trailing space") << answer3 + u' ' << answer3 << false;
    QTest::newRow("two spaces between words")
        << QStringLiteral(u"ум  в порядок приводит") << answer3 << false;
    // In the answer to level 3, index 6 is the first о and index 7 the р of порядок. The Latin
    // letters look the same on screen but are other characters, so the comparison must refuse
    // them.
    QTest::newRow("Latin o for о") << with(answer3, 6, 0x006F) << answer3 << false;
    QTest::newRow("Latin p for р") << with(answer3, 7, 0x0070) << answer3 << false;
    QTest::newRow("the enciphered line") << q(checks::level3Enciphered) << answer3 << false;
    QTest::newRow("empty") << QString() << answer3 << false;
    QTest::newRow("cell 1 exact") << QStringLiteral("14") << QStringLiteral("14") << true;
    QTest::newRow("cell 1 leading space") << QStringLiteral(" 14") << QStringLiteral("14") << false;
    QTest::newRow("cell 1 trailing space") << QStringLiteral("14 ") << QStringLiteral("14") << false;
    // Equal to 14 as a number, yet wrong: answers are compared as text.
    QTest::newRow("cell 1 leading zero") << QStringLiteral("014") << QStringLiteral("14") << false;
    QTest::newRow("cell 1 empty") << QString() << QStringLiteral("14") << false;
    QTest::newRow("space cell, number") << QStringLiteral("34") << QStringLiteral("34") << true;
    // The cell stands for a space, but what it expects is the number 34.
    QTest::newRow("space cell, a space typed") << QStringLiteral(" ") << QStringLiteral("34") << false;
}

void TestChecks::matches()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(bool, right);
    QCOMPARE(checks::matches(typed.toStdU16String(), expected.toStdU16String()), right);
}

// Runs the tests without creating an application object; they work on strings, numbers and tables
// and need no event loop.
QTEST_APPLESS_MAIN(TestChecks)
#include "tst_checks.moc"
