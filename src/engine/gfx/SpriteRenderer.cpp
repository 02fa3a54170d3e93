/*
 * Draws the sprite as one tinted quad, rebuilt for each call in a mesh that is kept, and nothing
 * without a texture.
 */
#include "engine/gfx/SpriteRenderer.h"

#include "engine/gfx/Painter.h"

namespace Velmora {

void SpriteRenderer::Draw(Painter& painter, const Camera&)
{
    if (!sprite || !sprite->texture)
        return;
    m_Quad.Clear();
    m_Quad.AddQuad(sprite->bounds(), sprite->uv(), color);
    painter.Draw(m_Quad, sprite->texture, transform().localToWorld());
}

} // namespace Velmora
