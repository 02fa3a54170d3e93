#pragma once

#include "engine/gfx/Mesh.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/WorldRenderer.h"

namespace Velmora {

// Shows a sprite in the world, with its pivot at the object's position.
class SpriteRenderer : public WorldRenderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::WHITE;

    void Draw(Painter& painter, const Camera& camera) override;

private:
    Mesh m_Quad;
};

} // namespace Velmora
