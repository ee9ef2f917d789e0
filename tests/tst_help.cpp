// The two help screens: the grilles of level 2 with their free cells, and the letter-shift board
// of level 3, worked with the mouse through the window as the display server delivers it.
#include "tests/testing.h"

#include "screens/images.h"

#include <QAbstractButton>
#include <QPainter>

using namespace testing;
using screens::Build;
using screens::Game;

namespace {

// Drives the two help screens through the game's own controls and compares what they show with
// written-out expectations. Each test builds its own Game in the preview build, walks from the
// title screen to Form9 or Form6 with openGrilles or openBoard, and then finds controls by form
// and name. The board tests send presses, moves and releases in window coordinates, so centreOf
// first turns a label into a point, and marked and pair reduce the 32 backgrounds to two lists
// that can be compared. The mouse helpers look up the board's window at each call, so the board
// has to be open before they are used.
const QColor yellow(255, 255, 0);
const QColor red(255, 0, 0);
const QColor green(0, 255, 0);

// Order matters: freeCellsKeepTheirTextAcrossVisits uses the index of a name here as the index of
// the code typed into that cell.
const char* const freeCells[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"};

// The preview build shows every exit picture, so each help screen is a few clicks from the start.
bool openGrilles(Game& game)
{
    game.start();
    // Only the first element names std::pair, because the element type of the list is deduced from
    // it and a bare braced pair could not supply one. Each click is made on the screen that the
    // click before it opened, so the order is the route itself.
    for (auto [form, name] : {std::pair{"Form1", "Command1"}, {"Form2", "Picture1"}, {"Form3", "Picture2"},
                              {"Form5", "Command1"}})
        click(form, name);
    // The list must hold Form9 alone, so the walk also fails when an earlier screen stays open
    // beside it. The result goes back to the caller because a QVERIFY ends only the function it
    // stands in; checked in the test, it stops the test.
    return visibleScreens() == QStringList{"Form9"};
}

// Shares its first three steps with openGrilles, then leaves Form5 by its picture instead of its
// help button and opens the board from Form7. Levels 1 to 3 stay unanswered on the way.
bool openBoard(Game& game)
{
    game.start();
    for (auto [form, name] : {std::pair{"Form1", "Command1"}, {"Form2", "Picture1"}, {"Form3", "Picture2"},
                              {"Form5", "Picture2"}, {"Form7", "Command1"}})
        click(form, name);
    return visibleScreens() == QStringList{"Form6"};
}

// The board's letters in their order and the labels that show them: Label3 is the instruction.
const QString boardLetters = QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
// Turns a 1-based place in boardLetters into a label name, skipping Label3. Positions 1 and 2 give
// Label1 and Label2, position 3 (В) gives Label4 and position 32 (Я) gives Label33. Other tests
// name labels directly, so the number in a name is one more than the letter's place from В on.
QString letterLabel(int position) { return QStringLiteral("Label%1").arg(position < 3 ? position : position + 1); }

// Every letter label that is not yellow, with its colour: empty on a fresh board.
QStringList marked()
{
    // Works from the colours on screen alone, so it also catches a mark left behind on a letter
    // that the test never touched.
    QStringList result;
    for (int p = 1; p <= 32; ++p) {
        const QString name = letterLabel(p);
        const QColor colour = background("Form6", qPrintable(name));
        // A colour that is none of the three is written out by its hex name, so a wrong shade
        // appears in the failure message instead of passing for an unmarked letter.
        if (colour != yellow)
            result << name + (colour == red ? " red" : colour == green ? " green" : " " + colour.name());
    }
    // The loop collects in board order, while pair does not know which of its two labels comes
    // first. Both sort as text, which gives them one common order: Э and А become "Label1 green",
    // "Label31 red" on either side.
    result.sort();
    return result;
}

// Builds the list that marked returns when exactly these two letters are coloured. It has to use
// the same wording and the same sort as marked, or equal boards would compare as different.
QStringList pair(const QString& pressed, const QString& replacement)
{
    QStringList result{pressed + " red", replacement + " green"};
    result.sort();
    return result;
}

// Mouse events go to the window, as the display server sends them, so that Qt's implicit grab
// decides which control receives them. A point is given in the window's coordinates.
QWindow* board() { return screen("Form6")->windowHandle(); }

// Gives the middle of a control in the coordinates of its top-level window, which is what press,
// release and moveTo expect. A name that is not found gives the null point (0, 0), which lies on
// no letter, so a test that expects marks then fails on its comparison.
QPoint centreOf(const char* name)
{
    QWidget* w = control("Form6", name);
    return w ? w->mapTo(w->window(), w->rect().center()) : QPoint();
}

// Leaves the button down: a test that presses has to call release as well, or the held button
// stays with the pressed control into the next step.
void press(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(board(), button, modifiers, at);
}

// The point may lie far from where the press was made. While a button is held, Qt sends the event
// to the control that took the press, whatever is under the pointer.
void release(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseRelease(board(), button, modifiers, at);
}

void moveTo(QPoint at) { QTest::mouseMove(board(), at); }

// On the board, outside every letter: its top-left corner, and between А and Б.
const QPoint boardCorner(4, 4);
// By the geometry checked in boardLayout, А covers x 176 to 200 and Б starts at x 216, both from y
// 240 to 280. The point is therefore level with the letters but seven pixels or more from either.
const QPoint gapBetweenLetters(208, 260);

}  // namespace

// Qt Test runs the private slots in the order they are declared and pairs a test with its rows by
// name: x_data fills the table and x runs once for each row. A renamed test therefore needs its
// _data slot renamed with it. Since each test makes its own Game, no row depends on what another
// one left behind.
class TestHelp : public QObject {
    Q_OBJECT

private slots:
    void helpScreensAreReachedAndLeft_data();
    void helpScreensAreReachedAndLeft();
    void texts_data();
    void texts();
    void geometry_data();
    void geometry();
    void everyLabelShowsItsWholeCaption();
    void tabOrder_data();
    void tabOrder();

