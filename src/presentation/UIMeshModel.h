#pragma once

#include "engine/gfx/Mesh.h"
#include "engine/ui/Graphic.h"

#include <span>

namespace Velmora {

class PuppetModel;
class UIMeshModelPart;
struct Drawable;

// Draws a puppet among the graphics of a canvas, one graphic for each of its drawables. The middle of the puppet's
// drawing lies at this element's middle. Something else animates the model; this only follows it.
class UIMeshModel final : public UIBehaviour {
public:
    explicit UIMeshModel(PuppetModel& model, float scale = 1);

    Vec2 canvasOffset{0};

    float scale() const { return m_Scale; } // canvas units to a unit of the model
    bool raycastTarget() const { return m_RaycastTarget; }
    void setRaycastTarget(bool raycastTarget);

private:
    struct Part {
        const Drawable* drawable = nullptr;
        Ref<UIMeshModelPart> uiPart;
    };

    void OnCreate() override;
    void OnAfterUpdate() override;

    void AddPart(const Drawable& drawable);
    void Follow();

    Ref<PuppetModel> m_Model;
    float m_Scale;
    bool m_RaycastTarget = true;
    std::vector<Part> m_Parts;
};

// One drawable of a UIMeshModel.
class UIMeshModelPart final : public Graphic {
public:
    using Vertex = Velmora::Vertex;

    // Indices that make no whole triangle are left out.
    void Initialize(std::vector<Vertex> vertices, std::span<const uint32_t> triangles, std::shared_ptr<Texture> texture,
                    UIMeshModel& controller);
    // The positions are in the model's units.
    void UpdateVertices(std::span<const Vec3> positions, float opacity);

    const Mesh& mesh() const { return m_Mesh; }

private:
    void FillMesh(Mesh& mesh, const Rect&) const override { mesh = m_Mesh; }
    // Without a texture of its own it takes its material's, and without that it is white.
    std::shared_ptr<Texture> texture() const override;

    Mesh m_Mesh;
    std::shared_ptr<Texture> m_Texture;
    Ref<UIMeshModel> m_Controller;
};

} // namespace Velmora
