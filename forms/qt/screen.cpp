// The forms interface on Qt Widgets: the Screen window, the control adapters, the builder that
// turns a screen's table into widgets, and the application object.
#include "forms/qt/widgets.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace forms {
namespace qt {
namespace {

class ScreenWindow final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The close box and the window manager's close command end the program, as the game's
        // own last button does: no screen is ever left hidden with nothing on the display.
        event->accept();
        endProgram();
    }

    void changeEvent(QEvent* event) override
    {
        // Some window managers offer to minimise any window. A screen has no task-bar button to
        // bring it back by, so it comes straight back instead of leaving the pupil with nothing.
        if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
            QTimer::singleShot(0, this, [this] {
                setWindowState(windowState() & ~Qt::WindowMinimized);
                activateWindow();
            });
        QWidget::changeEvent(event);
    }
};

class QtLabel final : public Label {
public:
    explicit QtLabel(LabelWidget* w) : w_(w) {}
    void setVisible(bool visible) override { w_->setVisible(visible); }
    bool isVisible() const override { return !w_->isHidden(); }
    void setCaption(std::u16string_view caption) override { w_->setCaption(toQString(caption)); }
    std::u16string caption() const override { return fromQString(w_->caption()); }
    void setBackColor(Colour colour) override { w_->setBackColor(toQColor(colour)); }
    Colour backColor() const override { return fromQColor(w_->backColor()); }
    void onMouseDown(Handler handler) override { w_->mouseDown = std::move(handler); }
    void onMouseUp(Handler handler) override { w_->mouseUp = std::move(handler); }

private:
    LabelWidget* w_;
};

class QtTextBox final : public TextBox {
public:
    explicit QtTextBox(TextBoxWidget* w) : w_(w) {}
    void setVisible(bool visible) override { w_->setVisible(visible); }
    bool isVisible() const override { return !w_->isHidden(); }
    std::u16string text() const override { return fromQString(w_->text()); }

private:
    TextBoxWidget* w_;
};

class QtButton final : public CommandButton {
public:
    explicit QtButton(ButtonWidget* w) : w_(w) {}
    void setVisible(bool visible) override { w_->setVisible(visible); }
    bool isVisible() const override { return !w_->isHidden(); }
    void onClick(Handler handler) override { w_->clickHandler = std::move(handler); }

private:
    ButtonWidget* w_;
};

class QtPicture final : public PictureBox {
public:
    explicit QtPicture(PictureWidget* w) : w_(w) {}
    void setVisible(bool visible) override { w_->setVisible(visible); }
    bool isVisible() const override { return !w_->isHidden(); }
    void onClick(Handler handler) override { w_->clickHandler = std::move(handler); }

private:
    PictureWidget* w_;
};

// Keeps the screens off the task bar and the pager: the game shows one window at a time and is
// not meant to be switched away from.
void skipTaskBar(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    // The atoms are asked for together and once for the program: each answer is a round trip to
    // the X server, and every screen needs the same three.
    static xcb_connection_t* internedFor = nullptr;
    static xcb_atom_t atoms[3] = {};
    if (internedFor != connection) {
        const char* const names[] = {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
        xcb_intern_atom_cookie_t cookies[3];
        for (int i = 0; i < 3; ++i)
            cookies[i] = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
        for (int i = 0; i < 3; ++i) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
            atoms[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
        }
        internedFor = connection;
    }
    const xcb_atom_t states[] = {atoms[1], atoms[2]};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window->winId()), atoms[0],
                        XCB_ATOM_ATOM, 32, 2, states);
    xcb_flush(connection);
}

class QtScreen final : public Screen {
public:
    explicit QtScreen(const ScreenTable& table);
    ~QtScreen() override = default;

    Label& label(std::string_view name) override { return find<Label>(name); }
    TextBox& textBox(std::string_view name) override { return find<TextBox>(name); }
    CommandButton& button(std::string_view name) override { return find<CommandButton>(name); }
    PictureBox& picture(std::string_view name) override { return find<PictureBox>(name); }
    void show() override;
    void hide() override;
    bool isVisible() const override { return window_->isVisible(); }

private:
    template <class T>
    T& find(std::string_view name)
    {
        const auto it = controls_.find(name);
        T* control = it == controls_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
        if (!control)
            throw std::invalid_argument("no such control: " + std::string(name));
        return *control;
    }

    std::unique_ptr<ScreenWindow> window_;
    std::map<std::string, std::unique_ptr<Control>, std::less<>> controls_;
    bool shownBefore_ = false;
    // Qt moves a hidden window's focus on by itself when another window is made meanwhile, so the
    // screen keeps its own note of which control had the focus.
    QPointer<QWidget> focusWhenHidden_;
};

