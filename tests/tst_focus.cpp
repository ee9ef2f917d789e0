// The keyboard: each screen's tab order, the first focus, the focus a screen gets back when it is
// shown again, and the keys that press a button and those that do nothing.
#include "checks/checks.h"
#include "tests/testing.h"

#include <QTimer>

using namespace testing;
using screens::Build;
using screens::Game;
using screens::ScreenId;

// Makes ScreenId storable in a QVariant, which is how a test table carries its columns from
// addColumn to QFETCH.
Q_DECLARE_METATYPE(screens::ScreenId)
Q_DECLARE_METATYPE(screens::Build)

namespace {

// reach() searches these for the showing screen. An id left out here could still be a target, but
// reach() could not move away from it.
constexpr ScreenId allScreens[] = {ScreenId::Form1, ScreenId::Form2, ScreenId::Form3, ScreenId::Form5,
                                   ScreenId::Form9, ScreenId::Form7, ScreenId::Form6, ScreenId::Form8};

// The result serves both as the name to look a screen up by and as the name expected from
// visibleScreens(), so it must equal the screen's object name.
const char* nameOf(ScreenId id)
{
    switch (id) {
    case ScreenId::Form1: return "Form1";
    case ScreenId::Form2: return "Form2";
    case ScreenId::Form3: return "Form3";
    case ScreenId::Form5: return "Form5";
    case ScreenId::Form9: return "Form9";
    case ScreenId::Form7: return "Form7";
    case ScreenId::Form6: return "Form6";
    case ScreenId::Form8: return "Form8";
    }
    // Reached only by a value outside the eight cases. The empty text then fails the comparison it
    // is used in.
    return "";
}

// Shows a screen by the game's own move from whichever screen is showing.
void reach(Game& game, ScreenId target)
{
    // A screen that has not been made yet gives null and is skipped. When the target itself is
    // showing no id qualifies, so the call does nothing.
    for (ScreenId id : allScreens)
        if (forms::Screen* s = game.existing(id); s && s->isVisible() && id != target) {
            // The move needs no button press and no solved level, so level 3 can be shown straight
            // from the title even in the game build.
            game.move(*s, target);
            return;
        }
}

QString focused()
{
    // Pending events go first, because a focus change that follows a screen change may still be
    // waiting in the queue. With no focus widget the result is an empty string.
    QApplication::processEvents();
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// The names the focus visits, starting with the one that has it, until it comes back round.
QStringList cycle(bool backwards, int limit = 40)
{
    QStringList seen{focused()};
    // The limit stops a walk that never returns to its start. The longest order here has 24 names
    // (level 1 in the preview build), well under 40, so a run to the limit yields a list that
    // matches no expected order.
    for (int i = 0; i < limit; ++i) {
        // The focus widget is asked for anew on each pass, since the key before has moved the
        // focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        // The comparison comes before the append, so the starting name appears once. On a screen
        // with a single stop the first Tab already ends the loop.
        if (focused() == seen.front())
            break;
        seen << focused();
    }
    return seen;
}

// Both ends are included: numbered("Text", 3, 8) gives the six names Text3 to Text8. If from is
// greater than to, the list is empty.
QStringList numbered(const char* prefix, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << QString("%1%2").arg(prefix).arg(i);
    return names;
}

}  // namespace

// Qt Test runs a slot once per row of the table filled by the slot of the same name ending in
// _data. Each test builds its own Game, so no focus or typed text passes from one row to the next.
class TestFocus : public QObject {
    Q_OBJECT

private slots:
    void tabOrder_data();
    void tabOrder();
    void focusComesBack_data();
    void focusComesBack();
    void exitPictureClickKeepsTheFocus();
    void keysThatDoNothing_data();
    void keysThatDoNothing();
    void spaceAndEnterFollowTheRoad_data();
    void spaceAndEnterFollowTheRoad();
    void enterOnTheFinalScreenEndsTheGame();
};

void TestFocus::tabOrder_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<ScreenId>("id");
    QTest::addColumn<QStringList>("order");
    // Nineteen cells, Text2 to Text20, then four more stops. The last answer cell, Text21, comes
    // after the Command4 button and not straight after Text20.
    const QStringList level1 = numbered("Text", 2, 20) + QStringList{"Command4", "Text21", "Command3", "Picture1"};
    const QStringList level2{"Command1", "Text1", "Command3", "Command4"};
    const QStringList level3{"Command1", "Text1", "Command2", "Command3"};
    // Eight screens in two builds give sixteen rows. The tag keeps the row names apart.
    for (Build build : {Build::Game, Build::Preview}) {
        const bool preview = build == Build::Preview;
        const QString tag = preview ? " (preview)" : " (game)";
        QTest::newRow(qPrintable("title" + tag)) << build << ScreenId::Form1 << QStringList{"Command1"};
        QTest::newRow(qPrintable("rules" + tag)) << build << ScreenId::Form2 << QStringList{"Picture1"};
        // In the preview build the exit picture shows from the start and adds a stop at the end.
        // In the game build it is hidden until the level is solved, and Tab passes over hidden
        // widgets. Levels 2 and 3 differ between the builds in the same way.
        QTest::newRow(qPrintable("level 1" + tag))
            << build << ScreenId::Form3 << (preview ? level1 + QStringList{"Picture2"} : level1);
        QTest::newRow(qPrintable("level 2" + tag))
            << build << ScreenId::Form5 << (preview ? level2 + QStringList{"Picture2"} : level2);
        QTest::newRow(qPrintable("grille help" + tag))
            << build << ScreenId::Form9
            << QStringList{"Picture2", "Text1", "Text2", "Picture1", "Picture3", "Command1", "Picture4"} +
                   numbered("Text", 3, 8);
        QTest::newRow(qPrintable("level 3" + tag))
            << build << ScreenId::Form7 << (preview ? level3 + QStringList{"Picture1"} : level3);
        QTest::newRow(qPrintable("letter board" + tag)) << build << ScreenId::Form6 << QStringList{"Command1"};
        QTest::newRow(qPrintable("final" + tag))
            << build << ScreenId::Form8 << QStringList{"Command1", "Picture3", "Picture2", "Picture1", "Picture4"};
    }
}

