// The forms interface the game is written against: fixed-size screens made of labels, text boxes,
// command buttons and picture boxes, placed in twips. It knows nothing of the game, and it needs
// nothing but the standard library: each toolkit (forms/qt, forms/win32) implements the classes
// and functions declared here, and the build links exactly one of them.
//
// What every toolkit promises:
//
// Building. createScreen() makes a screen and all its controls from its table; the screen starts
// hidden. A table with two controls of one name is refused with std::invalid_argument. Screen::
// label(), textBox(), button() and picture() find a control by its name and kind; a name that the
// screen does not have, or that names a control of another kind, throws std::invalid_argument.
// A screen takes the references it needs when it is made, so a wrong name fails there and then.
//
// Handlers. Each event of a control has one handler. Setting a handler replaces the one set
// before; an empty function removes it. Click comes from a left-button click on a button or a
// picture box, and from Space or Enter on the focused button; MouseDown and MouseUp come from
// every mouse button on a label. After endProgram() no handler runs any more.
//
// Errors. A handler that throws never lets the exception into the toolkit's event dispatch: the
// toolkit catches it where it called the handler, shows a message box that names the error, and
// then ends the program, whose run() returns 1.
//
// Stacking. Where controls overlap, a later row of the table stands over an earlier one, and a
// picture box over every label, text box and button.
//
// Focus. Labels never take the keyboard focus. Text boxes, buttons and picture boxes are tab stops
// while they are shown, in ascending order of their rows' `tab`; rows with the same `tab` keep the
// order of the table. Tab moves to the next shown stop and Shift+Tab to the one before, each
// wrapping round. At its first showing a screen gives the focus to the first shown stop of its
// order. A mouse press on a text box or a button gives it the focus (a button gets it before its
// Click runs); a press on a picture box leaves the focus where it was. Space and Enter press the
// focused button; no other key presses one, and no button is a default or cancel button.
//
// Hiding and showing. hide() takes the screen off the display and keeps all of it: texts, captions,
// colours, which controls are shown, its place, and which control had the focus. show() puts it
// back active, with that control focused; the first showing centres it on the display's work area.
//
// The frame. A screen's client area is exactly its table's size (at 96 dots per inch); its frame
// cannot be resized and has a title with the caption and a close box, no minimise or maximise
// button and no task-bar button. A screen that the window system minimises all the same comes
// straight back. Its close box, or the window system's close command, ends the program as
// endProgram() does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace forms {

// 1440 twips to the inch, 15 to a pixel at 96 dots per inch.
inline constexpr int TwipsPerPixel = 15;
constexpr int pixels(int twips) { return twips / TwipsPerPixel; }

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0;
    friend constexpr bool operator==(Colour, Colour) = default;
};

inline constexpr Colour Blue{0, 0, 255};
inline constexpr Colour Yellow{255, 255, 0};
inline constexpr Colour Red{255, 0, 0};
inline constexpr Colour Green{0, 255, 0};

enum class Family { MsSansSerif, Arial };
enum Style : unsigned { Regular = 0, Bold = 1, Italic = 2 };

struct Font {
    Family family = Family::MsSansSerif;
    double points = 13.5;
    unsigned style = Bold;
    // Fonts are sized in pixels at 96 dots per inch: 13.5 pt is 18 px.
    constexpr int pixelSize() const { return static_cast<int>(points * 96.0 / 72.0 + 0.5); }
    constexpr bool bold() const { return style & Bold; }
    constexpr bool italic() const { return style & Italic; }
};

constexpr Font msSansSerif(double points, unsigned style = Bold) { return {Family::MsSansSerif, points, style}; }
constexpr Font arial(double points, unsigned style = Bold) { return {Family::Arial, points, style}; }

enum class Align { Left, Centre, Right };
enum class Kind { Label, TextBox, CommandButton, PictureBox };

// A device-independent bitmap (40-byte info header, then the pixels) and the size it is drawn at.
struct Image {
    std::span<const std::uint8_t> dib;
    int width = 0;   // drawn size in pixels; 0 draws the bitmap at its own size
    int height = 0;
};

// Labels never take the keyboard focus; their place in the tab order is of no use.
inline constexpr int NoTab = -1;

// One row of a screen's table. Buttons always draw their caption in the toolkit's button-text
// colour, so `fore` is read for labels and text boxes only.
struct ControlRow {
    std::string_view name;
    Kind kind;
    int left, top, width, height;  // twips
    int tab = NoTab;
    std::u16string_view caption = {};
    Font font = {};
    Colour fore = {};
    Colour back = Yellow;
    Align align = Align::Centre;
    Image (*picture)() = nullptr;
};

// A picture box's row: it has no caption, font or colours of its own.
constexpr ControlRow pictureBox(std::string_view name, int left, int top, int width, int height, int tab,
                                Image (*picture)())
{
    return {name, Kind::PictureBox, left, top, width, height, tab, {}, {}, {}, {}, Align::Left, picture};
}

struct ScreenTable {
    std::string_view name;
    std::u16string_view caption;
    int width, height;  // client area, twips
    std::span<const ControlRow> controls;
};

using Handler = std::function<void()>;

class Control {
public:
    virtual ~Control() = default;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
};

// Opaque in its back colour; plain text (no markup, no access keys, every space kept) broken at
// word boundaries within its width, each line aligned, from the top edge, cut at its height.
class Label : public Control {
public:
    virtual void setCaption(std::u16string_view caption) = 0;
    virtual std::u16string caption() const = 0;
    virtual void setBackColor(Colour colour) = 0;
    virtual Colour backColor() const = 0;
    // Every mouse button. The label that took a press gets the release as well, wherever the
    // pointer is then, and no other control hears of the mouse until every button is up.
    virtual void onMouseDown(Handler handler) = 0;
    virtual void onMouseUp(Handler handler) = 0;
};

// One line, no length limit, nothing filters what is typed or pasted.
class TextBox : public Control {
public:
    virtual std::u16string text() const = 0;
};

// A flat face in its back colour with a 3-D edge, the caption wrapped and centred in the
// button-text colour.
class CommandButton : public Control {
public:
    virtual void onClick(Handler handler) = 0;
};

// A sunken 2-pixel edge; the picture drawn unscaled from the client area's top-left corner and
// clipped by it, the button-face colour wherever it does not reach.
class PictureBox : public Control {
public:
    virtual void onClick(Handler handler) = 0;
};

class Screen {
public:
    virtual ~Screen() = default;
    virtual Label& label(std::string_view name) = 0;
    virtual TextBox& textBox(std::string_view name) = 0;
    virtual CommandButton& button(std::string_view name) = 0;
    virtual PictureBox& picture(std::string_view name) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
};

std::unique_ptr<Screen> createScreen(const ScreenTable& table);

// The toolkit for the life of the program: make it first, before any screen, and run it last.
class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    // The icon of every screen, from the bytes of an icon file.
    void setIcon(std::span<const std::uint8_t> iconFile);
    // Runs the event loop until the program ends, and returns the program's exit code: 0 after
    // endProgram() or a close box, 1 after an error that escaped a handler. When the program has
    // already ended, it returns at once. Once it has returned, a new program can be made in the
    // same process, and its handlers run again.
    int run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Ends the program: run() returns 0, and no further handler of any screen runs.
void endProgram();

}  // namespace forms