    void freeCellsStartEmptyOnYellow();
    void freeCellsKeepTheirTextAcrossVisits();
    void freeCellsDoNotCountForLevel2_data();
    void freeCellsDoNotCountForLevel2();
    void pictureBoxes_data();
    void pictureBoxes();
    void clickOnAPictureChangesNothing_data();
    void clickOnAPictureChangesNothing();

    void boardLayout();
    void pressMarksTheLetterAndItsReplacement_data();
    void pressMarksTheLetterAndItsReplacement();
    void releaseAwayFromThePressedLetter_data();
    void releaseAwayFromThePressedLetter();
    void pressAwayFromTheLetters_data();
    void pressAwayFromTheLetters();
    void secondButtonWhileOneIsHeld_data();
    void secondButtonWhileOneIsHeld();
    void boardIsFreshOnEveryVisit();
};

void TestHelp::helpScreensAreReachedAndLeft_data()
{
    QTest::addColumn<bool>("grilles");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QSize>("size");
    // The two screens differ in height by four pixels, so the size belongs to the row and cannot
    // be one shared constant.
    QTest::newRow("grilles") << true << "Form5" << "Form9" << "Расшифруй фразу" << QSize(925, 566);
    QTest::newRow("board") << false << "Form7" << "Form6" << "ОРВАЛИНЫ" << QSize(925, 562);
}

void TestHelp::helpScreensAreReachedAndLeft()
{
    // The strings given to QFETCH are matched with the column names at run time, and so are the
    // types, so both have to agree with the _data function.
    QFETCH(bool, grilles);
    QFETCH(QString, level);
    QFETCH(QString, help);
    QFETCH(QString, title);
    QFETCH(QSize, size);
    Game game(Build::Preview);
    QVERIFY(grilles ? openGrilles(game) : openBoard(game));
    // This pointer is kept for the end of the test, where it shows whether the second visit brings
    // back the same widget.
    QWidget* w = screen(qPrintable(help));
    QCOMPARE(w->windowTitle(), title);
    QCOMPARE(w->size(), size);
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(w->palette().color(QPalette::Window), QColor(0, 0, 255));

    click(qPrintable(help), "Command1");
    // Command1 means different things on the two screens: on the help screen it goes back to the
    // level, on the level it opens the help again.
    QCOMPARE(visibleScreens(), QStringList{level});
    // "Помощь" shows the same screen again, not a new one.
    click(qPrintable(level), "Command1");
    QCOMPARE(visibleScreens(), QStringList{help});
    QCOMPARE(screen(qPrintable(help)), w);
}

void TestHelp::texts_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The length is counted apart from the text so that doubled or missing spaces, which are hard
    // to see in a long literal, show up as a number.
    QTest::addColumn<int>("length");
    QTest::newRow("grille instruction")
        << "Form9" << "Label1"
        << "Найди решетку, с помошью которой ты сможешь прочитать вторую часть фразы. В желтое поле впиши "
           "двоичный код, который у тебя получился. Надеемся это тебе поможет."
        << 160;
    QTest::newRow("board instruction")
        << "Form6" << "Label3"
        << "При нажатии на букву, которую необходимо расшифровать,  фон буквы становится красным, а фон той  "
           "буквы на которую заменяется зашифрованная, становится зеленым. Понажимав на необходимые тебе буквы, "
           "которые надо расшифровать ты расшифруешь всю фразу."
        << 248;
    // Cyrillic О and К, not Latin O and K.
    QTest::newRow("grilles' OK") << "Form9" << "Command1" << QString::fromUtf16(u"\u041E\u041A") << 2;
    // The escapes make the two letters unmistakable in the source, since the Cyrillic and Latin
    // forms look alike but compare as different.
    QTest::newRow("board's OK") << "Form6" << "Command1" << QString::fromUtf16(u"\u041E\u041A") << 2;
}

