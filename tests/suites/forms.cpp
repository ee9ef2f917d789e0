// The forms layer as every toolkit must give it: labels, text boxes, buttons, picture boxes and
// screens, on small screens of this suite's own, seen and driven only through the test driver.
#include "tests/check.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using driver::Key;
using driver::Pixels;
using driver::Point;
using driver::Rect;

namespace {

// --- Pictures ------------------------------------------------------------------------------------

// A 24-bit DIB of the given size: red left half, green right half, one white pixel at the top left
// and one black at the bottom right, so that any shift, flip or scaling shows.
std::vector<std::uint8_t> makeDib(int width, int height)
{
    const int stride = ((width * 3 + 3) / 4) * 4;
    std::vector<std::uint8_t> dib(40 + static_cast<std::size_t>(stride * height), 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4; ++i)
            dib[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, static_cast<std::uint32_t>(width));
    put32(8, static_cast<std::uint32_t>(height));
    dib[12] = 1;
    dib[14] = 24;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            forms::Colour c = x < width / 2 ? forms::Red : forms::Green;
            if (x == 0 && y == 0)
                c = {255, 255, 255};
            if (x == width - 1 && y == height - 1)
                c = {0, 0, 0};
            const std::size_t at = 40 + static_cast<std::size_t>(stride * (height - 1 - y) + 3 * x);
            dib[at] = c.b;
            dib[at + 1] = c.g;
            dib[at + 2] = c.r;
        }
    }
    return dib;
}

const std::vector<std::uint8_t>& bigDib()
{
    static const std::vector<std::uint8_t> dib = makeDib(60, 50);
    return dib;
}
const std::vector<std::uint8_t>& smallDib()
{
    static const std::vector<std::uint8_t> dib = makeDib(20, 10);
    return dib;
}
forms::Image bigPicture() { return {bigDib(), 0, 0}; }
forms::Image smallPicture() { return {smallDib(), 0, 0}; }
forms::Image shrunkPicture() { return {bigDib(), 30, 25}; }

// --- The screens ---------------------------------------------------------------------------------

using namespace forms;

constexpr std::u16string_view sixWords = u"один два три четыре пять шесть";

// Picture boxes are 44 x 34 pixels, 40 x 30 inside their edges. The text box comes first in the
// table but after the button in the tab order, so the button has the first focus.
constexpr ControlRow sampleRows[] = {
    {"Text1", Kind::TextBox, 60, 60, 3000, 375, 5, {}, msSansSerif(13.5), Colour{0, 0, 192}},
    {"Command1", Kind::CommandButton, 60, 600, 1815, 735, 2, u"Игра окончена", msSansSerif(13.5)},
    {"Label1", Kind::Label, 3300, 60, 1500, 1800, NoTab, sixWords, msSansSerif(13.5), Yellow, Blue, Align::Left},
    {"Label2", Kind::Label, 3300, 1950, 1500, 1800, NoTab, sixWords, msSansSerif(13.5), Yellow, Blue, Align::Centre},
    {"Label3", Kind::Label, 3300, 3840, 1500, 1800, NoTab, sixWords, msSansSerif(13.5), Yellow, Blue, Align::Right},
    {"Label4", Kind::Label, 5000, 60, 1500, 375, NoTab, sixWords, msSansSerif(13.5), Yellow, Blue},
    {"Label5", Kind::Label, 5000, 600, 6135, 495, NoTab, u"Правила игры:", msSansSerif(24), Yellow, Blue},
    {"Label6", Kind::Label, 5000, 1200, 600, 615, NoTab, u"А", msSansSerif(18), Colour{0, 0, 128}, Yellow},
    {"Label7", Kind::Label, 5700, 1200, 600, 615, NoTab, u"Б", msSansSerif(18), Colour{0, 0, 128}, Yellow},
    {"Label8", Kind::Label, 6400, 1200, 900, 375, NoTab, u"Расшифровать", msSansSerif(13.5), Yellow, Blue},
    // Two wide one-line labels in which texts are drawn to be compared with each other.
    {"Plain1", Kind::Label, 5000, 4500, 8700, 375, NoTab, {}, msSansSerif(13.5), Yellow, Blue, Align::Left},
    {"Plain2", Kind::Label, 5000, 5100, 8700, 375, NoTab, {}, msSansSerif(13.5), Yellow, Blue, Align::Left},
    pictureBox("Picture1", 60, 2000, 660, 510, 7, bigPicture),
    pictureBox("Picture2", 900, 2000, 660, 510, 8, smallPicture),
    pictureBox("Picture3", 1740, 2000, 660, 510, 9, shrunkPicture),
};
constexpr ScreenTable sampleTable{"Sample", u"Проба", 13875, 8430, sampleRows};
constexpr std::string_view Sample = "Sample";
// A point of the sample screen where no control stands.
constexpr Point background{5, 500};

constexpr ControlRow otherRows[] = {
    {"Text2", Kind::TextBox, 600, 600, 3000, 375, 1, {}, msSansSerif(13.5), Colour{0, 0, 192}},
    {"Command2", Kind::CommandButton, 600, 1200, 1815, 735, 0, u"Дальше", msSansSerif(13.5)},
    pictureBox("Picture4", 600, 2100, 660, 510, 2, smallPicture),
};
constexpr ScreenTable otherTable{"Other", u"Другой", 6000, 4500, otherRows};

