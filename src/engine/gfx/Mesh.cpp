/*
 * Builds indexed triangles by appending to the vertex and index lists, so shapes added one after
 * another share a single mesh. Quads and rings number their corners from the vertex count at the
 * time of the call.
 */
#include "engine/gfx/Mesh.h"

namespace Velmora {

void Mesh::Clear()
{
    vertices.clear();
    indices.clear();
}

uint32_t Mesh::AddVertex(Vec2 position, Vec2 uv, Color32 color)
{
    vertices.push_back({position, uv, color});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c)
{
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::AddQuad(const Rect& rect, const Rect& uv, Color32 color)
{
    const uint32_t first = AddVertex(rect.min, uv.min, color);
    AddVertex({rect.min.x, rect.max.y}, {uv.min.x, uv.max.y}, color);
    AddVertex(rect.max, uv.max, color);
    AddVertex({rect.max.x, rect.min.y}, {uv.max.x, uv.min.y}, color);
    // The two triangles share the diagonal from bottom left to top right: for first = 4 they are
    // 4, 5, 6 and 6, 7, 4.
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void Mesh::AddRing(const Rect& first, const Rect& firstUv, const Rect& second, const Rect& secondUv, Color32 color)
{
    constexpr uint32_t CORNERS = 4;
    const auto base = static_cast<uint32_t>(vertices.size());
    const size_t indexCount = indices.size();
    AddQuad(first, firstUv, color);
    AddQuad(second, secondUv, color);
    indices.resize(indexCount); // only their corners are wanted

    // Each side becomes two triangles between matching corners. With base 0, side 3 wraps round to
    // corner 0 and gives 3, 0, 4 and 4, 7, 3.
    for (uint32_t side = 0; side < CORNERS; ++side) {
        const uint32_t from = base + side;
        const uint32_t to = base + (side + 1) % CORNERS;
        AddTriangle(from, to, to + CORNERS);
        AddTriangle(to + CORNERS, from + CORNERS, from);
    }
}

} // namespace Velmora