void TestHelp::texts()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, length);
    Game game(Build::Preview);
    QVERIFY(form == "Form9" ? openGrilles(game) : openBoard(game));
    QWidget* w = control(qPrintable(form), qPrintable(name));
    QVERIFY(w);
    auto* button = qobject_cast<QAbstractButton*>(w);
    // Buttons are read through QAbstractButton and everything else through caption(), since the
    // rows mix both kinds. The local name hides the helper shown() from here to the end of the
    // function.
    const QString shown = button ? button->text() : caption(qPrintable(form), qPrintable(name));
    // Compared before the text, so that a difference in spacing is reported as two numbers rather
    // than two long strings.
    QCOMPARE(shown.size(), length);
    QCOMPARE(shown, text);
}

void TestHelp::geometry_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    // The rectangles are given in twips, 1/1440 inch, and turned into pixels in geometry().
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Form9 Label1") << "Form9" << "Label1" << QRect(240, 120, 13335, 1095);
    QTest::newRow("Form9 Text1") << "Form9" << "Text1" << QRect(600, 1320, 2535, 375);
    QTest::newRow("Form9 Text2") << "Form9" << "Text2" << QRect(600, 1680, 2535, 375);
    QTest::newRow("Form9 Text3") << "Form9" << "Text3" << QRect(600, 2040, 2535, 375);
    QTest::newRow("Form9 Text4") << "Form9" << "Text4" << QRect(600, 2400, 2535, 405);
    QTest::newRow("Form9 Text5") << "Form9" << "Text5" << QRect(600, 2760, 2535, 375);
    QTest::newRow("Form9 Text6") << "Form9" << "Text6" << QRect(600, 3120, 2535, 375);
    QTest::newRow("Form9 Text7") << "Form9" << "Text7" << QRect(600, 3480, 2535, 375);
    QTest::newRow("Form9 Text8") << "Form9" << "Text8" << QRect(600, 3840, 2535, 375);
    QTest::newRow("Form9 Picture2") << "Form9" << "Picture2" << QRect(5040, 1440, 3975, 2775);
    QTest::newRow("Form9 Picture3") << "Form9" << "Picture3" << QRect(480, 4440, 4215, 2775);
    QTest::newRow("Form9 Picture1") << "Form9" << "Picture1" << QRect(5040, 4440, 3975, 2775);
    QTest::newRow("Form9 Picture4") << "Form9" << "Picture4" << QRect(9360, 4440, 4215, 2775);
    QTest::newRow("Form9 Command1") << "Form9" << "Command1" << QRect(12000, 7560, 1695, 735);
    QTest::newRow("Form6 Label3") << "Form6" << "Label3" << QRect(240, 840, 13455, 2175);
    QTest::newRow("Form6 Command1") << "Form6" << "Command1" << QRect(12000, 7560, 1695, 735);
}

