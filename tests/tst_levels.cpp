// The three cipher levels and the final screen: what they show, their answer checks, their exit
// pictures, the moves between them, and the end of the game.
#include "tests/testing.h"

#include "checks/checks.h"
#include "screens/images.h"

#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

using namespace testing;
using forms::qt::LabelWidget;
using forms::qt::PictureWidget;
using screens::Build;
using screens::Game;
using screens::ScreenId;

// Lets the tables below have a Build column. ScreenId is not used as a column here and needs no
// declaration.
Q_DECLARE_METATYPE(Build)

namespace {

// The answers as a pupil types them.
const QStringList level1Numbers{"14", "1", "20", "6", "14", "1", "20", "10", "12", "21",
                                "34", "21", "8", "6", "34", "9", "1", "20", "6", "14"};
// One character for each entry of level1Numbers, in the same order: 14 goes with М, 1 with А, and
// 34 with the spaces at places 11 and 15.
const QString level1Letters = "МАТЕМАТИКУ УЖЕ ЗАТЕМ";
const QString level2Answer = "учить стоит что она";
const QString level3Answer = "ум в порядок приводит";

template <class T = QWidget>
T* find(const char* form, std::string_view name)
{
    // A string_view need not end in a zero, so the name is copied into a string, which lives until
    // the call returns.
    return control<T>(form, std::string(name).c_str());
}

// Cells are counted from 1 to 20 throughout this file, while their names run from Text2 to Text21.
QLineEdit* cell(int i) { return find<QLineEdit>("Form3", "Text" + std::to_string(i + 1)); }
// The same count for the letters below the cells: letter 1 is Label7 and letter 20 is Label26.
LabelWidget* letter(int i) { return find<LabelWidget>("Form3", "Label" + std::to_string(i + 6)); }
// The labels of the given numbers from left to right. Their names do not follow the columns, so
// they are listed; column i is at index i - 1.
const char* const numberLabels[] = {"Label28", "Label29", "Label30", "Label31", "Label38", "Label37", "Label36",
                                    "Label35", "Label34", "Label33", "Label32", "Label46", "Label44", "Label45",
                                    "Label43", "Label40", "Label42", "Label41", "Label39", "Label47"};

// The twenty letter labels as one line: each caption, or a dot where it is empty ...
QString letters()
{
    QString line;
    // A caption of one space is not empty and stays a space in the line. That keeps a solved space
    // cell apart from a cell not yet solved.
    for (int i = 1; i <= 20; ++i)
        line += letter(i)->caption().isEmpty() ? QString("·") : letter(i)->caption();
    return line;
}

// ... and their backgrounds: y for yellow, r for red.
QString colours()
{
    QString line;
    for (int i = 1; i <= 20; ++i) {
        const QColor c = letter(i)->backColor();
        // Any colour other than the two expected becomes a question mark, which no expected line
        // contains.
        line += c == QColor(255, 255, 0) ? 'y' : c == QColor(255, 0, 0) ? 'r' : '?';
    }
    return line;
}

void retype(QLineEdit* box, const QString& text)
{
    // A failed QVERIFY in a helper returns from the helper alone. The failure is recorded, but the
    // calling test runs on.
    QVERIFY(box);
    // Typing adds to what is there, so the box is emptied first. With an empty text the box is
    // just left empty.
    box->clear();
    type(box, text);
}

struct Level {
    const char* form;
    // The button that checks the answer.
    const char* decipher;
    // The picture that a right answer shows and a wrong one hides; clicking it leads to the next
    // screen.
    const char* exit;
    // Empty for Form3, whose answer is spread over twenty cells and typed from level1Numbers.
    QString answer;
};

const Level& level(const QString& form)
{
    // Static, because the function returns a reference into this array.
    static const Level levels[] = {{"Form3", "Command4", "Picture2", {}},
                                   {"Form5", "Command3", "Picture2", level2Answer},
                                   {"Form7", "Command2", "Picture1", level3Answer}};
    for (const Level& l : levels)
        if (form == QLatin1String(l.form))
            return l;
    // Ends the whole test program. Only Form3, Form5 and Form7 may be asked for.
    qFatal("no such level");
}

void typeAnswer(const char* form)
{
    if (qstrcmp(form, "Form3") == 0) {
        // Cells count from 1 and the list from 0, hence the - 1.
        for (int i = 1; i <= 20; ++i)
            retype(cell(i), level1Numbers[i - 1]);
    } else {
        retype(control<QLineEdit>(form, "Text1"), level(form).answer);
    }
}

// Anything but the title and the rules counts, Form8 included. The callers ask only about screens
// on the road, where this leaves Form3, Form5 and Form7.
bool isLevel(const char* form) { return qstrcmp(form, "Form1") != 0 && qstrcmp(form, "Form2") != 0; }

// The road forward: on each screen the control that leads on.
struct Step {
    const char* form;
    const char* onward;
};
// Form8 is where the road ends and has no entry. The help screens Form9 and Form6 are side trips
// and have none either.
constexpr Step road[] = {{"Form1", "Command1"}, {"Form2", "Picture1"}, {"Form3", "Picture2"},
                         {"Form5", "Picture2"}, {"Form7", "Picture1"}};

// Follows the road from the title screen until `form` shows. In the game build every level on the
// way is solved first; in the preview build its exit picture already shows.
void reach(Build build, const char* form)
{
    // The walk assumes that the title is showing. For "Form8" no step matches, so the whole road
    // is walked and the loop ends by itself on the final screen.
    for (const Step& step : road) {
        if (qstrcmp(step.form, form) == 0)
            return;
        // Stops the walk when a step did not lead where it should, before typing into a screen
        // that is not showing.
        QCOMPARE(visibleScreens(), QStringList{step.form});
        // The level asked for is returned from above before this point, so it is reached unsolved.
        if (build == Build::Game && isLevel(step.form)) {
            typeAnswer(step.form);
            click(step.form, level(step.form).decipher);
        }
        click(step.form, step.onward);
    }
}

// A click where the pupil clicks: on the window at that point, reaching whatever stands there.
void clickAt(QWidget* window, QPoint at)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
    // Whatever the click set off is finished before the caller looks at the screen.
    QApplication::processEvents();
}

