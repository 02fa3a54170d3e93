/*
 * Builds rounded rectangles out of nested outlines, or rings, whose opacity changes from one to
 * the next. The public methods only list their rings, innermost first; AddRings turns each into
 * vertices, may fill the middle, and joins neighbours with triangles. This works because the rings
 * have equally many points in the same order, so point i of one faces point i of the next.
 */
#include "engine/ui/RoundedShape.h"

#include "engine/gfx/Mesh.h"

namespace Velmora {
namespace {

constexpr uint32_t CORNERS = 4;

// An outline that far outside the shape's edge, with that much of its colour.
struct Ring {
    float outset;
    float opacity;
};

// Grows with the square root of the radius: 100 gives 14 points, while 4 gives 2.8 and is raised
// to 3. AddOutline divides by this count less one, so it must stay above 1.
uint32_t PointsPerCorner(float radius)
{
    constexpr float FEWEST = 3;
    constexpr float MOST = 24;
    return static_cast<uint32_t>(std::clamp(std::sqrt(radius) * 1.4f, FEWEST, MOST));
}

void AddOutline(Mesh& mesh, const Rect& rect, float radius, uint32_t pointsPerCorner, Color32 color)
{
    constexpr Vec2 SIDES[CORNERS] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    // From the middle to the centres of the corner arcs: a 100 by 40 rectangle with radius 10
    // gives (40, 10).
    const Vec2 reach = rect.size() * 0.5f - radius;
    for (uint32_t corner = 0; corner < CORNERS; ++corner) {
        const Vec2 center = rect.center() + SIDES[corner] * reach;
        for (uint32_t point = 0; point < pointsPerCorner; ++point) {
            // Both ends of the quarter turn are included, so with 3 points corner 1 has 90, 135
            // and 180 degrees. The straight sides need no points of their own: they run from one
            // corner's last point to the next one's first.
            const float angle = (float(corner) + float(point) / float(pointsPerCorner - 1)) * PI / 2;
            mesh.AddVertex(center + Vec2(std::cos(angle), std::sin(angle)) * radius, Vec2(0), color);
        }
    }
}

// Each corner by itself, then what lies between them: one fan would be all long slivers, which are slow to draw.
void FillOutline(Mesh& mesh, uint32_t first, uint32_t pointsPerCorner)
{
    for (uint32_t corner = 0; corner < CORNERS; ++corner) {
        const uint32_t start = first + corner * pointsPerCorner;
        const uint32_t end = start + pointsPerCorner - 1;
        for (uint32_t point = start + 1; point < end; ++point)
            mesh.AddTriangle(start, point, point + 1);
        if (corner > 0) {
            // The corners' end points form an octagon, filled as a fan from the first point.
            // Corner 0 adds nothing, as the fan starts there.
            mesh.AddTriangle(first, start - 1, start);
            mesh.AddTriangle(first, start, end);
        }
    }
}

// Joins the rings, innermost first, and fills the middle unless the innermost is clear.
void AddRings(Mesh& mesh, const RoundedShape& shape, Color color, std::initializer_list<Ring> rings)
{
    const float halfSide = std::min(shape.rect.width(), shape.rect.height()) / 2;
    // A larger radius would make the arcs overlap: a 100 by 40 rectangle allows 20 at most.
    const float radius = std::min(shape.radius, halfSide);
    // The outermost ring has the largest radius, so its count is enough for the others.
    const uint32_t perCorner = PointsPerCorner(radius + std::rbegin(rings)->outset);
    const uint32_t count = perCorner * CORNERS;
    // The mesh may already hold other shapes, so indices count from here.
    const auto first = static_cast<uint32_t>(mesh.vertices.size());

    for (const Ring& ring : rings) {
        // Further in than half the shorter side, the outline would turn inside out.
        const float outset = std::max(ring.outset, -halfSide);
        AddOutline(mesh, shape.rect.Expanded(outset), std::max(radius + outset, 0.0f), perCorner,
                   color.WithAlpha(color.a * ring.opacity));
    }
    if (rings.begin()->opacity > 0)
        FillOutline(mesh, first, perCorner);
    // Stops before the last ring, which has no outer neighbour. The rings must be the last
    // vertices in the mesh.
    for (uint32_t inner = first; inner + count < mesh.vertices.size(); inner += count) {
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t next = (i + 1) % count;
            mesh.AddTriangle(inner + i, inner + count + i, inner + count + next);
            mesh.AddTriangle(inner + i, inner + count + next, inner + next);
        }
    }
}

} // namespace

void RoundedShape::AddSolid(Mesh& mesh, Color color, float rim) const
{
    // With a rim of 1, the colour is full up to 0.5 inside the edge and gone 0.5 outside it.
    AddRings(mesh, *this, color, {{-rim / 2, 1}, {rim / 2, 0}});
}

void RoundedShape::AddFrame(Mesh& mesh, Color color, float width, float rim) const
{
    // A width of 4 and a rim of 1 give rings at -4.5, -3.5, -0.5 and 0.5. The innermost is clear,
    // which leaves the middle open.
    AddRings(mesh, *this, color, {{-width - rim / 2, 0}, {-width + rim / 2, 1}, {-rim / 2, 1}, {rim / 2, 0}});
}

void RoundedShape::AddSoft(Mesh& mesh, Color color, float softness) const
{
    const float step = softness / 4;
    AddRings(mesh, *this, color, {{-2 * step, 1}, {-step, 0.84f}, {0, 0.46f}, {step, 0.13f}, {2 * step, 0}});
}

} // namespace Velmora
