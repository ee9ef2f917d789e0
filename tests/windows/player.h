// A pupil at the keyboard and the mouse, from outside the game: the real program file started as
// a program of its own, its screens found among the display's windows, input sent into the
// system's input queue as the devices send it, and what the display shows read back from it.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player {

// A control's place on its screen as the screen's table gives it: twips of the client area, 15
// to a pixel.
struct Place {
    int left, top, width, height;
    POINT centre() const { return {left / 15 + width / 15 / 2, top / 15 + height / 15 / 2}; }
    RECT pixels() const { return {left / 15, top / 15, left / 15 + width / 15, top / 15 + height / 15}; }
};

// How a screen is told from the others: its title, and a text that one of its controls shows.
struct ScreenMark {
    const char* name;
    const wchar_t* title;
    const wchar_t* text;
};

class Program {
public:
    explicit Program(const std::wstring& file);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The screen on display once it is the one marked, within ten seconds; nullptr if it never is.
    HWND waitForScreen(const ScreenMark& mark) const;
    // The program's top-level windows on display.
    std::vector<HWND> visibleWindows() const;
    // The exit code once the program has ended, within `milliseconds`.
    std::optional<DWORD> waitForExit(DWORD milliseconds) const;

private:
    PROCESS_INFORMATION process_{};
};

// Waits until `condition` holds, for at most `milliseconds`; says whether it came to hold.
template <class Condition>
bool waitFor(Condition condition, DWORD milliseconds = 5000)
{
    const ULONGLONG until = GetTickCount64() + milliseconds;
    for (;;) {
        if (condition())
            return true;
        if (GetTickCount64() >= until)
            return false;
        Sleep(20);
    }
}

// A point of a screen's client area on the display.
POINT onDisplay(HWND screen, POINT client);

// The pointer moved to a point of the display, and buttons pressed or let go there.
void moveTo(POINT display);
void leftDown();
void leftUp();
void click(POINT display);
// A control clicked in its middle.
void click(HWND screen, const Place& place);
// Text typed into whatever has the keyboard focus.
void type(std::u16string_view text);

// The control that has the keyboard focus in the program that owns `screen`, and whether the
// system sends the keyboard's input to that program now.
HWND focusOf(HWND screen);
bool takesTheKeyboard(HWND screen);

// The child window standing at a place of the screen, shown or hidden, if it covers exactly that
// place.
HWND controlAt(HWND screen, const Place& place);
std::u16string textOf(HWND control);

// What the display shows at a point, and a part of it as 24-bit rows from the top.
COLORREF colourAt(POINT display);
struct Shot {
    int width = 0, height = 0;
    std::vector<BYTE> bgr;  // rows of 3 bytes a pixel, each row padded to 4 bytes
    int stride() const { return (width * 3 + 3) / 4 * 4; }
    friend bool operator==(const Shot&, const Shot&) = default;
};
Shot shoot(const RECT& display);
// Writes a shot as a PNG file, with the system's own image encoder.
bool savePng(const Shot& shot, const std::wstring& file);

}  // namespace player