// What the player can change on a screen: the typed texts, the labels' captions and colours, and
// which pictures show.
QStringList state(const char* form)
{
    QStringList s;
    QWidget* w = screen(form);
    // findChildren lists the widgets of an unchanged screen in the same order each time, so two of
    // these lists can be compared entry by entry.
    for (auto* box : w->findChildren<QLineEdit*>())
        s << box->objectName() + '=' + box->text();
    for (auto* label : w->findChildren<LabelWidget*>())
        s << label->objectName() + '=' + label->caption() + '/' + label->backColor().name();
    for (auto* picture : w->findChildren<PictureWidget*>())
        s << picture->objectName() + (picture->isHidden() ? " hidden" : " shown");
    return s;
}

// Runs the event loop while `action` ends the game; a game that does not end fails with 99.
int runUntilTheEnd(std::function<void()> action)
{
    // The action waits for the event loop started below. Run before it, a request to quit would be
    // lost.
    QTimer::singleShot(0, action);
    // A local timer, so it is gone when the function returns and cannot end the loop of a later
    // test.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    return testing::runProgram();
}

}  // namespace

// Each test builds its own Game and walks from the title to the screen it needs, so rows can run
// alone or in any order.
class TestLevels : public QObject {
    Q_OBJECT

private slots:
    void letterLabelsFollowEveryPress_data();
    void letterLabelsFollowEveryPress();
    void oneCellIsRightOnlyExactly_data();
    void oneCellIsRightOnlyExactly();
    void answerShowsTheExitPicture_data();
    void answerShowsTheExitPicture();
    void movesKeepWhatWasLeft_data();
    void movesKeepWhatWasLeft();
    void finalScreenIgnoresClicks();
    void walkFromTitleToEnd_data();
    void walkFromTitleToEnd();
    void captions_data();
    void captions();
    void geometry_data();
    void geometry();
    void levelOneColumns();
    void everyLabelShowsItsWholeCaption();
    void exitPictureBoxes_data();
    void exitPictureBoxes();
    void tabOrder_data();
    void tabOrder();
};

void TestLevels::letterLabelsFollowEveryPress_data()
{
    QTest::addColumn<Build>("build");
    QTest::newRow("game") << Build::Game;
    QTest::newRow("preview") << Build::Preview;
}

