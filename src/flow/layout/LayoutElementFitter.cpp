/*
 * Derives one side of the element's preferred size from its current size and a ratio, on each
 * layout pass that calls FitSelf.
 */
#include "flow/layout/LayoutElementFitter.h"

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Image.h"

namespace Velmora {

void LayoutElementFitter::Resize()
{
    const std::shared_ptr<Sprite>& sprite = Ref(GetComponent<Image>())->sprite;
    // Without a picture the preferred size stays as it was, even when the ratio is a fixed one.
    if (!sprite || !sprite->texture)
        return;
    const float ratio = m_UseImageNativeRatio ? sprite->texture->size().x / sprite->texture->size().y : m_AspectRatio;
    const Vec2 size = rectTransform().size();
    Vec2& preferred = Ref(GetComponent<LayoutElement>())->preferredSize;

    // A width of 300 at a ratio of 3 asks for a height of 100.
    if (m_AspectMode == AspectMode::WidthControlsHeight)
        preferred.y = size.x / ratio;
    else if (m_AspectMode == AspectMode::HeightControlsWidth && m_UseImageNativeRatio)
        preferred.x = size.y * ratio;
    else if (m_AspectMode == AspectMode::HeightControlsWidth)
        preferred.y = size.x * ratio;
}

} // namespace Velmora