// The table's order, the tab order and its ties all differ; a label sits among the tab stops.
constexpr ControlRow tabRows[] = {
    {"Go", Kind::CommandButton, 150, 150, 1500, 450, 3, u"Вперёд"},
    {"Name", Kind::TextBox, 150, 750, 3000, 375, 1},
    {"Note", Kind::Label, 150, 1350, 3000, 375, NoTab, u"Заметка"},
    pictureBox("Map", 150, 1950, 660, 510, 3, smallPicture),
    {"First", Kind::CommandButton, 150, 2700, 1500, 450, 0, u"Первая"},
    {"Code", Kind::TextBox, 150, 3300, 3000, 375, 2},
    {"Back", Kind::CommandButton, 150, 3900, 1500, 450, 1, u"Назад"},
};
constexpr ScreenTable tabTable{"Tabs", u"Порядок", 4500, 4800, tabRows};

// Picture1 (a box at 100,100, 100 x 80 pixels) comes first in the table and has a label, a text box
// and a button laid over it, and a later picture box over its corner. Apart from it, a label, a
// text box and a button overlap each other in table order.
constexpr ControlRow stackRows[] = {
    pictureBox("Picture1", 1500, 1500, 1500, 1200, 1, bigPicture),
    {"Cover1", Kind::Label, 1200, 1350, 600, 450, NoTab, u"Ж", msSansSerif(13.5), Colour{0, 0, 0}, Red},
    {"Cover2", Kind::TextBox, 2100, 1350, 900, 300, 2},
    {"Cover3", Kind::CommandButton, 1350, 2400, 750, 600, 3, u"Ж"},
    pictureBox("Picture2", 2550, 2250, 660, 510, 4, smallPicture),
    {"Under", Kind::Label, 4500, 1500, 900, 600, NoTab, {}, {}, {}, Red},
    {"Over", Kind::TextBox, 4950, 1800, 900, 600, 5, {}, {}, {}, Green},
    {"Top", Kind::CommandButton, 5400, 2100, 900, 600, 6, {}, {}, {}, Yellow},
};
constexpr ScreenTable stackTable{"Stack", u"Стопка", 7500, 4500, stackRows};
constexpr std::string_view Stack = "Stack";

// The sample screen, shown, for the length of one test.
struct OnSample {
    std::unique_ptr<forms::Screen> screen = forms::createScreen(sampleTable);
    OnSample()
    {
        screen->show();
        driver::settle();
    }
};

// --- Reading the pixels --------------------------------------------------------------------------

int distance(Colour a, Colour b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
int brightness(Colour c) { return c.r + c.g + c.b; }

// A pixel of a glyph, antialiased edges included, stands clearly apart from the colour behind it.
bool isInk(Colour c, Colour back) { return distance(c, back) > 96; }

// A run of rows or columns, both ends included; empty when last < first.
struct Span {
    int first = 0, last = -1;
    bool empty() const { return last < first; }
    int size() const { return last - first + 1; }
};

Pixels shownOf(std::string_view screen, std::string_view control)
{
    return driver::grab(screen).crop(driver::rect(screen, control));
}

// The lines of a text: the runs of rows that carry ink, with clear rows between them.
std::vector<Span> inkLines(const Pixels& p, Colour back)
{
    std::vector<Span> lines;
    bool inLine = false;
    for (int y = 0; y < p.height; ++y) {
        bool inked = false;
        for (int x = 0; x < p.width && !inked; ++x)
            inked = isInk(p.at(x, y), back);
        if (inked && !inLine)
            lines.push_back({y, y});
        if (inked)
            lines.back().last = y;
        inLine = inked;
    }
    return lines;
}

// The columns that carry ink within some rows (all of them unless told).
Span inkColumns(const Pixels& p, Colour back, std::optional<Span> rows = std::nullopt)
{
    const Span within = rows.value_or(Span{0, p.height - 1});
    Span columns{p.width, -1};
    for (int y = within.first; y <= within.last; ++y)
        for (int x = 0; x < p.width; ++x)
            if (isInk(p.at(x, y), back)) {
                columns.first = std::min(columns.first, x);
                columns.last = std::max(columns.last, x);
            }
    return columns;
}

// Where an image shows something else than `expected` (the colour at each point, or nothing
// where it is not to be checked): empty when it shows exactly that.
std::string mismatch(const Pixels& shown, const std::function<std::optional<Colour>(int, int)>& expected)
{
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
            if (const auto want = expected(x, y); want && shown.at(x, y) != *want) {
                std::ostringstream out;
                out << "at " << Point{x, y} << ": " << shown.at(x, y) << " instead of " << *want;
                return out.str();
            }
    return {};
}

// How a text differs from the one wanted, briefly enough for a text of any length: empty when
// they are the same code unit for code unit.
std::string difference(std::u16string_view got, std::u16string_view wanted)
{
    if (got == wanted)
        return {};
    std::size_t at = 0;
    while (at < got.size() && at < wanted.size() && got[at] == wanted[at])
        ++at;
    std::ostringstream out;
    out << got.size() << " code units instead of " << wanted.size() << ", the first difference at " << at;
    return out.str();
}

std::vector<std::string> tabs(int count, unsigned modifiers = driver::NoModifier)
{
    std::vector<std::string> reached;
    for (int i = 0; i < count; ++i) {
        driver::key(Key::Tab, modifiers);
        reached.push_back(driver::focused());
    }
    return reached;
}

// Each event of a control, how to set its handler and how a pupil makes it happen.
struct Event {
    const char* name;
    std::function<void(forms::Screen&, forms::Handler)> set;
    std::function<void()> cause;
};

// The button has the first focus, so Space reaches it.
const Event events[] = {
    {"a button's Click by the mouse",
     [](forms::Screen& s, forms::Handler h) { s.button("Command1").onClick(std::move(h)); },
     [] { driver::click(Sample, "Command1"); }},
    {"a button's Click by Space",
     [](forms::Screen& s, forms::Handler h) { s.button("Command1").onClick(std::move(h)); },
     [] { driver::key(Key::Space); }},
    {"a picture's Click",
     [](forms::Screen& s, forms::Handler h) { s.picture("Picture1").onClick(std::move(h)); },
     [] { driver::click(Sample, "Picture1"); }},
    {"a label's MouseDown",
     [](forms::Screen& s, forms::Handler h) { s.label("Label6").onMouseDown(std::move(h)); },
     [] { driver::click(Sample, "Label6"); }},
    {"a label's MouseUp",
     [](forms::Screen& s, forms::Handler h) { s.label("Label6").onMouseUp(std::move(h)); },
     [] { driver::click(Sample, "Label6"); }},
};

}  // namespace