void TestLevels::letterLabelsFollowEveryPress()
{
    QFETCH(Build, build);
    Game game(build);
    game.start();
    reach(build, "Form3");
    // Before the first press the letter labels are empty, and only the preview build shows the
    // pine.
    QCOMPARE(letters(), QString("····················"));
    QCOMPARE(colours(), QString("yyyyyyyyyyyyyyyyyyyy"));
    QCOMPARE(shown("Form3", "Picture2"), build == Build::Preview);

    // The right numbers go into all the cells, but nothing is pressed yet. The presses below start
    // from here.
    for (int i = 1; i <= 20; ++i)
        retype(cell(i), level1Numbers[i - 1]);
    // Each press changes some cells, then reads the letter row, its colours and the pine.
    struct Press {
        // Pairs of a cell's number, from 1, and its new text. The edits add up: a cell keeps its
        // text until a later entry changes it.
        QList<std::pair<int, QString>> edits;
        QString letters, colours;
        bool pine;
    };
    // A letter appears when its cell is first right and then stays, while the colour follows the
    // latest press. After the first press places 2 and 20 are still dots on red. In the second,
    // cell 1 holds 014: it turns red but keeps its М. The pine needs all twenty right and goes
    // away again at the fifth press, for the space before 14.
    const Press presses[] = {
        {{{2, ""}, {20, "14 "}}, "М·ТЕМАТИКУ УЖЕ ЗАТЕ·", "yryyyyyyyyyyyyyyyyyr", false},
        {{{1, "014"}, {2, "1"}, {20, "14"}}, "МАТЕМАТИКУ УЖЕ ЗАТЕМ", "ryyyyyyyyyyyyyyyyyyy", false},
        {{{1, "14"}}, "МАТЕМАТИКУ УЖЕ ЗАТЕМ", "yyyyyyyyyyyyyyyyyyyy", true},
        {{}, "МАТЕМАТИКУ УЖЕ ЗАТЕМ", "yyyyyyyyyyyyyyyyyyyy", true},
        {{{20, " 14"}}, "МАТЕМАТИКУ УЖЕ ЗАТЕМ", "yyyyyyyyyyyyyyyyyyyr", false},
        {{{20, ""}, {11, "3"}}, "МАТЕМАТИКУ УЖЕ ЗАТЕМ", "yyyyyyyyyyryyyyyyyyr", false},
    };
    QImage before;
    for (const Press& press : presses) {
        for (const auto& [i, text] : press.edits)
            retype(cell(i), text);
        // Taken before the press, for the entry without edits. The press before that one has
        // already put the focus on Command4, so the click has no focus frame to move.
        before = screen("Form3")->grab().toImage();
        click("Form3", "Command4");
        QCOMPARE(letters(), press.letters);
        QCOMPARE(colours(), press.colours);
        QCOMPARE(shown("Form3", "Picture2"), press.pine);
        if (press.edits.isEmpty())  // a second press with nothing changed leaves the screen as it was
            QCOMPARE(screen("Form3")->grab().toImage(), before);
    }
    // The space cells show a single space, which looks empty.
    QCOMPARE(letter(11)->caption(), QString(" "));
    QCOMPARE(letter(15)->caption(), QString(" "));
    // The check reads the cells and never writes them.
    QCOMPARE(cell(20)->text(), QString());
    QCOMPARE(cell(11)->text(), QString("3"));
}

void TestLevels::oneCellIsRightOnlyExactly_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("text");
    // Whether the pine shows after the press and the cell stays yellow.
    QTest::addColumn<bool>("right");
    QTest::newRow("14") << 1 << "14" << true;
    QTest::newRow("leading space") << 1 << " 14" << false;
    // Together with the rows around it this shows that the text itself is compared: read as
    // numbers, " 14", "14 ", "014" and "+14" would be right.
    QTest::newRow("trailing space") << 1 << "14 " << false;
    QTest::newRow("leading zero") << 1 << "014" << false;
    QTest::newRow("plus sign") << 1 << "+14" << false;
    QTest::newRow("the letter") << 1 << "М" << false;
    QTest::newRow("empty") << 1 << "" << false;
    QTest::newRow("34 in cell 11") << 11 << "34" << true;
    QTest::newRow("space in cell 11") << 11 << " " << false;
    QTest::newRow("34 in cell 15") << 15 << "34" << true;
    // A right number in the wrong place: 6 belongs in cell 14, and cell 15 takes 34.
    QTest::newRow("cell 14's number in cell 15") << 15 << "6" << false;
    QTest::newRow("20") << 20 << "14" << true;
}

void TestLevels::oneCellIsRightOnlyExactly()
{
    QFETCH(int, cell);
    QFETCH(QString, text);
    QFETCH(bool, right);
    Game game(Build::Game);
    game.start();
    reach(Build::Game, "Form3");
    // Starting from a solved level makes the tested cell the only one that can turn the result.
    typeAnswer("Form3");
    click("Form3", "Command4");  // solved: every letter on yellow, the pine shown
    QVERIFY(shown("Form3", "Picture2"));
    // The fetched column is called cell too and hides the function, hence the :: here and below.
    retype(::cell(cell), text);
    click("Form3", "Command4");
    QCOMPARE(shown("Form3", "Picture2"), right);
    QString expected(20, 'y');
    // Places in the string count from 0. A wrong text in cell 15 gives fourteen y, one r and five
    // y.
    expected[cell - 1] = right ? 'y' : 'r';
    QCOMPARE(colours(), expected);
    // The full line is expected in the wrong rows too, because a letter once shown is not taken
    // away.
    QCOMPARE(letters(), level1Letters);
    QCOMPARE(::cell(cell)->text(), text);
}

