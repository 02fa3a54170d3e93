#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace Velmora {

inline constexpr Rect WHOLE_TEXTURE{{0, 0}, {1, 1}};

struct Vertex {
    Vec2 position{0};
    Vec2 uv{0};
    Color32 color{255, 255, 255, 255};
};

// Textured triangles, visible from both sides and drawn in the order of their indices.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    bool isEmpty() const { return indices.empty(); }

    // Keeps the memory, so that rebuilding a mesh allocates nothing.
    void Clear();

    // Returns the index of the new vertex.
    uint32_t AddVertex(Vec2 position, Vec2 uv, Color32 color);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Adds the corners bottom left, top left, top right, bottom right.
    void AddQuad(const Rect& rect, const Rect& uv, Color32 color);
    // Fills the frame between two rectangles. Adds the corners of the first, in that order, then those of the second.
    void AddRing(const Rect& first, const Rect& firstUv, const Rect& second, const Rect& secondUv, Color32 color);
};

} // namespace Velmora
