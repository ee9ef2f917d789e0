// The start on the title screen, the move to the rules, the end of the program, and what the
// two first screens show.
#include "tests/testing.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

using namespace testing;
using screens::Build;
using screens::Game;
using screens::ScreenId;

// Checks the title screen and the rules screen through the test driver's helpers, which find
// screens and controls by name. Each test builds its own Game and starts it, and a test that needs
// the rules screen gets there by clicking Command1 on Form1, so no state passes from one test or
// data row to the next. Captions, geometry and closing are driven by tables: the slot ending in
// _data fills the rows, and the slot of the same name runs once for each row.
class TestTitleRules : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of their declaration and takes a slot's rows
    // from the one named like it with _data added, so the two names of a pair must change
    // together.
    void startsOnTheTitleScreenAlone();
    void rulesButtonShowsTheRulesCentred();
    void captions_data();
    void captions();
    void geometry_data();
    void geometry();
    void everyLabelShowsItsWholeCaption();
    void spyMapFillsItsBox();
    void closeBoxEndsTheProgram_data();
    void closeBoxEndsTheProgram();
};

void TestTitleRules::startsOnTheTitleScreenAlone()
{
    // The game is local to the test, so its destructor runs even when a failed check returns
    // early.
    Game game(Build::Game);
    game.start();
    QVERIFY(game.existing(ScreenId::Form1));
    // The seven other screens must not exist yet at all; being hidden would not be enough.
    for (ScreenId id : {ScreenId::Form2, ScreenId::Form3, ScreenId::Form5, ScreenId::Form9, ScreenId::Form7,
                        ScreenId::Form6, ScreenId::Form8})
        QVERIFY(!game.existing(id));
    QCOMPARE(visibleScreens(), QStringList{"Form1"});
    QWidget* title = screen("Form1");
    QCOMPARE(title->windowTitle(), QString("ОРВАЛИНЫ"));
    QCOMPARE(title->size(), QSize(925, 562));
    // Neither button may be there: the test fails if even one of the two flags is set.
    QVERIFY(!(title->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(title->windowFlags() & Qt::WindowCloseButtonHint);
    // Equal minimum and maximum sizes are how Qt fixes a window's size, so the user cannot drag it
    // larger or smaller.
    QCOMPARE(title->minimumSize(), title->maximumSize());
}

void TestTitleRules::rulesButtonShowsTheRulesCentred()
{
    Game game(Build::Game);
    game.start();
    click("Form1", "Command1");
    QVERIFY(game.existing(ScreenId::Form2));
    // The list holds Form2 alone, so the click must also have hidden the title screen.
    QCOMPARE(visibleScreens(), QStringList{"Form2"});
    QWidget* rules = screen("Form2");
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The distance adds the horizontal and the vertical offset, so one pixel off in both
    // directions still passes. That leaves room for rounding, as QRect::center() gives whole
    // pixels. geometry() leaves out the window's frame.
    QVERIFY2((rules->geometry().center() - centre).manhattanLength() <= 2, "the rules screen is not centred");
    QCOMPARE(rules->windowTitle(), QString("ОРВАЛИНЫ"));
    QCOMPARE(rules->palette().color(QPalette::Window), QColor(0, 0, 255));
}

void TestTitleRules::captions_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The length stands beside the text as a second, independent figure: a space lost or added
    // while editing a long literal shows up as a wrong count.
    QTest::addColumn<int>("length");
    QTest::newRow("title") << "Form1" << "Label1" << "Дидактическая игра" << 18;
    QTest::newRow("game's name") << "Form1" << "Label2" << "ОРВАЛИНЫ" << 8;
    QTest::newRow("subtitle") << "Form1" << "Label3" << "или практикум юного шифровальщика" << 33;
    QTest::newRow("heading") << "Form2" << "Label1" << "Правила игры:" << 13;
    // Leading and trailing spaces belong to the caption. This text starts with four spaces where
    // the later paragraphs start with five, and it ends with one.
    QTest::newRow("paragraph 1")
        << "Form2" << "Label2"
        << "    Шпионы послали своим резидентам зашифрованное сообщение. Оно состоит из трех частей и находится в "
           "трех местах. Тебе предстоит пройти три уровня игры. На каждом уровне ты должен расшифровать одну из "
           "частей всей фразы, и получив всю фразу, ты тем самым спасаешь целый город. "
        << 277;
    QTest::newRow("paragraph 2")
        << "Form2" << "Label3"
        << "     Итак, у тебя в руках шпионская карта, щелкнув по ней, ты попадаешь на первый уровень." << 90;
    QTest::newRow("paragraph 3")
        << "Form2" << "Label4"
        << "     После того, как ты расшифруешь первую часть  фразы, нажми на кнопку \"Расшифровать\". Если ты "
           "сделал все правильно, ты увидишь нужную часть фразы и объект, около которого находится вторая, "
           "зашифрованная часть сообщения. Щелкни по этому объекту, и ты попадешь на второй уровень."
        << 280;
    QTest::newRow("paragraph 4")
        << "Form2" << "Label5"
        << "     Таким образом, расшифровав все три части, ты увидишь всю фразу, которая спасет целый город от "
           "разрушения."
        << 110;
    QTest::newRow("paragraph 5")
        << "Form2" << "Label6"
        << "     Но торопись! Время ограничено! У тебя всего один урок. Если ты не успеешь за это время, то город "
           "будет разрушен полностью. "
        << 128;
    QTest::newRow("wish") << "Form2" << "Label7" << "Желаем удачи!" << 13;
}

void TestTitleRules::captions()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, length);
    Game game(Build::Game);
    game.start();
    // The click is made for the Form1 rows too, so these read their labels from the title screen
    // after it has been hidden.
    click("Form1", "Command1");
    const QString shown = caption(qPrintable(form), qPrintable(name));
    // QString counts UTF-16 units, and each Cyrillic letter is one unit, so "ОРВАЛИНЫ" gives 8.
    // Comparing lengths first makes a difference in spaces easy to recognise.
    QCOMPARE(shown.size(), length);
    QCOMPARE(shown, text);
}