void TestLevels::answerShowsTheExitPicture_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("shows");
    // Written as code points because these two letters look just like Latin o and p in the source.
    const QChar cyrillicO(0x043E), cyrillicEr(0x0440);
    for (const char* form : {"Form5", "Form7"}) {
        const QString answer = level(form).answer;
        // Puts the form in front of the row's name, so the names stay unique over both levels, and
        // returns the row so that its values can be streamed in.
        auto row = [form](const char* name) -> QTestData& { return QTest::addRow("%s %s", form, name); };
        row("right") << form << answer << true << true;
        row("capital first letter") << form << answer.left(1).toUpper() + answer.mid(1) << true << false;
        row("all capitals") << form << answer.toUpper() << true << false;
        row("leading space") << form << " " + answer << true << false;
        row("trailing space") << form << answer + " " << true << false;
        // replace() changes the string in place, so it works on a copy. Just the first space is
        // doubled.
        row("two spaces") << form << QString(answer).replace(answer.indexOf(' '), 1, "  ") << true << false;
        // Both answers contain the Cyrillic о, so this row really differs from the right answer on
        // both levels.
        row("Latin o") << form << QString(answer).replace(cyrillicO, 'o') << true << false;
        row("empty") << form << "" << true << false;
        row("the other level's answer") << form << (answer == level2Answer ? level3Answer : level2Answer) << true
                                        << false;
        // Typing alone decides nothing: the picture keeps what the last press left.
        row("right, not pressed") << form << answer << false << false;
        // The start of the answer is typed without a press. The picture must still show, because
        // the press before it had the right answer.
        row("wrong, not pressed") << form << answer.left(5) << false << true;
    }
    QTest::newRow("Form5 comma of the quotation") << "Form5" << "учить стоит, что она" << true << false;
    // Level 3 alone has this row: the level 2 answer contains no р, so replacing it there would
    // leave the right answer unchanged.
    QTest::newRow("Form7 Latin p") << "Form7" << QString(level3Answer).replace(cyrillicEr, 'p') << true << false;
    QTest::newRow("Form7 the enciphered line") << "Form7" << "рй я млньблз мнеялбеп" << true << false;
}

void TestLevels::answerShowsTheExitPicture()
{
    QFETCH(QString, form);
    QFETCH(QString, text);
    QFETCH(bool, pressed);
    QFETCH(bool, shows);
    const Level& l = level(form);
    Game game(Build::Preview);
    game.start();
    reach(Build::Preview, l.form);
    auto* box = control<QLineEdit>(l.form, "Text1");
    QVERIFY(box);

    // A press first puts the picture in the state that the case must change, or must keep.
    const bool before = pressed ? !shows : shows;
    box->setText(before ? l.answer : QString());
    click(l.form, l.decipher);
    QCOMPARE(shown(l.form, l.exit), before);

    retype(box, text);
    if (pressed)
        click(l.form, l.decipher);
    QCOMPARE(shown(l.form, l.exit), shows);
    // The check leaves the typed text as it is, spaces and capitals included.
    QCOMPARE(box->text(), text);
    QCOMPARE(visibleScreens(), QStringList{l.form});
}

void TestLevels::movesKeepWhatWasLeft_data()
{
    QTest::addColumn<QString>("form");
    // The control that leaves the level, the screen it must lead to, and the control there that
    // comes back.
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("back");
    QTest::newRow("level 1, back to the rules") << "Form3" << "Command3" << "Form2" << "Picture1";
    QTest::newRow("level 2, back to level 1") << "Form5" << "Command4" << "Form3" << "Picture2";
    QTest::newRow("level 2, to the grilles") << "Form5" << "Command1" << "Form9" << "Command1";
    QTest::newRow("level 3, back to level 2") << "Form7" << "Command3" << "Form5" << "Picture2";
    QTest::newRow("level 3, to the letter board") << "Form7" << "Command1" << "Form6" << "Command1";
}

void TestLevels::movesKeepWhatWasLeft()
{
    QFETCH(QString, form);
    QFETCH(QString, away);
    QFETCH(QString, to);
    QFETCH(QString, back);
    const Level& l = level(form);
    Game game(Build::Preview);
    game.start();
    reach(Build::Preview, l.form);
    // Kept to show at the end that the same window returns and not a new one filled in alike.
    QWidget* before = screen(l.form);

    // Something of every kind to keep: a wrong press hides the picture, then more is typed.
    if (form == "Form3") {
        typeAnswer("Form3");
        // Cell 7 takes 20, so 2 is wrong: the press turns it red and hides the pine, which the
        // preview build showed from the start.
        retype(cell(7), "2");
        click("Form3", "Command4");
        // Typed after the press, so cell 8 holds a wrong number on a yellow label. A check
        // repeated on the way back would turn it red and be noticed.
        retype(cell(8), "99");
    } else {
        retype(control<QLineEdit>(l.form, "Text1"), "что");
        click(l.form, l.decipher);
        // The right answer is typed but not pressed. If coming back ran the check, the picture
        // would appear and the states would differ.
        retype(control<QLineEdit>(l.form, "Text1"), l.answer);
    }
    QVERIFY(!shown(l.form, l.exit));
    const QStringList left = state(l.form);

    click(l.form, qPrintable(away));
    QCOMPARE(visibleScreens(), QStringList{to});
    click(qPrintable(to), qPrintable(back));
    QCOMPARE(visibleScreens(), QStringList{form});
    QCOMPARE(screen(l.form), before);
    QCOMPARE(state(l.form), left);
}