// --- Building ------------------------------------------------------------------------------------

TEST_CASE_FIXTURE(OnSample, "every control stands where its row puts it, in its row's font")
{
    for (const ControlRow& row : sampleRows) {
        CAPTURE(row.name);
        CHECK(driver::rect(Sample, row.name) == driver::fromTwips(row.left, row.top, row.width, row.height));
        CHECK(driver::shown(Sample, row.name));
        if (row.kind != Kind::PictureBox)
            CHECK(driver::font(Sample, row.name) ==
                  driver::FontInfo{row.font.pixelSize(), row.font.bold(), row.font.italic()});
    }
}

TEST_CASE_FIXTURE(OnSample, "a name the screen does not have, or of another kind, is refused")
{
    struct Row {
        std::string_view name;
        std::function<void()> find;
    };
    const Row rows[] = {
        {"a text box as a label", [&] { screen->label("Text1"); }},
        {"a button as a text box", [&] { screen->textBox("Command1"); }},
        {"a picture box as a button", [&] { screen->button("Picture1"); }},
        {"a label as a picture box", [&] { screen->picture("Label1"); }},
        {"a name that no row has", [&] { screen->button("Nope"); }},
        {"a name in other letters", [&] { screen->label("label1"); }},
        {"no name", [&] { screen->textBox(""); }},
    };
    for (const Row& row : rows) {
        CAPTURE(row.name);
        CHECK_THROWS_AS(row.find(), std::invalid_argument);
    }
    CHECK_NOTHROW(screen->label("Label1"));
    CHECK_NOTHROW(screen->textBox("Text1"));
    CHECK_NOTHROW(screen->button("Command1"));
    CHECK_NOTHROW(screen->picture("Picture1"));
}

TEST_CASE("a table with two controls of one name is refused")
{
    constexpr ControlRow sameKind[] = {
        {"Twin", Kind::Label, 0, 0, 600, 300, NoTab, u"а"},
        {"Twin", Kind::Label, 0, 600, 600, 300, NoTab, u"б"},
    };
    constexpr ControlRow otherKinds[] = {
        {"Twin", Kind::TextBox, 0, 0, 600, 300, 0},
        {"Other", Kind::Label, 0, 600, 600, 300, NoTab, u"б"},
        {"Twin", Kind::CommandButton, 0, 1200, 600, 300, 1, u"в"},
    };
    CHECK_THROWS_AS(forms::createScreen({"Twins", u"Близнецы", 3000, 3000, sameKind}), std::invalid_argument);
    CHECK_THROWS_AS(forms::createScreen({"Twins", u"Близнецы", 3000, 3000, otherKinds}), std::invalid_argument);
}

// --- The screen ----------------------------------------------------------------------------------

TEST_CASE_FIXTURE(OnSample, "a screen has its table's size and caption in a fixed dialog frame")
{
    CHECK(driver::title(Sample) == u"Проба");
    const Rect client = driver::clientArea(Sample);
    CHECK(client.width == 925);
    CHECK(client.height == 562);
    const Pixels drawn = driver::grab(Sample);
    CHECK(drawn.width == 925);
    CHECK(drawn.height == 562);
    CHECK(drawn.at(background.x, background.y) == Blue);

    driver::checkScreenFrame(Sample);
}