void TestFocus::tabOrder()
{
    QFETCH(Build, build);
    QFETCH(ScreenId, id);
    QFETCH(QStringList, order);
    Game game(build);
    game.start();
    reach(game, id);
    QCOMPARE(visibleScreens(), QStringList{nameOf(id)});
    // The first of the order has the focus at the first showing; Tab goes round and Shift+Tab
    // back, each wrapping at the ends.
    QCOMPARE(focused(), order.front());
    // The walk ends with the focus back on the first name, which is where the backward walk below
    // has to begin.
    QCOMPARE(cycle(false), order);
    QStringList backwards{order.front()};
    // The first name stays in front and the rest are reversed. Level 2 in the game build becomes
    // Command1, Command4, Command3, Text1. A list of one name stays as it is.
    for (qsizetype i = order.size() - 1; i > 0; --i)
        backwards << order[i];
    QCOMPARE(cycle(true), backwards);
}

void TestFocus::focusComesBack_data()
{
    QTest::addColumn<ScreenId>("id");
    // The control whose click leaves the screen. In these rows it is also the control that must
    // have the focus afterwards.
    QTest::addColumn<QString>("leftBy");
    QTest::addColumn<QString>("focus");  // the focus when the screen is shown again
    QTest::newRow("rules, by the map") << ScreenId::Form2 << "Picture1" << "Picture1";
    QTest::newRow("level 1, by Назад") << ScreenId::Form3 << "Command3" << "Command3";
    QTest::newRow("level 2, by Помощь") << ScreenId::Form5 << "Command1" << "Command1";
    QTest::newRow("level 2, by Назад") << ScreenId::Form5 << "Command4" << "Command4";
    QTest::newRow("grille help, by ОК") << ScreenId::Form9 << "Command1" << "Command1";
    QTest::newRow("level 3, by Помощь") << ScreenId::Form7 << "Command1" << "Command1";
    QTest::newRow("level 3, by Назад") << ScreenId::Form7 << "Command3" << "Command3";
    QTest::newRow("letter board, by ОК") << ScreenId::Form6 << "Command1" << "Command1";
}

void TestFocus::focusComesBack()
{
    QFETCH(ScreenId, id);
    QFETCH(QString, leftBy);
    QFETCH(QString, focus);
    Game game(Build::Preview);
    game.start();
    reach(game, id);
    click(nameOf(id), qPrintable(leftBy));
    // Without this check a click that did nothing would pass the test, since the focus would
    // simply have stayed where it was.
    QVERIFY(!screen(nameOf(id))->isVisible());
    reach(game, id);
    QCOMPARE(focused(), focus);
}

void TestFocus::exitPictureClickKeepsTheFocus()
{
    // A click on a picture box does not move the focus, so level 1 comes back with the button that
    // was pressed last before the pine was clicked.
    Game game(Build::Game);
    game.start();
    reach(game, ScreenId::Form3);
    // The table counts from 0 and the cells start at Text2, so entry 0 goes to Text2 and entry 18
    // to Text20.
    for (std::size_t i = 0; i < checks::level1Cells.size(); ++i)
        setText("Form3", ("Text" + std::to_string(i + 2)).c_str(),
                QString::fromStdU16String(std::u16string(checks::level1Cells[i].expected)));
    // This press does two things the test relies on: it shows the exit picture and it leaves the
    // focus on Command4.
    click("Form3", "Command4");
    QVERIFY(shown("Form3", "Picture2"));
    click("Form3", "Picture2");
    QCOMPARE(visibleScreens(), QStringList{"Form5"});
    // Command4 on Form5 is the way back to level 1. It shares its name with the level 1 button,
    // but the focus compared below is read after Form3 is showing again.
    click("Form5", "Command4");
    QCOMPARE(visibleScreens(), QStringList{"Form3"});
    QCOMPARE(focused(), QString("Command4"));
}

