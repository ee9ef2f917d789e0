// What the suites share: finding the screens and their controls by name, and driving them as a
// pupil would, with the mouse and the keyboard.
#pragma once

#include "forms/qt/widgets.h"
#include "screens/game.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace testing {

inline QWidget* screen(const char* name)
{
    // A screen is activated once the window system's answer to its showing has come in.
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

inline QStringList visibleScreens()
{
    QApplication::processEvents();
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName().startsWith(QLatin1String("Form")))
            names << w->objectName();
    names.sort();
    return names;
}

template <class T = QWidget>
T* control(const char* screenName, const char* name)
{
    QWidget* s = screen(screenName);
    return s ? s->findChild<T*>(QLatin1String(name)) : nullptr;
}

// A left click in the middle of a control, sent through its window as the display server would.
inline void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    QVERIFY2(widget, "no such control");
    QTest::mouseClick(widget, button, {}, widget->rect().center());
    QApplication::processEvents();
}

inline void click(const char* screenName, const char* name) { click(control(screenName, name)); }

// QTest::keyClicks gives up on non-ASCII text, so Russian is typed one character at a time.
inline void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// Puts the text into a text box as a paste would, leaving no room for the keyboard to change it.
inline void setText(const char* screenName, const char* name, const QString& text)
{
    auto* box = control<QLineEdit>(screenName, name);
    QVERIFY2(box, name);
    box->setText(text);
}

inline QColor background(const char* screenName, const char* name)
{
    auto* label = control<forms::qt::LabelWidget>(screenName, name);
    return label ? label->backColor() : QColor();
}

inline QString caption(const char* screenName, const char* name)
{
    auto* label = control<forms::qt::LabelWidget>(screenName, name);
    return label ? label->caption() : QString();
}

inline bool shown(const char* screenName, const char* name)
{
    QWidget* w = control(screenName, name);
    return w && !w->isHidden();
}

inline forms::Application*& application()
{
    static forms::Application* app = nullptr;
    return app;
}

// The event loop as the program runs it, until the program ends; it returns the exit code.
inline int runProgram() { return application()->run(); }

// A test program with the game's own application set-up: style, palette and translations.
#define ORVALINY_TEST_MAIN(TestClass)                  \
    int main(int argc, char** argv)                    \
    {                                                  \
        forms::Application app;                        \
        testing::application() = &app;                 \
        TestClass test;                                \
        return QTest::qExec(&test, argc, argv);        \
    }

// The labels of a screen whose caption does not show whole in its box: cut at the bottom, or a
// word sticking out at the side.
inline QStringList labelsCut(const char* screenName)
{
    QStringList cut;
    if (QWidget* s = screen(screenName))
        for (auto* label : s->findChildren<forms::qt::LabelWidget*>())
            if (!label->captionFits())
                cut << label->objectName();
    return cut;
}

}  // namespace testing
