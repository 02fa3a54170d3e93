#pragma once

#include "engine/gfx/Pixels.h"
#include "engine/gfx/Renderer.h"

#include <memory>

namespace Velmora {

class Material;
class Painter;
class RenderTexture;
class Texture;

namespace Graphics {

inline constexpr int ALL_PASSES = -1;

// Draws the side bars, the cameras by depth and then the screen layers into the window, which shows them at Present.
void DrawFrame();
// The same, for a window that goes on showing what it was shown: false when the frame would look like the last one
// drawn so, which is then left as it is. Forced, it is drawn in any case.
bool DrawFrameIfChanged(bool isForced = false);

// Draws the frame as it stands now and returns its opaque picture: the screen alone, or the window with its side bars.
Pixels ReadScreen();
Pixels ReadWindow();

// Stretches `source` over the whole destination (none: the screen), replacing what was there.
void Blit(Texture& source, RenderTexture* destination, const Material* material = nullptr, int pass = ALL_PASSES);

// Stretches what has been drawn so far on a render texture, or on the screen for none, over the destination.
void Copy(RenderTexture* source, RenderTexture& destination);

// Of a render texture, or of the screen for none.
glm::ivec2 SizeOf(const RenderTexture* target);

// Where the screen lies in the window.
PixelRect screenArea();

// The painter that cameras and screen layers share.
Painter& painter();

} // namespace Graphics

} // namespace Velmora
