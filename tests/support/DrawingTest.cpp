/*
 * Opens an offscreen window for each test and reads drawn pixels back, with a matcher that
 * compares colours channel by channel.
 */
#include "tests/support/DrawingTest.h"

#include "engine/device/Screen.h"

#include <fstream>

namespace Velmora {
namespace {

MATCHER_P2(IsNearColor, expected, tolerance, "is near " + testing::PrintToString(expected))
{
    // The worst channel decides: with a tolerance of 2, differences of 2, 1, 0 and 0 match, while
    // a single 3 does not.
    return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b),
                     std::abs(arg.a - expected.a)})
           <= tolerance;
}

} // namespace

testing::Matcher<Color32> IsColor(Color32 expected, int tolerance)
{
    return IsNearColor(expected, tolerance);
}

void PrintTo(const Color32& color, std::ostream* stream)
{
    *stream << fmt::format("rgba({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

DrawingTest::DrawingTest(int width, int height)
{
    auto window = Window::OpenOffscreen(width, height);
    if (!window)
        throw std::runtime_error(window.error());
    m_Window = std::move(*window);
}

DrawingTest::~DrawingTest()
{
    // The window size is static state, so a test with its own size would otherwise pass it on to
    // the next.
    Screen::SetWindowSize(Window::DEFAULT_WIDTH, Window::DEFAULT_HEIGHT);
}

Color32 DrawingTest::ColorAt(int x, int y)
{
    // Rows count from the top: at a height of 100, y = 0 reads row 99.
    return Graphics::ReadScreen().At(x, Screen::height() - 1 - y);
}

Pixels DrawingTest::Shot(const std::string& name)
{
    Pixels pixels = Graphics::ReadWindow();
    if (const char* folder = std::getenv("VELMORA_SHOTS")) {
        std::filesystem::create_directories(folder);
        std::ofstream(Path(folder) / (name + ".png"), std::ios::binary) << EncodePng(pixels);
    }
    return pixels;
}

} // namespace Velmora