void TestHelp::geometry()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    Game game(Build::Preview);
    QVERIFY(form == "Form9" ? openGrilles(game) : openBoard(game));
    QWidget* w = control(qPrintable(form), qPrintable(name));
    QVERIFY(w);
    // At 96 dots per inch a pixel is 15 twips. Form9's Label1, for example, goes from (240, 120,
    // 13335, 1095) to (16, 8, 889, 73). Position and size are divided separately and in whole
    // numbers, so a value that is not a multiple of 15 would be cut, not rounded.
    QCOMPARE(w->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
}

void TestHelp::everyLabelShowsItsWholeCaption()
{
    Game game(Build::Preview);
    QVERIFY(openGrilles(game));
    // labelsCut is compared with an empty list rather than a flag, so a failure names what it
    // found.
    QCOMPARE(labelsCut("Form9"), QStringList());
    click("Form9", "Command1");
    // Reaches the board from the grilles without a new game: OK has just gone back to Form5, whose
    // picture leads to Form7 and its help button to Form6.
    click("Form5", "Picture2");
    click("Form7", "Command1");
    QCOMPARE(visibleScreens(), QStringList{"Form6"});
    QCOMPARE(labelsCut("Form6"), QStringList());
}

void TestHelp::tabOrder_data()
{
    QTest::addColumn<QString>("form");
    // Each list starts with the control that has the focus when the screen opens and ends with the
    // same name again, which proves that the order closes into a ring.
    QTest::addColumn<QStringList>("order");
    // The letter table and the two top cells come before the pictures and "ОК"; the other six
    // cells come last.
    QTest::newRow("grilles") << "Form9"
                             << QStringList{"Picture2", "Text1", "Text2", "Picture1", "Picture3", "Command1", "Picture4",
                                            "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Picture2"};
    // The letters never take the focus.
    QTest::newRow("board") << "Form6" << QStringList{"Command1", "Command1"};
}

void TestHelp::tabOrder()
{
    QFETCH(QString, form);
    QFETCH(QStringList, order);
    Game game(Build::Preview);
    QVERIFY(form == "Form9" ? openGrilles(game) : openBoard(game));
    QWidget* w = screen(qPrintable(form));
    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
        QWidget* focused = QApplication::focusWidget();
        const bool here = focused && focused->window() == w;
        // A focus that is missing or in another window is recorded as a word instead of ending the
        // test, so the comparison at the end shows the whole path and the place where it broke.
        visited << (here ? focused->objectName() : QStringLiteral("elsewhere"));
        // With no focused control here the key goes to the screen itself, which gives the focus a
        // chance to come back and the list its full length.
        QTest::keyClick(here ? focused : w, Qt::Key_Tab);
    }
    QCOMPARE(visited, order);
}

// --- The grille help screen ---------------------------------------------------------------------