void TestLevels::finalScreenIgnoresClicks()
{
    Game game(Build::Preview);
    game.start();
    reach(Build::Preview, "Form8");
    QWidget* final = screen("Form8");
    QVERIFY(final);
    // Nothing was typed, and the whole phrase shows all the same.
    QCOMPARE(caption("Form8", "Label3"), QString("Математику уже затем учить стоит, что она ум в порядок приводит"));

    const QImage before = final->grab().toImage();
    const QStringList left = state("Form8");
    // The pictures and labels of the screen. Command1 is left out because it ends the game.
    for (const char* name : {"Picture3", "Picture2", "Picture1", "Picture4", "Label3", "Label4", "Label1", "Label2"}) {
        QWidget* w = control("Form8", name);
        QVERIFY2(w, name);
        // Clicked once by place, through the window, and once directly. The first reaches whatever
        // lies on top at that point; the second reaches the control even where another covers it.
        clickAt(final, w->geometry().center());
        click(w);
    }
    clickAt(final, QPoint(5, 5));  // the blue background
    QCOMPARE(visibleScreens(), QStringList{"Form8"});
    QCOMPARE(state("Form8"), left);
    // Compares the pixels as well, which would show a change that state() does not list, such as a
    // moved focus frame.
    QCOMPARE(final->grab().toImage(), before);
}

void TestLevels::walkFromTitleToEnd_data()
{
    QTest::addColumn<Build>("build");
    QTest::newRow("game, solving every level") << Build::Game;
    QTest::newRow("preview, typing nothing") << Build::Preview;
}

void TestLevels::walkFromTitleToEnd()
{
    QFETCH(Build, build);
    Game game(build);
    game.start();
    // Walks the road itself and does not use reach(), since it has to look at each level before it
    // is solved.
    for (const Step& step : road) {
        QCOMPARE(visibleScreens(), QStringList{step.form});
        if (isLevel(step.form) && build == Build::Game) {
            // Unsolved, the exit picture is not there: a click where it stands does nothing.
            QWidget* exit = control(step.form, step.onward);
            // The picture exists but is hidden. Its geometry is still valid and gives the place to
            // click.
            QVERIFY(exit && exit->isHidden());
            clickAt(screen(step.form), exit->geometry().center());
            QCOMPARE(visibleScreens(), QStringList{step.form});
            typeAnswer(step.form);
            click(step.form, level(step.form).decipher);
        }
        click(step.form, step.onward);
    }
    QCOMPARE(visibleScreens(), QStringList{"Form8"});

    // The button is pressed from inside the event loop, and the program must end with code 0. A
    // game that goes on would give 99.
    QCOMPARE(runUntilTheEnd([] { click("Form8", "Command1"); }), 0);
    // Every screen on the way still exists, hidden; the help screens were never needed.
    for (ScreenId id : {ScreenId::Form1, ScreenId::Form2, ScreenId::Form3, ScreenId::Form5, ScreenId::Form7,
                        ScreenId::Form8})
        QVERIFY(game.existing(id));
    // A screen is made when it is first needed, so these two give null after a walk that asks for
    // no help.
    QVERIFY(!game.existing(ScreenId::Form9));
    QVERIFY(!game.existing(ScreenId::Form6));
    // Ending the game does not close or change the final screen.
    QCOMPARE(visibleScreens(), QStringList{"Form8"});
}

