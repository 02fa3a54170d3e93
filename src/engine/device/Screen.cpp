/*
 * Fits the game's screen into the window by its height, centres it between side bars, and turns y
 * over between window and screen points.
 */
#include "engine/device/Screen.h"

namespace Velmora::Screen {
namespace {

int s_WindowWidth = 540;
int s_WindowHeight = 960;

} // namespace

int width()
{
    // A window of 1920 by 1080 gives 810, and left() is then 555; one of 540 by 960 gives 720, cut
    // to 540 with no bars.
    return std::clamp(static_cast<int>(static_cast<float>(s_WindowHeight) * MAX_ASPECT), 1, s_WindowWidth);
}

int height()
{
    return s_WindowHeight;
}

Vec2 size()
{
    return {width(), height()};
}

int windowWidth()
{
    return s_WindowWidth;
}

int left()
{
    return (s_WindowWidth - width()) / 2;
}

void SetWindowSize(int width, int height)
{
    // std::clamp in width() needs an upper bound no lower than its 1.
    s_WindowWidth = std::max(width, 1);
    s_WindowHeight = std::max(height, 1);
}

Vec2 FromWindowPoint(Vec2 point)
{
    return {point.x - static_cast<float>(left()), size().y - point.y};
}

Vec2 ToWindowPoint(Vec2 point)
{
    return {point.x + static_cast<float>(left()), size().y - point.y};
}

} // namespace Velmora::Screen