TEST_CASE("a screen hidden and shown again keeps its place, its focus and all it showed")
{
    // The moves are made by handlers, as in the game, and the second screen is made on its first
    // use; a picture's click leaves the focus in the text box.
    auto first = forms::createScreen(sampleTable);
    std::unique_ptr<forms::Screen> second;
    first->picture("Picture1").onClick([&] {
        first->hide();
        if (!second) {
            second = forms::createScreen(otherTable);
            second->picture("Picture4").onClick([&] {
                second->hide();
                first->show();
            });
        }
        second->show();
    });
    first->show();
    driver::click(Sample, "Text1");
    driver::type(u"ум");
    first->label("Label6").setBackColor(Red);
    first->label("Label7").setCaption(u"Ж");
    first->picture("Picture3").setVisible(false);
    driver::moveScreen(Sample, {40, 30});

    driver::click(Sample, "Picture1");
    CHECK_FALSE(first->isVisible());
    REQUIRE(second);
    CHECK(second->isVisible());
    CHECK(driver::visibleScreens() == std::vector<std::string>{"Other"});
    // Its first showing centres it on the work area, frame and all.
    const Rect placed = driver::clientArea("Other");
    const Rect work = driver::workArea();
    CHECK(std::abs(placed.centre().x - work.centre().x) <= 8);
    CHECK(std::abs(placed.centre().y - work.centre().y) <= 24);
    CHECK(driver::focused() == "Command2");
    driver::click("Other", "Text2");

    driver::click("Other", "Picture4");
    CHECK(driver::visibleScreens() == std::vector<std::string>{"Sample"});
    const Rect back = driver::clientArea(Sample);
    CHECK(Point{back.left, back.top} == Point{40, 30});
    CHECK(driver::focused() == "Text1");
    CHECK(driver::text(Sample, "Text1") == u"ум");
    CHECK(driver::backColour(Sample, "Label6") == Red);
    CHECK(driver::caption(Sample, "Label7") == u"Ж");
    CHECK_FALSE(driver::shown(Sample, "Picture3"));
    CHECK(driver::shown(Sample, "Picture2"));

    driver::click(Sample, "Picture1");
    CHECK(driver::clientArea("Other") == placed);
    CHECK(driver::focused() == "Text2");
}

TEST_CASE_FIXTURE(OnSample, "a minimised screen comes straight back")
{
    driver::minimise(Sample);
    CHECK_FALSE(driver::minimised(Sample));
    CHECK(driver::visibleScreens() == std::vector<std::string>{"Sample"});
    CHECK(driver::focused() == "Command1");
}

// --- Labels --------------------------------------------------------------------------------------

TEST_CASE_FIXTURE(OnSample, "labels show plain text exactly")
{
    // Each text beside what a toolkit that reads it as markup, as access keys, or that drops
    // spaces would draw instead; drawn from the left, the true text's ink reaches further right.
    struct Row {
        std::string_view name;
        std::u16string_view text, misread;
    };
    const Row rows[] = {
        {"leading spaces", u"    четыре и две", u"четыре и две"},
        {"doubled and trailing spaces", u"четыре  и  две   ", u"четыре и две"},
        {"markup", u"<b>не жирно</b> &amp; <br>", u"не жирно & "},
        {"ampersands", u"Ш&Щ && Ж&", u"ШЩ & Ж"},
        {"quotes", u"кнопка \"Расшифровать\" и 'ключ'", u"кнопка Расшифровать и ключ"},
    };
    for (const Row& row : rows) {
        CAPTURE(row.name);
        screen->label("Plain1").setCaption(row.text);
        screen->label("Plain2").setCaption(row.misread);
        CHECK(screen->label("Plain1").caption() == row.text);
        CHECK(driver::caption(Sample, "Plain1") == row.text);
        const Pixels shown = shownOf(Sample, "Plain1");
        CHECK(inkLines(shown, Blue).size() == 1);
        const Span ink = inkColumns(shown, Blue);
        const Span misread = inkColumns(shownOf(Sample, "Plain2"), Blue);
        REQUIRE_FALSE(ink.empty());
        CHECK(ink.last > misread.last + 2);
    }
}

TEST_CASE_FIXTURE(OnSample, "an ampersand in a label makes no access key")
{
    int clicks = 0;
    screen->button("Command1").onClick([&clicks] { ++clicks; });
    screen->label("Plain1").setCaption(u"&Ы");
    driver::key(Key::Letter, driver::Alt, u'ы');
    CHECK(driver::focused() == "Command1");
    CHECK(clicks == 0);
}

TEST_CASE_FIXTURE(OnSample, "labels wrap at word boundaries, align each line, and start at the top")
{
    // The lines that the words make in this font and width, each drawn alone in a wide label to
    // compare with.
    const std::u16string_view lines[] = {u"один два", u"три", u"четыре", u"пять", u"шесть"};
    std::vector<Span> alone;
    for (const std::u16string_view line : lines) {
        screen->label("Plain1").setCaption(line);
        alone.push_back(inkColumns(shownOf(Sample, "Plain1"), Blue));
    }

    struct Row {
        std::string_view name;
        Align align;
    };
    for (const Row& row : {Row{"Label1", Align::Left}, Row{"Label2", Align::Centre}, Row{"Label3", Align::Right}}) {
        CAPTURE(row.name);
        CHECK(driver::captionFits(Sample, row.name));
        const Pixels shown = shownOf(Sample, row.name);
        const std::vector<Span> rows = inkLines(shown, Blue);
        REQUIRE(rows.size() == std::size(lines));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            CAPTURE(i);
            const Span ink = inkColumns(shown, Blue, rows[i]);
            // The line holds the same words as the line drawn alone: no word was split.
            CHECK(std::abs(ink.size() - alone[i].size()) <= 1);
            const int leftGap = ink.first, rightGap = shown.width - 1 - ink.last;
            if (row.align == Align::Left)
                CHECK(std::abs(leftGap - alone[i].first) <= 1);
            else if (row.align == Align::Right)
                CHECK(rightGap <= 3);
            else
                CHECK(std::abs(leftGap - rightGap) <= 2);
        }
        CHECK(rows.front().first < shown.height - 1 - rows.back().last);
    }
}

