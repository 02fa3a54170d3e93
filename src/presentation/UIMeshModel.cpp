/*
 * Shows a puppet as a set of child graphics, one for each drawable, and copies the puppet's pose
 * into them. Creation fixes the texture coordinates, triangles and textures; from then on only
 * positions, opacity and sibling order change, after each update in which the model is active in
 * the hierarchy.
 */
#include "presentation/UIMeshModel.h"

#include "engine/gfx/Material.h"
#include "engine/puppet/PuppetModel.h"

#include <algorithm>

namespace Velmora {

UIMeshModel::UIMeshModel(PuppetModel& model, float scale) : m_Model(model), m_Scale(scale) {}

void UIMeshModel::setRaycastTarget(bool raycastTarget)
{
    m_RaycastTarget = raycastTarget;
    for (const Part& part : m_Parts)
        part.uiPart->raycastTarget = raycastTarget;
}

void UIMeshModel::OnCreate()
{
    // For a canvas of 2 by 4 this is (-1, 2): x from 0 to 2 becomes -1 to 1, and y from -4 to 0
    // becomes -2 to 2.
    canvasOffset = m_Model->canvasSize() * Vec2(-0.5f, 0.5f);
    for (const Drawable& drawable : m_Model->drawables())
        AddPart(drawable);
    Follow();
}

// The part keeps the drawable's address, so the model's drawables must stay where they are while
// it is followed.
void UIMeshModel::AddPart(const Drawable& drawable)
{
    std::vector<Vertex> vertices;
    for (const Vec2 uv : drawable.vertexUvs)
        vertices.push_back({.uv = uv});

    auto& part = object().CreateChild(drawable.name).AddComponent<UIMeshModelPart>();
    part.rectTransform().Stretch();
    part.raycastTarget = m_RaycastTarget;
    part.Initialize(std::move(vertices), drawable.indices, m_Model->textures()[drawable.textureIndex], *this);
    m_Parts.push_back({&drawable, part});
}

void UIMeshModel::OnAfterUpdate()
{
    if (m_Model && m_Model->object().activeInHierarchy())
        Follow();
}

void UIMeshModel::Follow()
{
    std::ignore = m_Model->drawables(); // poses them
    // Drawables of equal order are sorted by address, which keeps them from swapping places
    // between frames.
    std::ranges::sort(m_Parts, {},
                      [](const Part& part) { return std::tuple(part.drawable->drawOrder, part.drawable); });
    for (const auto& [drawable, uiPart] : m_Parts) {
        uiPart->object().SetSiblingIndex(object().childCount());
        uiPart->UpdateVertices(drawable->vertexPositions, drawable->opacity);
    }
}

void UIMeshModelPart::Initialize(std::vector<Vertex> vertices, std::span<const uint32_t> triangles,
                                 std::shared_ptr<Texture> texture, UIMeshModel& controller)
{
    constexpr size_t CORNERS = 3;
    // The integer division drops the remainder: 8 indices give 8 / 3 * 3 = 6.
    const std::span<const uint32_t> whole = triangles.first(triangles.size() / CORNERS * CORNERS);
    m_Mesh = {std::move(vertices), {whole.begin(), whole.end()}};
    m_Texture = std::move(texture);
    m_Controller = controller;
}

std::shared_ptr<Texture> UIMeshModelPart::texture() const
{
    if (m_Texture || !material)
        return m_Texture;
    return material->mainTexture();
}

void UIMeshModelPart::UpdateVertices(std::span<const Vec3> positions, float opacity)
{
    const UIMeshModel& controller = *m_Controller;
    for (size_t i = 0; i < std::min(positions.size(), m_Mesh.vertices.size()); ++i) {
        m_Mesh.vertices[i].position = (Vec2(positions[i]) + controller.canvasOffset) * controller.scale();
        // Opacity must lie within 0 to 1, or the result does not fit the byte. The fraction is cut
        // off: 0.5 gives 127.
        m_Mesh.vertices[i].color.a = static_cast<uint8_t>(opacity * 255);
    }
}

} // namespace Velmora
