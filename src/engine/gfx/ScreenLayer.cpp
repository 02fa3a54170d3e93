/*
 * Keeps the enabled layers in a shared DrawOrder: enabling adds a layer, disabling removes it, and
 * Sorted arranges them by sortingOrder.
 */
#include "engine/gfx/ScreenLayer.h"

#include "engine/gfx/DrawOrder.h"

namespace Velmora {

std::span<ScreenLayer* const> ScreenLayer::Sorted()
{
    return DrawOrder<ScreenLayer>::Instance().SortedBy(&ScreenLayer::sortingOrder);
}

void ScreenLayer::OnEnable()
{
    DrawOrder<ScreenLayer>::Instance().Add(this);
}

void ScreenLayer::OnDisable()
{
    DrawOrder<ScreenLayer>::Instance().Remove(this);
}

} // namespace Velmora