TEST_CASE_FIXTURE(OnSample, "labels cut what does not fit")
{
    struct Row {
        std::string_view name;
        std::string_view label;
    };
    const Row rows[] = {{"lines below the bottom edge", "Label4"}, {"a word wider than the label", "Label8"}};
    for (const Row& row : rows) {
        CAPTURE(row.name);
        CHECK_FALSE(driver::captionFits(Sample, row.label));
        // Nothing is drawn outside the label, which keeps its size.
        const Rect r = driver::rect(Sample, row.label);
        const Pixels drawn = driver::grab(Sample);
        CHECK(inkColumns(drawn.crop({r.left, r.top + r.height, r.width, 4}), Blue).empty());
        CHECK(inkColumns(drawn.crop({r.left + r.width, r.top, 4, r.height}), Blue).empty());
    }
    CHECK(driver::rect(Sample, "Label4").height == 25);
}

TEST_CASE_FIXTURE(OnSample, "a heading taller than its label keeps its descenders")
{
    // "Правила игры:" at 32 pixels stands in a label 33 pixels tall.
    CHECK(driver::font(Sample, "Label5") == driver::FontInfo{32, true, false});
    CHECK(driver::captionFits(Sample, "Label5"));
    const Pixels shown = shownOf(Sample, "Label5");
    const std::vector<Span> rows = inkLines(shown, Blue);
    REQUIRE(rows.size() == 1);
    CHECK(rows[0].first > 0);
    CHECK(rows[0].last < shown.height - 1);
    // From the top of П to the tails of р and у: nothing was shrunk to make it fit.
    CHECK(rows[0].size() >= 28);
}

TEST_CASE_FIXTURE(OnSample, "labels show a new caption, colour or visibility at once")
{
    const Pixels before = shownOf(Sample, "Label6");
    CHECK(before.at(1, 1) == Yellow);
    screen->label("Label6").setCaption(u"Ж");
    CHECK(shownOf(Sample, "Label6") != before);
    screen->label("Label6").setBackColor(Red);
    CHECK(screen->label("Label6").backColor() == Red);
    CHECK(driver::backColour(Sample, "Label6") == Red);
    CHECK(shownOf(Sample, "Label6").at(1, 1) == Red);

    screen->label("Label7").setVisible(false);
    CHECK_FALSE(screen->label("Label7").isVisible());
    CHECK_FALSE(driver::shown(Sample, "Label7"));
    const Pixels hidden = shownOf(Sample, "Label7");
    CHECK(mismatch(hidden, [](int, int) { return Blue; }) == "");
    screen->label("Label7").setVisible(true);
    CHECK(shownOf(Sample, "Label7").at(1, 1) == Yellow);
}

TEST_CASE_FIXTURE(OnSample, "labels never take the focus")
{
    REQUIRE(driver::focused() == "Command1");
    driver::click(Sample, "Label1");
    CHECK(driver::focused() == "Command1");
    driver::click(Sample, "Text1");
    REQUIRE(driver::focused() == "Text1");
    // Not even one that listens to the mouse.
    int presses = 0;
    screen->label("Label6").onMouseDown([&presses] { ++presses; });
    driver::click(Sample, "Label6");
    CHECK(presses == 1);
    CHECK(driver::focused() == "Text1");
}

TEST_CASE_FIXTURE(OnSample, "labels keep the mouse while a button is held")
{
    struct Row {
        const char* name;
        driver::Button button;
        unsigned modifiers;
    };
    const Row rows[] = {
        {"left", driver::Button::Left, driver::NoModifier},
        {"right with Shift", driver::Button::Right, driver::Shift},
        {"middle with Control", driver::Button::Middle, driver::Control},
    };
    for (const Row& row : rows) {
        SUBCASE(row.name)
        {
            std::vector<std::string> heard;
            int clicks = 0;
            screen->label("Label6").onMouseDown([&] { heard.push_back("down А"); });
            screen->label("Label6").onMouseUp([&] { heard.push_back("up А"); });
            screen->label("Label7").onMouseDown([&] { heard.push_back("down Б"); });
            screen->label("Label7").onMouseUp([&] { heard.push_back("up Б"); });
            screen->button("Command1").onClick([&clicks] { ++clicks; });
            const Point a = driver::rect(Sample, "Label6").centre();
            const Point b = driver::rect(Sample, "Label7").centre();
            const Point button = driver::rect(Sample, "Command1").centre();

            // Pressed on А and released over Б, or over a button: all of it goes to А.
            for (const Point releasedAt : {b, button}) {
                CAPTURE(releasedAt);
                driver::press(Sample, a, row.button, row.modifiers);
                driver::moveMouse(Sample, releasedAt);
                driver::release(Sample, releasedAt, row.button, row.modifiers);
                CHECK(heard == std::vector<std::string>{"down А", "up А"});
                heard.clear();
            }
            CHECK(clicks == 0);

            // Pressed on the screen itself and released over А: no label hears of it.
            driver::press(Sample, background, row.button, row.modifiers);
            driver::moveMouse(Sample, a);
            driver::release(Sample, a, row.button, row.modifiers);
            CHECK(heard.empty());
        }
    }
}

// --- Text boxes ----------------------------------------------------------------------------------

