// How the Qt-only suites walk the preview build the way the screenshot tool does: the screen on
// display, a left click in the middle of a control, and the road through every screen.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace preview_walk {

inline QWidget* visibleScreen()
{
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName().startsWith(QLatin1String("Form")))
            return w;
    return nullptr;
}

// A left click in the middle of a control, as the screenshot tool gives it.
inline void click(QWidget* screen, const char* control)
{
    auto* target = screen->findChild<QWidget*>(QLatin1String(control));
    QVERIFY2(target && target->isVisible(), control);
    const QPointF at = QRectF(target->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

// Each step leaves the screen shown by a click on a control; Form5 and Form7 come round twice.
constexpr const char* road[] = {"Command1", "Picture1", "Picture2", "Command1", "Command1",
                                "Picture2", "Command1", "Command1", "Picture1"};

}  // namespace preview_walk
