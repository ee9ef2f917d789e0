#include "forms/win32/controls.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <vector>

namespace forms::win32 {

namespace {

constexpr wchar_t PictureClass[] = L"OrvalinyPicture";
// Where a button's caption may go: inside its 2-pixel edge and a 2-pixel margin.
constexpr int ButtonEdge = 2;
constexpr int CaptionMargin = ButtonEdge + 2;
// A text box's room between its sunken edge and the text. The edit control's own margins grow
// with the font, and in a large one they leave so little room that a line which fits the box
// scrolls its first letter out of sight.
constexpr int TextMargin = 2;
constexpr WPARAM AnyButton = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_XBUTTON1 | MK_XBUTTON2;

bool buttonsHeld(WPARAM keys) { return (GET_KEYSTATE_WPARAM(keys) & AnyButton) != 0; }

bool isLeftDown(UINT message) { return message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK; }

// --- Text layout shared by measuring and drawing ------------------------------------------------

UINT alignFlag(Align align)
{
    switch (align) {
    case Align::Left: return DT_LEFT;
    case Align::Right: return DT_RIGHT;
    case Align::Centre: break;
    }
    return DT_CENTER;
}

// What a STATIC control with SS_NOPREFIX draws its text with, so that a label breaks its lines
// exactly where the system's own label would.
UINT labelFormat(const Widget& w) { return DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | alignFlag(w.align); }

constexpr UINT ButtonFormat = DT_WORDBREAK | DT_CENTER | DT_NOPREFIX;

SIZE clientSize(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// A DC for measuring in a control's font, selected in and restored when done.
class MeasuringDc {
public:
    explicit MeasuringDc(const Widget& w) : dc_(CreateCompatibleDC(nullptr))
    {
        if (!dc_)
            throw std::runtime_error("no device context for measuring text");
        old_ = SelectObject(dc_, w.hfont);
    }
    ~MeasuringDc()
    {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    operator HDC() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

// The height that the wrapped text takes, and the width of its widest line.
SIZE textExtent(HDC dc, const std::wstring& text, int width, UINT format)
{
    RECT r{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

// A heading whose line is a few pixels taller than its label moves up into the room that its font
// keeps above the tallest glyph, so that the descenders are not cut: by the overflow and half of
// what room is left, so that the ink stands clear of both edges. The room is measured over the
// whole caption, which never leaves a glyph's top cut.
int computeLift(const Widget& w)
{
    if (!w.hwnd || w.caption.empty())
        return 0;
    const SIZE box = clientSize(w.hwnd);
    const MeasuringDc dc(w);
    const std::wstring text = toWide(w.caption);
    const int overflow = textExtent(dc, text, box.cx, labelFormat(w)).cy - box.cy;
    if (overflow <= 0)
        return 0;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    LONG inkTop = -1;
    for (wchar_t c : text) {
        if (c == L' ' || c == L'\t')
            continue;
        GLYPHMETRICS glyph{};
        if (GetGlyphOutlineW(dc, c, GGO_METRICS, &glyph, 0, nullptr, &identity) != GDI_ERROR)
            inkTop = std::max(inkTop, glyph.gmptGlyphOrigin.y);
    }
    if (inkTop < 0)
        return 0;
    const int room = std::max<int>(0, metrics.tmAscent - inkTop);
    return std::min(room, overflow + std::max(0, room - overflow) / 2);
}

void paintLabel(Widget& w, HDC dc)
{
    RECT client{};
    GetClientRect(w.hwnd, &client);
    // The screen answers with the label's colours, as it does for any STATIC control.
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(GetParent(w.hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w.hwnd)));
    FillRect(dc, &client, brush ? brush : w.brush);

    const int saved = SaveDC(dc);
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    SelectObject(dc, w.hfont);
    SetBkMode(dc, TRANSPARENT);
    RECT place = client;
    place.top -= w.lift;  // the bottom stays: the text is cut at the label's bottom edge
    const std::wstring text = toWide(w.caption);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place, labelFormat(w));
    RestoreDC(dc, saved);
}

// --- Bitmaps ------------------------------------------------------------------------------------

struct DibView {
    // The info header and colour table, copied so that GDI reads them aligned.
    std::vector<std::uint32_t> info;
    const std::uint8_t* bits = nullptr;
    int width = 0, height = 0;  // the bitmap's own size
    const BITMAPINFO* header() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// Checks that the DIB holds as many bytes as its header says before GDI reads any of them.
bool readDib(std::span<const std::uint8_t> dib, DibView& view)
{
    BITMAPINFOHEADER h{};
    if (dib.size() < sizeof h)
        return false;
    std::memcpy(&h, dib.data(), sizeof h);
    if (h.biSize < sizeof h || h.biSize > dib.size() || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1 ||
        h.biCompression != BI_RGB || (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8 &&
                                      h.biBitCount != 16 && h.biBitCount != 24 && h.biBitCount != 32))
        return false;
    const std::uint64_t colours = h.biClrUsed ? h.biClrUsed : (h.biBitCount <= 8 ? 1u << h.biBitCount : 0u);
    const std::uint64_t table = h.biSize + 4 * colours;
    const std::uint64_t rows = static_cast<std::uint64_t>(h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight);
    const std::uint64_t stride = (static_cast<std::uint64_t>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
    if (colours > 256 || table > dib.size() || rows > dib.size() || stride > dib.size() ||
        stride * rows > dib.size() - table)
        return false;
    view.info.assign((table + 3) / 4, 0);
    std::memcpy(view.info.data(), dib.data(), table);
    view.bits = dib.data() + table;
    view.width = h.biWidth;
    view.height = static_cast<int>(rows);
    return true;
}

SIZE drawnSize(const Image& image, const DibView& dib)
{
    if (image.width > 0 && image.height > 0)
        return {image.width, image.height};
    return {dib.width, dib.height};
}

void paintPicture(Widget& w, HDC dc)
{
    const SIZE box = clientSize(w.hwnd);
    DibView dib;
    SIZE drawn{0, 0};
    if (readDib(w.image.dib, dib))
        drawn = drawnSize(w.image, dib);
    // The button face wherever the picture does not reach: the strip at the right and the one below.
    const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    const RECT right{std::min(drawn.cx, box.cx), 0, box.cx, box.cy};
    const RECT below{0, std::min(drawn.cy, box.cy), std::min(drawn.cx, box.cx), box.cy};
    FillRect(dc, &right, face);
    FillRect(dc, &below, face);
    drawPicture(dc, w.image);
}

// --- Window procedures --------------------------------------------------------------------------

LRESULT callOriginal(const Widget& w, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcW(w.original, hwnd, message, wParam, lParam);
}

LRESULT labelMessage(Widget& w, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paintLabel(w, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        paintLabel(w, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the whole label
    case WM_SETTEXT: {
        // Kept as the window's text, and drawn by WM_PAINT alone: some STATIC controls draw a new
        // text at once, in their own way.
        const LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return result;
    }
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            w.held = false;
        return 0;
    default:
        break;
    }
    if (isButtonDown(message)) {
        // Any button, a double click's second press as well: the label keeps the mouse from now
        // until every button is up.
        w.held = true;
        holdMouse(hwnd, message, wParam);
        runHandler(w.mouseDown);
        return 0;
    }
    if (isButtonUp(message)) {
        const bool mine = w.held;
        if (!buttonsHeld(wParam))
            w.held = false;
        holdMouse(hwnd, message, wParam);
        if (mine)
            runHandler(w.mouseUp);
        return 0;
    }
    return callOriginal(w, hwnd, message, wParam, lParam);
}

LRESULT textBoxMessage(Widget& w, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Enter, Ctrl+Enter and Esc do nothing in a text box: not even the edit control's beep.
    if (message == WM_CHAR && (wParam == L'\r' || wParam == L'\n' || wParam == 0x1B))
        return 0;
    const LRESULT result = callOriginal(w, hwnd, message, wParam, lParam);
    if (isButtonDown(message) || isButtonUp(message))
        holdMouse(hwnd, message, wParam);
    return result;
}

void pressButton(HWND hwnd)
{
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
}

LRESULT buttonMessage(Widget& w, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDBLCLK:
        // An owner-drawn button would only tell of a double click; here its second press is one
        // more press, and its release one more Click.
        message = WM_LBUTTONDOWN;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            // With no dialog manager Enter would do nothing; it presses the focused button as
            // Space does, once per press of the key and not with Shift, Ctrl or Alt.
            const bool repeat = (lParam & (1 << 30)) != 0;
            const bool modified = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
            if (!repeat && !modified)
                pressButton(hwnd);
            return 0;
        }
        break;
    case WM_CHAR:
        return 0;  // typed characters are lost on a button
    default:
        break;
    }
    const LRESULT result = callOriginal(w, hwnd, message, wParam, lParam);
    if (isButtonDown(message) || isButtonUp(message))
        holdMouse(hwnd, message, wParam);
    return result;
}

bool pointInWindow(HWND hwnd, LPARAM lParam)
{
    POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ClientToScreen(hwnd, &p);
    RECT r{};
    GetWindowRect(hwnd, &r);
    return PtInRect(&r, p) != 0;
}

LRESULT pictureMessage(Widget& w, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST:
        return HTCLIENT;  // a click on the edge is a click on the box
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        paintPicture(w, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        paintPicture(w, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != hwnd)
            w.leftPressed = false;
        return 0;
    default:
        break;
    }
    if (isButtonDown(message)) {
        // A press leaves the focus where it was: Tab reaches a picture box, the mouse does not.
        if (isLeftDown(message))
            w.leftPressed = true;
        holdMouse(hwnd, message, wParam);
        return 0;
    }
    if (isButtonUp(message)) {
        const bool click = message == WM_LBUTTONUP && w.leftPressed && pointInWindow(hwnd, lParam);
        if (message == WM_LBUTTONUP)
            w.leftPressed = false;
        holdMouse(hwnd, message, wParam);
        if (click)
            runHandler(w.click);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Widget* w = Widget::of(hwnd);
    if (!w)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return guarded([&]() -> LRESULT {
        switch (w->kind) {
        case Kind::Label: return labelMessage(*w, hwnd, message, wParam, lParam);
        case Kind::TextBox: return textBoxMessage(*w, hwnd, message, wParam, lParam);
        case Kind::CommandButton: return buttonMessage(*w, hwnd, message, wParam, lParam);
        case Kind::PictureBox: return pictureMessage(*w, hwnd, message, wParam, lParam);
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    });
}

HFONT makeFont(const Font& font)
{
    // The character height in pixels at 96 dots per inch; the program declares no DPI awareness,
    // so on a larger setting Windows scales the whole screen and the layout holds.
    const wchar_t* face = font.family == Family::Arial ? L"Arial" : L"MS Sans Serif";
    HFONT f = CreateFontW(-font.pixelSize(), 0, 0, 0, font.bold() ? FW_BOLD : FW_NORMAL, font.italic(), FALSE, FALSE,
                          RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_SWISS, face);
    if (!f)
        throw std::runtime_error("cannot make a font");
    return f;
}

DWORD alignStyle(Kind kind, Align align)
{
    if (kind == Kind::Label)
        return align == Align::Left ? SS_LEFT : align == Align::Right ? SS_RIGHT : SS_CENTER;
    return align == Align::Left ? ES_LEFT : align == Align::Right ? ES_RIGHT : ES_CENTER;
}

}  // namespace

// --- Shared helpers -----------------------------------------------------------------------------

std::wstring toWide(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }
std::u16string fromWide(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

std::u16string fromUtf8(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return fromWide(wide);
}
COLORREF toColorRef(Colour colour) { return RGB(colour.r, colour.g, colour.b); }

bool isButtonDown(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

bool isButtonUp(UINT message)
{
    return message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP || message == WM_XBUTTONUP;
}

void holdMouse(HWND window, UINT message, WPARAM keys)
{
    if (isButtonDown(message) || (isButtonUp(message) && buttonsHeld(keys))) {
        if (GetCapture() != window)
            SetCapture(window);
    } else if (isButtonUp(message) && GetCapture() == window) {
        ReleaseCapture();
    }
}

// --- Widget -------------------------------------------------------------------------------------

Widget::Widget(const ControlRow& row, std::size_t at)
    : name(row.name), kind(row.kind), tab(row.tab), index(at), left(row.left), top(row.top), width(row.width),
      height(row.height), font(row.font), fore(row.fore), back(row.back), align(row.align), caption(row.caption)
{
    if (row.kind == Kind::PictureBox && row.picture)
        image = row.picture();
    brush = CreateSolidBrush(toColorRef(back));
}

Widget::~Widget()
{
    if (hfont)
        DeleteObject(hfont);
    if (brush)
        DeleteObject(brush);
}

Widget* Widget::of(HWND hwnd) { return reinterpret_cast<Widget*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

bool Widget::shown() const { return hwnd && (GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

void Widget::setBackColour(Colour colour)
{
    back = colour;
    HBRUSH old = brush;
    brush = CreateSolidBrush(toColorRef(back));
    if (old)
        DeleteObject(old);
    if (hwnd)
        InvalidateRect(hwnd, nullptr, TRUE);
}

void Widget::setCaption(std::u16string_view text)
{
    caption = text;
    if (!hwnd)
        return;
    SetWindowTextW(hwnd, toWide(caption).c_str());
    lift = kind == Kind::Label ? computeLift(*this) : 0;
    InvalidateRect(hwnd, nullptr, TRUE);
}

void registerClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc)
{
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExW(instance, name, &existing))
        return;
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = proc;
    c.hInstance = instance;
    c.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    c.lpszClassName = name;
    if (!RegisterClassExW(&c))
        throw std::runtime_error("cannot register a window class");
}

void registerPictureClass(HINSTANCE instance) { registerClass(instance, PictureClass, controlProc); }

void createWindow(Widget& w, HWND parent)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // Siblings clip each other, so that where controls overlap the upper one shows.
    const DWORD common = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    const std::wstring text = toWide(w.caption);
    DWORD exStyle = 0, style = common;
    const wchar_t* windowClass = L"STATIC";
    switch (w.kind) {
    case Kind::Label:
        // SS_NOTIFY: a STATIC control hears the mouse only with it. SS_NOPREFIX: "&" is itself.
        style |= SS_NOTIFY | SS_NOPREFIX | alignStyle(w.kind, w.align);
        break;
    case Kind::TextBox:
        exStyle = WS_EX_CLIENTEDGE;
        windowClass = L"EDIT";
        style |= WS_TABSTOP | ES_AUTOHSCROLL | alignStyle(w.kind, w.align);
        break;
    case Kind::CommandButton:
        windowClass = L"BUTTON";
        style |= WS_TABSTOP | BS_OWNERDRAW;
        break;
    case Kind::PictureBox:
        exStyle = WS_EX_CLIENTEDGE;  // the 2-pixel sunken edge
        windowClass = PictureClass;
        style |= WS_TABSTOP;
        break;
    }
    const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(w.index + 1));
    w.hwnd = CreateWindowExW(exStyle, windowClass, w.kind == Kind::TextBox ? L"" : text.c_str(), style,
                             pixels(w.left), pixels(w.top), pixels(w.width), pixels(w.height), parent, id, instance,
                             nullptr);
    if (!w.hwnd)
        throw std::runtime_error("cannot make the window of control " + w.name);
    SetWindowLongPtrW(w.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&w));
    if (w.kind != Kind::PictureBox)
        w.original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(w.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&controlProc)));

    // The system's controls draw through their parent's clipping, which would let a lower label or
    // text box paint over the one that overlaps it; without CS_PARENTDC each keeps to its own
    // visible part. The change holds for this program's windows of the class only.
    const ULONG_PTR classStyle = GetClassLongPtrW(w.hwnd, GCL_STYLE);
    if (classStyle & CS_PARENTDC)
        SetClassLongPtrW(w.hwnd, GCL_STYLE, static_cast<LONG_PTR>(classStyle & ~static_cast<ULONG_PTR>(CS_PARENTDC)));

    w.hfont = makeFont(w.font);
    SendMessageW(w.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(w.hfont), FALSE);
    if (w.kind == Kind::TextBox) {
        SendMessageW(w.hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(TextMargin, TextMargin));
        SendMessageW(w.hwnd, EM_SETLIMITTEXT, 0x7FFFFFFE, 0);  // an edit control keeps 32,767 otherwise
    }
    if (w.kind == Kind::Label)
        w.lift = computeLift(w);
}

// --- What the screen does for its children ------------------------------------------------------

HBRUSH controlColours(Widget& w, HDC dc)
{
    SetTextColor(dc, toColorRef(w.fore));
    SetBkColor(dc, toColorRef(w.back));
    return w.brush;
}

void drawButton(Widget& w, const DRAWITEMSTRUCT& item)
{
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    const int width = r.right - r.left, height = r.bottom - r.top;
    const bool pushed = (item.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &r, w.brush);
    DrawEdge(dc, &r, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    // The caption breaks between words within the face and stands in its middle; pushed, it moves
    // one pixel down and to the right with the face.
    const int saved = SaveDC(dc);
    SelectObject(dc, w.hfont);
    const std::wstring text = toWide(w.caption);
    const SIZE extent = textExtent(dc, text, width - 2 * CaptionMargin, ButtonFormat);
    const int shift = pushed ? 1 : 0;
    RECT place{r.left + CaptionMargin + shift, r.top + (height - extent.cy) / 2 + shift,
               r.right - CaptionMargin + shift, 0};
    place.bottom = place.top + extent.cy;
    IntersectClipRect(dc, r.left + ButtonEdge, r.top + ButtonEdge, r.right - ButtonEdge, r.bottom - ButtonEdge);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place, ButtonFormat);
    RestoreDC(dc, saved);

    if (item.itemState & ODS_FOCUS) {
        RECT focus = r;
        InflateRect(&focus, -(CaptionMargin - 1), -(CaptionMargin - 1));
        DrawFocusRect(dc, &focus);
    }
}

// --- For the test driver ------------------------------------------------------------------------

bool captionFits(HWND label)
{
    const Widget* w = Widget::of(label);
    if (!w || w->kind != Kind::Label)
        return false;
    const SIZE box = clientSize(label);
    const MeasuringDc dc(*w);
    const std::wstring text = toWide(w->caption);
    if (textExtent(dc, text, box.cx, labelFormat(*w)).cy - w->lift > box.cy)
        return false;
    // A word wider than the label would be broken inside.
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of(L" \t", start), text.size());
        if (end > start) {
            SIZE word{};
            GetTextExtentPoint32W(dc, text.c_str() + start, static_cast<int>(end - start), &word);
            if (word.cx > box.cx)
                return false;
        }
        start = end + 1;
    }
    return true;
}

void drawPicture(HDC dc, const Image& image)
{
    DibView dib;
    if (!readDib(image.dib, dib))
        return;
    const SIZE drawn = drawnSize(image, dib);
    // The pine's metafile comes here as its bitmap and the size its frame gives, read by the
    // game's own metafile reader; stretching that bitmap to the frame is what playing the
    // metafile would do.
    if (drawn.cx == dib.width && drawn.cy == dib.height) {
        SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(dib.width), static_cast<DWORD>(dib.height), 0, 0, 0,
                          static_cast<UINT>(dib.height), dib.bits, dib.header(), DIB_RGB_COLORS);
    } else {
        const int oldMode = SetStretchBltMode(dc, COLORONCOLOR);
        StretchDIBits(dc, 0, 0, drawn.cx, drawn.cy, 0, 0, dib.width, dib.height, dib.bits, dib.header(),
                      DIB_RGB_COLORS, SRCCOPY);
        SetStretchBltMode(dc, oldMode);
    }
}

}  // namespace forms::win32
