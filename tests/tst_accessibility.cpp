// What a screen reader learns of the labels through Qt's accessibility interface, which the
// desktop's bus (AT-SPI) hands on: every label of every screen is static text named by its
// caption exactly, at its own place, a child of its screen; and a caption that a handler changes
// announces the change.
#include "checks/checks.h"
#include "forms/qt/widgets.h"
#include "screens/game.h"
#include "tests/qt/preview_walk.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

using forms::qt::LabelWidget;

namespace {

using preview_walk::click;
using preview_walk::road;
using preview_walk::visibleScreen;

// What an update handler hears: each event's kind, the object it is about, and the accessible name
// that object has when the event comes.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    QString name;
};
QList<Heard> heard;

void listen(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    heard.append({event->type(), event->object(), iface ? iface->text(QAccessible::Name) : QString()});
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void everyLabelIsStaticTextNamedByItsCaption();
    // Names read after a change on any platform; the events themselves on the desktop's bus.
    void aChangedCaptionAnnouncesItself();
    void cleanup();
};

void TestAccessibility::cleanup()
{
    QAccessible::installUpdateHandler(nullptr);
    heard.clear();
}

void TestAccessibility::everyLabelIsStaticTextNamedByItsCaption()
{
    screens::Game game(screens::Build::Preview);
    game.start();
    QStringList screensSeen;
    int labels = 0;
    bool spacesKept = false;
    for (std::size_t step = 0; step <= std::size(road); ++step) {
        QWidget* screen = visibleScreen();
        QVERIFY(screen);
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(screen);
        QVERIFY(window);
        for (LabelWidget* label : screen->findChildren<LabelWidget*>()) {
            const QByteArray what = (screen->objectName() + QLatin1Char(' ') + label->objectName()).toUtf8();
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
            QVERIFY2(iface && iface->isValid(), what.constData());
            QVERIFY2(iface->role() == QAccessible::StaticText, what.constData());
            // Character for character: a screen reader reads the spaces a pupil sees.
            QCOMPARE(iface->text(QAccessible::Name), label->caption());
            QCOMPARE(iface->rect(), QRect(label->mapToGlobal(QPoint(0, 0)), label->size()));
            QVERIFY2(!iface->state().focusable && !iface->state().invisible, what.constData());
            // Reached from its screen, as the bus walks the tree.
            QCOMPARE(iface->parent(), window);
            QVERIFY2(window->indexOfChild(iface) >= 0, what.constData());
            QCOMPARE(window->child(window->indexOfChild(iface)), iface);
            spacesKept = spacesKept || label->caption().startsWith(QLatin1String("    "));
            ++labels;
        }
        screensSeen << screen->objectName();
        if (step < std::size(road))
            click(screen, road[step]);
    }
    screensSeen.removeDuplicates();
    QCOMPARE(screensSeen.size(), 8);
    QVERIFY(labels > 100);
    QVERIFY2(spacesKept, "no caption with leading spaces was read");
}

// Level 1 with the twenty right numbers typed in: "Расшифровать" is to show every letter.
static QWidget* level1Solved(screens::Game& game)
{
    game.start();
    click(visibleScreen(), "Command1");
    click(visibleScreen(), "Picture1");
    QWidget* screen = visibleScreen();
    if (!screen || screen->objectName() != QLatin1String("Form3"))
        return nullptr;
    for (int column = 1; column <= 20; ++column)
        if (auto* cell = screen->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(column + 1)))
            cell->setText(QString::fromStdU16String(std::u16string(checks::level1Cells[std::size_t(column - 1)].expected)));
    return screen;
}

static QString letterOf(int column)
{
    return QString::fromStdU16String(std::u16string(checks::level1Cells[std::size_t(column - 1)].letter));
}

void TestAccessibility::aChangedCaptionAnnouncesItself()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        // Without a display Qt has no accessibility bus to announce on and drops every event,
        // so here the letters' names are read after the press...
        screens::Game game(screens::Build::Preview);
        QWidget* screen = level1Solved(game);
        QVERIFY(screen);
        click(screen, "Command4");
        for (int column = 1; column <= 20; ++column) {
            auto* letter = screen->findChild<LabelWidget*>(QStringLiteral("Label%1").arg(column + 6));
            QVERIFY(letter);
            QCOMPARE(QAccessible::queryAccessibleInterface(letter)->text(QAccessible::Name), letterOf(column));
        }
        // ...and the announcements are heard in a program of their own, on an Xvfb display with
        // the desktop's accessibility bus running.
        const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
        if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty() || !QFile::exists(launcher))
            QSKIP("hearing the announcements needs xvfb-run, dbus-run-session and at-spi2-core");
        QProcess bus;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        bus.setProcessEnvironment(env);
        bus.setProcessChannelMode(QProcess::MergedChannels);
        bus.start(QStringLiteral("xvfb-run"),
                  {QStringLiteral("-a"), QStringLiteral("dbus-run-session"), QStringLiteral("--"), QStringLiteral("sh"),
                   QStringLiteral("-c"), launcher + QStringLiteral(" --launch-immediately & exec \"$0\" \"$1\""),
                   QCoreApplication::applicationFilePath(), QStringLiteral("aChangedCaptionAnnouncesItself")});
        QVERIFY(bus.waitForFinished(60000));
        QVERIFY2(bus.exitStatus() == QProcess::NormalExit && bus.exitCode() == 0, bus.readAll().constData());
        return;
    }

    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    QVERIFY2(QAccessible::isActive(), "the accessibility bus did not come up");

    screens::Game game(screens::Build::Preview);
    QWidget* screen = level1Solved(game);
    QVERIFY(screen);
    QAccessible::installUpdateHandler(listen);
    click(screen, "Command4");
    for (int column = 1; column <= 20; ++column) {
        auto* letter = screen->findChild<LabelWidget*>(QStringLiteral("Label%1").arg(column + 6));
        QVERIFY(letter);
        QCOMPARE(letter->caption(), letterOf(column));
        const auto announced = std::count_if(heard.begin(), heard.end(), [&](const Heard& h) {
            return h.type == QAccessible::NameChanged && h.object == letter && h.name == letterOf(column);
        });
        QVERIFY2(announced == 1, qPrintable(letter->objectName()));
    }

    // Pressed again, no letter changes, and none is announced.
    heard.clear();
    click(screen, "Command4");
    const auto renamed = std::count_if(heard.begin(), heard.end(), [](const Heard& h) {
        return h.type == QAccessible::NameChanged && qobject_cast<LabelWidget*>(h.object);
    });
    QCOMPARE(renamed, 0);
}

int main(int argc, char** argv)
{
    forms::Application application;
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
