// The test driver on Qt, offscreen: screens are the top-level widgets named after them, controls
// their children by name. Mouse events go through the screen's QWindow, as the display server
// delivers them, so that Qt's implicit grab decides which widget gets them.
#include "tests/driver.h"

#include "forms/qt/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <stdexcept>

namespace driver {
namespace {

using forms::qt::ButtonWidget;
using forms::qt::LabelWidget;
using forms::qt::PictureWidget;
using forms::qt::TextBoxWidget;

// The length is passed on because a string_view need not end in a NUL.
QString q(std::string_view name) { return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())); }

// Tells the game's screens from the other top-level widgets: unnamed windows and message boxes do
// not count. The lookups, the list of visible screens and the focus query all rely on this test.
bool isScreen(QWidget* w) { return w->isWindow() && !w->objectName().isEmpty() && !qobject_cast<QMessageBox*>(w); }

// Finds hidden screens too, as long as they have been created. The game creates a screen at its
// first showing, so asking for one that no move has reached yet throws.
QWidget* findScreen(std::string_view name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isScreen(w) && w->objectName() == q(name))
            return w;
    throw std::invalid_argument("no screen " + std::string(name));
}

QWidget* findControl(std::string_view screen, std::string_view name)
{
    // Only direct children are searched, so a control's geometry is already in the screen's
    // coordinates, as rect() and click() need it.
    QWidget* w = findScreen(screen)->findChild<QWidget*>(q(name), Qt::FindDirectChildrenOnly);
    if (!w)
        throw std::invalid_argument("no control " + std::string(name) + " on " + std::string(screen));
    return w;
}

// Never returns null: a missing control throws in findControl, and one of another kind throws
// here, so callers use the result without a test.
template <class T>
T* findAs(std::string_view screen, std::string_view name)
{
    T* w = qobject_cast<T*>(findControl(screen, name));
    if (!w)
        throw std::invalid_argument(std::string(name) + " is not of the kind asked for");
    return w;
}

forms::Colour colour(const QColor& c) { return forms::qt::fromQColor(c); }

Rect rectOf(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

QPoint point(Point p) { return {p.x, p.y}; }

Qt::MouseButton qtButton(Button button)
{
    switch (button) {
    case Button::Right: return Qt::RightButton;
    case Button::Middle: return Qt::MiddleButton;
    case Button::Left: break;
    }
    return Qt::LeftButton;
}

Qt::KeyboardModifiers qtModifiers(unsigned modifiers)
{
    // The modifiers are bits and may be combined: Shift | Alt is 5 and sets both Qt flags.
    Qt::KeyboardModifiers m;
    if (modifiers & Shift)
        m |= Qt::ShiftModifier;
    if (modifiers & Control)
        m |= Qt::ControlModifier;
    if (modifiers & Alt)
        m |= Qt::AltModifier;
    return m;
}

// The message boxes of errors are answered as a person would, and their texts kept.
QString errorMessages;

// Starts one polling timer for the whole program; later calls find it and return. A modal message
// box that runs an event loop of its own would otherwise hold the test up, while a timer keeps
// firing inside that loop and can accept the box.
void watchForMessageBoxes()
{
    static QTimer* watcher = nullptr;
    if (watcher)
        return;
    // The application object owns the timer, so it must exist before the first call.
    watcher = new QTimer(qApp);
    QObject::connect(watcher, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // The text is taken before the box is accepted. Texts add up, without a separator,
            // until takeErrorMessage() clears them.
            errorMessages += box->text();
            box->accept();
        }
    });
    watcher->start(10);
}

QWindow* windowOf(std::string_view screen)
{
    QWidget* w = findScreen(screen);
    // Qt makes the window handle only when the widget gets a native window, so a screen that
    // exists but was never shown may have none to send mouse events to.
    if (!w->windowHandle())
        throw std::logic_error("the screen has no window: " + std::string(screen));
    return w->windowHandle();
}