void TestLevels::captions_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The number of characters in the text, a second check on the row itself: leading, doubled and
    // trailing spaces are easy to lose in a long literal.
    QTest::addColumn<int>("length");
    QTest::newRow("Form3 heading") << "Form3" << "Label1" << "Уровень 1" << 9;
    QTest::newRow("Form3 before the matrix") << "Form3" << "Label2" << "Зная кодирующую матрицу" << 23;
    QTest::newRow("Form3 after the matrix") << "Form3" << "Label3" << "найдите декодирующую и с ее помощью " << 36;
    QTest::newRow("Form3 next line") << "Form3" << "Label4" << "расшифруйте первую часть донесения." << 35;
    // The five spaces at the start, the doubled ones inside and the three at the end belong to the
    // caption and count in the 345.
    QTest::newRow("Form3 instructions")
        << "Form3" << "Label5"
        << "     Получившиеся числа запиши последовательно в клетки.  Если ты правильно выполнил задание, то после "
           "то, как ты нажмешь на кнопку \"Расшифровать\" в клетках ниже появятся буквы, составляющие первую часть "
           "фразы, которую ты должен разгадать и объект, около которого на ходится следующее донесение. Нажми на "
           "него и переходи на следующий уровень.   "
        << 345;
    QTest::newRow("Form5 heading") << "Form5" << "Label1" << "Уровень 2" << 9;
    QTest::newRow("Form5 question")
        << "Form5" << "Label2"
        << "Вторую часть фразы ты сможешь прочитать, если найдешь, какой из решеток принадлежит данный набор чисел:"
        << 103;
    QTest::newRow("Form5 number set") << "Form5" << "Label3" << "17, 132, 9, 130, 40, 68, 18, 68" << 31;
    QTest::newRow("Form5 instructions")
        << "Form5" << "Label4"
        << "Решетки ты найдешь нажав на кнопку \"Помощь\". Расшифрованную часть фразы впиши в желтый прямоугольник "
           "и нажми кнопку \"Расшифровать\". Если ты увидел внизу объект, около которого находится последнее "
           "донесение нажми на него. "
        << 221;
    QTest::newRow("Form7 heading") << "Form7" << "Label1" << "Уровень 3" << 9;
    QTest::newRow("Form7 instructions")
        << "Form7" << "Label2"
        << "Последняя часть фразы расшифровывается при помощи шифра замены. Как им пользоваться ты сможешь узнать "
           "нажав на кнопку \"Помощь\". То, что у тебя получилось при расшифровке  впиши в нижний желтый "
           "прямоугольник и нажми на кнопку \"Расшифровать\". Если ты правильно выполнил задание, то внизу "
           "появится церковь, в которой ждут твоего донесения. Нажми на нее, и ты увидишь все сообщение."
        << 378;
    QTest::newRow("Form7 enciphered line") << "Form7" << "Label3" << "рй я млньблз мнеялбеп" << 21;
    QTest::newRow("Form8 quotation")
        << "Form8" << "Label3" << "Математику уже затем учить стоит, что она ум в порядок приводит" << 63;
    QTest::newRow("Form8 author") << "Form8" << "Label4" << "Е.К. Дорвенский" << 15;
    QTest::newRow("Form8 congratulation") << "Form8" << "Label1" << "Поздравляем!!!" << 14;
    QTest::newRow("Form8 outcome") << "Form8" << "Label2" << "Донесение доставлено! Город спасен!" << 35;
    QTest::newRow("Form3 Command4") << "Form3" << "Command4" << "Расшифровать" << 12;
    QTest::newRow("Form5 Command3") << "Form5" << "Command3" << "Расшифровать" << 12;
    QTest::newRow("Form7 Command2") << "Form7" << "Command2" << "Расшифровать" << 12;
    QTest::newRow("Form3 Command3") << "Form3" << "Command3" << "Назад" << 5;
    QTest::newRow("Form5 Command4") << "Form5" << "Command4" << "Назад" << 5;
    QTest::newRow("Form5 Command1") << "Form5" << "Command1" << "Помощь" << 6;
    QTest::newRow("Form7 Command3") << "Form7" << "Command3" << "Назад" << 5;
    QTest::newRow("Form7 Command1") << "Form7" << "Command1" << "Помощь" << 6;
    QTest::newRow("Form8 Command1") << "Form8" << "Command1" << "Игра окончена" << 13;
}

void TestLevels::captions()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, length);
    Game game(Build::Preview);
    game.start();
    // Walking to the end has every form named in the table made. The levels are hidden by then,
    // but their captions can still be read.
    reach(Build::Preview, "Form8");
    QWidget* w = control(qPrintable(form), qPrintable(name));
    QVERIFY(w);
    QCOMPARE(screen(qPrintable(form))->windowTitle(), QString("ОРВАЛИНЫ"));
    // Buttons keep their text in QAbstractButton. A label is not one, so the cast gives null and
    // the caption is read instead.
    const auto* button = qobject_cast<QAbstractButton*>(w);
    const QString shown = button ? button->text() : caption(qPrintable(form), qPrintable(name));
    // The length goes first because its message is short and shows at once that a space was lost
    // or added.
    QCOMPARE(shown.size(), length);
    QCOMPARE(shown, text);
}

void TestLevels::geometry_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    // Place and size in twips, within the form.
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<int>("fontPixels");  // 0 for a picture box
    QTest::addColumn<bool>("italic");
    // The defaults suit picture boxes, which have no font to check. Labels, buttons and text boxes
    // pass a font size in pixels.
    auto row = [](const char* form, const char* name, QRect twips, int font = 0, bool italic = false) {
        QTest::addRow("%s %s", form, name) << form << name << twips << font << italic;
    };
    row("Form3", "Label1", {4320, 0, 4335, 495}, 32);
    row("Form3", "Label2", {1440, 960, 4095, 375}, 18);
    row("Form3", "Picture1", {5760, 600, 1215, 1335});
    row("Form3", "Label3", {7080, 960, 6375, 615}, 18);
    row("Form3", "Label4", {360, 1920, 13335, 375}, 18);
    row("Form3", "Label5", {240, 2280, 13575, 1815}, 18);
    row("Form3", "Command4", {5520, 6360, 2295, 375}, 18);
    row("Form3", "Command3", {11760, 7560, 1695, 735}, 18);
    row("Form3", "Picture2", {240, 6240, 1815, 2055});
    row("Form5", "Label1", {4560, 120, 4935, 495}, 32);
    row("Form5", "Label2", {240, 960, 13335, 855}, 18);
    row("Form5", "Label3", {2040, 2040, 10095, 735}, 24);
    row("Form5", "Label4", {480, 2760, 13095, 1455}, 18);
    row("Form5", "Text1", {3360, 4320, 7335, 1125}, 48);
    row("Form5", "Command3", {5760, 5760, 2655, 375}, 18);
    row("Form5", "Picture2", {480, 5880, 1695, 2055});
    row("Form5", "Command4", {10080, 7560, 1695, 735}, 18);
    row("Form5", "Command1", {12000, 7560, 1695, 735}, 18);
    row("Form7", "Label1", {960, 240, 12495, 855}, 32);
    row("Form7", "Label2", {360, 1440, 13215, 1935}, 18);
    row("Form7", "Label3", {1920, 3480, 10215, 975}, 56);
    row("Form7", "Text1", {1920, 4680, 10215, 1065}, 56);
    row("Form7", "Picture1", {240, 6120, 1695, 2175});
    row("Form7", "Command2", {5880, 6240, 2295, 375}, 18);
    row("Form7", "Command3", {10080, 7560, 1695, 735}, 18);
    row("Form7", "Command1", {12000, 7560, 1695, 735}, 18);
    row("Form8", "Picture3", {2880, 360, 1935, 2055});
    row("Form8", "Picture2", {5880, 360, 1695, 2055});
    row("Form8", "Picture1", {8640, 360, 1695, 2055});
    row("Form8", "Label3", {480, 2520, 12975, 1095}, 32, true);
    row("Form8", "Label4", {9360, 3480, 4215, 735}, 32, true);
    row("Form8", "Label1", {1680, 4200, 10695, 1335}, 72, true);
    row("Form8", "Label2", {0, 5520, 13815, 1215}, 44, true);
    row("Form8", "Picture4", {5880, 6720, 2295, 1575});
    row("Form8", "Command1", {11880, 7560, 1815, 735}, 18);
}

