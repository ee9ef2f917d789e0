/*
 * Starts a program as a separate process, finds its windows, feeds it mouse and keyboard input and
 * reads back what it shows. The Program object holds the process; the window handles it yields are
 * what the free functions work on, so it has to outlive their use. Input goes to the system's
 * queue rather than to a window, so typing reaches whatever has the focus and clicks land on
 * whatever is on top. Failing to start the program or to send input throws, while the functions
 * that look report a miss as nullptr, an empty value or false.
 */
#include "player.h"

#include <initguid.h>
#include <wincodec.h>

#include <stdexcept>

namespace player {

// --- The program ---------------------------------------------------------------------------------

Program::Program(const std::wstring& file)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // The quotes keep a path with spaces together as the first argument. The string is a local,
    // non-const one because CreateProcessW may write into its command line buffer.
    std::wstring commandLine = L"\"" + file + L"\"";
    if (!CreateProcessW(file.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process_))
        throw std::runtime_error("the program file cannot be started");
}

Program::~Program()
{
    // A wait of zero only asks whether the process still runs, so one that has already ended is
    // left alone; one still running is ended with code 255.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(process_.hProcess, 255);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

std::vector<HWND> Program::visibleWindows() const
{
    struct Search {
        DWORD process;
        std::vector<HWND> found;
    } search{process_.dwProcessId, {}};
    // The callback must be a plain function pointer, so the lambda captures nothing and gets the
    // search through the LPARAM. Returning TRUE keeps the enumeration going to the last window.
    EnumWindows(
        [](HWND hwnd, LPARAM context) -> BOOL {
            auto* s = reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner == s->process && IsWindowVisible(hwnd))
                s->found.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Program::waitForScreen(const ScreenMark& mark) const
{
    HWND screen = nullptr;
    waitFor(
        [&] {
            for (HWND hwnd : visibleWindows()) {
                wchar_t title[64] = {};
                GetWindowTextW(hwnd, title, 64);
                // Screens may share a title, so the text of a direct child decides between them.
                // Both are looked up afresh on each try, since windows come and go while the
                // program changes screens.
                if (std::wstring_view(title) == mark.title && FindWindowExW(hwnd, nullptr, nullptr, mark.text)) {
                    screen = hwnd;
                    return true;
                }
            }
            return false;
        },
        10000);
    return screen;
}

std::optional<DWORD> Program::waitForExit(DWORD milliseconds) const
{
    // The code is asked for only after the process has ended; before that the system would give
    // STILL_ACTIVE. Zero milliseconds makes this a mere poll.
    if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

// --- Input ---------------------------------------------------------------------------------------

namespace {

void send(std::vector<INPUT> inputs)
{
    // One SendInput call puts its events in the queue without other input between them, which
    // keeps presses and releases together. An empty list compares 0 with 0 and passes.
    if (SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) != inputs.size())
        throw std::runtime_error("the system took only part of the input");
}

INPUT mouseInput(DWORD flags)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    return in;
}

// With KEYEVENTF_UNICODE the virtual key must be 0 and the scan field carries the UTF-16 unit
// instead of a scan code.
INPUT keyInput(WORD vk, WORD scan, DWORD flags)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = scan;
    in.ki.dwFlags = flags;
    return in;
}

}  // namespace

POINT onDisplay(HWND screen, POINT client)
{
    ClientToScreen(screen, &client);
    return client;
}

void moveTo(POINT p)
{
    // SendInput counts 0 to 65535 across the primary monitor; rounded up, the system's rounding
    // down lands on the very pixel.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT in = mouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
    // On a display 1920 wide, x = 100 gives 3414, which the system turns back into 100; rounded
    // down, 3413 would land on 99. The product passes 32 bits from x = 32768, hence long long.
    in.mi.dx = static_cast<LONG>((static_cast<long long>(p.x) * 65536 + width - 1) / width);
    in.mi.dy = static_cast<LONG>((static_cast<long long>(p.y) * 65536 + height - 1) / height);
    send({in});
    POINT at{};
    // SendInput returns before the pointer has necessarily moved, so the position is polled; a
    // button pressed after this call goes down at the right point.
    if (!waitFor([&] { return GetCursorPos(&at) && at.x == p.x && at.y == p.y; }, 1000))
        throw std::runtime_error("the pointer did not get where it was sent");
}

void leftDown() { send({mouseInput(MOUSEEVENTF_LEFTDOWN)}); }
void leftUp() { send({mouseInput(MOUSEEVENTF_LEFTUP)}); }

void click(POINT display)
{
    moveTo(display);
    send({mouseInput(MOUSEEVENTF_LEFTDOWN), mouseInput(MOUSEEVENTF_LEFTUP)});
}

void click(HWND screen, const Place& place) { click(onDisplay(screen, place.centre())); }

void type(std::u16string_view text)
{
    std::vector<INPUT> inputs;
    for (char16_t c : text) {
        // A space goes as the real key, with its virtual key and scan code, because a character
        // sent as Unicode arrives as VK_PACKET and not as VK_SPACE.
        if (c == u' ') {
            const auto scan = static_cast<WORD>(MapVirtualKeyW(VK_SPACE, MAPVK_VK_TO_VSC));
            inputs.push_back(keyInput(VK_SPACE, scan, 0));
            inputs.push_back(keyInput(VK_SPACE, scan, KEYEVENTF_KEYUP));
        } else {
            // Whatever the keyboard's layout: the system makes the character itself of it.
            inputs.push_back(keyInput(0, c, KEYEVENTF_UNICODE));
            inputs.push_back(keyInput(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
        }
    }
    send(inputs);
}

// --- What the display shows ----------------------------------------------------------------------

HWND controlAt(HWND screen, const Place& place)
{
    // CWP_ALL also takes in hidden and disabled children. A point on no child gives the screen
    // itself, which counts as nothing found.
    HWND child = ChildWindowFromPointEx(screen, place.centre(), CWP_ALL);
    if (!child || child == screen)
        return nullptr;
    RECT r{};
    GetWindowRect(child, &r);
    // GetWindowRect answers in display coordinates, so both corners are mapped to the client area
    // before comparing. A place of 12000, 7560, 1695, 735 twips needs a control from 800, 504 to
    // 913, 553 exactly.
    MapWindowPoints(nullptr, screen, reinterpret_cast<POINT*>(&r), 2);
    const RECT expected = place.pixels();
    return EqualRect(&r, &expected) ? child : nullptr;
}

HWND focusOf(HWND screen)
{
    // GetFocus would see only the calling thread's windows, so the screen's own thread is asked.
    // The call fails unless cbSize is set.
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(screen, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

bool takesTheKeyboard(HWND screen) { return GetForegroundWindow() == screen; }

std::u16string textOf(HWND control)
{
    // WM_GETTEXT, which the system carries across to the program that owns the control.
    std::wstring text(4096, L'\0');
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 2000, &length))
        return {};
    // The length excludes the terminating null, so at most 4095 characters come back and longer
    // text is cut. No answer within two seconds gives the same empty result as an empty control.
    text.resize(length);
    return {text.begin(), text.end()};
}

COLORREF colourAt(POINT p)
{
    HDC display = GetDC(nullptr);
    const COLORREF c = GetPixel(display, p.x, p.y);
    ReleaseDC(nullptr, display);
    return c;
}

Shot shoot(const RECT& r)
{
    Shot shot{r.right - r.left, r.bottom - r.top, {}};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = shot.width;
    info.bmiHeader.biHeight = -shot.height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC display = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(display);
    HBITMAP bitmap = CreateDIBSection(display, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // If no bitmap could be made, the shot keeps its size but has no bytes, and savePng refuses
    // it.
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, shot.width, shot.height, display, r.left, r.top, SRCCOPY);
        // GDI may batch its drawing, so the copy must be flushed before the bitmap's memory is
        // read directly.
        GdiFlush();
        const auto* bytes = static_cast<const BYTE*>(bits);
        // The bitmap's rows are padded to 4 bytes just as stride() counts them: 925 pixels take
        // 2775 bytes and fill 2776.
        shot.bgr.assign(bytes, bytes + static_cast<std::size_t>(shot.stride()) * static_cast<std::size_t>(shot.height));
        // A bitmap cannot be deleted while selected into a device context, so the old one goes
        // back first.
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, display);
    return shot;
}

namespace {

// Owns one COM reference and releases it at the end of the scope. out() hands over the bare
// address without releasing, so it is meant for a holder that is still empty.
template <class T>
struct Com {
    T* p = nullptr;
    ~Com()
    {
        if (p)
            p->Release();
    }
    T** out() { return &p; }
    T* operator->() const { return p; }
};

}  // namespace

bool savePng(const Shot& shot, const std::wstring& file)
{
    // COM is initialised once, on the thread of the first call, and later calls reuse that result,
    // so they belong on the same thread.
    static const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    if (!com || shot.bgr.empty())
        return false;
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    Com<IPropertyBag2> options;
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // Each step needs the one before, and && stops at the first failure. SetPixelFormat may
    // replace the format with one the encoder prefers, so it is checked before raw BGR rows are
    // written. The frame must be committed before the encoder.
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                      reinterpret_cast<void**>(factory.out()))) &&
           SUCCEEDED(factory->CreateStream(stream.out())) &&
           SUCCEEDED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE)) &&
           SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) &&
           SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
           SUCCEEDED(encoder->CreateNewFrame(frame.out(), options.out())) && SUCCEEDED(frame->Initialize(options.p)) &&
           SUCCEEDED(frame->SetSize(static_cast<UINT>(shot.width), static_cast<UINT>(shot.height))) &&
           SUCCEEDED(frame->SetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
           SUCCEEDED(frame->WritePixels(static_cast<UINT>(shot.height), static_cast<UINT>(shot.stride()),
                                        static_cast<UINT>(shot.bgr.size()), const_cast<BYTE*>(shot.bgr.data()))) &&
           SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace player