void TestHelp::freeCellsStartEmptyOnYellow()
{
    Game game(Build::Preview);
    QVERIFY(openGrilles(game));
    for (const char* name : freeCells) {
        auto* cell = control<QLineEdit>("Form9", name);
        QVERIFY2(cell, name);
        QVERIFY2(cell->text().isEmpty(), name);
        // Base is the fill of an edit field, as opposed to Window, which is the role checked for
        // the blue screen.
        QCOMPARE(cell->palette().color(QPalette::Base), yellow);
        QCOMPARE(cell->palette().color(QPalette::Text), QColor(0, 0, 192));
        // The mask drops the vertical flags, so only the horizontal part of the alignment is
        // compared.
        QCOMPARE(cell->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(cell->font().pixelSize(), 18);
        QVERIFY(cell->font().bold());
        QVERIFY(cell->isEnabled() && !cell->isReadOnly());
    }
}

void TestHelp::freeCellsKeepTheirTextAcrossVisits()
{
    Game game(Build::Preview);
    QVERIFY(openGrilles(game));
    // A wrong attempt on level 2 first: its box keeps the words and the well stays hidden.
    click("Form9", "Command1");
    type(control("Form5", "Text1"), "учить");
    click("Form5", "Command3");
    // In the preview build this picture is shown from the start, so its absence proves that the
    // wrong press was acted on. The later check then has something to lose if the visit to the
    // grilles resets the level.
    QVERIFY(!shown("Form5", "Picture2"));

    click("Form5", "Command1");
    QCOMPARE(visibleScreens(), QStringList{"Form9"});
    // The codes are the binary forms of the numbers that level 2 shows, 17, 132, 9, 130, 40, 68,
    // 18, 68: 00010001 is 16 + 1 = 17 and 10000100 is 128 + 4 = 132. The last one carries two
    // spaces and letters as well, to show that a cell takes and keeps text that is not a code.
    const QStringList codes{"00010001", "10000100", "00001001", "10000010",
                            "00101000", "01000100", "00010010", "01000100  ещё"};
    // Indexed instead of ranged because names and codes are taken from two lists in step; both
    // have eight entries.
    for (int i = 0; i < 8; ++i)
        type(control("Form9", freeCells[i]), codes[i]);
    click("Form9", "Command1");
    QCOMPARE(visibleScreens(), QStringList{"Form5"});
    QCOMPARE(control<QLineEdit>("Form5", "Text1")->text(), QString("учить"));
    QVERIFY(!shown("Form5", "Picture2"));

    click("Form5", "Command1");
    QCOMPARE(visibleScreens(), QStringList{"Form9"});
    for (int i = 0; i < 8; ++i)
        QCOMPARE(control<QLineEdit>("Form9", freeCells[i])->text(), codes[i]);
}

void TestHelp::freeCellsDoNotCountForLevel2_data()
{
    // The rows set the cells and the answer box against each other: the right words in the cells
    // must not help, and codes in the cells must not hurt, so only the box can decide.
    QTest::addColumn<QString>("inCells");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("wellShows");
    QTest::newRow("the answer in every cell, the box empty") << "учить стоит что она" << "" << false;
    QTest::newRow("the answer in every cell, the box wrong") << "учить стоит что она" << "учить" << false;
    QTest::newRow("codes in the cells, the box right") << "10000100" << "учить стоит что она" << true;
}

void TestHelp::freeCellsDoNotCountForLevel2()
{
    QFETCH(QString, inCells);
    QFETCH(QString, answer);
    QFETCH(bool, wellShows);
    Game game(Build::Preview);
    QVERIFY(openGrilles(game));
    for (const char* name : freeCells)
        setText("Form9", name, inCells);
    click("Form9", "Command1");
    // Set after returning to Form5 and before the press, so the check runs with both the cells and
    // the box filled.
    setText("Form5", "Text1", answer);
    click("Form5", "Command3");
    QCOMPARE(shown("Form5", "Picture2"), wellShows);
    // The check read the cells and left them as they were.
    for (const char* name : freeCells)
        QCOMPARE(control<QLineEdit>("Form9", name)->text(), inCells);
}

void TestHelp::pictureBoxes_data()
{
    QTest::addColumn<QString>("name");
    // An index into the table of functions in pictureBoxes(). The order of the rows and of that
    // table have to be changed together.
    QTest::addColumn<int>("picture");
    QTest::addColumn<QSize>("client");
    // The client area is the box less a two-pixel border on each side: 3975 by 2775 twips are 265
    // by 185 pixels, which leaves 261 by 181.
    QTest::newRow("letter table") << "Picture2" << 0 << QSize(261, 181);
    QTest::newRow("left grille") << "Picture3" << 1 << QSize(277, 181);
    QTest::newRow("middle grille") << "Picture1" << 2 << QSize(261, 181);
    QTest::newRow("right grille") << "Picture4" << 3 << QSize(277, 181);
}

void TestHelp::pictureBoxes()
{
    QFETCH(QString, name);
    QFETCH(int, picture);
    QFETCH(QSize, client);
    // Pointers to functions, so that only the picture for this row is built.
    forms::Image (*const pictures[])() = {screens::letterTable, screens::leftGrille, screens::middleGrille,
                                          screens::rightGrille};
    Game game(Build::Preview);
    QVERIFY(openGrilles(game));
    auto* box = control<forms::qt::PictureWidget>("Form9", qPrintable(name));
    QVERIFY(box);
    QCOMPARE(box->clientRect(), QRect(QPoint(2, 2), client));
    // The expected bitmap comes from the same source function as the screen's, so this test is
    // about which picture sits in which box and how it is drawn, not about what the picture holds.
    const QImage bitmap = forms::qt::imageFromDib(pictures[picture]());
    QVERIFY(!bitmap.isNull());
    QCOMPARE(box->drawnImage(), bitmap);

    // The bitmap unscaled from the client area's top-left, cut at its edges; whatever it leaves
    // uncovered is the button face.
    QImage expected(client, QImage::Format_RGB32);
    // Filled before the bitmap is drawn over it, so whatever the bitmap does not reach keeps the
    // button face.
    expected.fill(box->palette().color(QPalette::Button));
    // The painter is a temporary and ends with this statement. It has to be finished before the
    // image is compared.
    QPainter(&expected).drawImage(0, 0, bitmap);
    // Cutting to the client area removes the border, and the conversion gives both images one
    // format, as images of different formats do not compare as equal.
    const QImage shown = box->grab().toImage().copy(box->clientRect()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, expected);
}

void TestHelp::clickOnAPictureChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("letter table") << "Picture2";
    QTest::newRow("left grille") << "Picture3";
    QTest::newRow("middle grille") << "Picture1";
    QTest::newRow("right grille") << "Picture4";
}

