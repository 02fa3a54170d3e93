#pragma once

#include "engine/gfx/Mesh.h"
#include "engine/gfx/WorldRenderer.h"

namespace Velmora {

class PuppetModel;
struct Drawable;

// Draws a model in the world, as one mesh.
class PuppetRenderer : public WorldRenderer {
public:
    explicit PuppetRenderer(PuppetModel& model);

    void Draw(Painter& painter, const Camera& camera) override;

private:
    bool IsBesideView(const Camera& camera) const;
    void SortShownDrawables();
    void Append(const Drawable& drawable);

    Ref<PuppetModel> m_Model;
    std::vector<const Drawable*> m_Shown;
    Mesh m_Mesh;
};

} // namespace Velmora
