// The forms interface the game is written against: fixed-size screens made of labels, text boxes,
// command buttons and picture boxes, placed in twips. It knows nothing of the game; a toolkit
// implementation (forms/qt) provides the functions declared at the end of this file.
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
struct ControlSpec {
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
constexpr ControlSpec pictureBox(std::string_view name, int left, int top, int width, int height, int tab,
                                 Image (*picture)())
{
    return {name, Kind::PictureBox, left, top, width, height, tab, {}, {}, {}, {}, Align::Left, picture};
}

struct ScreenSpec {
    std::string_view name;
    std::u16string_view caption;
    int width, height;  // client area, twips
    std::span<const ControlSpec> controls;
};

class Control {
public:
    virtual ~Control() = default;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
};

class Label : public Control {
public:
    virtual void setCaption(std::u16string_view caption) = 0;
    virtual std::u16string caption() const = 0;
    virtual void setBackColor(Colour colour) = 0;
    virtual Colour backColor() const = 0;
    // Every mouse button; while one is held the label keeps the mouse.
    virtual void onMouseDown(std::function<void()> handler) = 0;
    virtual void onMouseUp(std::function<void()> handler) = 0;
};

class TextBox : public Control {
public:
    virtual std::u16string text() const = 0;
};

class CommandButton : public Control {
public:
    virtual void onClick(std::function<void()> handler) = 0;
};

class PictureBox : public Control {
public:
    virtual void onClick(std::function<void()> handler) = 0;
};

// A fixed top-level window: dialog frame with its close box, no minimise or maximise button, no
// task-bar entry, centred at its first showing and where it was left when shown again. Closing it
// by its close box ends the program.
class Screen {
public:
    virtual ~Screen() = default;
    virtual Label& label(std::string_view name) = 0;
    virtual TextBox& textBox(std::string_view name) = 0;
    virtual CommandButton& button(std::string_view name) = 0;
    virtual PictureBox& picture(std::string_view name) = 0;
    // Shows the screen modeless and active; it gets back the control that had the focus when it
    // was hidden, or at its first showing the first control of its tab order.
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
};

// Builds a screen and all its controls from its table. The screen starts hidden.
std::unique_ptr<Screen> createScreen(const ScreenSpec& spec);

// The toolkit for the life of the program: construct it first, run its event loop last.
class Application {
public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    // The icon of every window, from the bytes of an icon file.
    void setIcon(std::span<const std::uint8_t> iconFile);
    int run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Ends the program: the event loop returns 0 and no further event of any screen runs.
void endProgram();

}  // namespace forms
