// The forms interface on the plain Win32 API: the screen window, the control adapters, the builder
// that turns a screen's table into windows, the application with its message loop, and the end of
// the program.
//
// The program declares no DPI awareness: on a display set above 96 dots per inch Windows scales
// each screen as a whole, so its layout in pixels, its fonts and its pictures stay together and no
// text is ever cut by a label that did not grow with it.
#include "forms/win32/controls.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace forms {
namespace win32 {
namespace {

constexpr wchar_t ScreenClass[] = L"OrvalinyScreen";
constexpr wchar_t OwnerClass[] = L"OrvalinyOwner";
// Posted by a screen that has been minimised, to come back once the minimising is over.
constexpr UINT RestoreMessage = WM_APP + 1;

constexpr DWORD ScreenStyle = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD ScreenExStyle = WS_EX_DLGMODALFRAME;

class ScreenWindow;

// The toolkit's state for the life of the program.
struct Toolkit {
    HWND owner = nullptr;  // the hidden top-level window that owns every screen
    HBRUSH blue = nullptr;
    HICON bigIcon = nullptr, smallIcon = nullptr;
    std::vector<ScreenWindow*> screens;  // in the order they were made
    std::optional<int> ended;            // set by the end of the program, cleared when run() returns it
};

Toolkit& toolkit()
{
    static Toolkit t;
    return t;
}

void endWith(int code)
{
    if (!toolkit().ended)
        toolkit().ended = code;
}

// A top-level window that goes with its owner object. The window procedure stops reaching the
// object first, since the object is already partly gone when the window is destroyed.
struct OwnedWindow {
    HWND hwnd = nullptr;
    OwnedWindow() = default;
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;
    ~OwnedWindow()
    {
        if (!hwnd)
            return;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        DestroyWindow(hwnd);
    }
};

template <class Interface>
class Adapter : public Interface {
public:
    Adapter(ScreenWindow& screen, Widget& widget) : screen_(screen), widget_(widget) {}
    void setVisible(bool visible) override;
    bool isVisible() const override { return widget_.shown(); }

protected:
    ScreenWindow& screen_;
    Widget& widget_;
};

class LabelAdapter final : public Adapter<Label> {
public:
    using Adapter::Adapter;
    void setCaption(std::u16string_view caption) override { widget_.setCaption(caption); }
    std::u16string caption() const override { return widget_.caption; }
    void setBackColor(Colour colour) override { widget_.setBackColour(colour); }
    Colour backColor() const override { return widget_.back; }
    void onMouseDown(Handler handler) override { widget_.mouseDown = std::move(handler); }
    void onMouseUp(Handler handler) override { widget_.mouseUp = std::move(handler); }
};

class TextBoxAdapter final : public Adapter<TextBox> {
public:
    using Adapter::Adapter;
    std::u16string text() const override
    {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(widget_.hwnd)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(widget_.hwnd, text.data(), static_cast<int>(text.size()))));
        return fromWide(text);
    }
};

class ButtonAdapter final : public Adapter<CommandButton> {
public:
    using Adapter::Adapter;
    void onClick(Handler handler) override { widget_.click = std::move(handler); }
};

class PictureAdapter final : public Adapter<PictureBox> {
public:
    using Adapter::Adapter;
    void onClick(Handler handler) override { widget_.click = std::move(handler); }
};

class ScreenWindow final : public Screen {
public:
    explicit ScreenWindow(const ScreenTable& table);
    ~ScreenWindow() override;

    Label& label(std::string_view name) override { return find<Label>(name); }
    TextBox& textBox(std::string_view name) override { return find<TextBox>(name); }
    CommandButton& button(std::string_view name) override { return find<CommandButton>(name); }
    PictureBox& picture(std::string_view name) override { return find<PictureBox>(name); }
    void show() override;
    void hide() override;
    bool isVisible() const override { return window_.hwnd && IsWindowVisible(window_.hwnd); }

