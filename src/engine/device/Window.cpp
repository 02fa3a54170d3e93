/*
 * Opens an SDL window with an OpenGL ES 3 context, on the desktop or offscreen, and draws to it at
 * a steady pace. Both ways of opening set their SDL hints before SDL_Init and then share
 * Backend::Create, which makes the window, its context and the renderer in that order. Window
 * events only set flags and sizes in Backend, which isAway and Present read afterwards, so events
 * should be pumped before a frame is presented. A failed opening returns a message, and the
 * Backend's destructor releases whatever had been made.
 */
#include "engine/device/Window.h"

#include "engine/core/Strings.h"
#include "engine/core/Utf8.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/device/WindowInput.h"
#include "engine/gfx/FrameRecorder.h"
#include "engine/gfx/GlRenderer.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Pixels.h"
#include "engine/gfx/QualitySettings.h"

#include <SDL.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include <utility>

namespace Velmora {
namespace {

using SteadyClock = std::chrono::steady_clock;

// A message box of the desktop breaks lines only where the text does, and would run off the screen.
constexpr size_t MESSAGE_LINE_LENGTH = 72;

// Fills each line greedily. With 70 characters on a line, a one-letter word still fits (70 + 1 + 1
// = 72), while a two-letter word starts a new line. A word longer than the limit is kept whole on
// a line of its own.
std::string WrappedForMessageBox(std::string_view message)
{
    std::string wrapped;
    size_t lineLength = 0;
    for (const std::string& word : Strings::Split(message, ' ')) {
        const size_t length = Utf8::Length(word);
        if (lineLength > 0 && lineLength + 1 + length > MESSAGE_LINE_LENGTH) {
            wrapped += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            wrapped += ' ';
            ++lineLength;
        }
        wrapped += word;
        lineLength += length;
    }
    return wrapped;
}

// Integer division gives 16,666,666 ns, a fraction under a sixtieth of a second.
constexpr std::chrono::nanoseconds FRAME_TIME =
    std::chrono::nanoseconds(std::chrono::seconds(1)) / Window::FRAMES_PER_SECOND;
constexpr glm::ivec2 MIN_SIZE{270, 480};
constexpr int TITLE_BAR_ALLOWANCE = 48;
// X keeps a window's icon in one request, which holds a little less than 256 x 256 pixels: a larger icon is dropped
// without a word and the window shows none.
constexpr int ICON_SIDE = 128;

// Call it straight after the SDL call that failed, before another one replaces SDL's error text.
Failure SdlFailure(std::string_view what)
{
    return {fmt::format("{} ({}).", what, SDL_GetError())};
}

// With no display SDL falls back on a driver that shows nothing, and the game would run unseen.
bool FellBackOnHiddenDriver()
{
    // Needs a successful SDL_Init first, since the driver's name is null without one. A hidden
    // driver that was asked for by hint or environment variable is accepted.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

// Keeps the default 9:16 shape: a usable height of 768 leaves 768 - 48 = 720, and a width of 720 *
// 540 / 960 = 405. If the desktop cannot be measured, the default size stands.
glm::ivec2 SizeThatFitsTheDesktop()
{
    int height = Window::DEFAULT_HEIGHT;
    if (SDL_Rect desktop; SDL_GetDisplayUsableBounds(0, &desktop) == 0)
        height = std::clamp(desktop.h - TITLE_BAR_ALLOWANCE, MIN_SIZE.y, height);
    return {height * Window::DEFAULT_WIDTH / Window::DEFAULT_HEIGHT, height};
}

// Each pixel is the mean of a square of the picture, weighted by its opacity so that clear pixels leave no dark fringe.
Pixels ShrunkToFit(const Pixels& picture, int side)
{
    // Rounded up, so that the longer side never exceeds the limit: for a side of 128, 300 pixels
    // give a step of 3 and a result of 100.
    const int step = (std::max(picture.width, picture.height) + side - 1) / side;
    if (step <= 1)
        return picture;
    Pixels shrunk(std::max(picture.width / step, 1), std::max(picture.height / step, 1));
    for (int y = 0; y < shrunk.height; ++y)
        for (int x = 0; x < shrunk.width; ++x) {
            glm::uvec4 sum{0};
            for (int dy = 0; dy < step; ++dy)
                for (int dx = 0; dx < step; ++dx) {
                    // A picture thinner than one step has its last row or column repeated, rather
                    // than being read past its edge.
                    const Color32 c = picture.At(std::min(x * step + dx, picture.width - 1),
                                                 std::min(y * step + dy, picture.height - 1));
                    sum += glm::uvec4(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
                }
            // At least 1, because a wholly clear square would divide by zero. One opaque red pixel
            // among three clear ones keeps its full red of 255, and only its opacity falls, to 255
            // / 4 = 63.
            const unsigned weight = std::max(sum.a, 1u);
            shrunk.At(x, y) = Color32(static_cast<uint8_t>(sum.r / weight), static_cast<uint8_t>(sum.g / weight),
                                      static_cast<uint8_t>(sum.b / weight),
                                      static_cast<uint8_t>(sum.a / static_cast<unsigned>(step * step)));
        }
    return shrunk;
}

} // namespace

// Owns the SDL session as well as the window, so it is created before SDL_Init and every early
// return shuts SDL down.
struct Window::Backend {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<Renderer> renderer;
    WindowInput input;
    bool hasFocus = true; // until the desktop says otherwise: without a window manager it never says anything
    std::optional<int> swapInterval;
    bool isMinimised = false;
    bool isDamaged = true; // the window's picture is to be drawn again, even if nothing in it has changed
    // Starts at the clock's epoch, so the first wait normally finds it long past and does not
    // sleep.
    SteadyClock::time_point nextFrame;

    // Also runs when Create failed halfway or was not reached, hence the null checks. The renderer
    // was installed as a raw pointer, so it is withdrawn before its owner lets it go.
    ~Backend()
    {
        if (renderer)
            Renderer::Install(nullptr);
        SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_Quit();
    }

    Result<> Create(const std::string& title, glm::ivec2 size, Uint32 flags)
    {
        // SDL reads these attributes while it creates the window and the context, so they must be
        // set first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);

        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                  SDL_WINDOW_OPENGL | flags);
        // Without a window the context stays null too, so one check covers both failures.
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!context)
            return SdlFailure("No window with OpenGL ES 3 could be opened");

        renderer = std::make_unique<FrameRecorder>(CreateGlRenderer());
        Renderer::Install(renderer.get());
        // SDL may switch text input on by itself when video starts; it stays off until a text
        // field needs it.
        SDL_StopTextInput();
        Measure();
        return {};
    }

