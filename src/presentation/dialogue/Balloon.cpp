/*
 * Turns speech balloons and thought clouds into triangles. Both shapes shrink their rectangle by
 * the corner radius to get a core, walk round it anticlockwise from the top side to collect an
 * outline, and let AddFilled join the two. The order of the sides in OUTWARDS must match
 * Balloon::Side, whose values are used as indices. The outline lives in one shared buffer, so a
 * shape has to be filled before the next one is begun.
 */
#include "presentation/dialogue/Balloon.h"

#include "engine/gfx/Mesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RoundedShape.h"

#include <span>

namespace Velmora {
namespace {

constexpr int SIDES = 4;
// Even indices are the top and the bottom, which run along x, and odd ones run along y. That is
// why side % 2 picks the coordinate along a side.
constexpr Vec2 OUTWARDS[SIDES] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
constexpr int CORNER_STEPS = 8;

// Along the edge and away from it, in pointer sizes: it flares at the base and has a blunt tip.
constexpr Vec2 POINTER_PROFILE[] = {{-1.2f, 0},      {-1.02f, 0.04f}, {-0.86f, 0.15f}, {-0.17f, 0.88f},
                                    {-0.09f, 0.94f}, {0, 0.96f},      {0.09f, 0.94f},  {0.17f, 0.88f},
                                    {0.86f, 0.15f},  {1.02f, 0.04f},  {1.2f, 0}};

constexpr float CLOUD_RADIUS = 72;
constexpr float PUFF_WIDTH = 92;
constexpr float PUFF_DEPTH = 20;
constexpr int PUFF_STEPS = 12;

struct TrailPuff {
    Vec2 offset; // from the bottom right corner
    float radius;
};
constexpr TrailPuff TRAIL[] = {{{8, -20}, 18}, {{42, -46}, 11}};

float PixelWidth()
{
    return 1 / Canvas::scaleFactor();
}

Vec2 TurnLeft(Vec2 vector)
{
    return {-vector.y, vector.x};
}

Vec2 Rotate(Vec2 vector, float angle)
{
    return vector * std::cos(angle) + TurnLeft(vector) * std::sin(angle);
}

// The corner of the rectangle at which that side ends.
Vec2 EndOfSide(const Rect& rect, int side)
{
    // For the top, (0, 1) plus its left turn (-1, 0) gives (-1, 1), the top left corner.
    return rect.center() + (OUTWARDS[side] + TurnLeft(OUTWARDS[side])) * rect.size() * 0.5f;
}

float FittingRadius(const Rect& rect, float radius)
{
    // Keeps the core from turning inside out: a rectangle of 100 by 40 with a radius of 72 gets
    // 20, and its core has a height of 0.
    return std::min({radius, rect.width() / 2, rect.height() / 2});
}

std::vector<Vec2>& EmptyOutline()
{
    // Each call empties the same vector, so two outlines cannot be held at once.
    static std::vector<Vec2> outline;
    outline.clear();
    return outline;
}

// Fills an anticlockwise outline that lies around the core and never folds back over it, with a smooth edge.
void AddFilled(Mesh& mesh, std::span<const Vec2> outline, const Rect& core, Color color)
{
    constexpr uint32_t RINGS = 3; // on the core, inside the edge, outside it
    const auto count = static_cast<uint32_t>(outline.size());
    mesh.AddQuad(core, WHOLE_TEXTURE, color);

    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (uint32_t i = 0; i < count; ++i) {
        const Vec2 backwards = outline[(i + count - 1) % count] - outline[i];
        const Vec2 forwards = outline[(i + 1) % count] - outline[i];
        // The lower bound avoids a division by zero where neighbouring points coincide, as the
        // points of a corner do at a radius of 0.
        const auto unit = [](Vec2 vector) { return vector / std::max(glm::length(vector), 1e-4f); };
        // On a straight run the two units point in opposite directions, and their difference
        // turned left points outwards. Half a pixel to each side makes the edge fade out over one
        // pixel.
        const Vec2 rim = TurnLeft(unit(unit(backwards) - unit(forwards))) * PixelWidth() * 0.5f;
        mesh.AddVertex(glm::clamp(outline[i], core.min, core.max), Vec2(0), color);
        mesh.AddVertex(outline[i] - rim, Vec2(0), color);
        mesh.AddVertex(outline[i] + rim, Vec2(0), color.WithAlpha(0));
    }
    for (uint32_t i = 0; i < count; ++i) {
        for (uint32_t ring = 0; ring + 1 < RINGS; ++ring) {
            const uint32_t here = first + i * RINGS + ring;
            // The modulo joins the last point to the first and so closes the ring.
            const uint32_t next = first + (i + 1) % count * RINGS + ring;
            mesh.AddTriangle(here, here + 1, next + 1);
            mesh.AddTriangle(here, next + 1, next);
        }
    }
}

// The point that far round the core at a distance of radius, moved outwards by lift.
Vec2 PointAround(const Rect& core, float radius, float distance, float lift)
{
    // Sides and quarter corners are taken off the distance in turn. With a core 100 wide, a
    // distance of 30 leaves -70, which is 70 back from the top left end. The perimeter must be
    // above 0, or a distance beyond it would keep the loop running.
    for (int side = 0;; side = (side + 1) % SIDES) {
        const Vec2 outwards = OUTWARDS[side];
        distance -= core.size()[side % 2];
        if (distance <= 0)
            return EndOfSide(core, side) + TurnLeft(outwards) * distance + outwards * (radius + lift);
        if (distance <= radius * PI / 2)
            return EndOfSide(core, side) + Rotate(outwards, distance / radius) * (radius + lift);
        distance -= radius * PI / 2;
    }
}

} // namespace

void Balloon::AddShadow(Mesh& mesh, const Rect& rect, float radius, const Image::Shadow& shadow)
{
    RoundedShape{{rect.min + shadow.offset, rect.max + shadow.offset}, radius}.AddSoft(mesh, shadow.color, shadow.blur);
}

void Balloon::AddSpeech(Mesh& mesh, const Rect& rect, float radius, Pointer pointer, Color color)
{
    radius = FittingRadius(rect, radius);
    const Rect core = rect.Expanded(-radius);
    std::vector<Vec2>& outline = EmptyOutline();
    for (int side = 0; side < SIDES; ++side) {
        const Vec2 outwards = OUTWARDS[side];
        if (side == static_cast<int>(pointer.side)) {
            Vec2 base = EndOfSide(rect, side);
            // Replaces the coordinate along the side and keeps the one on the edge: at the bottom,
            // x becomes the place and y stays at the lower edge.
            base[side % 2] = pointer.place;
            for (const Vec2 point : POINTER_PROFILE)
                outline.push_back(base + (TurnLeft(outwards) * point.x + outwards * point.y) * pointer.size);
        }
        for (int step = 0; step <= CORNER_STEPS; ++step)
            outline.push_back(EndOfSide(core, side) + Rotate(outwards, PI / 2 * float(step) / CORNER_STEPS) * radius);
    }
    AddFilled(mesh, outline, core, color);
}

void ThoughtCloud::FillMesh(Mesh& mesh, const Rect& rect) const
{
    if (rect.isEmpty())
        return;
    const float radius = FittingRadius(rect, CLOUD_RADIUS);
    const Rect core = rect.Expanded(-radius);
    const float perimeter = 2 * (core.width() + core.height() + PI * radius);
    // Rounded up to whole puffs, so that the last one meets the first without a cut. A rectangle
    // of 500 by 200 has a perimeter of about 1276, which gives 14 puffs of about 91 and 168 steps.
    const int steps = static_cast<int>(std::ceil(perimeter / PUFF_WIDTH)) * PUFF_STEPS;

    std::vector<Vec2>& outline = EmptyOutline();
    for (int step = 0; step < steps; ++step) {
        const float bulge = std::sin(PI * float(step % PUFF_STEPS) / PUFF_STEPS);
        // The power makes the puffs fuller: at step 2 of 12 the sine is 0.5, and the lift is about
        // 11.5 instead of 10. At step 0 it is 0, which forms the notch between two puffs.
        const float lift = PUFF_DEPTH * std::pow(bulge, 0.8f);
        outline.push_back(PointAround(core, radius, perimeter * float(step) / float(steps), lift));
    }

    // The shadow takes on the cloud's own alpha, so that both fade together.
    Balloon::AddShadow(mesh, rect.Expanded(PUFF_DEPTH / 2), radius,
                       {shadow.color * Color::WHITE.WithAlpha(color.a), shadow.offset, shadow.blur});
    AddFilled(mesh, outline, core, color);
    for (const TrailPuff& puff : TRAIL) {
        const Vec2 center = Vec2(rect.max.x, rect.min.y) + puff.offset;
        // A square whose corner radius is half its side is a circle.
        RoundedShape{Rect{center, center}.Expanded(puff.radius), puff.radius}.AddSolid(mesh, color, PixelWidth());
    }
}

} // namespace Velmora