void TestTitleRules::geometry_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    // The rectangles are in twips, as x, y, width and height. All the numbers are multiples of 15,
    // so the division in geometry() leaves no remainder; a new row must keep to this or it is
    // silently rounded down.
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Form1 Label1") << "Form1" << "Label1" << QRect(720, 480, 12495, 1335);
    QTest::newRow("Form1 Label2") << "Form1" << "Label2" << QRect(120, 2640, 13575, 1815);
    QTest::newRow("Form1 Label3") << "Form1" << "Label3" << QRect(360, 5280, 13335, 1215);
    QTest::newRow("Form1 Command1") << "Form1" << "Command1" << QRect(11880, 7440, 1695, 735);
    QTest::newRow("Form2 Label1") << "Form2" << "Label1" << QRect(3720, 120, 6135, 495);
    QTest::newRow("Form2 Label2") << "Form2" << "Label2" << QRect(240, 1080, 13455, 1575);
    // This label begins at 2640, while Label2 above it ends at 1080 + 1575 = 2655, so the two
    // boxes overlap by one pixel row.
    QTest::newRow("Form2 Label3") << "Form2" << "Label3" << QRect(240, 2640, 13575, 735);
    QTest::newRow("Form2 Label4") << "Form2" << "Label4" << QRect(240, 3480, 13695, 1455);
    QTest::newRow("Form2 Label5") << "Form2" << "Label5" << QRect(240, 5040, 13575, 855);
    QTest::newRow("Form2 Label6") << "Form2" << "Label6" << QRect(240, 5880, 13455, 855);
    QTest::newRow("Form2 Label7") << "Form2" << "Label7" << QRect(4440, 7320, 4455, 615);
    QTest::newRow("Form2 Picture1") << "Form2" << "Picture1" << QRect(10800, 6600, 2055, 1695);
}

void TestTitleRules::geometry()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    Game game(Build::Game);
    game.start();
    click("Form1", "Command1");
    QWidget* w = control(qPrintable(form), qPrintable(name));
    // QVERIFY returns from the test on failure, so a control that is not found is reported before
    // the pointer is used.
    QVERIFY(w);
    // One pixel is 15 twips. For Command1 on Form1, 11880, 7440, 1695 and 735 become a box at 792,
    // 496 that is 113 wide and 49 high.
    QCOMPARE(w->geometry(), QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
}

void TestTitleRules::everyLabelShowsItsWholeCaption()
{
    Game game(Build::Game);
    game.start();
    // Each screen is examined while it is the one on display, so the title screen's labels come
    // before the click.
    QCOMPARE(labelsCut("Form1"), QStringList());
    click("Form1", "Command1");
    QCOMPARE(labelsCut("Form2"), QStringList());
}

void TestTitleRules::spyMapFillsItsBox()
{
    Game game(Build::Game);
    game.start();
    click("Form1", "Command1");
    // The typed lookup gives access to drawnImage() and clientRect(), which a plain QWidget does
    // not have.
    auto* map = control<forms::qt::PictureWidget>("Form2", "Picture1");
    QVERIFY(map);
    const QImage picture = map->drawnImage();
    QCOMPARE(picture.size(), QSize(135, 110));
    // Picture1 is 2055 by 1695 twips, or 137 by 113 pixels. A border of two pixels on every side
    // leaves 133 by 109 for the picture.
    QCOMPARE(map->clientRect(), QRect(2, 2, 133, 109));
    // Every pixel of the client area is the map's own: its last two columns and its bottom row
    // fall outside, and no background shows anywhere.
    const QImage shown = map->grab().toImage().copy(map->clientRect());
    // QImage's comparison also looks at the pixel format, so both sides are brought to one format
    // first. RGB32 has no alpha, which leaves only the colours to compare.
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
             picture.copy(0, 0, 133, 109).convertToFormat(QImage::Format_RGB32));
}

void TestTitleRules::closeBoxEndsTheProgram_data()
{
    QTest::addColumn<bool>("onRules");
    // The row name tells which screen is closed. In the second row the title screen still exists,
    // hidden, and must not keep the program running.
    QTest::newRow("title screen") << false;
    QTest::newRow("rules screen") << true;
}

void TestTitleRules::closeBoxEndsTheProgram()
{
    QFETCH(bool, onRules);
    Game game(Build::Game);
    game.start();
    if (onRules)
        click("Form1", "Command1");
    // The pointer is taken after the optional click, when the chosen screen is the one on display.
    QWidget* shown = screen(onRules ? "Form2" : "Form1");
    // The zero timer fires only once the event loop runs, so the close happens inside runProgram()
    // and not before it. With the screen as context, the call is dropped if the screen is
    // destroyed first.
    QTimer::singleShot(0, shown, [shown] { shown->close(); });
    // The event loop returns, as it does when the game ends, with the program's success.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If closing does not end the loop, it ends after five seconds with 99, and the comparison
    // with 0 fails where the test would otherwise hang. The timer is local, so it cannot fire into
    // a later test.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    QCOMPARE(testing::runProgram(), 0);
}

// The moc include below supplies the meta-object code of a Q_OBJECT class declared in a .cpp.
ORVALINY_TEST_MAIN(TestTitleRules)
#include "tst_title_rules.moc"