// Keys go where the window system sends them: to the focused widget of the active screen.
QWidget* keyTarget()
{
    // Focus changes still waiting in the event queue must be handled first, or the key would go to
    // the widget that had the focus before.
    settle();
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    throw std::logic_error("no screen is active to take the key");
}

}  // namespace

// Nearly every action ends with this call, and many queries begin with it, so that they see the
// finished state. Handling one event can post others, hence several rounds rather than one. It
// also makes sure that the message box watcher is running.
void settle()
{
    watchForMessageBoxes();
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

std::optional<int> ended() { return forms::qt::programEnded(); }

int run()
{
    watchForMessageBoxes();
    // The watchdog is local, so it goes when the loop returns in time, and its exit code 99 cannot
    // strike a later loop.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);
    return application().run();
}

int runWhile(const std::function<void()>& input)
{
    // Owned here, so that a loop that returns at once does not leave the input for a later one.
    QTimer start;
    // The timer cannot fire before an event loop runs, so a delay of 0 means "as soon as run() is
    // inside its loop". Without the single shot, a 0 timer would repeat the input on each turn of
    // the loop.
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, input);
    start.start(0);
    return run();
}

std::u16string takeErrorMessage()
{
    // Lets the watcher's pending work finish before the text is read. Reading also clears the
    // text, so a second call gives an empty one unless another box has come up.
    settle();
    const std::u16string text = forms::qt::fromQString(errorMessages);
    errorMessages.clear();
    return text;
}

std::vector<std::string> visibleScreens()
{
    settle();
    std::vector<std::string> names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isScreen(w) && w->isVisible())
            names.push_back(w->objectName().toStdString());
    // Qt promises no order for its top-level widgets; sorting lets a test compare the result with
    // a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

std::u16string title(std::string_view screen) { return forms::qt::fromQString(findScreen(screen)->windowTitle()); }

Rect clientArea(std::string_view screen)
{
    settle();
    // geometry() leaves out the window frame, and for a top-level widget its position is in
    // display coordinates.
    return rectOf(findScreen(screen)->geometry());
}

Rect workArea() { return rectOf(QGuiApplication::primaryScreen()->availableGeometry()); }

void moveScreen(std::string_view screen, Point topLeft)
{
    QWidget* w = findScreen(screen);
    // QWidget::move() places a window by its frame's corner, while `topLeft` means the client
    // area's. With a frame 4 pixels wide at the left and 24 at the top, a target of (100, 100)
    // moves the window to (96, 76).
    const QPoint frame = w->geometry().topLeft() - w->frameGeometry().topLeft();
    w->move(point(topLeft) - frame);
    settle();
}

Frame frame(std::string_view screen)
{
    QWidget* w = findScreen(screen);
    const Qt::WindowFlags flags = w->windowFlags();
    Frame f;
    f.caption = flags & Qt::WindowTitleHint;
    f.closeBox = flags & Qt::WindowCloseButtonHint;
    f.minimiseBox = flags & Qt::WindowMinimizeButtonHint;
    f.maximiseBox = flags & Qt::WindowMaximizeButtonHint;
    // A window whose smallest and largest sizes are equal cannot be resized.
    f.resizable = w->minimumSize() != w->maximumSize();
    // Qt gives a dialog window no task-bar button of its own; on X the screens also tell the
    // window manager to skip them.
    f.taskBarButton = w->windowType() != Qt::Dialog;
    return f;
}

void close(std::string_view screen)
{
    findScreen(screen)->close();
    settle();
}

void minimise(std::string_view screen)
{
    findScreen(screen)->showMinimized();
    settle();
}

bool minimised(std::string_view screen)
{
    // A screen that comes back does so on the next turn of the event loop.
    QTest::qWait(20);
    settle();
    return findScreen(screen)->windowState() & Qt::WindowMinimized;
}