QtScreen::QtScreen(const ScreenTable& table) : window_(std::make_unique<ScreenWindow>())
{
    QWidget* w = window_.get();
    w->setObjectName(QString::fromUtf8(table.name.data(), static_cast<qsizetype>(table.name.size())));
    w->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    w->setWindowTitle(toQString(table.caption));
    w->setFixedSize(pixels(table.width), pixels(table.height));
    QPalette colours = w->palette();
    colours.setColor(QPalette::Window, toQColor(Blue));
    w->setPalette(colours);
    w->setAutoFillBackground(true);

    // Controls are made in table order, so a later row is drawn over an earlier one where they
    // overlap; picture boxes are raised over everything else.
    std::vector<std::pair<int, QWidget*>> tabStops;
    std::vector<QWidget*> pictures;
    for (const ControlRow& row : table.controls) {
        std::unique_ptr<Control> control;
        QWidget* widget = nullptr;
        switch (row.kind) {
        case Kind::Label: {
            auto* label = new LabelWidget(row, w);
            control = std::make_unique<QtLabel>(label);
            widget = label;
            break;
        }
        case Kind::TextBox: {
            auto* box = new TextBoxWidget(row, w);
            control = std::make_unique<QtTextBox>(box);
            widget = box;
            break;
        }
        case Kind::CommandButton: {
            auto* button = new ButtonWidget(row, w);
            control = std::make_unique<QtButton>(button);
            widget = button;
            break;
        }
        case Kind::PictureBox: {
            auto* picture = new PictureWidget(row, w);
            control = std::make_unique<QtPicture>(picture);
            widget = picture;
            pictures.push_back(picture);
            break;
        }
        }
        if (row.kind != Kind::Label)
            tabStops.emplace_back(row.tab, widget);
        const auto [it, added] = controls_.emplace(std::string(row.name), std::move(control));
        if (!added)
            throw std::invalid_argument("two controls named " + std::string(row.name));
    }
    for (QWidget* picture : pictures)
        picture->raise();

    std::stable_sort(tabStops.begin(), tabStops.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < tabStops.size(); ++i)
        QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);
    // Qt would give the first focus to the first focusable widget created, not the first of the
    // tab order.
    if (!tabStops.empty())
        tabStops.front().second->setFocus(Qt::OtherFocusReason);
}

// The screen hidden last, which keeps its backing store while it is hidden.
QPointer<QWidget> leftLast;

void QtScreen::hide()
{
    focusWhenHidden_ = window_->focusWidget();
    window_->hide();
    leftLast = window_.get();
    // Qt paints every control of a window again when it is shown, so what a hidden screen keeps
    // of its last frame is only ever painted over. Its labels' images go at once, but for those of
    // large text, which would otherwise be drawn from outlines at every showing.
    for (auto* label : window_->findChildren<LabelWidget*>(Qt::FindDirectChildrenOnly))
        if (!label->drawsOutlines())
            label->releaseCache();
}

// A hidden screen's backing store (the whole client area, 2 MB, shared with the X server) is
// given up, but for the screen left last: a pupil most often goes straight back to it (a help
// screen and its level), and making a new store costs more than painting the screen.
void releaseHiddenStores(const QWidget* shown)
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == shown || w == leftLast || !w->isHidden() || !dynamic_cast<ScreenWindow*>(w))
            continue;
        if (QBackingStore* store = w->backingStore(); store && store->size() != QSize(1, 1))
            store->resize(QSize(1, 1));
    }
}

void QtScreen::show()
{
    QWidget* w = window_.get();
    if (!shownBefore_) {
        shownBefore_ = true;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        w->move(available.center() - QPoint(w->width() / 2, w->height() / 2));
        skipTaskBar(w);
    }
    w->show();
    // Before the screen is painted, so that a walk through the screens holds no more than two
    // stores at a time.
    releaseHiddenStores(w);
    // A window shown again is not activated by itself, and only the active window gives back the
    // focus that it had when it was hidden.
    w->activateWindow();
    if (focusWhenHidden_ && !focusWhenHidden_->isHidden())
        focusWhenHidden_->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace
}  // namespace qt

std::unique_ptr<Screen> createScreen(const ScreenTable& table) { return std::make_unique<qt::QtScreen>(table); }

namespace qt {
namespace {

// Set by the end of the program, and cleared when run() returns it.
std::optional<int> ended;

// Leaves the event loop that is running, if one is. Qt starts no loop at all once it has been told
// to quit, not even a message box's, and run() returns at once for a program that has ended.
void leaveLoop(int code)
{
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(code);
}

void endWith(int code)
{
    if (ended)
        return;
    ended = code;
    leaveLoop(code);
}

}  // namespace

std::optional<int> programEnded() { return ended; }

void runHandler(const Handler& handler)
{
    if (!handler || ended)
        return;
    QString error;
    try {
        handler();
        return;
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    } catch (...) {
        error = QStringLiteral("unknown error");
    }
    // The error goes no further than this: Qt's event dispatch must never see an exception. The
    // program has ended from here on, so no handler runs while the message shows; the loop is
    // left only once it has been read, or the message box would close as soon as it opened.
    ended = 1;
    QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("ОРВАЛИНЫ"),
                          QStringLiteral("Программа остановлена из-за ошибки:\n") + error);
    leaveLoop(1);
}

}  // namespace qt

struct Application::Impl {
    // Qt wants the command line; the game takes none, so Qt gets the program's name alone.
    int argc = 1;
    char name[9] = "orvaliny";
    char* argv[2] = {name, nullptr};
    QApplication app{argc, argv};
    QTranslator translator;
};

Application::Application() : impl_(std::make_unique<Impl>())
{
    QApplication::setQuitOnLastWindowClosed(false);
    // The same look on every desktop: Fusion with its own palette, whatever theme the machine has.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    // The text boxes' context menu speaks Russian, like the rest of the game.
    if (impl_->translator.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&impl_->translator);
    qt::publishLabelsToAccessibility();
}

Application::~Application() = default;

void Application::setIcon(std::span<const std::uint8_t> iconFile)
{
    // Read here rather than by Qt's ICO reader, which would first load every image plug-in.
    QIcon icon;
    for (const QImage& image : qt::imagesFromIcon(iconFile))
        icon.addPixmap(QPixmap::fromImage(image));
    QApplication::setWindowIcon(icon);
}

int Application::run()
{
    const int result = qt::ended ? *qt::ended : QApplication::exec();
    const int code = qt::ended.value_or(result);
    qt::ended.reset();
    return code;
}

void endProgram() { qt::endWith(0); }

}  // namespace forms
