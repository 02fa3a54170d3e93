/*
 * Gathers a model's visible drawables into one mesh and paints it in a single call with the
 * model's first texture. Draw stops early when the model is gone or stands wholly left or right of
 * the view. Otherwise it sorts the drawables by draw order, lowest first, and appends each in
 * turn.
 */
#include "engine/puppet/PuppetRenderer.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/Painter.h"
#include "engine/puppet/PuppetModel.h"

#include <tuple>

namespace Velmora {

PuppetRenderer::PuppetRenderer(PuppetModel& model) : m_Model(model) {}

void PuppetRenderer::Draw(Painter& painter, const Camera& camera)
{
    if (!m_Model || IsBesideView(camera))
        return;
    SortShownDrawables();
    m_Mesh.Clear();
    for (const Drawable* drawable : m_Shown)
        Append(*drawable);
    painter.Draw(m_Mesh, m_Model->textures().front(), transform().localToWorld());
}

// A model that waits in the wings is not even posed.
bool PuppetRenderer::IsBesideView(const Camera& camera) const
{
    const Vec2 size = m_Model->canvasSize();
    // The canvas hangs down from the transform's origin, so its local y runs from minus its height
    // to 0.
    const Rect canvas = transform().localToWorld().Bounds({{0, -size.y}, {size.x, 0}});
    const float depth = transform().position().z;
    return camera.WorldToViewportPoint({canvas.max.x, canvas.center().y, depth}).x < 0
           || camera.WorldToViewportPoint({canvas.min.x, canvas.center().y, depth}).x > 1;
}

void PuppetRenderer::SortShownDrawables()
{
    m_Shown.clear();
    for (const Drawable& drawable : m_Model->drawables()) {
        if (drawable.opacity > 0)
            m_Shown.push_back(&drawable);
    }
    // The address breaks ties: drawables of equal order keep their places in the model's list,
    // which the sort alone would not promise.
    std::ranges::sort(m_Shown, {}, [](const Drawable* drawable) { return std::tuple(drawable->drawOrder, drawable); });
}

void PuppetRenderer::Append(const Drawable& drawable)
{
    // Indices count from each drawable's own first vertex. After 100 vertices, its index 3 becomes
    // 103.
    const auto first = static_cast<uint32_t>(m_Mesh.vertices.size());
    const Color32 color{255, 255, 255, static_cast<uint8_t>(drawable.opacity * 255)};
    for (size_t vertex = 0; vertex < drawable.vertexPositions.size(); ++vertex)
        m_Mesh.vertices.push_back({drawable.vertexPositions[vertex], drawable.vertexUvs[vertex], color});
    for (const uint32_t index : drawable.indices)
        m_Mesh.indices.push_back(first + index);
}

} // namespace Velmora
