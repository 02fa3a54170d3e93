#pragma once

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/theme/Style.h"
#include "framework/theme/Theme.h"

// What the bubble and the answers that turn into it have in common. Heights count from the middle of a stand as tall as
// the reference screen and standing on the bottom of the real one: the faces are above its middle, the bubble below
// them, and the answers below the bubble. On a taller screen the lines stay down by the thumbs, over the characters'
// legs, rather than floating in the middle.
namespace Velmora::theme {

inline Widget<> DialogueStand(SceneObject& layer)
{
    return Group(layer, "Stand").At(BOTTOM).Size(Canvas::REFERENCE_SIZE.x, Canvas::REFERENCE_SIZE.y);
}

inline constexpr float BUBBLE_BASE_HEIGHT = -384;
inline constexpr float BUBBLE_CORNER = 34;
inline constexpr Image::Shadow BUBBLE_SHADOW{SCRIM.WithAlpha(0.34f), {0, -10}, 44};

} // namespace Velmora::theme
