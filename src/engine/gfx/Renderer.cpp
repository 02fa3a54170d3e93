#include "engine/gfx/Renderer.h"

namespace Velmora {
namespace {

Renderer* s_Installed = nullptr;
uint32_t s_Serial = 0;

} // namespace

PixelRect PixelRect::Nearest(const Rect& rect)
{
    const glm::ivec2 min = glm::round(rect.min);
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(rect.max)) - min, 0);
    return {min.x, min.y, size.x, size.y};
}

Renderer& Renderer::Active()
{
    static NullRenderer nothing;
    return s_Installed ? *s_Installed : nothing;
}

// The pointer is not owned: the renderer must outlive its installation.
void Renderer::Install(Renderer* renderer)
{
    s_Installed = renderer;
    ++s_Serial;
}

uint32_t Renderer::serial()
{
    return s_Serial;
}

void NullRenderer::Draw(const DrawCall& call)
{
    ++drawCalls;
    triangles += call.indices.size() / 3;
}

void NullRenderer::Read(TextureId, PixelRect, std::span<Color32> texels)
{
    // Gives the caller defined texels although there is no picture to read.
    std::ranges::fill(texels, Color::CLEAR);
}

} // namespace Velmora
