// Walks the preview build from the title screen to the end and writes each screen it reaches to
// DIR/FormN.png, as the screen's client area shows it:
//   orvaliny-screenshots DIR
#include "screens/game.h"

#include <QApplication>
#include <QDir>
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

    // The road through every screen: each step leaves the screen shown by a click on a control.
    const char* const road[] = {"Command1", "Picture1", "Picture2", "Command1", "Command1",
                                "Picture2", "Command1", "Command1", "Picture1"};
    QStringList written;
    for (const char* control : road) {
        QWidget* screen = visibleScreen();
        if (!screen)
            break;
        const QString name = screen->objectName();
        if (!written.contains(name)) {
            if (!screen->grab().save(dir.filePath(name + QStringLiteral(".png"))))
                return 1;
            written << name;
        }
        if (!click(screen, control))
            break;
    }
    if (QWidget* last = visibleScreen(); last && !written.contains(last->objectName())) {
        last->grab().save(dir.filePath(last->objectName() + QStringLiteral(".png")));
        written << last->objectName();
    }
    std::printf("%s\n", qPrintable(written.join(QLatin1Char(' '))));
    return 0;
}
