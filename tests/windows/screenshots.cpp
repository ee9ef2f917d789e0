// Every screen of the preview build as Wine shows it, frame and all, written to DIR/FormN.png
// while the road through the game clicks from one screen to the next:
//   windows_screenshots PREVIEW.exe DIR [doctest options]
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest.h>

#include "game_screens.h"
#include "paths.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace game;

std::wstring previewFile, folder;

// Each step of the road: the screen it starts on, and the control whose click leaves it. The
// preview build shows the levels' exit pictures from the start.
struct Step {
    const ScreenMark* screen;
    Place leave;
};
constexpr Step road[] = {
    {&Form1, rulesButton}, {&Form2, spyMap},      {&Form3, level1.exit}, {&Form5, helpButton}, {&Form9, okButton},
    {&Form5, level2.exit}, {&Form7, helpButton},  {&Form6, okButton},    {&Form7, level3.exit}, {&Form8, endButton},
};

// The window as the display shows it once its painting has settled: two shots alike.
player::Shot settledShot(HWND screen)
{
    RECT frame{};
    GetWindowRect(screen, &frame);
    player::Shot last = player::shoot(frame);
    for (int i = 0; i < 50; ++i) {
        Sleep(100);
        player::Shot next = player::shoot(frame);
        if (next == last)
            break;
        last = std::move(next);
    }
    return last;
}

std::string utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

TEST_CASE("every screen of the preview build, as Wine shows it")
{
    CreateDirectoryW(folder.c_str(), nullptr);
    const player::Program preview(previewFile);
    std::vector<std::string> written;
    for (const Step& step : road) {
        INFO("on " << step.screen->name);
        HWND screen = preview.waitForScreen(*step.screen);
        REQUIRE(screen != nullptr);
        CHECK(preview.visibleWindows() == std::vector<HWND>{screen});
        CHECK(player::waitFor([&] { return player::takesTheKeyboard(screen); }));

        RECT client{};
        GetClientRect(screen, &client);
        const SIZE expected = clientSize(*step.screen);
        CHECK(client.right == expected.cx);
        CHECK(client.bottom == expected.cy);

        if (std::find(written.begin(), written.end(), step.screen->name) == written.end()) {
            const player::Shot shot = settledShot(screen);
            // The client area's corner shows the screen's own blue, where the frame ends.
            RECT frame{};
            GetWindowRect(screen, &frame);
            const POINT corner = player::onDisplay(screen, {1, 1});
            const std::size_t at = static_cast<std::size_t>((corner.y - frame.top) * shot.stride() + 3 * (corner.x - frame.left));
            REQUIRE(at + 2 < shot.bgr.size());
            CHECK(RGB(shot.bgr[at + 2], shot.bgr[at + 1], shot.bgr[at]) == RGB(0, 0, 255));

            const std::wstring file = folder + L"\\" + std::wstring(step.screen->name, step.screen->name + 5) + L".png";
            INFO("writing " << utf8(file));
            CHECK(player::savePng(shot, file));
            written.push_back(step.screen->name);
        }
        player::click(screen, step.leave);
    }
    CHECK(written.size() == 8);
    CHECK(preview.waitForExit(10000) == std::optional<DWORD>(0));
}

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> options{"windows_screenshots"};
    std::vector<std::wstring> paths;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == L'-')
            options.push_back(utf8(argv[i]));
        else
            paths.push_back(tests::windowsPath(argv[i]));
    }
    if (paths.size() != 2) {
        std::fputs("usage: windows_screenshots PREVIEW.exe DIR [doctest options]\n", stderr);
        return 2;
    }
    previewFile = paths[0];
    folder = paths[1];
    std::vector<char*> pointers;
    for (std::string& option : options)
        pointers.push_back(option.data());
    doctest::Context context(static_cast<int>(pointers.size()), pointers.data());
    return context.run();
}
