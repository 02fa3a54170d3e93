#pragma once

#include "engine/core/Result.h"

#include <memory>
#include <string>

namespace Velmora {

struct Pixels;

// The desktop's stand-in for a phone's screen. While one is open, it is what Graphics draws to and what Screen
// measures. A frame of the main loop is:
//   PumpEvents, Engine::SetPaused(isAway()), Engine::Update, Present, Engine::EndFrame, WaitForNextFrame.
class Window {
public:
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;
    static constexpr int FRAMES_PER_SECOND = 60;

    // A resizable window, made smaller if the desktop is. Fails with a reason meant for the player.
    static Result<std::unique_ptr<Window>> Open(const std::string& title);
    // One that needs no display and that nobody sees; Graphics::ReadWindow gives its picture.
    static Result<std::unique_ptr<Window>> OpenOffscreen(int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT);

    // For a problem that stops the program before or without its window: a message box, when there is a desktop to
    // show it on.
    static void ShowProblem(const std::string& title, const std::string& message);

    ~Window();

    // Shown by the desktop beside the title; a large picture is shrunk to what the desktop takes.
    void SetIcon(const Pixels& picture);

    // Hands what the player did to Input. Closing the window calls Application::Quit.
    void PumpEvents();

    // Minimised, or without the keyboard focus.
    bool isAway() const;

    // Draws the frame and shows it. Minimised, it draws nothing.
    void Present();

    // Sleeps for what is left of this frame's time.
    void WaitForNextFrame();

private:
    struct Backend;

    explicit Window(std::unique_ptr<Backend> backend);

    std::unique_ptr<Backend> m_Backend;
};

} // namespace Velmora