TEST_CASE_FIXTURE(OnSample, "text boxes keep odd input exactly")
{
    struct Row {
        std::string_view name;
        std::u16string text;
        bool typable;  // on a keyboard, not only from the clipboard
    };
    const Row rows[] = {
        {"NUL", std::u16string(u"\0" u"14\0", 4), false},
        {"lone surrogates", std::u16string{char16_t(0xD800), u'а', char16_t(0xDC00)}, false},
        {"right-to-left marks", u"\u200Fум\u202E в", true},
        {"spaces at both ends", u"  два  пробела  ", true},
        {"100 000 characters", std::u16string(100000, u'ж'), false},
    };
    driver::click(Sample, "Text1");
    for (const Row& row : rows) {
        CAPTURE(row.name);
        // Whatever the system's clipboard carries of the text, the box takes whole. Only a NUL
        // can be lost on the way, where the clipboard's texts end at their first one.
        const std::u16string pasted = driver::paste(Sample, "Text1", row.text);
        if (row.text.find(u'\0') == std::u16string::npos)
            CHECK(difference(pasted, row.text) == "");
        else
            CHECK(row.text.starts_with(pasted));
        CHECK(driver::focused() == "Text1");
        CHECK(difference(driver::text(Sample, "Text1"), pasted) == "");
        CHECK(difference(screen->textBox("Text1").text(), pasted) == "");
        // Typing goes on after it, past any length.
        driver::type(u"ы");
        CHECK(difference(driver::text(Sample, "Text1"), pasted + u"ы") == "");
        if (row.typable) {
            driver::paste(Sample, "Text1", u"");
            driver::type(row.text);
            CHECK(difference(driver::text(Sample, "Text1"), row.text) == "");
        }
    }
}

TEST_CASE_FIXTURE(OnSample, "text boxes take typed Russian in their colours")
{
    CHECK(driver::backColour(Sample, "Text1") == Yellow);
    CHECK(driver::foreColour(Sample, "Text1") == Colour{0, 0, 192});
    driver::click(Sample, "Text1");
    const std::u16string typed = u"Ёж съел щи, да! ЙЦУКЕН ё";
    driver::type(typed);
    CHECK(driver::text(Sample, "Text1") == typed);
    CHECK(screen->textBox("Text1").text() == typed);

    const Pixels shown = shownOf(Sample, "Text1");
    int yellow = 0, ink = 0;
    for (const Colour c : shown.colours) {
        yellow += c == Yellow;
        ink += distance(c, {0, 0, 192}) <= 24;
    }
    CHECK(yellow > static_cast<int>(shown.colours.size()) / 2);
    CHECK(ink > 20);
}

// --- Buttons -------------------------------------------------------------------------------------

TEST_CASE_FIXTURE(OnSample, "a button has a flat face and wraps its caption, centred, on two lines")
{
    driver::click(Sample, "Text1");  // so that no focus mark is drawn on the button
    const Rect r = driver::rect(Sample, "Command1");
    CHECK(r.width == 121);
    CHECK(r.height == 49);
    CHECK(driver::backColour(Sample, "Command1") == Yellow);
    CHECK(driver::caption(Sample, "Command1") == u"Игра окончена");
    const Pixels face = shownOf(Sample, "Command1");

    // Beside the caption, the face is one colour from its top edge to its bottom edge.
    int notYellow = 0;
    for (int y = 4; y < face.height - 4; ++y)
        notYellow += (face.at(5, y) != Yellow) + (face.at(face.width - 6, y) != Yellow);
    CHECK(notYellow == 0);

    // "Игра окончена" is wider than the face: it breaks between its words, each line centred and
    // both clear of the edges.
    const Pixels inside = face.crop({4, 4, face.width - 8, face.height - 8});
    const std::vector<Span> lines = inkLines(inside, Yellow);
    REQUIRE(lines.size() == 2);
    CHECK(lines.front().first > 0);
    CHECK(lines.back().last < inside.height - 1);
    for (const Span& line : lines) {
        const Span ink = inkColumns(inside, Yellow, line);
        CAPTURE(ink.first);
        CAPTURE(ink.last);
        CHECK(ink.first > 0);
        CHECK(std::abs(ink.first - (inside.width - 1 - ink.last)) <= 2);
    }
    CHECK(inkColumns(inside, Yellow, lines[0]).size() < inkColumns(inside, Yellow, lines[1]).size());
}

TEST_CASE_FIXTURE(OnSample, "only Space and Enter press the focused button")
{
    struct Row {
        const char* name;
        Key key;
        char16_t letter;
        int clicks;
    };
    const Row rows[] = {
        {"Space", Key::Space, 0, 1},  {"Enter", Key::Enter, 0, 1},        {"keypad Enter", Key::KeypadEnter, 0, 1},
        {"Esc", Key::Escape, 0, 0},   {"a letter", Key::Letter, u'и', 0}, {"Down", Key::Down, 0, 0},
    };
    for (const Row& row : rows) {
        SUBCASE(row.name)
        {
            int clicks = 0;
            screen->button("Command1").onClick([&clicks] { ++clicks; });
            REQUIRE(driver::focused() == "Command1");  // the first of the tab order
            driver::key(row.key, driver::NoModifier, row.letter);
            CHECK(clicks == row.clicks);
            CHECK_FALSE(driver::ended());
        }
    }
}

TEST_CASE_FIXTURE(OnSample, "no button is a default or cancel button")
{
    int clicks = 0;
    screen->button("Command1").onClick([&clicks] { ++clicks; });
    driver::click(Sample, "Text1");
    for (const Key key : {Key::Enter, Key::KeypadEnter, Key::Escape})
        driver::key(key);
    CHECK(clicks == 0);
    CHECK_FALSE(driver::ended());
    CHECK(driver::focused() == "Text1");
    CHECK(driver::text(Sample, "Text1").empty());
}

