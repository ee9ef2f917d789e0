// The game as the benchmark measures it.
//   orvaliny-bench-game start   does what the program's main() does, and reports when the title
//                               screen's first frame reached the display
//   orvaliny-bench-game walk N  walks the preview build through all eight screens, reporting each
//                               first showing and the peak memory, then takes the game's moves
//                               between existing screens N times each way and repaints each
//                               screen N times
#include "bench/probe.h"
#include "pictures/pictures.h"
#include "screens/game.h"

#include <QApplication>

#include <array>
#include <cstring>
#include <string>

namespace {

using screens::ScreenId;

struct Stop {
    ScreenId id;
    const char* name;
};

// The road of the walk, as a pupil takes it in the preview build.
constexpr std::array<Stop, 10> road{{
    {ScreenId::Form1, "Form1"},
    {ScreenId::Form2, "Form2"},
    {ScreenId::Form3, "Form3"},
    {ScreenId::Form5, "Form5"},
    {ScreenId::Form9, "Form9"},
    {ScreenId::Form5, "Form5"},
    {ScreenId::Form7, "Form7"},
    {ScreenId::Form6, "Form6"},
    {ScreenId::Form7, "Form7"},
    {ScreenId::Form8, "Form8"},
}};

constexpr std::array<Stop, 8> screensInOrder{{
    {ScreenId::Form1, "Form1"},
    {ScreenId::Form2, "Form2"},
    {ScreenId::Form3, "Form3"},
    {ScreenId::Form5, "Form5"},
    {ScreenId::Form9, "Form9"},
    {ScreenId::Form7, "Form7"},
    {ScreenId::Form6, "Form6"},
    {ScreenId::Form8, "Form8"},
}};

// Moves of the game between two screens that both exist, taken both ways.
struct Trip {
    Stop from, to;
};
constexpr std::array<Trip, 4> trips{{
    {{ScreenId::Form3, "Form3"}, {ScreenId::Form2, "Form2"}},
    {{ScreenId::Form5, "Form5"}, {ScreenId::Form9, "Form9"}},
    {{ScreenId::Form5, "Form5"}, {ScreenId::Form3, "Form3"}},
    {{ScreenId::Form7, "Form7"}, {ScreenId::Form6, "Form6"}},
}};

QWidget* window(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

int start()
{
    // As the program's main() does it, with only the watch for the first frame added.
    forms::Application application;
    bench::FirstFrame frame("Form1", [] { forms::endProgram(); });
    application.setIcon(pictures::file(pictures::Id::Icon));
    screens::Game game(screens::Build::Game);
    game.start();
    return application.run();
}

int walk(int times)
{
    forms::Application application;
    application.setIcon(pictures::file(pictures::Id::Icon));
    screens::Game game(screens::Build::Preview);

    // Every first showing, from the Screen move that makes the screen to its first frame.
    ScreenId shown = ScreenId::Form1;
    for (std::size_t i = 0; i < road.size(); ++i) {
        const Stop& stop = road[i];
        const bool first = game.existing(stop.id) == nullptr;
        bench::Showing showing(stop.name);
        const std::int64_t begin = bench::now();
        if (i == 0)
            game.start();
        else
            game.move(*game.existing(shown), stop.id);
        const std::int64_t end = showing.wait();
        if (first)
            bench::report((std::string("first ") + stop.name).c_str(), bench::milliseconds(begin, end));
        shown = stop.id;
    }
    bench::report("peak", bench::peakResidentMB());

    // The game's own moves between screens that exist, each there and back in turn: the pupil
    // goes back to the rules from level 1, to a help screen and back, from a level to the one
    // before it.
    for (const Trip& trip : trips) {
        if (shown != trip.from.id) {
            bench::Showing showing(trip.from.name);
            game.move(*game.existing(shown), trip.from.id);
            showing.wait();
            shown = trip.from.id;
        }
        for (int n = 0; n < 2 * times; ++n) {
            const Stop& to = n % 2 ? trip.from : trip.to;
            const Stop& from = n % 2 ? trip.to : trip.from;
            bench::Showing showing(to.name);
            const std::int64_t begin = bench::now();
            game.move(*game.existing(from.id), to.id);
            const std::int64_t end = showing.wait();
            bench::report((std::string("move ") + from.name + ">" + to.name).c_str(), bench::milliseconds(begin, end));
            shown = to.id;
        }
    }

    // A full repaint of the screen on the display: every control painted and flushed.
    for (const Stop& stop : screensInOrder) {
        if (stop.id != shown) {
            bench::Showing showing(stop.name);
            game.move(*game.existing(shown), stop.id);
            showing.wait();
            shown = stop.id;
        }
        QWidget* w = window(stop.name);
        for (int n = 0; n < times; ++n)
            bench::report((std::string("repaint ") + stop.name).c_str(), bench::fullRepaint(w));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "start") == 0)
        return start();
    if (argc >= 3 && std::strcmp(argv[1], "walk") == 0)
        return walk(std::atoi(argv[2]));
    std::fprintf(stderr, "usage: %s start | walk TIMES\n", argv[0]);
    return 2;
}