void TestFocus::keysThatDoNothing_data()
{
    QTest::addColumn<ScreenId>("id");
    QTest::addColumn<QString>("focus");
    // Key and modifiers travel as plain ints and are cast back to their Qt types in the test.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc on a button") << ScreenId::Form1 << "Command1" << int(Qt::Key_Escape) << 0;
    // In the Russian keyboard layout П sits on the G key and Р on the H key, so the row names give
    // the Cyrillic letter and the codes give the Latin one.
    QTest::newRow("Alt+П on the title") << ScreenId::Form1 << "Command1" << int(Qt::Key_G) << int(Qt::AltModifier);
    QTest::newRow("Enter on the spy map") << ScreenId::Form2 << "Picture1" << int(Qt::Key_Return) << 0;
    QTest::newRow("Space on the spy map") << ScreenId::Form2 << "Picture1" << int(Qt::Key_Space) << 0;
    QTest::newRow("Enter in an answer cell") << ScreenId::Form3 << "Text2" << int(Qt::Key_Return) << 0;
    QTest::newRow("Esc in an answer cell") << ScreenId::Form3 << "Text2" << int(Qt::Key_Escape) << 0;
    // Key_Enter is the key on the number pad and Key_Return the main one. The rows call both
    // Enter.
    QTest::newRow("Enter in the level 2 box") << ScreenId::Form5 << "Text1" << int(Qt::Key_Enter) << 0;
    QTest::newRow("Enter on the pine") << ScreenId::Form3 << "Picture2" << int(Qt::Key_Return) << 0;
    QTest::newRow("Alt+Р on level 3") << ScreenId::Form7 << "Text1" << int(Qt::Key_H) << int(Qt::AltModifier);
}

void TestFocus::keysThatDoNothing()
{
    QFETCH(ScreenId, id);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    // The preview build is needed for the row on the pine: in the game build Picture2 would still
    // be hidden and could not take the focus.
    Game game(Build::Preview);
    game.start();
    reach(game, id);
    QWidget* target = control(nameOf(id), qPrintable(focus));
    QVERIFY(target);
    target->setFocus();
    // Confirms that the key is about to reach the named control. The last comparison then shows
    // that the key did not move the focus either.
    QCOMPARE(focused(), focus);
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(visibleScreens(), QStringList{nameOf(id)});
    QCOMPARE(focused(), focus);
}

void TestFocus::spaceAndEnterFollowTheRoad_data()
{
    // No column names the button, because the key goes to the control that has the focus when the
    // screen is first shown. On these screens that is Command1.
    QTest::addColumn<ScreenId>("id");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("next");
    QTest::newRow("Enter on Правила") << ScreenId::Form1 << int(Qt::Key_Return) << "Form2";
    QTest::newRow("Space on Правила") << ScreenId::Form1 << int(Qt::Key_Space) << "Form2";
    QTest::newRow("Enter on Помощь, level 2") << ScreenId::Form5 << int(Qt::Key_Return) << "Form9";
    QTest::newRow("Space on Помощь, level 3") << ScreenId::Form7 << int(Qt::Key_Space) << "Form6";
    QTest::newRow("Enter on ОК, letter board") << ScreenId::Form6 << int(Qt::Key_Enter) << "Form7";
}

void TestFocus::spaceAndEnterFollowTheRoad()
{
    QFETCH(ScreenId, id);
    QFETCH(int, key);
    QFETCH(QString, next);
    Game game(Build::Game);
    game.start();
    // The letter board is entered from level 3, since its row expects the button to lead back to
    // Form7. The other rows move straight from the title.
    if (id == ScreenId::Form6)
        reach(game, ScreenId::Form7);
    reach(game, id);
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(visibleScreens(), QStringList{next});
}

void TestFocus::enterOnTheFinalScreenEndsTheGame()
{
    Game game(Build::Preview);
    game.start();
    reach(game, ScreenId::Form8);
    QCOMPARE(focused(), QString("Command1"));
    QApplication::processEvents();
    // The key is sent from inside the event loop that runProgram() starts, because a request to
    // quit made before the loop runs would have no effect.
    QTimer::singleShot(0, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    // If Enter does not end the game, the loop is left after five seconds with code 99, so the
    // test fails on the comparison with 0 and does not hang.
    watchdog.start(5000);
    QCOMPARE(testing::runProgram(), 0);
}

ORVALINY_TEST_MAIN(TestFocus)
#include "tst_focus.moc"