Pixels grab(std::string_view screen)
{
    settle();
    // grab() has the widget and its children paint themselves into a pixmap, so other windows
    // covering the screen do not matter. The conversion brings the image to one format without
    // transparency, whatever the pixmap used.
    const QImage image = findScreen(screen)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Pixels pixels{image.width(), image.height(), {}};
    pixels.colours.reserve(static_cast<std::size_t>(image.width() * image.height()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.colours.push_back(colour(image.pixelColor(x, y)));
    return pixels;
}

forms::Colour buttonFace() { return colour(QApplication::palette().color(QPalette::Button)); }

std::vector<std::string> controls(std::string_view screen)
{
    // A widget's children are kept in their stacking order, the topmost last.
    std::vector<std::string> names;
    // Children that are not widgets, and widgets without a name, are passed over.
    for (QObject* child : findScreen(screen)->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->objectName().isEmpty())
            names.push_back(w->objectName().toStdString());
    return names;
}

Rect rect(std::string_view screen, std::string_view control) { return rectOf(findControl(screen, control)->geometry()); }

// isHidden() looks at the control's own state. isVisible() would also be false for every control
// of a screen that is itself hidden, so it could not tell a hidden picture from a hidden screen.
bool shown(std::string_view screen, std::string_view control) { return !findControl(screen, control)->isHidden(); }

std::u16string caption(std::string_view screen, std::string_view control)
{
    // The control's kind decides where the caption comes from; a kind with no caption, such as a
    // text box or a picture, throws instead of giving an empty text.
    QWidget* w = findControl(screen, control);
    if (auto* label = qobject_cast<LabelWidget*>(w))
        return forms::qt::fromQString(label->caption());
    if (auto* button = qobject_cast<ButtonWidget*>(w))
        return forms::qt::fromQString(button->text());
    throw std::invalid_argument(std::string(control) + " has no caption");
}

forms::Colour backColour(std::string_view screen, std::string_view control)
{
    QWidget* w = findControl(screen, control);
    if (auto* label = qobject_cast<LabelWidget*>(w))
        return colour(label->backColor());
    if (auto* button = qobject_cast<ButtonWidget*>(w))
        return colour(button->faceColour());
    // A text box has no colour accessor used here: its background is the palette's Base role, and
    // foreColour() reads its Text role.
    if (auto* box = qobject_cast<TextBoxWidget*>(w))
        return colour(box->palette().color(QPalette::Base));
    throw std::invalid_argument(std::string(control) + " has no back colour");
}

forms::Colour foreColour(std::string_view screen, std::string_view control)
{
    QWidget* w = findControl(screen, control);
    if (auto* label = qobject_cast<LabelWidget*>(w))
        return colour(label->foreColor());
    if (auto* box = qobject_cast<TextBoxWidget*>(w))
        return colour(box->palette().color(QPalette::Text));
    throw std::invalid_argument(std::string(control) + " has no text colour");
}

FontInfo font(std::string_view screen, std::string_view control)
{
    const QFont f = findControl(screen, control)->font();
    // pixelSize() is -1 for a font that was set in points, so the height means something only for
    // fonts set in pixels.
    return {f.pixelSize(), f.bold(), f.italic()};
}

bool captionFits(std::string_view screen, std::string_view label) { return findAs<LabelWidget>(screen, label)->captionFits(); }

std::u16string text(std::string_view screen, std::string_view textBox)
{
    return forms::qt::fromQString(findAs<TextBoxWidget>(screen, textBox)->text());
}

std::string focused()
{
    settle();
    QWidget* focus = QApplication::focusWidget();
    // Focus inside a message box or another unnamed window counts as none, because the focused
    // widget's window must be a screen.
    return focus && isScreen(focus->window()) ? focus->objectName().toStdString() : std::string();
}

void click(std::string_view screen, std::string_view control, Button button)
{
    QWidget* w = findControl(screen, control);
    // The click goes to a point of the screen, not to the named control: if another control covers
    // the centre, that one gets the click. A control at (40, 60), 100 by 25, is clicked at (90,
    // 72).
    clickAt(screen, rectOf(w->geometry()).centre(), button);
}

void clickAt(std::string_view screen, Point at, Button button)
{
    QTest::mouseClick(windowOf(screen), qtButton(button), {}, point(at));
    settle();
}

void press(std::string_view screen, Point at, Button button, unsigned modifiers)
{
    // Press and release are separate calls, so a test can move the mouse between them and let go
    // over another control.
    QTest::mousePress(windowOf(screen), qtButton(button), qtModifiers(modifiers), point(at));
    settle();
}

void release(std::string_view screen, Point at, Button button, unsigned modifiers)
{
    QTest::mouseRelease(windowOf(screen), qtButton(button), qtModifiers(modifiers), point(at));
    settle();
}

void moveMouse(std::string_view screen, Point to)
{
    QTest::mouseMove(windowOf(screen), point(to));
    settle();
}

void key(Key key, unsigned modifiers, char16_t letter)
{
    // A Qt key event carries both a key code and the text it produces; widgets may act on either,
    // so both are filled in as a keyboard would.
    Qt::Key code = Qt::Key_unknown;
    QString text;
    switch (key) {
    // Qt reports Shift+Tab as a key of its own, Backtab; the Shift modifier still goes along with
    // it.
    case Key::Tab: code = (modifiers & Shift) ? Qt::Key_Backtab : Qt::Key_Tab; break;
    case Key::Space: code = Qt::Key_Space; text = QStringLiteral(" "); break;
    case Key::Enter: code = Qt::Key_Return; text = QStringLiteral("\r"); break;
    case Key::KeypadEnter: code = Qt::Key_Enter; text = QStringLiteral("\r"); break;
    case Key::Escape: code = Qt::Key_Escape; text = QString(QChar(0x1b)); break;
    case Key::Down: code = Qt::Key_Down; break;
    case Key::Letter: {
        const QChar c(letter);
        // Qt's codes for letter keys are the upper-case letters' Unicode values: 'a' (0x61) gives
        // 0x41, which is Qt::Key_A.
        code = Qt::Key(c.toUpper().unicode());
        // With Control or Alt held, the key carries no text, so it acts as a shortcut and is not
        // typed as a letter.
        text = (modifiers & (Control | Alt)) ? QString() : QString(c);
        break;
    }
    }
    Qt::KeyboardModifiers m = qtModifiers(modifiers);
    // Marks the key as coming from the keypad, which sets it apart from the main Enter beyond its
    // key code.
    if (key == Key::KeypadEnter)
        m |= Qt::KeypadModifier;
    // The target is looked up once, so the press and the release both go to the same widget, even
    // if the press moves the focus.
    QTest::sendKeyEvent(QTest::Click, keyTarget(), code, text, m);
    settle();
}

void type(std::u16string_view text)
{
    // QTest::keyClicks gives up on non-ASCII text, so each character is a key of its own.
    for (const char16_t unit : text) {
        // Works by UTF-16 units, so a character outside the basic plane arrives as two keys.
        // keyTarget() is asked anew for each unit: if one character moves the focus, the next goes
        // to the newly focused control.
        const QChar c(unit);
        const Qt::Key code = c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, keyTarget(), code, QString(c), Qt::NoModifier);
    }
    settle();
}

std::u16string paste(std::string_view screen, std::string_view textBox, std::u16string_view text)
{
    // Looked up first, so that a wrong name or kind throws before the clipboard is changed.
    auto* box = findAs<TextBoxWidget>(screen, textBox);
    QGuiApplication::clipboard()->setText(forms::qt::toQString(text));
    const std::u16string offered = forms::qt::fromQString(QGuiApplication::clipboard()->text());
    // The selection is what makes the paste replace the old text instead of adding to it.
    box->selectAll();
    // An empty text is put in by deleting the selection, so the result does not depend on what a
    // paste from an empty clipboard does.
    if (text.empty())
        box->del();
    else
        box->paste();
    settle();
    return offered;
}

}  // namespace driver