void TestLevels::geometry()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(int, fontPixels);
    QFETCH(bool, italic);
    Game game(Build::Preview);
    game.start();
    reach(Build::Preview, "Form8");
    QWidget* w = control(qPrintable(form), qPrintable(name));
    QVERIFY(w);
    // Each of the forms in the table has the same size, 925 x 562 pixels.
    QCOMPARE(screen(qPrintable(form))->size(), QSize(925, 562));
    // At 96 dots per inch a pixel is 1440 / 96 = 15 twips. The level 1 heading, {4320, 0, 4335,
    // 495}, must stand at (288, 0) and measure 289 x 33.
    QCOMPARE(w->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    if (fontPixels) {
        QCOMPARE(w->font().pixelSize(), fontPixels);
        QVERIFY(w->font().bold());
        QCOMPARE(w->font().italic(), italic);
    }
}

void TestLevels::levelOneColumns()
{
    Game game(Build::Game);
    game.start();
    reach(Build::Game, "Form3");
    // Twenty cells. The labels are the five texts Label1 to Label5 plus a number and a letter for
    // each of the twenty columns.
    QCOMPARE(screen("Form3")->findChildren<QLineEdit*>().size(), 20);
    QCOMPARE(screen("Form3")->findChildren<LabelWidget*>().size(), 5 + 40);
    // The numbers given to the player, from left to right. They are not the answers in
    // level1Numbers.
    const QStringList shownNumbers{"62", "9", "14", "1", "62", "13", "14", "1", "70", "84",
                                   "12", "21", "58", "27", "8", "6", "9", "74", "1", "20"};
    for (int i = 1; i <= 20; ++i) {
        // Columns are 600 twips, 40 pixels, apart: column 1 starts at 72, column 2 at 112 and
        // column 20 at 832. Boxes 33 pixels wide leave gaps of 7.
        const int left = (1080 + 600 * (i - 1)) / 15;
        auto* number = find<LabelWidget>("Form3", numberLabels[i - 1]);
        // All three are checked before use, since a name that is not found would give null.
        QVERIFY(number && cell(i) && letter(i));
        // The three rows stand 48 pixels apart, at 280, 328 and 376, so a number, its cell and its
        // letter line up.
        QCOMPARE(number->geometry(), QRect(left, 280, 33, 33));
        QCOMPARE(cell(i)->geometry(), QRect(left, 328, 33, 33));
        QCOMPARE(letter(i)->geometry(), QRect(left, 376, 33, 33));
        QCOMPARE(number->caption(), shownNumbers[i - 1]);
        QCOMPARE(number->backColor(), QColor(255, 255, 0));
        QCOMPARE(cell(i)->palette().color(QPalette::Base), QColor(255, 255, 0));
        QCOMPARE(cell(i)->palette().color(QPalette::Text), QColor(0, 0, 192));
        QCOMPARE(cell(i)->font().pixelSize(), 18);
    }
}

void TestLevels::everyLabelShowsItsWholeCaption()
{
    Game game(Build::Game);
    game.start();
    reach(Build::Game, "Form8");  // solved on the way: level 1's letters show too
    // The solved levels are hidden by now; their labels are measured all the same.
    for (const char* form : {"Form3", "Form5", "Form7", "Form8"})
        QCOMPARE(labelsCut(form), QStringList());
}