void TestHelp::clickOnAPictureChangesNothing()
{
    QFETCH(QString, name);
    Game game(Build::Preview);
    QVERIFY(openGrilles(game));
    // Gives the screen something to lose, so that a click which cleared the cells would be
    // noticed.
    setText("Form9", "Text3", "00001001");
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
        click(control("Form9", qPrintable(name)), button);
    QCOMPARE(visibleScreens(), QStringList{"Form9"});
    QCOMPARE(control<QLineEdit>("Form9", "Text3")->text(), QString("00001001"));
}

// --- The letter-shift board ---------------------------------------------------------------------

void TestHelp::boardLayout()
{
    Game game(Build::Preview);
    // The position p runs through the alphabet, and column, row, name and expected letter are all
    // derived from it.
    QVERIFY(openBoard(game));
    // The instruction and the 32 letters, nothing else.
    QCOMPARE(screen("Form6")->findChildren<forms::qt::LabelWidget*>().size(), 33);
    for (int p = 1; p <= 32; ++p) {
        const QString name = letterLabel(p);
        auto* letter = control<forms::qt::LabelWidget>("Form6", qPrintable(name));
        QVERIFY2(letter, qPrintable(name));
        QCOMPARE(letter->caption(), boardLetters.mid(p - 1, 1));
        const int column = (p - 1) % 16;
        // Letters 1 to 16 form the upper row and 17 to 32 the lower. For p = 17 the column is 0
        // again and the top 4680, which gives the pixel position (176, 312).
        const int top = p <= 16 ? 3600 : 4680;
        QCOMPARE(letter->geometry(), QRect((2640 + 600 * column) / 15, top / 15, 375 / 15, 615 / 15));
        QCOMPARE(letter->backColor(), yellow);
        QCOMPARE(letter->font().pixelSize(), 24);
        QVERIFY(letter->font().bold());
        QCOMPARE(letter->focusPolicy(), Qt::NoFocus);
        // The letter is drawn in navy on its yellow face.
        const QImage look = letter->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The corner pixel is away from the glyph, so it shows the plain face.
        QCOMPARE(look.pixelColor(0, 0), yellow);
        bool navy = false;
        // One pixel of pure navy is enough. Edges of the glyph may be blended with the yellow, so
        // the search looks for the exact colour anywhere and stops at the first hit.
        for (int y = 0; y < look.height() && !navy; ++y)
            for (int x = 0; x < look.width() && !navy; ++x)
                navy = look.pixelColor(x, y) == QColor(0, 0, 128);
        QVERIFY2(navy, qPrintable(name));
    }
}

