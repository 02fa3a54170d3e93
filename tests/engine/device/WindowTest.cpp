/*
 * Feeds made-up SDL events through a real window and checks what the input and window state make
 * of them, then how frames are paced and what opening reports where there is no display. Each
 * event goes through SDL's queue, the window's pump and one run of frames before anything is
 * checked.
 */
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "tests/support/DrawingTest.h"

#include <SDL.h>

#include <chrono>

namespace Velmora {
namespace {

class WindowTest : public DrawingTest {
protected:
    // The screen is 300 x 400, with a bar of 100 on either side.
    WindowTest() : DrawingTest(500, 400) {}

    void Send(SDL_Event event)
    {
        // The order matters: the pump takes the event from SDL's queue, and the frame then makes
        // it visible through Input.
        SDL_PushEvent(&event);
        m_Window->PumpEvents();
        RunFrames();
    }

    static SDL_Event KeyDown(SDL_Keycode code, bool repeat = false)
    {
        return {.key = {.type = SDL_KEYDOWN, .repeat = repeat, .keysym = {.sym = code}}};
    }
};

TEST_F(WindowTest, TheLeftButtonAndFingersAreTouchesInScreenPoints)
{
    Send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT}});
    EXPECT_TRUE(Input::touches().empty());

    // Window x 110 less the bar of 100 is 10, and the move to 120 makes it 20. Screen y counts
    // from the bottom, so 30 becomes 400 - 30 = 370.
    Send({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 110, .y = 30}});
    Send({.motion = {.type = SDL_MOUSEMOTION, .state = SDL_BUTTON_LMASK, .x = 120, .y = 30}});
    // SDL gives fingers as fractions of the window: 0.5 * 500 - 100 = 150, and 400 - 0.25 * 400 =
    // 300.
    Send({.tfinger = {.type = SDL_FINGERDOWN, .x = 0.5f, .y = 0.25f}});
    ASSERT_EQ(Input::touches().size(), 2u);
    EXPECT_EQ(Input::touches()[0].position, Vec2(20, 370));
    EXPECT_EQ(Input::touches()[1].position, Vec2(150, 300));

    Send({.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT}});
    Send({.tfinger = {.type = SDL_FINGERUP}});
    // An ended touch stays listed for a frame, so one more has to pass.
    RunFrames();
    EXPECT_TRUE(Input::touches().empty());
}

TEST_F(WindowTest, EscapeGoesBackOnceAndNotOutOfAComposition)
{
    Send(KeyDown(SDLK_ESCAPE));
    EXPECT_TRUE(Input::backPressed());
    Send(KeyDown(SDLK_ESCAPE, true));
    EXPECT_FALSE(Input::backPressed());

    Input::setTextInputArea(Rect{{0, 0}, {100, 20}});
    Send({.edit = {.type = SDL_TEXTEDITING, .text = "mao"}});
    EXPECT_TRUE(SDL_IsTextInputActive());
    // With a composition open, Escape belongs to the input method and must not also go back.
    Send(KeyDown(SDLK_ESCAPE));
    EXPECT_FALSE(Input::backPressed());
    Send({.text = {.type = SDL_TEXTINPUT, .text = "猫"}});
    ASSERT_EQ(Input::keystrokes().size(), 1u);
    EXPECT_EQ(Input::keystrokes()[0].text, "猫");

    Input::setTextInputArea(std::nullopt);
    m_Window->PumpEvents();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowTest, ItIsAwayUntilItIsBothRestoredAndFocused)
{
    const std::pair<SDL_WindowEventID, bool> steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true},
        {SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, true},
        {SDL_WINDOWEVENT_RESTORED, false},
    };
    for (const auto& [event, isAway] : steps) {
        Send({.window = {.type = SDL_WINDOWEVENT, .event = static_cast<Uint8>(event)}});
        EXPECT_EQ(m_Window->isAway(), isAway) << event;
    }
}

TEST_F(WindowTest, FramesArePaced)
{
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 7; ++frame)
        m_Window->WaitForNextFrame();
    // Six gaps of a sixtieth of a second make 100 ms, so the bound holds even if the first of the
    // seven waits returns at once.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(99));
}

TEST(NoDisplayTest, OpeningSaysSoPlainly)
{
    for (const char* variable : {"DISPLAY", "SDL_VIDEODRIVER"})
        unsetenv(variable);
    // Merely unsetting this would let libwayland fall back to its default socket name.
    setenv("WAYLAND_DISPLAY", "/nowhere", 1);
    const auto window = Window::Open("Test");
    if (window && SDL_GetCurrentVideoDriver() == std::string_view("KMSDRM"))
        GTEST_SKIP() << "The console of this machine is a display";
    EXPECT_THAT(window.error(), testing::HasSubstr("no display"));
}

} // namespace
} // namespace Velmora
