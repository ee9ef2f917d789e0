// The game and the preview build differ in one thing: the three exit pictures start hidden in the
// game and shown in the preview. Everything else the driver can see of every screen, as it comes at
// its first showing, is the same in both.
#include "tests/check.h"
#include "tests/walk.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using walk::Build;
using walk::ScreenId;

namespace {

// One build's screens at their first showing.
struct Snapshot {
    std::map<std::string, std::string> reports;  // "Form3" or "Form3/Label7" -> all but being shown
    std::map<std::string, bool> shown;           // "Form3/Picture2" -> shown
    std::map<std::string, driver::Pixels> screens;
    std::map<std::string, driver::Rect> places;
};

std::string describe(std::string_view screen, const std::string& control)
{
    std::ostringstream out;
    out << driver::rect(screen, control) << " | ";
    switch (walk::kindOf(control)) {
    case forms::Kind::Label:
        out << driver::utf8(driver::caption(screen, control)) << " | " << driver::backColour(screen, control) << " on "
            << driver::foreColour(screen, control) << " | " << driver::font(screen, control)
            << (driver::captionFits(screen, control) ? " | fits" : " | cut");
        break;
    case forms::Kind::TextBox:
        out << driver::utf8(driver::text(screen, control)) << " | " << driver::backColour(screen, control) << " on "
            << driver::foreColour(screen, control) << " | " << driver::font(screen, control);
        break;
    case forms::Kind::CommandButton:
        out << driver::utf8(driver::caption(screen, control)) << " | " << driver::backColour(screen, control) << " | "
            << driver::font(screen, control);
        break;
    case forms::Kind::PictureBox: out << "picture"; break;
    }
    return out.str();
}

// Walks the road to every screen and looks at each as it arrives, before anything is typed or
// pressed on it; in the game build the walker solves a level only when it leaves it.
Snapshot snapshot(Build build)
{
    Snapshot shot;
    walk::Walk walk(build);
    for (const ScreenId id : walk::everyScreen) {
        walk.to(id);
        const std::string screen(walk::name(id));
        std::ostringstream about;
        const driver::Frame frame = driver::frame(screen);
        about << driver::utf8(driver::title(screen)) << " | " << driver::clientArea(screen) << " | frame "
              << frame.caption << frame.closeBox << frame.minimiseBox << frame.maximiseBox << frame.resizable
              << frame.taskBarButton << " | focus " << driver::focused() << " | stacking";
        for (const std::string& control : driver::controls(screen)) {
            about << ' ' << control;
            const std::string key = screen + '/' + control;
            shot.reports[key] = describe(screen, control);
            shot.shown[key] = driver::shown(screen, control);
            shot.places[key] = driver::rect(screen, control);
        }
        shot.reports[screen] = about.str();
        shot.screens[screen] = driver::grab(screen);
    }
    return shot;
}

const std::vector<std::string> exitPictures{"Form3/Picture2", "Form5/Picture2", "Form7/Picture1"};

}  // namespace

TEST_CASE("the builds differ in the exit pictures only")
{
    const Snapshot game = snapshot(Build::Game);
    const Snapshot preview = snapshot(Build::Preview);
    for (const std::string& picture : exitPictures)
        REQUIRE(game.reports.count(picture) == 1);

    std::vector<std::string> keys, previewKeys;
    for (const auto& [key, report] : game.reports)
        keys.push_back(key);
    for (const auto& [key, report] : preview.reports)
        previewKeys.push_back(key);
    REQUIRE(keys == previewKeys);
    for (const std::string& key : keys) {
        CAPTURE(key);
        CHECK(game.reports.at(key) == preview.reports.at(key));
    }

    std::vector<std::string> differInShowing, hiddenInGame;
    for (const auto& [key, shown] : game.shown) {
        if (shown != preview.shown.at(key))
            differInShowing.push_back(key);
        if (!shown)
            hiddenInGame.push_back(key);
    }
    CHECK(differInShowing == exitPictures);
    CHECK(hiddenInGame == exitPictures);

    // As drawn, the screens differ where the exit pictures stand, and nowhere else.
    for (const auto& [screen, a] : game.screens) {
        CAPTURE(screen);
        const driver::Pixels& b = preview.screens.at(screen);
        REQUIRE(a.width == b.width);
        REQUIRE(a.height == b.height);
        std::vector<driver::Rect> exits;
        for (const std::string& picture : exitPictures)
            if (picture.starts_with(screen + '/'))
                exits.push_back(game.places.at(picture));
        bool differInsideExits = false;
        std::vector<std::string> outside;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                if (a.at(x, y) == b.at(x, y))
                    continue;
                const bool inside = std::any_of(exits.begin(), exits.end(), [&](const driver::Rect& r) { return r.contains({x, y}); });
                differInsideExits = differInsideExits || inside;
                if (!inside && outside.size() < 10)
                    outside.push_back(std::to_string(x) + "," + std::to_string(y));
            }
        CHECK(outside == std::vector<std::string>{});
        CHECK(differInsideExits == !exits.empty());
    }
}