void TestHelp::pressMarksTheLetterAndItsReplacement_data()
{
    // The replacement stands three places further on among the 32 letters, going round at the end.
    // А is 1 and gives 4, Г; Э is 30 and gives 33, which is 1 again, А. The label numbers jump by
    // four where the step crosses the unused Label3, as from Label1 to Label5.
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    const Qt::MouseButton left = Qt::LeftButton;
    const Qt::KeyboardModifiers none;
    QTest::newRow("А -> Г") << "Label1" << "Label5" << left << none;
    QTest::newRow("Б -> Д") << "Label2" << "Label6" << left << none;
    QTest::newRow("В -> Е") << "Label4" << "Label7" << left << none;
    QTest::newRow("Л -> О") << "Label13" << "Label16" << left << none;
    // The end of the upper row is replaced from the start of the lower one.
    QTest::newRow("Н -> Р") << "Label15" << "Label18" << left << none;
    QTest::newRow("О -> С") << "Label16" << "Label19" << left << none;
    QTest::newRow("П -> Т") << "Label17" << "Label20" << left << none;
    QTest::newRow("Р -> У") << "Label18" << "Label21" << left << none;
    QTest::newRow("Ь -> Я") << "Label30" << "Label33" << left << none;
    // The last three letters are replaced from the start of the alphabet.
    QTest::newRow("Э -> А") << "Label31" << "Label1" << left << none;
    QTest::newRow("Ю -> Б") << "Label32" << "Label2" << left << none;
    QTest::newRow("Я -> В") << "Label33" << "Label4" << left << none;
    // Neither the button nor the modifier keys make a difference.
    QTest::newRow("right button") << "Label1" << "Label5" << Qt::RightButton << none;
    QTest::newRow("middle button") << "Label33" << "Label4" << Qt::MiddleButton << none;
    QTest::newRow("Shift") << "Label16" << "Label19" << left << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl") << "Label31" << "Label1" << left << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt") << "Label2" << "Label6" << left << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("right button, Shift and Ctrl")
        << "Label17" << "Label20" << Qt::RightButton << (Qt::ShiftModifier | Qt::ControlModifier);
}

void TestHelp::pressMarksTheLetterAndItsReplacement()
{
    QFETCH(QString, letter);
    QFETCH(QString, replacement);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Game game(Build::Preview);
    QVERIFY(openBoard(game));
    const QPoint at = centreOf(qPrintable(letter));
    press(at, button, modifiers);
    // Checked while the button is still down, because the marks last only that long.
    QCOMPARE(marked(), pair(letter, replacement));
    release(at, button, modifiers);
    QCOMPARE(marked(), QStringList());
    // The next letter starts from a fresh board: only its own pair shows.
    press(centreOf("Label12"));
    QCOMPARE(marked(), pair("Label12", "Label15"));
    release(centreOf("Label12"));
    QCOMPARE(marked(), QStringList());
}

void TestHelp::releaseAwayFromThePressedLetter_data()
{
    QTest::addColumn<QString>("over");
    // The rows cover a plain letter, a letter that is itself marked, bare background, a label that
    // is not a letter, and a button that would act if it were clicked.
    QTest::newRow("another letter") << "Label2";
    QTest::newRow("the pressed letter's replacement") << "Label5";
    QTest::newRow("the background") << "";
    QTest::newRow("the instruction") << "Label3";
    QTest::newRow("\"ОК\"") << "Command1";
}

void TestHelp::releaseAwayFromThePressedLetter()
{
    QFETCH(QString, over);
    Game game(Build::Preview);
    QVERIFY(openBoard(game));
    press(centreOf("Label1"));
    // An empty name stands for the background, which has no control whose centre could be taken.
    const QPoint elsewhere = over.isEmpty() ? boardCorner : centreOf(qPrintable(over));
    // Passing over other letters with the button held changes nothing either.
    moveTo(centreOf("Label9"));
    moveTo(elsewhere);
    // The marks still belong to the letter that was pressed, although the pointer has gone over
    // others since.
    QCOMPARE(marked(), pair("Label1", "Label5"));
    release(elsewhere);
    // The release reached А, the control under the pointer got nothing: "ОК" did not leave.
    QCOMPARE(marked(), QStringList());
    QCOMPARE(visibleScreens(), QStringList{"Form6"});
}

void TestHelp::pressAwayFromTheLetters_data()
{
    QTest::addColumn<QString>("on");
    // Used only when the name is empty; rows that name a control leave it as the null point.
    QTest::addColumn<QPoint>("point");
    QTest::newRow("the background") << "" << boardCorner;
    QTest::newRow("a gap between letters") << "" << gapBetweenLetters;
    QTest::newRow("the instruction") << "Label3" << QPoint();
    QTest::newRow("\"ОК\"") << "Command1" << QPoint();
}

