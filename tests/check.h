// What every behaviour suite includes: doctest, the driver, and how doctest prints the driver's
// values and the game's UTF-16 texts when a check fails.
#pragma once

#include <doctest.h>

#include "tests/driver.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace driver {
std::string utf8(std::u16string_view text);
std::ostream& operator<<(std::ostream& out, Point p);
std::ostream& operator<<(std::ostream& out, const Rect& r);
std::ostream& operator<<(std::ostream& out, const FontInfo& f);
std::ostream& operator<<(std::ostream& out, const Pixels& p);
}  // namespace driver

namespace forms {
std::ostream& operator<<(std::ostream& out, Colour c);
}

namespace driver {
// Every screen's frame: a caption and a close box, no minimise or maximise box, a size the pupil
// cannot change, and no task-bar button.
inline void checkScreenFrame(std::string_view screen)
{
    INFO("the frame of ", std::string(screen));
    const Frame f = frame(screen);
    CHECK(f.caption);
    CHECK(f.closeBox);
    CHECK_FALSE(f.minimiseBox);
    CHECK_FALSE(f.maximiseBox);
    CHECK_FALSE(f.resizable);
    CHECK_FALSE(f.taskBarButton);
}
}  // namespace driver

namespace doctest {
template <>
struct StringMaker<std::u16string> {
    static String convert(const std::u16string& text) { return ("\"" + driver::utf8(text) + "\"").c_str(); }
};
template <>
struct StringMaker<std::u16string_view> {
    static String convert(std::u16string_view text) { return ("\"" + driver::utf8(text) + "\"").c_str(); }
};
template <>
struct StringMaker<std::vector<std::string>> {
    static String convert(const std::vector<std::string>& names)
    {
        std::string joined = "{";
        for (const std::string& name : names)
            joined += (joined.size() > 1 ? ", " : "") + name;
        return (joined + "}").c_str();
    }
};
}  // namespace doctest
