#pragma once

#include "engine/ui/Image.h"
#include "framework/theme/Style.h"

// What the bubble and the answers that turn into it have in common. Heights count from the middle of the screen:
// the faces are above it, the bubble below them, and the answers below the bubble.
namespace Velmora::theme {

inline constexpr float BUBBLE_BASE_HEIGHT = -384;
inline constexpr float BUBBLE_CORNER = 34;
inline constexpr Image::Shadow BUBBLE_SHADOW{SCRIM.WithAlpha(0.34f), {0, -10}, 44};

} // namespace Velmora::theme
