// The test driver on Win32, under Wine: screens and controls are the windows that the toolkit made
// for them, found by name through forms/win32/internal.h.
//
// Input goes in through SendInput, the way a mouse and a keyboard put it into the system's input
// queue: the system then decides, as for a person, which window gets each message (the window
// under the pointer, or the one that holds the mouse capture; the focused control for keys), and
// turns key presses into characters. After each action the driver runs the toolkit's own message
// pump, which does the screens' Tab handling, until nothing is left to do.
//
// The message box that the toolkit shows for an error runs its own modal loop: a timer of this
// thread, which that loop dispatches too, reads the box's text and closes it as a person would.
#include "tests/driver.h"

#include "forms/win32/internal.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace driver {
namespace {

using forms::win32::ControlInfo;

// --- Finding screens and controls ------------------------------------------------------------------

HWND screenWindow(std::string_view screen)
{
    if (HWND hwnd = forms::win32::screenWindow(screen))
        return hwnd;
    throw std::invalid_argument("no screen " + std::string(screen));
}

ControlInfo controlInfo(std::string_view screen, std::string_view control)
{
    screenWindow(screen);
    for (ControlInfo& info : forms::win32::controls(screen))
        if (info.name == control)
            return info;
    throw std::invalid_argument("no control " + std::string(control) + " on " + std::string(screen));
}

HWND controlWindow(std::string_view screen, std::string_view control, forms::Kind kind)
{
    const ControlInfo info = controlInfo(screen, control);
    if (info.kind != kind)
        throw std::invalid_argument(std::string(control) + " is not of the kind asked for");
    return info.hwnd;
}

forms::Colour colour(COLORREF c) { return {GetRValue(c), GetGValue(c), GetBValue(c)}; }

std::u16string windowText(HWND hwnd)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return {text.begin(), text.end()};
}

// A point of a screen's client area on the display.
POINT onDisplay(std::string_view screen, Point at)
{
    POINT p{at.x, at.y};
    ClientToScreen(screenWindow(screen), &p);
    return p;
}

// --- The message boxes of errors ---------------------------------------------------------------------

std::u16string errorMessages;

// The text of a message box: the system gives its text control the identifier 0xFFFF; failing
// that, the longest text of its static controls.
std::u16string messageBoxText(HWND box)
{
    if (HWND text = GetDlgItem(box, 0xFFFF))
        return windowText(text);
    std::u16string longest;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        if (std::wstring_view(className) == L"Static")
            if (std::u16string text = windowText(child); text.size() > longest.size())
                longest = text;
    }
    return longest;
}

BOOL CALLBACK answerMessageBox(HWND hwnd, LPARAM)
{
    wchar_t className[8] = {};
    GetClassNameW(hwnd, className, 8);
    if (std::wstring_view(className) == L"#32770" && IsWindowVisible(hwnd)) {
        errorMessages += messageBoxText(hwnd);
        EndDialog(hwnd, IDOK);
    }
    return TRUE;
}

void CALLBACK watchForMessageBoxes(HWND, UINT, UINT_PTR, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), answerMessageBox, 0);
}

void startWatching()
{
    static UINT_PTR watcher = 0;
    if (!watcher)
        watcher = SetTimer(nullptr, 0, 10, watchForMessageBoxes);
}

// The program's run() stops after five seconds with 99, if nothing else has ended it.
void CALLBACK watchdog(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); }

// --- Input -------------------------------------------------------------------------------------------

void send(std::vector<INPUT> inputs)
{
    if (inputs.empty())
        return;
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size())
        throw std::runtime_error("the system took only part of the input");
}

INPUT keyInput(WORD vk, bool up, bool extended = false)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return in;
}

// A character as a keyboard of any layout types it: the system makes it a character message.
INPUT unicodeInput(char16_t c, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wScan = c;
    in.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    return in;
}

// A key that no keyboard has: tapped while Alt is held, it keeps the release of Alt from opening
// the screen's system menu, as a click or a letter with Alt does on Windows.
constexpr WORD NoKey = 0xE8;