    const std::string& name() const { return name_; }
    HWND hwnd() const { return window_.hwnd; }
    const std::vector<Widget*>& stacking() const { return stacking_; }
    const std::vector<Widget*>& tabStops() const { return tabStops_; }
    Widget* widget(std::string_view name) const;
    void setIcons(HICON big, HICON small);
    // Tab and Shift+Tab: the next or previous shown stop after `from`.
    void moveFocus(bool forward, HWND from);
    void setShown(Widget& widget, bool visible);

    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    template <class T>
    T& find(std::string_view name)
    {
        const auto it = byName_.find(name);
        T* control = it == byName_.end() ? nullptr : dynamic_cast<T*>(it->second);
        if (!control)
            throw std::invalid_argument("no such control: " + std::string(name));
        return *control;
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    Widget* child(LPARAM lParam) const;
    Widget* firstShownStop() const;
    void rememberFocus();
    void giveBackFocus();
    void centre();

    std::string name_;
    // The widgets outlive the windows, whose fonts and brushes they hold.
    std::vector<std::unique_ptr<Widget>> widgets_;
    std::vector<std::unique_ptr<Control>> adapters_;
    std::map<std::string, Control*, std::less<>> byName_;
    std::vector<Widget*> stacking_;  // from the bottom to the top
    std::vector<Widget*> tabStops_;  // in tab order
    OwnedWindow window_;
    HWND focus_ = nullptr;  // the control that had the focus when the screen was hidden or left
    bool shownBefore_ = false;
};

template <class Interface>
void Adapter<Interface>::setVisible(bool visible)
{
    screen_.setShown(widget_, visible);
}

ScreenWindow::ScreenWindow(const ScreenTable& table) : name_(table.name)
{
    // A wrong table is refused before anything is made of it.
    std::set<std::string_view> names;
    for (const ControlRow& row : table.controls)
        if (!names.insert(row.name).second)
            throw std::invalid_argument("two controls named " + std::string(row.name));

    RECT frame{0, 0, pixels(table.width), pixels(table.height)};
    AdjustWindowRectEx(&frame, ScreenStyle, FALSE, ScreenExStyle);
    // Owned by the program's hidden window, the screen has no task-bar button of its own.
    window_.hwnd = CreateWindowExW(ScreenExStyle, ScreenClass, toWide(table.caption).c_str(), ScreenStyle,
                                   CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                   toolkit().owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window_.hwnd)
        throw std::runtime_error("cannot make the window of screen " + name_);
    SetWindowLongPtrW(window_.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    // The fixed frame cannot be sized, minimised or maximised from its menu either; Move and Close
    // stay.
    HMENU menu = GetSystemMenu(window_.hwnd, FALSE);
    for (UINT command : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE})
        DeleteMenu(menu, command, MF_BYCOMMAND);
    setIcons(toolkit().bigIcon, toolkit().smallIcon);

    std::vector<Widget*> pictures;
    for (std::size_t i = 0; i < table.controls.size(); ++i) {
        const ControlRow& row = table.controls[i];
        auto widget = std::make_unique<Widget>(row, i);
        Widget& w = *widget;
        widgets_.push_back(std::move(widget));
        createWindow(w, window_.hwnd);
        std::unique_ptr<Control> adapter;
        switch (row.kind) {
        case Kind::Label: adapter = std::make_unique<LabelAdapter>(*this, w); break;
        case Kind::TextBox: adapter = std::make_unique<TextBoxAdapter>(*this, w); break;
        case Kind::CommandButton: adapter = std::make_unique<ButtonAdapter>(*this, w); break;
        case Kind::PictureBox: adapter = std::make_unique<PictureAdapter>(*this, w); break;
        }
        byName_.emplace(w.name, adapter.get());
        adapters_.push_back(std::move(adapter));
        if (row.kind == Kind::PictureBox)
            pictures.push_back(&w);
        else
            stacking_.push_back(&w);
        if (row.kind != Kind::Label)
            tabStops_.push_back(&w);
    }
    // A later row stands over an earlier one, and picture boxes over everything else. The z-order
    // is set explicitly, each window raised to the top in turn, from the bottom up.
    stacking_.insert(stacking_.end(), pictures.begin(), pictures.end());
    for (Widget* w : stacking_)
        SetWindowPos(w->hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    std::stable_sort(tabStops_.begin(), tabStops_.end(), [](const Widget* a, const Widget* b) { return a->tab < b->tab; });

    toolkit().screens.push_back(this);
}

ScreenWindow::~ScreenWindow()
{
    auto& screens = toolkit().screens;
    screens.erase(std::remove(screens.begin(), screens.end(), this), screens.end());
}

Widget* ScreenWindow::widget(std::string_view name) const
{
    for (const auto& w : widgets_)
        if (w->name == name)
            return w.get();
    return nullptr;
}

void ScreenWindow::setIcons(HICON big, HICON small)
{
    if (!window_.hwnd)
        return;
    SendMessageW(window_.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(window_.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

Widget* ScreenWindow::firstShownStop() const
{
    for (Widget* w : tabStops_)
        if (w->shown())
            return w;
    return nullptr;
}

void ScreenWindow::moveFocus(bool forward, HWND from)
{
    const auto n = static_cast<std::ptrdiff_t>(tabStops_.size());
    std::ptrdiff_t at = -1;
    for (std::ptrdiff_t i = 0; i < n; ++i)
        if (tabStops_[static_cast<std::size_t>(i)]->hwnd == from)
            at = i;
    if (at < 0)
        at = forward ? -1 : n;  // from none, Tab goes to the first stop and Shift+Tab to the last
    for (std::ptrdiff_t step = 1; step <= n; ++step) {
        const std::ptrdiff_t i = ((at + (forward ? step : -step)) % n + n) % n;
        Widget* w = tabStops_[static_cast<std::size_t>(i)];
        if (w->shown()) {
            SetFocus(w->hwnd);
            return;
        }
    }
}

void ScreenWindow::setShown(Widget& w, bool visible)
{
    if (w.shown() == visible)
        return;
    const bool hadFocus = !visible && GetFocus() == w.hwnd;
    ShowWindow(w.hwnd, visible ? SW_SHOWNA : SW_HIDE);
    if (focus_ == w.hwnd && !visible)
        focus_ = nullptr;
    // A control that is taken away hands the focus on to the next shown stop, or to the screen
    // when there is none.
    if (hadFocus) {
        moveFocus(true, w.hwnd);
        const HWND focus = GetFocus();
        if (!focus || focus == w.hwnd)
            SetFocus(window_.hwnd);
    }
}

void ScreenWindow::rememberFocus()
{
    const HWND focus = GetFocus();
    if (focus && IsChild(window_.hwnd, focus))
        focus_ = focus;
}

void ScreenWindow::giveBackFocus()
{
    const Widget* w = focus_ ? Widget::of(focus_) : nullptr;
    if (!w || !w->shown())
        w = firstShownStop();
    const HWND target = w ? w->hwnd : window_.hwnd;
    if (GetFocus() != target)
        SetFocus(target);
}

void ScreenWindow::centre()
{
    RECT work{}, frame{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(window_.hwnd, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    SetWindowPos(window_.hwnd, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ScreenWindow::show()
{
    if (!window_.hwnd)
        return;
    if (!shownBefore_) {
        shownBefore_ = true;
        centre();
        if (Widget* first = firstShownStop())
            focus_ = first->hwnd;
    }
    // Shown, activated, and with the remembered control focused again.
    ShowWindow(window_.hwnd, SW_SHOW);
    SetForegroundWindow(window_.hwnd);
    giveBackFocus();
}

void ScreenWindow::hide()
{
    if (!window_.hwnd)
        return;
    rememberFocus();
    ShowWindow(window_.hwnd, SW_HIDE);
}

Widget* ScreenWindow::child(LPARAM lParam) const
{
    const auto hwnd = reinterpret_cast<HWND>(lParam);
    if (!hwnd || GetParent(hwnd) != window_.hwnd)
        return nullptr;
    return Widget::of(hwnd);
}

LRESULT ScreenWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND hwnd = window_.hwnd;
    switch (message) {
    case WM_ERASEBKGND: {
        RECT r{};
        GetClientRect(hwnd, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, toolkit().blue);
        return 1;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        if (Widget* w = child(lParam))
            return reinterpret_cast<LRESULT>(controlColours(*w, reinterpret_cast<HDC>(wParam)));
        break;
    case WM_DRAWITEM:
        if (Widget* w = child(reinterpret_cast<LPARAM>(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem))) {
            drawButton(*w, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED)
            if (Widget* w = child(lParam); w && w->kind == Kind::CommandButton)
                runHandler(w->click);
        return 0;
    case WM_ACTIVATE:
        // As a dialog does: the focus is noted when the screen is left and given back when it is
        // active again, instead of going to the screen's own window.
        if (LOWORD(wParam) == WA_INACTIVE)
            rememberFocus();
        else if (!HIWORD(wParam))
            giveBackFocus();
        return 0;
    case WM_SETFOCUS:
        // The screen's own window holds the focus only while none of its controls can.
        if (firstShownStop())
            giveBackFocus();
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_SIZE:
            return 0;
        default:
            break;
        }
        break;
    case WM_SIZE:
        // A screen has no task-bar button to be brought back by, so one that the window system
        // minimises all the same comes straight back.
        if (wParam == SIZE_MINIMIZED)
            PostMessageW(hwnd, RestoreMessage, 0, 0);
        return 0;
    case RestoreMessage:
        if (IsIconic(hwnd)) {
            ShowWindow(hwnd, SW_RESTORE);
            SetForegroundWindow(hwnd);
        }
        return 0;
    case WM_CLOSE:
        // The close box, Alt+F4 and the system menu's Close end the program, as the game's own
        // last button does.
        hide();
        endWith(0);
        return 0;
    default:
        break;
    }
    if (isButtonDown(message) || isButtonUp(message)) {
        // A press on the screen's background keeps the mouse too: its release over a label is
        // none of the label's business.
        holdMouse(hwnd, message, wParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ScreenWindow::proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<ScreenWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Destroyed with its owner: the screen keeps its controls' data but has no window now.
        self->window_.hwnd = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return guarded([&] { return self->handle(message, wParam, lParam); });
}

ScreenWindow* screenOf(HWND hwnd)
{
    const HWND root = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    for (ScreenWindow* s : toolkit().screens)
        if (s->hwnd() == root)
            return s;
    return nullptr;
}

ScreenWindow* findScreen(std::string_view name)
{
    const auto& screens = toolkit().screens;
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if ((*it)->name() == name)
            return *it;
    return nullptr;
}

LRESULT CALLBACK ownerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The icon of the size asked for, from the bytes of an icon file: the system picks the image
// from the file's directory as it would from a resource's.
HICON iconFromFile(std::span<const std::uint8_t> file, int size)
{
    constexpr std::size_t Header = 6, FileEntry = 16, ResourceEntry = 14;
    if (file.size() < Header || file[2] != 1 || file[3] != 0)
        return nullptr;
    const std::size_t count = file[4] | (file[5] << 8);
    if (count == 0 || file.size() < Header + count * FileEntry)
        return nullptr;
    // The directory as a resource holds it: the same fields, with an image number in place of the
    // file offset.
    std::vector<BYTE> directory(Header + count * ResourceEntry);
    std::copy_n(file.begin(), Header, directory.begin());
    for (std::size_t i = 0; i < count; ++i) {
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(Header + i * FileEntry), 12,
                    directory.begin() + static_cast<std::ptrdiff_t>(Header + i * ResourceEntry));
        directory[Header + i * ResourceEntry + 12] = static_cast<BYTE>(i + 1);
    }
    const int id = LookupIconIdFromDirectoryEx(directory.data(), TRUE, size, size, LR_DEFAULTCOLOR);
    if (id < 1 || static_cast<std::size_t>(id) > count)
        return nullptr;
    const std::uint8_t* entry = file.data() + Header + static_cast<std::size_t>(id - 1) * FileEntry;
    auto word32 = [](const std::uint8_t* p) {
        return static_cast<std::size_t>(p[0] | (p[1] << 8) | (p[2] << 16)) | (static_cast<std::size_t>(p[3]) << 24);
    };
    const std::size_t bytes = word32(entry + 8), offset = word32(entry + 12);
    if (offset > file.size() || bytes > file.size() - offset)
        return nullptr;
    std::vector<BYTE> image(file.begin() + static_cast<std::ptrdiff_t>(offset),
                            file.begin() + static_cast<std::ptrdiff_t>(offset + bytes));
    return CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, 0x00030000, size, size,
                                    LR_DEFAULTCOLOR);
}

}  // namespace

// --- Shared with the controls -------------------------------------------------------------------

void reportError(std::u16string_view what)
{
    // The error ends the program before anything else can run, the message box's own loop included.
    endWith(1);
    const std::u16string text = u"Программа остановлена из-за ошибки:\n" + std::u16string(what);
    const HWND active = GetActiveWindow();
    MessageBoxW(screenOf(active) ? active : nullptr, toWide(text).c_str(), L"ОРВАЛИНЫ", MB_ICONERROR | MB_OK);
}

void runHandler(const Handler& handler)
{
    if (!handler || toolkit().ended)
        return;
    std::u16string what;
    try {
        // A copy, so that a handler that replaces itself does not pull the rug from under itself.
        const Handler call = handler;
        call();
        return;
    } catch (const std::exception& e) {
        what = fromUtf8(e.what());
    } catch (...) {
        what = u"unknown error";
    }
    reportError(what);
}

// --- For the test driver ------------------------------------------------------------------------

std::vector<std::string> screenNames()
{
    std::vector<std::string> names;
    for (const ScreenWindow* s : toolkit().screens)
        names.push_back(s->name());
    return names;
}

HWND screenWindow(std::string_view screen)
{
    const ScreenWindow* s = findScreen(screen);
    return s ? s->hwnd() : nullptr;
}

std::vector<ControlInfo> controls(std::string_view screen)
{
    std::vector<ControlInfo> result;
    if (const ScreenWindow* s = findScreen(screen))
        for (const Widget* w : s->stacking())
            result.push_back({w->name, w->kind, w->hwnd, w->tab, w->font, w->fore, w->back});
    return result;
}

HWND controlWindow(std::string_view screen, std::string_view control)
{
    const ScreenWindow* s = findScreen(screen);
    const Widget* w = s ? s->widget(control) : nullptr;
    return w ? w->hwnd : nullptr;
}

std::vector<HWND> tabOrder(std::string_view screen)
{
    std::vector<HWND> result;
    if (const ScreenWindow* s = findScreen(screen))
        for (const Widget* w : s->tabStops())
            result.push_back(w->hwnd);
    return result;
}

std::optional<int> programEnded() { return toolkit().ended; }

bool preTranslate(MSG& msg)
{
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB)
        return false;
    ScreenWindow* screen = screenOf(msg.hwnd);
    if (!screen)
        return false;
    // The screen's own tab order, not the dialog manager's, which would follow the z-order; Ctrl+Tab
    // does nothing.
    if (GetKeyState(VK_CONTROL) >= 0)
        screen->moveFocus(GetKeyState(VK_SHIFT) >= 0, GetFocus());
    return true;
}

namespace {

void dispatch(MSG& msg)
{
    if (preTranslate(msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}

}  // namespace

void pumpMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            endWith(static_cast<int>(msg.wParam));
        else
            dispatch(msg);
    }
}

}  // namespace win32

std::unique_ptr<Screen> createScreen(const ScreenTable& table)
{
    return std::make_unique<win32::ScreenWindow>(table);
}

struct Application::Impl {};

Application::Application() : impl_(std::make_unique<Impl>())
{
    using namespace win32;
    Toolkit& t = toolkit();
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    registerClass(instance, ScreenClass, &ScreenWindow::proc);
    registerClass(instance, OwnerClass, &ownerProc);
    registerPictureClass(instance);
    if (!t.blue)
        t.blue = CreateSolidBrush(toColorRef(Blue));
    // Never shown: it owns the screens so that none of them has a task-bar button.
    t.owner = CreateWindowExW(0, OwnerClass, L"ОРВАЛИНЫ", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr);
    if (!t.owner)
        throw std::runtime_error("cannot make the program's window");
    // The program file carries the icon as its resource 1, the same icon file that setIcon() is
    // given.
    t.bigIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                              GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    t.smallIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                LR_DEFAULTCOLOR));
}

Application::~Application()
{
    using namespace win32;
    Toolkit& t = toolkit();
    if (t.owner)
        DestroyWindow(t.owner);
    t.owner = nullptr;
    for (HICON* icon : {&t.bigIcon, &t.smallIcon}) {
        if (*icon)
            DestroyIcon(*icon);
        *icon = nullptr;
    }
}

void Application::setIcon(std::span<const std::uint8_t> iconFile)
{
    using namespace win32;
    Toolkit& t = toolkit();
    // The resource holds this same file, so the bytes are needed only by a program file without
    // it, such as a test's.
    if (t.bigIcon && t.smallIcon)
        return;
    if (!t.bigIcon)
        t.bigIcon = iconFromFile(iconFile, GetSystemMetrics(SM_CXICON));
    if (!t.smallIcon)
        t.smallIcon = iconFromFile(iconFile, GetSystemMetrics(SM_CXSMICON));
    for (ScreenWindow* s : t.screens)
        s->setIcons(t.bigIcon, t.smallIcon);
}

int Application::run()
{
    using namespace win32;
    Toolkit& t = toolkit();
    while (!t.ended) {
        MSG msg;
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0)
            endWith(static_cast<int>(msg.wParam));
        else if (got < 0)
            endWith(1);
        else
            dispatch(msg);
    }
    const int code = *t.ended;
    t.ended.reset();
    return code;
}

void endProgram() { win32::endWith(0); }

}  // namespace forms
