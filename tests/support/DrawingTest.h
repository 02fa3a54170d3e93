#pragma once

#include "engine/device/Window.h"
#include "engine/gfx/Graphics.h"
#include "tests/support/EngineTest.h"

namespace Velmora {

// Matches a Color32 whose channels each lie within `tolerance` of the colour's.
testing::Matcher<Color32> IsColor(Color32 expected, int tolerance = 2);
void PrintTo(const Color32& color, std::ostream* stream);

// The engine with a real renderer in a window that nobody sees.
class DrawingTest : public EngineTest {
protected:
    explicit DrawingTest(int width = Window::DEFAULT_WIDTH, int height = Window::DEFAULT_HEIGHT);
    ~DrawingTest() override;

    // Draws the frame and returns the colour at a screen point, y up.
    static Color32 ColorAt(int x, int y);

    // Draws the frame and, if VELMORA_SHOTS names a folder, saves it there as `name`.png for a person to look at.
    static Pixels Shot(const std::string& name);

    std::unique_ptr<Window> m_Window;
};

} // namespace Velmora