void holdModifiers(std::vector<INPUT>& inputs, unsigned modifiers, bool up)
{
    const std::pair<unsigned, WORD> keys[] = {{Shift, VK_SHIFT}, {Control, VK_CONTROL}, {Alt, VK_MENU}};
    for (const auto& [modifier, vk] : keys)
        if (modifiers & modifier)
            inputs.push_back(keyInput(vk, up));
}

std::vector<INPUT> withModifiers(std::vector<INPUT> body, unsigned modifiers, bool maskAlt)
{
    std::vector<INPUT> inputs;
    holdModifiers(inputs, modifiers, false);
    inputs.insert(inputs.end(), body.begin(), body.end());
    if ((modifiers & Alt) && maskAlt) {
        inputs.push_back(keyInput(NoKey, false));
        inputs.push_back(keyInput(NoKey, true));
    }
    holdModifiers(inputs, modifiers, true);
    return inputs;
}

// The pointer's move to a point of the display, in the 0 to 65535 of the primary monitor that
// SendInput counts in, rounded up so that the system's rounding down lands on the very pixel.
INPUT moveInput(POINT p)
{
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>((static_cast<long long>(p.x) * 65536 + width - 1) / width);
    in.mi.dy = static_cast<LONG>((static_cast<long long>(p.y) * 65536 + height - 1) / height);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return in;
}

INPUT buttonInput(Button button, bool up)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    switch (button) {
    case Button::Left: in.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN; break;
    case Button::Right: in.mi.dwFlags = up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN; break;
    case Button::Middle: in.mi.dwFlags = up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN; break;
    }
    return in;
}

void mouse(std::string_view screen, Point at, std::vector<Button> downs, std::vector<Button> ups,
           unsigned modifiers = NoModifier)
{
    settle();
    std::vector<INPUT> body{moveInput(onDisplay(screen, at))};
    for (Button b : downs)
        body.push_back(buttonInput(b, false));
    for (Button b : ups)
        body.push_back(buttonInput(b, true));
    send(withModifiers(body, modifiers, true));
    settle();
}

// The key of the ЙЦУКЕН keyboard that carries a Cyrillic letter, named by the Latin letter or sign
// on the same key; a Latin letter is its own key.
WORD letterKey(char16_t letter)
{
    static constexpr std::u16string_view russian = u"йцукенгшщзхъфывапролджэячсмитьбюё";
    static constexpr std::u16string_view keys = u"QWERTYUIOP\xDB\xDD" u"ASDFGHJKL\xBA\xDE" u"ZXCVBNM\xBC\xBE\xC0";
    const char16_t lower = (letter >= u'А' && letter <= u'Я') ? static_cast<char16_t>(letter + 0x20)
                           : letter == u'Ё'                    ? u'ё'
                                                               : letter;
    if (const std::size_t at = russian.find(lower); at != std::u16string_view::npos)
        return keys[at];
    if (lower >= u'a' && lower <= u'z')
        return static_cast<WORD>(lower - u'a' + 'A');
    if (lower >= u'A' && lower <= u'Z')
        return static_cast<WORD>(lower);
    return 0;
}

}  // namespace

// --- The program ---------------------------------------------------------------------------------------

void settle()
{
    startWatching();
    for (;;) {
        forms::win32::pumpMessages();
        // Whatever the window system answers in turn (paints, activation, the X server's events)
        // comes within moments; a quiet spell ends the wait. The timers do not count: the watcher
        // of message boxes ticks all the time.
        const DWORD woken = MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT & ~QS_TIMER, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_TIMEOUT || woken == WAIT_FAILED)
            break;
    }
}

std::optional<int> ended() { return forms::win32::programEnded(); }