void TestHelp::pressAwayFromTheLetters()
{
    QFETCH(QString, on);
    QFETCH(QPoint, point);
    Game game(Build::Preview);
    QVERIFY(openBoard(game));
    const QPoint at = on.isEmpty() ? point : centreOf(qPrintable(on));
    // Guards the test data: if the layout moved a control under one of these points, the row would
    // no longer test the background.
    if (on.isEmpty())
        QVERIFY2(!screen("Form6")->childAt(at), "the point lies on a control");
    // Hovering marks nothing.
    moveTo(centreOf("Label1"));
    QCOMPARE(marked(), QStringList());
    press(at);
    // The press was made elsewhere, so dragging onto А and letting go there must not count as a
    // press on it. For "ОК" this also shows that a button released away from itself does not act.
    moveTo(centreOf("Label1"));
    release(centreOf("Label1"));
    QCOMPARE(marked(), QStringList());
    QCOMPARE(visibleScreens(), QStringList{"Form6"});
}

void TestHelp::secondButtonWhileOneIsHeld_data()
{
    // The presses are the same in both rows, left and then right. Only the order of the releases
    // differs, to show that the first one clears the marks whichever button it is.
    QTest::addColumn<Qt::MouseButton>("firstUp");
    QTest::addColumn<Qt::MouseButton>("lastUp");
    QTest::newRow("first button up first") << Qt::LeftButton << Qt::RightButton;
    QTest::newRow("second button up first") << Qt::RightButton << Qt::LeftButton;
}

void TestHelp::secondButtonWhileOneIsHeld()
{
    QFETCH(Qt::MouseButton, firstUp);
    QFETCH(Qt::MouseButton, lastUp);
    Game game(Build::Preview);
    QVERIFY(openBoard(game));
    // The second press, over Я, still goes to the held А.
    press(centreOf("Label1"), Qt::LeftButton);
    press(centreOf("Label33"), Qt::RightButton);
    QCOMPARE(marked(), pair("Label1", "Label5"));
    // The first release turns the pair yellow although a button is still held; the second, over
    // Я as well, changes nothing.
    release(centreOf("Label33"), firstUp);
    QCOMPARE(marked(), QStringList());
    release(centreOf("Label33"), lastUp);
    QCOMPARE(marked(), QStringList());
    // With every button up the mouse belongs to no letter any more.
    press(centreOf("Label33"));
    QCOMPARE(marked(), pair("Label33", "Label4"));
    release(centreOf("Label33"));
}

void TestHelp::boardIsFreshOnEveryVisit()
{
    Game game(Build::Preview);
    QVERIFY(openBoard(game));
    // Kept to prove that later visits show the same control, not a rebuilt one.
    QWidget* okButton = control("Form6", "Command1");
    click("Form6", "Command1");
    // Level 3 gets an unfinished answer before the visits, so the check at the end of each round
    // has a text to find.
    type(control("Form7", "Text1"), "ум в");
    // More than one round is needed, because only from the second on has the board been used
    // before it is opened.
    for (int visit = 0; visit < 3; ++visit) {
        click("Form7", "Command1");
        QCOMPARE(visibleScreens(), QStringList{"Form6"});
        QCOMPARE(control("Form6", "Command1"), okButton);
        QCOMPARE(QApplication::focusWidget(), okButton);
        QCOMPARE(marked(), QStringList());
        for (int p = 1; p <= 32; ++p)
            QCOMPARE(caption("Form6", qPrintable(letterLabel(p))), boardLetters.mid(p - 1, 1));
        // Uses the board before leaving: А, then Э, whose replacement goes round to А, then П. The
        // next round has to find no trace of them.
        for (const char* name : {"Label1", "Label31", "Label17"}) {
            press(centreOf(name));
            release(centreOf(name));
        }
        click("Form6", "Command1");
        // What the pupil typed on level 3 is still there: the board neither reads nor writes it.
        QCOMPARE(visibleScreens(), QStringList{"Form7"});
        QCOMPARE(control<QLineEdit>("Form7", "Text1")->text(), QString("ум в"));
    }
}

// The class with Q_OBJECT is defined in this .cpp and not in a header, so the code that moc
// generates for it has to be included here, after the class.
ORVALINY_TEST_MAIN(TestHelp)
#include "tst_help.moc"
