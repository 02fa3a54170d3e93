#include "engine/gfx/WorldRenderer.h"

#include "engine/gfx/DrawOrder.h"

namespace Velmora {

std::span<WorldRenderer* const> WorldRenderer::Sorted()
{
    return DrawOrder<WorldRenderer>::Instance().SortedBy([](const WorldRenderer* renderer) {
        return std::pair(renderer->sortingOrder, -renderer->transform().position().z);
    });
}

void WorldRenderer::OnEnable()
{
    DrawOrder<WorldRenderer>::Instance().Add(this);
}

void WorldRenderer::OnDisable()
{
    DrawOrder<WorldRenderer>::Instance().Remove(this);
}

} // namespace Velmora