int run()
{
    startWatching();
    const UINT_PTR timer = SetTimer(nullptr, 0, 5000, watchdog);
    const int code = application().run();
    KillTimer(nullptr, timer);
    // A watchdog that fired as the program ended by itself would end the next program too.
    MSG quit;
    while (PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    return code;
}

namespace {

// What runWhile() is to do once the loop runs, and what went wrong doing it: a failed check throws,
// and nothing may unwind through the system's dispatch of the timer.
const std::function<void()>* pendingInput = nullptr;
std::exception_ptr inputError;

void CALLBACK startInput(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    const std::function<void()>* input = std::exchange(pendingInput, nullptr);
    if (!input)
        return;
    try {
        (*input)();
    } catch (...) {
        inputError = std::current_exception();
        PostQuitMessage(99);
    }
}

}  // namespace

int runWhile(const std::function<void()>& input)
{
    pendingInput = &input;
    inputError = nullptr;
    const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, startInput);
    const int code = run();
    // A loop that returned at once leaves the input for no later one.
    KillTimer(nullptr, timer);
    pendingInput = nullptr;
    if (inputError)
        std::rethrow_exception(std::exchange(inputError, nullptr));
    return code;
}

std::u16string takeErrorMessage()
{
    settle();
    std::u16string text;
    text.swap(errorMessages);
    return text;
}

// --- Screens -------------------------------------------------------------------------------------------

std::vector<std::string> visibleScreens()
{
    settle();
    std::vector<std::string> names = forms::win32::screenNames();
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::erase_if(names, [](const std::string& name) { return !IsWindowVisible(forms::win32::screenWindow(name)); });
    return names;
}

std::u16string title(std::string_view screen) { return windowText(screenWindow(screen)); }

Rect clientArea(std::string_view screen)
{
    settle();
    const HWND hwnd = screenWindow(screen);
    RECT r{};
    GetClientRect(hwnd, &r);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    return {origin.x, origin.y, r.right - r.left, r.bottom - r.top};
}

