// What a pupil does and sees, by screen and control name, on whichever toolkit the tests were
// built for. Nothing here names a toolkit type: tests/qt/driver.cpp implements it on Qt (offscreen),
// tests/win32/driver.cpp on Win32 (under Wine).
//
// Points are pixels from the top-left corner of a screen's client area. Every action is delivered
// the way the window system delivers it (mouse events through the screen's window, so that the
// toolkit's own capture decides who gets them; keys to the focused control) and returns once the
// toolkit has handled everything it caused.
#pragma once

#include "forms/forms.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

struct Point {
    int x = 0, y = 0;
    friend bool operator==(Point, Point) = default;
};

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    Point centre() const { return {left + width / 2, top + height / 2}; }
    bool contains(Point p) const { return p.x >= left && p.y >= top && p.x < left + width && p.y < top + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A rectangle given in twips, in pixels.
inline Rect fromTwips(int left, int top, int width, int height)
{
    return {forms::pixels(left), forms::pixels(top), forms::pixels(width), forms::pixels(height)};
}

enum class Button { Left, Right, Middle };
enum Modifiers : unsigned { NoModifier = 0, Shift = 1, Control = 2, Alt = 4 };
// Keys other than text; a letter key is Key::Letter with the letter.
enum class Key { Tab, Space, Enter, KeypadEnter, Escape, Down, Letter };

struct FontInfo {
    int pixels = 0;  // the character height the font was asked for
    bool bold = false, italic = false;
    friend bool operator==(const FontInfo&, const FontInfo&) = default;
};

// A screen or a part of it as drawn, row by row from the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<forms::Colour> colours;
    forms::Colour at(int x, int y) const { return colours[static_cast<std::size_t>(y * width + x)]; }
    Pixels crop(const Rect& r) const;
    friend bool operator==(const Pixels&, const Pixels&) = default;
};

// Reads a DIB (info header and pixels) the way a picture box is meant to draw it, pixel for pixel at
// the bitmap's own size. An image whose drawn size differs (the pine's bitmap inside its metafile)
// is not scaled here: each toolkit scales in a way of its own.
Pixels fromDib(const forms::Image& image);

// --- The program ---------------------------------------------------------------------------------

// The test program's one application, made by tests/main.cpp before any test runs.
forms::Application& application();

// Handles whatever events are waiting.
void settle();
// Whether the program has ended (the last button, a close box, an error), and with what code.
std::optional<int> ended();
// Runs the toolkit's event loop, as main() does, and returns what it returns; a loop that has not
// returned after five seconds is stopped and 99 comes back. Call it in every test that ends the
// program: it also makes the next test's program start afresh.
int run();
// Runs the event loop as run() does and, once it runs, does `input` from inside it, as what a pupil
// does reaches a program while it runs; returns what run() returns.
int runWhile(const std::function<void()>& input);
// The text of the message box that the toolkit showed for an error, dismissed; empty when there
// was none since the last call.
std::u16string takeErrorMessage();

// --- Screens -------------------------------------------------------------------------------------

// The names of the screens on the display, sorted.
std::vector<std::string> visibleScreens();
std::u16string title(std::string_view screen);
// The client area in display coordinates, and the display's work area.
Rect clientArea(std::string_view screen);
Rect workArea();
// Drags the screen so that its client area's top-left corner stands at `topLeft` on the display.
void moveScreen(std::string_view screen, Point topLeft);

struct Frame {
    bool caption = false, closeBox = false, minimiseBox = false, maximiseBox = false;
    bool resizable = true, taskBarButton = true;
};
Frame frame(std::string_view screen);
// The close box, or the window system's close command.
void close(std::string_view screen);
// What a window system does when it minimises the screen all the same.
void minimise(std::string_view screen);
bool minimised(std::string_view screen);

// The client area as drawn.
Pixels grab(std::string_view screen);
// The system's button-face colour, which a picture box shows where its picture does not reach.
forms::Colour buttonFace();

// --- Controls ------------------------------------------------------------------------------------

// The screen's controls from the bottom of the stacking to the top.
std::vector<std::string> controls(std::string_view screen);
Rect rect(std::string_view screen, std::string_view control);
bool shown(std::string_view screen, std::string_view control);
// A label's or a button's caption.
std::u16string caption(std::string_view screen, std::string_view control);
// A label's back colour, a text box's background, a button's face.
forms::Colour backColour(std::string_view screen, std::string_view control);
// A label's or a text box's text colour.
forms::Colour foreColour(std::string_view screen, std::string_view control);
FontInfo font(std::string_view screen, std::string_view control);
// A label's whole caption shows: no line cut at the bottom, no word sticking out at a side.
bool captionFits(std::string_view screen, std::string_view label);
std::u16string text(std::string_view screen, std::string_view textBox);
// The name of the control that has the keyboard focus, on whichever screen is active; empty when
// none has it.
std::string focused();

// --- Input ---------------------------------------------------------------------------------------

// A press and release in the middle of a control.
void click(std::string_view screen, std::string_view control, Button button = Button::Left);
void clickAt(std::string_view screen, Point at, Button button = Button::Left);
void press(std::string_view screen, Point at, Button button = Button::Left, unsigned modifiers = NoModifier);
void release(std::string_view screen, Point at, Button button = Button::Left, unsigned modifiers = NoModifier);
void moveMouse(std::string_view screen, Point to);
// A key pressed and released on the focused control.
void key(Key key, unsigned modifiers = NoModifier, char16_t letter = 0);
// Text typed on the keyboard, one character after the other, into the focused control.
void type(std::u16string_view text);
// Replaces a text box's whole text by a paste of `text` from the clipboard; the focus stays where
// it is. Returns the text as the clipboard gave it back: Windows' clipboard ends a text at its
// first NUL, so there that much is pasted.
std::u16string paste(std::string_view screen, std::string_view textBox, std::u16string_view text);

}  // namespace driver