TEST_CASE_FIXTURE(OnSample, "a click gives a button the focus before its Click runs")
{
    driver::click(Sample, "Text1");
    REQUIRE(driver::focused() == "Text1");
    std::string focusAtClick;
    screen->button("Command1").onClick([&focusAtClick] { focusAtClick = driver::focused(); });
    driver::click(Sample, "Command1");
    CHECK(focusAtClick == "Command1");
}

// --- Picture boxes -------------------------------------------------------------------------------

TEST_CASE_FIXTURE(OnSample, "pictures are drawn unscaled from the corner, clipped, on the button face")
{
    const Colour face = driver::buttonFace();
    struct Row {
        std::string_view name;
        forms::Image (*picture)();
    };
    for (const Row& row : {Row{"Picture1", bigPicture}, Row{"Picture2", smallPicture}}) {
        CAPTURE(row.name);
        const Pixels box = shownOf(Sample, row.name);
        REQUIRE(box.width == 44);
        REQUIRE(box.height == 34);
        const Pixels picture = driver::fromDib(row.picture());
        const Pixels client = box.crop({2, 2, 40, 30});
        CHECK(mismatch(client, [&](int x, int y) {
                  return x < picture.width && y < picture.height ? picture.at(x, y) : face;
              }) == "");
        // A sunken edge: darker above and left than below and right.
        const int w = box.width, h = box.height;
        CHECK(brightness(box.at(w / 2, 0)) + brightness(box.at(w / 2, 1)) <
              brightness(box.at(w / 2, h - 1)) + brightness(box.at(w / 2, h - 2)));
        CHECK(brightness(box.at(0, h / 2)) + brightness(box.at(1, h / 2)) <
              brightness(box.at(w - 1, h / 2)) + brightness(box.at(w - 2, h / 2)));
    }

    // Drawn at 30 x 25 from a 60 x 50 bitmap: how it is scaled is the toolkit's affair, where it
    // stands is not.
    const Pixels client = shownOf(Sample, "Picture3").crop({2, 2, 40, 30});
    int misplaced = 0;
    for (int y = 0; y < client.height; ++y)
        for (int x = 0; x < client.width; ++x)
            misplaced += (x < 30 && y < 25) == (client.at(x, y) == face);
    CHECK(misplaced == 0);
    CHECK(client.at(5, 12).r > client.at(5, 12).g);
    CHECK(client.at(24, 12).g > client.at(24, 12).r);
}

TEST_CASE_FIXTURE(OnSample, "pictures are clicked by the left button only, and keep the focus where it was")
{
    int clicks = 0;
    screen->picture("Picture2").onClick([&clicks] { ++clicks; });
    const Rect box = driver::rect(Sample, "Picture2");
    // Inside the edge, well away from the 20 x 10 picture.
    const Point bare{box.left + 2 + 30, box.top + 2 + 20};
    driver::clickAt(Sample, bare, driver::Button::Right);
    driver::clickAt(Sample, bare, driver::Button::Middle);
    CHECK(clicks == 0);
    driver::clickAt(Sample, bare);
    CHECK(clicks == 1);
    CHECK(driver::focused() == "Command1");

    // Tab reaches it, but no key clicks it.
    tabs(3);
    REQUIRE(driver::focused() == "Picture2");
    driver::key(Key::Space);
    driver::key(Key::Enter);
    CHECK(clicks == 1);

    screen->picture("Picture2").setVisible(false);
    CHECK_FALSE(screen->picture("Picture2").isVisible());
    CHECK_FALSE(driver::shown(Sample, "Picture2"));
}

// --- Handlers ------------------------------------------------------------------------------------

TEST_CASE_FIXTURE(OnSample, "a handler set replaces the one before, and an empty one removes it")
{
    for (const Event& event : events) {
        SUBCASE(event.name)
        {
            int first = 0, second = 0;
            event.set(*screen, [&first] { ++first; });
            event.set(*screen, [&second] { ++second; });
            event.cause();
            CHECK(first == 0);
            CHECK(second == 1);
            event.set(*screen, {});
            event.cause();
            CHECK(first == 0);
            CHECK(second == 1);
            CHECK_FALSE(driver::ended());
        }
    }
}

// --- Focus ---------------------------------------------------------------------------------------

TEST_CASE("Tab follows the tab numbers, ties in table order, over the shown stops, both ways round")
{
    auto screen = forms::createScreen(tabTable);
    // The lowest number is hidden at the first showing: the focus goes to the next one.
    screen->button("First").setVisible(false);
    screen->show();
    CHECK(driver::focused() == "Name");
    CHECK(tabs(6) == std::vector<std::string>{"Back", "Code", "Go", "Map", "Name", "Back"});
    CHECK(tabs(6, driver::Shift) == std::vector<std::string>{"Name", "Map", "Go", "Code", "Back", "Name"});

    screen->button("First").setVisible(true);
    screen->textBox("Code").setVisible(false);
    CHECK(tabs(7) == std::vector<std::string>{"Back", "Go", "Map", "First", "Name", "Back", "Go"});
    CHECK(tabs(3, driver::Shift) == std::vector<std::string>{"Back", "Name", "First"});
}

// --- Stacking ------------------------------------------------------------------------------------

