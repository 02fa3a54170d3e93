/*
 * Keeps enabled renderers in one shared draw order and, for a camera, sorts them by sortingOrder
 * first and depth second.
 */
#include "engine/gfx/WorldRenderer.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/DrawOrder.h"

namespace Velmora {

std::span<WorldRenderer* const> WorldRenderer::Sorted(const Camera& camera)
{
    return DrawOrder<WorldRenderer>::Instance().SortedBy([&camera](const WorldRenderer* renderer) {
        const Vec3 offset = renderer->transform().position() - camera.transform().position();
        // Depth is negated so that the farthest sorts first: distances 10 and 3 give -10 and -3.
        return std::pair(renderer->sortingOrder, camera.orthographicSort ? -offset.z : -glm::length(offset));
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
