// What the Win32 forms toolkit shows of itself to the test driver and to nothing else: the
// windows behind screens and controls, what each control was built with, the tab order, the
// program's end, and the message pump that run() uses.
#pragma once

#include "forms/forms.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace forms::win32 {

struct ControlInfo {
    std::string name;
    Kind kind = Kind::Label;
    HWND hwnd = nullptr;
    int tab = NoTab;  // the row's; labels have NoTab
    Font font;        // the row's, as the control's font was made from it
    Colour fore;      // the row's text colour (buttons draw theirs in the button-text colour)
    Colour back;      // a label's as set now; a text box's background, a button's face
};

// The screens that exist, in the order they were made; a name made twice (a test's sample
// screen, say) is found as its newest screen.
std::vector<std::string> screenNames();
HWND screenWindow(std::string_view screen);  // nullptr when there is none
// The screen's controls from the bottom of the stacking to the top.
std::vector<ControlInfo> controls(std::string_view screen);
HWND controlWindow(std::string_view screen, std::string_view control);  // nullptr when there is none
// The screen's tab stops in the order Tab visits them, hidden ones included.
std::vector<HWND> tabOrder(std::string_view screen);

// A label's whole caption shows: no line cut at the bottom and no word wider than the label.
bool captionFits(HWND label);
// Draws a picture as a picture box draws it, its top-left corner at the DC's origin, so that what
// a box shows can be compared with what it should show.
void drawPicture(HDC dc, const Image& image);

// Set when the program has ended (endProgram(), a close box, an error), until run() returns.
std::optional<int> programEnded();

// What run() does with a message before translating and dispatching it: Tab and Shift+Tab walk
// the tab order of the screen they were pressed on. Returns true when it has handled the message.
bool preTranslate(MSG& msg);
// Handles every message that is waiting, as run() would, and returns when none is left.
void pumpMessages();

}  // namespace forms::win32
