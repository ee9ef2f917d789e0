// Walks the preview build from the title screen to the end and writes each screen it reaches to
// DIR/FormN.png, as the screen's client area shows it:
//   orvaliny-screenshots DIR
#include "screens/game.h"

#include <QApplication>
#include <QDir>
#include <QImageWriter>
#include <QMouseEvent>
#include <QWidget>

#include <cstdio>

namespace {

QWidget* visibleScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName().startsWith(QLatin1String("Form")))
            return w;
    return nullptr;
}

// A click of the left mouse button in the middle of a control.
bool click(QWidget* screen, const char* control)
{
    auto* target = screen->findChild<QWidget*>(QLatin1String(control));
    if (!target || !target->isVisible())
        return false;
    const QPointF at = QRectF(target->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
    return true;
}

// Writes the screen's client area to DIR/FormN.png, or says on stderr why it could not.
bool write(const QDir& dir, QWidget* screen)
{
    const QString file = dir.filePath(screen->objectName() + QStringLiteral(".png"));
    QImageWriter writer(file, "png");
    if (writer.write(screen->grab().toImage()))
        return true;
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(file), qPrintable(writer.errorString()));
    return false;
}

QString shown(QWidget* screen)
{
    return screen ? screen->objectName() : QStringLiteral("no screen");
}

// The road through every screen: on each screen, the control whose click leads on. Some screens
// are passed twice (a level and its help screen); each is written when first reached.
struct Step {
    const char* screen;
    const char* control;
};
constexpr Step road[] = {{"Form1", "Command1"}, {"Form2", "Picture1"}, {"Form3", "Picture2"},
                         {"Form5", "Command1"}, {"Form9", "Command1"}, {"Form5", "Picture2"},
                         {"Form7", "Command1"}, {"Form6", "Command1"}, {"Form7", "Picture1"}};
// Where the road ends: the final screen, left only by ending the game.
constexpr const char* lastScreen = "Form8";

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::Application application;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    screens::Game game(screens::Build::Preview);
    game.start();
    QApplication::processEvents();

    // A walk that breaks off leaves some screens unwritten, or old pictures of them in DIR: it
    // fails, naming the screen where it stopped.
    QStringList written;
    for (const Step& step : road) {
        QWidget* screen = visibleScreen();
        if (shown(screen) != QLatin1String(step.screen)) {
            std::fprintf(stderr, "the walk broke off: %s is shown where %s was to be\n", qPrintable(shown(screen)),
                         step.screen);
            return 1;
        }
        if (!written.contains(screen->objectName())) {
            if (!write(dir, screen))
                return 1;
            written << screen->objectName();
        }
        if (!click(screen, step.control)) {
            std::fprintf(stderr, "the walk broke off at %s: it shows no %s to click\n", step.screen, step.control);
            return 1;
        }
    }
    QWidget* last = visibleScreen();
    if (shown(last) != QLatin1String(lastScreen)) {
        std::fprintf(stderr, "the walk broke off: %s is shown where the final screen %s was to be\n",
                     qPrintable(shown(last)), lastScreen);
        return 1;
    }
    if (!write(dir, last))
        return 1;
    written << last->objectName();
    std::printf("%s\n", qPrintable(written.join(QLatin1Char(' '))));
    return 0;
}