    // Window units and pixels differ on high-density displays: 1920 pixels over 960 units make a
    // density of 2. The lower bound of 1 prevents a division by zero.
    void Measure()
    {
        glm::ivec2 units{0};
        glm::ivec2 pixels{0};
        SDL_GetWindowSize(window, &units.x, &units.y);
        SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
        Screen::SetWindowSize(pixels.x, pixels.y);
        input.density = static_cast<float>(Screen::height()) / static_cast<float>(std::max(units.y, 1));
    }

    void Handle(const SDL_WindowEvent& event)
    {
        switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: Measure(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: hasFocus = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: hasFocus = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: isMinimised = true; break;
        case SDL_WINDOWEVENT_EXPOSED: isDamaged = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            isMinimised = false;
            isDamaged = true;
            break;
        default: break;
        }
    }
};

Window::Window(std::unique_ptr<Backend> backend) : m_Backend(std::move(backend)) {}

// Defined here because unique_ptr needs the complete Backend to delete it, and the header only
// declares it.
Window::~Window() = default;

Result<std::unique_ptr<Window>> Window::Open(const std::string& title)
{
    auto backend = std::make_unique<Backend>();
    // Otherwise SDL would report each touch a second time, as a mouse event.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || FellBackOnHiddenDriver())
        return Failure{"There is no display to open a window on. Start the game from a desktop."};

    if (Result<> created =
            backend->Create(title, SizeThatFitsTheDesktop(), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        !created)
        return Failure{created.error()};
    SDL_SetWindowMinimumSize(backend->window, MIN_SIZE.x, MIN_SIZE.y);
    return std::unique_ptr<Window>(new Window(std::move(backend)));
}

Result<std::unique_ptr<Window>> Window::OpenOffscreen(int width, int height)
{
    if (!Pixels::IsValidSize(width, height))
        return Failure{fmt::format("A window cannot be {} x {} pixels.", width, height)};

    auto backend = std::make_unique<Backend>();
    // The override priority beats a driver set in the environment, which a plain SDL_SetHint would
    // leave in force.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Leaves SIGINT and SIGTERM alone instead of having SDL turn them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return SdlFailure("Drawing without a display is not available");
    if (Result<> created = backend->Create("", {width, height}, SDL_WINDOW_HIDDEN); !created)
        return Failure{created.error()};
    return std::unique_ptr<Window>(new Window(std::move(backend)));
}

void Window::ShowProblem(const std::string& title, const std::string& message)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || FellBackOnHiddenDriver())
        return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), WrappedForMessageBox(message).c_str(), nullptr);
}

void Window::SetIcon(const Pixels& picture)
{
    constexpr int BYTES = sizeof(Color32);
    const Pixels icon = ShrunkToFit(picture, ICON_SIDE);
    // The surface borrows the pixels of icon, which must therefore outlive it; SDL_SetWindowIcon
    // takes its own copy, so the surface can be freed at once.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(icon.colors.data()), icon.width, icon.height,
                                           BYTES * CHAR_BIT, BYTES * icon.width, SDL_PIXELFORMAT_RGBA32);
    SDL_SetWindowIcon(m_Backend->window, surface);
    SDL_FreeSurface(surface);
}

// Empties the queue, so what counts is the state after the last event: focus lost and regained
// within one call does not leave the window away.
void Window::PumpEvents()
{
    m_Backend->input.FollowTextField();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT)
            Application::Quit();
        else if (event.type == SDL_WINDOWEVENT)
            m_Backend->Handle(event.window);
        else
            m_Backend->input.Handle(event);
    }
}

bool Window::isAway() const
{
    return m_Backend->isMinimised || !m_Backend->hasFocus;
}

void Window::Present()
{
    if (m_Backend->isMinimised)
        return;
    // A frame like the last one is not drawn again: the window goes on showing it.
    if (!Graphics::DrawFrameIfChanged(std::exchange(m_Backend->isDamaged, false)))
        return;
    // The interval is empty until the first drawn frame, so that frame always sets it; later ones
    // call SDL only when the setting has changed.
    if (const int interval = QualitySettings::Current().vSyncCount;
        std::exchange(m_Backend->swapInterval, interval) != interval)
        SDL_GL_SetSwapInterval(interval);
    SDL_GL_SwapWindow(m_Backend->window);
}

// With a last deadline of 100 ms, a call at 110 sleeps until about 116.7; a call at 130 returns at
// once and puts the next deadline at about 146.7.
void Window::WaitForNextFrame()
{
    // A late frame is not made up for by hurrying the next ones.
    m_Backend->nextFrame = std::max(m_Backend->nextFrame + FRAME_TIME, SteadyClock::now());
    std::this_thread::sleep_until(m_Backend->nextFrame);
}

} // namespace Velmora
