// The child windows behind the forms controls: a label is a STATIC control, a text box an EDIT
// control, a command button an owner-drawn BUTTON, and a picture box a window class of our own.
// Each window carries its Widget in GWLP_USERDATA.
#pragma once

#include "forms/win32/internal.h"

#include <exception>
#include <string>
#include <string_view>

namespace forms::win32 {

// Runs one of the game's handlers: not at all once the program has ended, and with any error it
// throws caught here, shown in a message box, and turned into the end of the program with exit
// code 1. No exception ever reaches a window procedure's caller.
void runHandler(const Handler& handler);
// The same for an error that came from the toolkit's own code inside a window procedure.
void reportError(std::u16string_view what);
std::u16string fromUtf8(std::string_view text);

// The body of a window procedure, with whatever goes wrong stopped here: an exception must not
// unwind through the system's frames that called the procedure.
template <class F>
LRESULT guarded(F&& body)
{
    try {
        return body();
    } catch (const std::exception& e) {
        reportError(fromUtf8(e.what()));
    } catch (...) {
        reportError(u"unknown error");
    }
    return 0;
}

std::wstring toWide(std::u16string_view text);
std::u16string fromWide(std::wstring_view text);
COLORREF toColorRef(Colour colour);

// The mouse belongs to the window that took the first press until every button is up: presses of
// more buttons and all releases go to it, wherever the pointer is, and no other control hears of
// them.
void holdMouse(HWND window, UINT message, WPARAM keys);
bool isButtonDown(UINT message);
bool isButtonUp(UINT message);

struct Widget {
    Widget(const ControlRow& row, std::size_t index);
    ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    std::string name;
    Kind kind;
    int tab;
    std::size_t index;  // its row in the screen's table
    int left, top, width, height;  // twips
    Font font;
    Colour fore, back;
    Align align;
    std::u16string caption;
    Image image;

    HWND hwnd = nullptr;
    HFONT hfont = nullptr;
    HBRUSH brush = nullptr;       // the back colour, for the control's background
    WNDPROC original = nullptr;   // the system class's procedure of a STATIC, EDIT or BUTTON
    int lift = 0;                 // how far a label draws its text above its top edge

    Handler mouseDown, mouseUp, click;
    bool held = false;            // a label took a press and has not heard every button go up
    bool leftPressed = false;     // a picture box's left button went down on it

    void setBackColour(Colour colour);
    void setCaption(std::u16string_view text);
    bool shown() const;
    static Widget* of(HWND hwnd);
};

// Makes the control's window as a child of the screen, in the row's place; it shows when the
// screen does.
void createWindow(Widget& widget, HWND parent);
// Registers a window class of the program's, once.
void registerClass(HINSTANCE instance, const wchar_t* name, WNDPROC proc);
void registerPictureClass(HINSTANCE instance);

// What the screen window does for its children.
HBRUSH controlColours(Widget& widget, HDC dc);
void drawButton(Widget& widget, const DRAWITEMSTRUCT& item);

}  // namespace forms::win32