void TestLevels::exitPictureBoxes_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("picture");
    QTest::addColumn<QSize>("drawn");
    // The box without its border of 2 pixels on each side. The level 1 pine stands in 1815 x 2055
    // twips, 121 x 137 pixels, which leaves 117 x 133.
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("strip");  // columns of the client area at the right that the picture leaves uncovered
    // The ids go through the table as ints and are turned back into pictures::Id in the test.
    const int pine = int(pictures::Id::Pine), well = int(pictures::Id::Well), church = int(pictures::Id::Church);
    // The picture is 102 wide and the client area 117, which leaves 15 columns bare. The well and
    // the church are wider than their boxes, so nothing is left there.
    QTest::newRow("level 1 pine") << "Form3" << "Picture2" << pine << QSize(102, 137) << QSize(117, 133) << 15;
    QTest::newRow("final pine") << "Form8" << "Picture3" << pine << QSize(102, 137) << QSize(125, 133) << 23;
    QTest::newRow("level 2 well") << "Form5" << "Picture2" << well << QSize(112, 134) << QSize(109, 133) << 0;
    QTest::newRow("final well") << "Form8" << "Picture2" << well << QSize(112, 134) << QSize(109, 133) << 0;
    QTest::newRow("level 3 church") << "Form7" << "Picture1" << church << QSize(111, 150) << QSize(109, 141) << 0;
    QTest::newRow("final church") << "Form8" << "Picture1" << church << QSize(111, 150) << QSize(109, 133) << 0;
    QTest::newRow("final city") << "Form8" << "Picture4" << int(pictures::Id::City) << QSize(148, 106)
                                << QSize(149, 101) << 1;
}

void TestLevels::exitPictureBoxes()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(int, picture);
    QFETCH(QSize, drawn);
    QFETCH(QSize, client);
    QFETCH(int, strip);
    Game game(Build::Preview);
    game.start();
    reach(Build::Preview, "Form8");
    auto* box = control<PictureWidget>(qPrintable(form), qPrintable(name));
    QVERIFY(box);
    const QImage image = box->drawnImage();
    QCOMPARE(image.size(), drawn);
    // Shows that the box holds the right picture and not merely one of the right size.
    QCOMPARE(image, forms::qt::imageFromDib(screens::image(pictures::Id(picture))));
    QCOMPARE(box->clientRect(), QRect(QPoint(2, 2), client));

    // Unscaled from the top-left corner, cut at the client area, the rest in the button face.
    const QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(box->clientRect());
    const QColor face = box->palette().color(QPalette::Button);
    // The pine covers 102 of 117 columns. The well has 112 but the box takes 109, and the rest is
    // cut off.
    const int covered = std::min(drawn.width(), client.width());
    QCOMPARE(client.width() - covered, strip);
    // The full height of the client area can be compared, because each picture in the table is at
    // least as high as its box.
    QCOMPARE(shown.copy(0, 0, covered, client.height()),
             image.convertToFormat(QImage::Format_RGB32).copy(0, 0, covered, client.height()));
    // For the level 1 pine these are columns 102 to 116. With no strip the loop does not run.
    for (int x = covered; x < client.width(); ++x)
        for (int y = 0; y < client.height(); ++y)
            QCOMPARE(shown.pixelColor(x, y), face);
}

void TestLevels::tabOrder_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("order");  // from the control that has the focus at the first showing
    // Text2 to Text20. The last cell, Text21, follows the Command4 button in the order below.
    QStringList cells;
    for (int i = 2; i <= 20; ++i)
        cells << QString("Text%1").arg(i);
    const QStringList level1 = cells + QStringList{"Command4", "Text21", "Command3", "Picture1"};
    QTest::newRow("level 1, game") << Build::Game << "Form3" << level1;
    // The exit picture adds one stop at the end when it shows, which in the preview build it does
    // from the start.
    QTest::newRow("level 1, preview") << Build::Preview << "Form3" << level1 + QStringList{"Picture2"};
    const QStringList level2{"Command1", "Text1", "Command3", "Command4"};
    QTest::newRow("level 2, game") << Build::Game << "Form5" << level2;
    QTest::newRow("level 2, preview") << Build::Preview << "Form5" << level2 + QStringList{"Picture2"};
    const QStringList level3{"Command1", "Text1", "Command2", "Command3"};
    QTest::newRow("level 3, game") << Build::Game << "Form7" << level3;
    QTest::newRow("level 3, preview") << Build::Preview << "Form7" << level3 + QStringList{"Picture1"};
    QTest::newRow("final") << Build::Preview << "Form8"
                           << QStringList{"Command1", "Picture3", "Picture2", "Picture1", "Picture4"};
}

void TestLevels::tabOrder()
{
    QFETCH(Build, build);
    QFETCH(QString, form);
    QFETCH(QStringList, order);
    Game game(build);
    game.start();
    // In the game build the levels before this one are solved on the way, but this one is not, so
    // its picture is still hidden.
    reach(build, qPrintable(form));
    QCOMPARE(visibleScreens(), QStringList{form});
    // Once round the whole order and back to the start: an unsolved level's exit picture is passed over.
    QStringList visited;
    // One pass more than there are names, so that the last one recorded must be the first again.
    // Level 2 in the game build has four stops and gives five entries.
    for (int i = 0; i <= order.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // Recorded before Tab is pressed, so the list begins with the control that had the focus
        // when the screen was first shown.
        visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(visited, order + QStringList{order.front()});
}

ORVALINY_TEST_MAIN(TestLevels)
#include "tst_levels.moc"