Rect workArea()
{
    RECT r{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void moveScreen(std::string_view screen, Point topLeft)
{
    const HWND hwnd = screenWindow(screen);
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    POINT client{0, 0};
    ClientToScreen(hwnd, &client);
    SetWindowPos(hwnd, nullptr, topLeft.x - (client.x - frame.left), topLeft.y - (client.y - frame.top), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    settle();
}

Frame frame(std::string_view screen)
{
    const HWND hwnd = screenWindow(screen);
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    const bool systemMenu = (style & WS_SYSMENU) != 0;
    // The close box is there with the system menu, and works while the menu's Close is enabled.
    bool close = false;
    if (HMENU menu = systemMenu ? GetSystemMenu(hwnd, FALSE) : nullptr) {
        const UINT state = GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
        close = state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
    }
    Frame f;
    f.caption = (style & WS_CAPTION) == WS_CAPTION;
    f.closeBox = close;
    f.minimiseBox = systemMenu && (style & WS_MINIMIZEBOX);
    f.maximiseBox = systemMenu && (style & WS_MAXIMIZEBOX);
    f.resizable = (style & WS_THICKFRAME) != 0;
    // The task bar shows a button for a top-level window that no other window owns, unless it is a
    // tool window, and for any window that asks for one.
    f.taskBarButton = (exStyle & WS_EX_APPWINDOW) ||
                      (!(exStyle & WS_EX_TOOLWINDOW) && GetWindow(hwnd, GW_OWNER) == nullptr);
    return f;
}

void close(std::string_view screen)
{
    // What the system sends for the close box, for Alt+F4 and for a window manager's close.
    PostMessageW(screenWindow(screen), WM_SYSCOMMAND, SC_CLOSE, 0);
    settle();
}

void minimise(std::string_view screen)
{
    // Not the system command, which a screen may refuse: the window system's own minimising.
    ShowWindow(screenWindow(screen), SW_MINIMIZE);
    settle();
}

bool minimised(std::string_view screen)
{
    // A screen that comes back does so on the next turns of its message loop.
    const DWORD until = GetTickCount() + 50;
    while (GetTickCount() < until) {
        settle();
        Sleep(5);
    }
    settle();
    return IsIconic(screenWindow(screen)) != 0;
}

Pixels grab(std::string_view screen)
{
    settle();
    const HWND hwnd = screenWindow(screen);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT r{};
    GetClientRect(hwnd, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    Pixels pixels{width, height, {}};
    if (width <= 0 || height <= 0)
        return pixels;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC window = GetDC(hwnd);
    HDC memory = CreateCompatibleDC(window);
    HBITMAP bitmap = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) {
        DeleteDC(memory);
        ReleaseDC(hwnd, window);
        throw std::runtime_error("no bitmap for the screen's picture");
    }
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, window, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* bgrx = static_cast<const std::uint8_t*>(bits);
    pixels.colours.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++i)
        pixels.colours.push_back({bgrx[4 * i + 2], bgrx[4 * i + 1], bgrx[4 * i]});
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(hwnd, window);
    return pixels;
}

forms::Colour buttonFace() { return colour(GetSysColor(COLOR_BTNFACE)); }

// --- Controls ------------------------------------------------------------------------------------------

std::vector<std::string> controls(std::string_view screen)
{
    // The stacking as the window system has it: the first child is the topmost.
    const std::vector<ControlInfo> known = forms::win32::controls(screen);
    std::vector<std::string> names;
    for (HWND child = GetWindow(screenWindow(screen), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto it = std::find_if(known.begin(), known.end(), [child](const ControlInfo& c) { return c.hwnd == child; });
        if (it != known.end())
            names.push_back(it->name);
    }
    std::reverse(names.begin(), names.end());
    return names;
}

Rect rect(std::string_view screen, std::string_view control)
{
    const HWND hwnd = controlInfo(screen, control).hwnd;
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, screenWindow(screen), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

bool shown(std::string_view screen, std::string_view control)
{
    return (GetWindowLongW(controlInfo(screen, control).hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::u16string caption(std::string_view screen, std::string_view control)
{
    const ControlInfo info = controlInfo(screen, control);
    if (info.kind != forms::Kind::Label && info.kind != forms::Kind::CommandButton)
        throw std::invalid_argument(std::string(control) + " has no caption");
    return windowText(info.hwnd);
}

namespace {

// The colours a label or a text box paints with are the ones its screen answers when the control
// asks, as the system's controls ask before each painting.
struct Painted {
    forms::Colour text, back;
};

Painted askScreen(const ControlInfo& info)
{
    const UINT message = info.kind == forms::Kind::Label ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    HDC dc = CreateCompatibleDC(nullptr);
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(info.hwnd), message,
                                                             reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(info.hwnd)));
    Painted painted{colour(GetTextColor(dc)), colour(GetBkColor(dc))};
    LOGBRUSH logBrush{};
    if (brush && GetObjectW(brush, sizeof logBrush, &logBrush) == sizeof logBrush && logBrush.lbStyle == BS_SOLID)
        painted.back = colour(logBrush.lbColor);
    DeleteDC(dc);
    return painted;
}

}  // namespace

forms::Colour backColour(std::string_view screen, std::string_view control)
{
    const ControlInfo info = controlInfo(screen, control);
    switch (info.kind) {
    case forms::Kind::Label:
    case forms::Kind::TextBox: return askScreen(info).back;
    case forms::Kind::CommandButton: return info.back;  // an owner-drawn face: the toolkit's own
    case forms::Kind::PictureBox: break;
    }
    throw std::invalid_argument(std::string(control) + " has no back colour");
}

forms::Colour foreColour(std::string_view screen, std::string_view control)
{
    const ControlInfo info = controlInfo(screen, control);
    if (info.kind != forms::Kind::Label && info.kind != forms::Kind::TextBox)
        throw std::invalid_argument(std::string(control) + " has no text colour");
    return askScreen(info).text;
}

FontInfo font(std::string_view screen, std::string_view control)
{
    const HWND hwnd = controlInfo(screen, control).hwnd;
    const auto hfont = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    LOGFONTW f{};
    if (!hfont || GetObjectW(hfont, sizeof f, &f) != sizeof f)
        throw std::logic_error(std::string(control) + " has no font of its own");
    // A negative height asks for the character height, a positive one for the cell's.
    return {f.lfHeight < 0 ? -f.lfHeight : f.lfHeight, f.lfWeight >= FW_BOLD, f.lfItalic != 0};
}

bool captionFits(std::string_view screen, std::string_view label)
{
    settle();
    return forms::win32::captionFits(controlWindow(screen, label, forms::Kind::Label));
}

std::u16string text(std::string_view screen, std::string_view textBox)
{
    return windowText(controlWindow(screen, textBox, forms::Kind::TextBox));
}

std::string focused()
{
    settle();
    const HWND focus = GetFocus();
    if (!focus)
        return {};
    for (const std::string& screen : forms::win32::screenNames())
        for (const ControlInfo& info : forms::win32::controls(screen))
            if (info.hwnd == focus)
                return info.name;
    return {};
}

// --- Input ---------------------------------------------------------------------------------------------

void click(std::string_view screen, std::string_view control, Button button)
{
    clickAt(screen, rect(screen, control).centre(), button);
}

void clickAt(std::string_view screen, Point at, Button button) { mouse(screen, at, {button}, {button}); }

void press(std::string_view screen, Point at, Button button, unsigned modifiers)
{
    mouse(screen, at, {button}, {}, modifiers);
}

void release(std::string_view screen, Point at, Button button, unsigned modifiers)
{
    mouse(screen, at, {}, {button}, modifiers);
}

void moveMouse(std::string_view screen, Point to) { mouse(screen, to, {}, {}); }

void key(Key key, unsigned modifiers, char16_t letter)
{
    settle();
    std::vector<INPUT> body;
    auto tap = [&body](WORD vk, bool extended = false) {
        body.push_back(keyInput(vk, false, extended));
        body.push_back(keyInput(vk, true, extended));
    };
    bool maskAlt = true;
    switch (key) {
    case Key::Tab: tap(VK_TAB); break;
    case Key::Space: tap(VK_SPACE); break;
    case Key::Enter: tap(VK_RETURN); break;
    case Key::KeypadEnter: tap(VK_RETURN, true); break;
    case Key::Escape: tap(VK_ESCAPE); break;
    case Key::Down: tap(VK_DOWN, true); break;
    case Key::Letter:
        if (modifiers & Control) {
            // With Ctrl the key counts, not the letter: the system makes a control character of it.
            const WORD vk = letterKey(letter);
            if (!vk)
                throw std::invalid_argument("no key carries that letter");
            tap(vk);
        } else {
            // The letter itself, whatever the keyboard's layout; with Alt it comes as WM_SYSCHAR,
            // which already keeps Alt's release from opening the menu.
            body.push_back(unicodeInput(letter, false));
            body.push_back(unicodeInput(letter, true));
            maskAlt = false;
        }
        break;
    }
    send(withModifiers(body, modifiers, maskAlt));
    settle();
}

void type(std::u16string_view text)
{
    settle();
    std::vector<INPUT> inputs;
    for (const char16_t c : text) {
        if (c == u' ') {
            // The space bar, which also presses a focused button.
            inputs.push_back(keyInput(VK_SPACE, false));
            inputs.push_back(keyInput(VK_SPACE, true));
        } else {
            inputs.push_back(unicodeInput(c, false));
            inputs.push_back(unicodeInput(c, true));
        }
    }
    send(inputs);
    settle();
}

std::u16string paste(std::string_view screen, std::string_view textBox, std::u16string_view text)
{
    const HWND box = controlWindow(screen, textBox, forms::Kind::TextBox);
    settle();
    if (!OpenClipboard(screenWindow(screen)))
        throw std::runtime_error("the clipboard cannot be opened");
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory) {
        auto* units = static_cast<char16_t*>(GlobalLock(memory));
        std::copy(text.begin(), text.end(), units);
        units[text.size()] = u'\0';
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
    // What an edit control's paste takes: the clipboard's text up to its first NUL.
    std::u16string offered;
    if (OpenClipboard(screenWindow(screen))) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
                offered = units;
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
    }
    SendMessageW(box, EM_SETSEL, 0, -1);
    SendMessageW(box, text.empty() ? WM_CLEAR : WM_PASTE, 0, 0);
    settle();
    return offered;
}

}  // namespace driver
