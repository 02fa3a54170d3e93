#pragma once

#include "engine/core/Math.h"

// The part of the window that the game draws in. Screen points are its pixels, from its bottom left corner.
namespace Velmora::Screen {

// A window wider than this gets side bars.
inline constexpr float MAX_ASPECT = 3.0f / 4;

int width();
int height();
Vec2 size();

// The window's size in pixels, and how far from its left edge the screen begins.
int windowWidth();
int left();

void SetWindowSize(int width, int height);

// Window points are pixels from the window's top left corner.
Vec2 FromWindowPoint(Vec2 point);
Vec2 ToWindowPoint(Vec2 point);

} // namespace Velmora::Screen