TEST_CASE("a later row stands over an earlier one, and a picture box over every other kind")
{
    auto screen = forms::createScreen(stackTable);
    screen->show();
    CHECK(driver::controls(Stack) ==
          std::vector<std::string>{"Cover1", "Cover2", "Cover3", "Under", "Over", "Top", "Picture1", "Picture2"});

    const Pixels drawn = driver::grab(Stack);
    const Colour face = driver::buttonFace();
    const Pixels big = driver::fromDib(bigPicture());
    const Pixels small = driver::fromDib(smallPicture());

    // Picture1's client area shows its picture and face through the three controls laid over it;
    // only Picture2, a later picture box, covers a corner of it.
    const Rect box1 = driver::rect(Stack, "Picture1");
    const Rect client1{box1.left + 2, box1.top + 2, box1.width - 4, box1.height - 4};
    const Rect box2 = driver::rect(Stack, "Picture2");
    CHECK(mismatch(drawn.crop(client1), [&](int x, int y) -> std::optional<Colour> {
              if (box2.contains({client1.left + x, client1.top + y}))
                  return std::nullopt;
              return x < big.width && y < big.height ? big.at(x, y) : face;
          }) == "");
    CHECK(mismatch(drawn.crop({box2.left + 2, box2.top + 2, 40, 30}), [&](int x, int y) {
              return x < small.width && y < small.height ? small.at(x, y) : face;
          }) == "");

    // Under (a red label), Over (a green text box) and Top (a yellow button), each over the last.
    const Rect under = driver::rect(Stack, "Under"), over = driver::rect(Stack, "Over"), top = driver::rect(Stack, "Top");
    CHECK(drawn.at(under.left + 10, under.top + 10) == Red);
    CHECK(drawn.at(over.left + 15, over.top + 10) == Green);  // where it covers Under
    CHECK(drawn.at(over.left + 50, over.top + 5) == Green);   // where nothing covers it
    CHECK(drawn.at(top.left + 15, top.top + 10) == Yellow);   // where it covers Over
}

// --- The end of the program ----------------------------------------------------------------------

TEST_CASE_FIXTURE(OnSample, "the close box ends the program with 0")
{
    SUBCASE("before the loop runs, which then returns at once")
    {
        driver::close(Sample);
        CHECK(driver::ended() == 0);
        CHECK(driver::run() == 0);
    }
    SUBCASE("while the loop runs")
    {
        CHECK(driver::runWhile([] { driver::close(Sample); }) == 0);
    }
}

TEST_CASE_FIXTURE(OnSample, "after endProgram() no handler runs, and run() returns 0")
{
    int ends = 0, others = 0;
    screen->button("Command1").onClick([&ends] {
        ++ends;
        forms::endProgram();
    });
    screen->picture("Picture1").onClick([&others] { ++others; });
    screen->label("Label6").onMouseDown([&others] { ++others; });
    screen->label("Label6").onMouseUp([&others] { ++others; });
    std::optional<int> ended;
    const int code = driver::runWhile([&] {
        driver::click(Sample, "Command1");
        ended = driver::ended();
        driver::click(Sample, "Command1");
        driver::key(Key::Space);
        driver::click(Sample, "Picture1");
        driver::click(Sample, "Label6");
    });
    CHECK(ended == 0);
    CHECK(ends == 1);
    CHECK(others == 0);
    CHECK(code == 0);
}

TEST_CASE_FIXTURE(OnSample, "an error that escapes a handler is shown and ends the program with 1")
{
    for (const Event& event : events) {
        SUBCASE(event.name)
        {
            event.set(*screen, [] { throw std::runtime_error("проба"); });
            int later = 0;
            screen->label("Label7").onMouseDown([&later] { ++later; });
            std::optional<int> ended;
            const int code = driver::runWhile([&] {
                event.cause();
                ended = driver::ended();
                driver::click(Sample, "Label7");
            });
            CHECK(ended == 1);
            CHECK(driver::takeErrorMessage().find(u"проба") != std::u16string::npos);
            CHECK(later == 0);
            CHECK(code == 1);
        }
    }
    SUBCASE("an error that is no std::exception")
    {
        screen->button("Command1").onClick([] { throw 42; });
        CHECK(driver::runWhile([] { driver::click(Sample, "Command1"); }) == 1);
        CHECK_FALSE(driver::takeErrorMessage().empty());
    }
}

TEST_CASE("after run() returns, a new program's handlers run again and its errors show")
{
    // Programs one after the other in one process, each ended by its handler before its loop ran.
    struct Row {
        std::string_view name;
        std::function<void()> end;
        int code;
    };
    const Row rows[] = {
        {"endProgram()", [] { forms::endProgram(); }, 0},
        {"an error after endProgram()", [] { throw std::runtime_error("проба"); }, 1},
        {"an error after an error", [] { throw std::runtime_error("проба"); }, 1},
        {"endProgram() after an error", [] { forms::endProgram(); }, 0},
    };
    for (const Row& row : rows) {
        CAPTURE(row.name);
        auto screen = forms::createScreen(sampleTable);
        int clicks = 0;
        screen->button("Command1").onClick([&] {
            ++clicks;
            row.end();
        });
        screen->show();
        driver::click(Sample, "Command1");
        CHECK(clicks == 1);
        CHECK(driver::ended() == row.code);
        CHECK((driver::takeErrorMessage().find(u"проба") != std::u16string::npos) == (row.code == 1));
        CHECK(driver::run() == row.code);
        CHECK_FALSE(driver::ended());
    }
}
