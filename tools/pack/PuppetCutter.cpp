/*
 * Turns a layered drawing and a rig into grid meshes over one shared atlas. Cut expands the rig,
 * orders its parts by where their ids stand in the drawing's text, renders each layer, meshes its
 * painted cells and trims the picture to that mesh. Vertices are kept in drawing pixels, so a
 * cutout can be trimmed after meshing without touching them. Cutouts and parts share one index
 * throughout, and FillAtlas relies on it to write each part's atlas offset.
 */
#include "tools/pack/PuppetCutter.h"

#include "engine/core/IndexOf.h"
#include "tools/pack/Rig.h"
#include "tools/pack/Source.h"

#include <limits>
#include <numeric>

namespace Velmora {

namespace {

using Pixel = glm::ivec2;

constexpr int MARGIN = 2; // keeps the filter from reaching a neighbour in the atlas
constexpr int MIN_ATLAS_WIDTH = 1024;
// A cell of zero or less would keep the loops in AddMesh from advancing, so Cut raises the rig's
// value to at least this.
constexpr int MIN_CELL = 2;

Pixel SizeOf(const Pixels& pixels)
{
    return {pixels.width, pixels.height};
}

// A pixel next to paint counts too, since filtering spreads the paint there.
bool HasPaintNear(const Pixels& pixels, Pixel from, Pixel to)
{
    // The corners are half-open: `from` lies inside, `to` one past the end. Clamping after
    // widening keeps the reads within the picture.
    from = glm::max(from - 1, 0);
    to = glm::min(to + 1, SizeOf(pixels));
    for (int y = from.y; y < to.y; ++y) {
        for (int x = from.x; x < to.x; ++x) {
            if (pixels.At(x, y).a != 0)
                return true;
        }
    }
    return false;
}

// A grid without its empty cells.
void AddMesh(const Cutout& cutout, int cell, PuppetDefinition::Part& part)
{
    std::map<std::pair<int, int>, uint32_t> known;
    const auto vertexAt = [&](int x, int y) {
        // The size is read before the insertion, so a new corner gets the index that its vertex is
        // about to take. This holds only if the part comes in without vertices.
        const auto [entry, isNew] = known.try_emplace({x, y}, static_cast<uint32_t>(known.size()));
        if (isNew)
            part.vertices.emplace_back(cutout.corner + Pixel(x, y));
        return entry->second;
    };
    for (int top = 0; top < cutout.pixels.height; top += cell) {
        for (int left = 0; left < cutout.pixels.width; left += cell) {
            // The last column and row stop at the picture's edge: a cutout 70 pixels wide with
            // cells of 32 gets columns 0 to 32, 32 to 64 and 64 to 70.
            const Pixel end = glm::min(Pixel(left, top) + cell, SizeOf(cutout.pixels));
            if (!HasPaintNear(cutout.pixels, {left, top}, end))
                continue;
            // Two triangles that share the diagonal from top left to bottom right. Corners are
            // looked up from left to right, so the first cell gives 0, 1, 2 and 0, 2, 3.
            part.triangles.insert(part.triangles.end(),
                                  {vertexAt(left, top), vertexAt(end.x, top), vertexAt(end.x, end.y),
                                   vertexAt(left, top), vertexAt(end.x, end.y), vertexAt(left, end.y)});
        }
    }
}

// On shelves, the tallest first. Tells each part where its cutout went.
Pixels FillAtlas(const std::vector<Cutout>& cutouts, std::vector<PuppetDefinition::Part>& parts)
{
    std::vector<size_t> order(cutouts.size());
    std::iota(order.begin(), order.end(), 0);
    // Indices are sorted rather than cutouts, so `places` and `parts` can still be addressed by a
    // cutout's own index.
    std::ranges::stable_sort(order, std::greater(), [&](size_t index) { return cutouts[index].pixels.height; });

    Pixel size(MIN_ATLAS_WIDTH, 0);
    for (const Cutout& cutout : cutouts)
        size.x = std::max(size.x, cutout.pixels.width);
    std::vector<Pixel> places(cutouts.size());
    Pixel next(0);
    for (const size_t index : order) {
        const Pixels& pixels = cutouts[index].pixels;
        // A new shelf starts below everything placed so far. With an atlas 1024 wide, cutouts of
        // 600 x 300 and 500 x 200 go to (0, 0) and (0, 300), as 1100 would not fit.
        if (next.x + pixels.width > size.x)
            next = {0, size.y};
        places[index] = next;
        next.x += pixels.width;
        size.y = std::max(size.y, next.y + pixels.height);
    }

    Pixels atlas(size.x, size.y);
    for (const size_t index : order) {
        const Pixels& pixels = cutouts[index].pixels;
        for (int y = 0; y < pixels.height; ++y)
            std::copy_n(&pixels.At(0, y), pixels.width, &atlas.At(places[index].x, places[index].y + y));
        // Added to a vertex, this gives its atlas pixel. A cutout with its corner at (100, 50)
        // placed at (0, 300) gets (-100, 250), so the vertex (110, 60) lands on (10, 310).
        parts[index].atlasOffset = places[index] - cutouts[index].corner;
    }
    return atlas;
}

// The part of a cutout between two corners, kept within it.
Cutout Cropped(const Cutout& cutout, Pixel from, Pixel to)
{
    from = glm::max(from, 0);
    to = glm::min(to, SizeOf(cutout.pixels));
    if (from == Pixel(0) && to == SizeOf(cutout.pixels))
        return cutout;
    Pixels kept(to.x - from.x, to.y - from.y);
    for (int y = 0; y < kept.height; ++y)
        std::copy_n(&cutout.pixels.At(from.x, from.y + y), kept.width, &kept.At(0, y));
    // The corner moves with the crop, so each kept pixel stays at its place in the drawing.
    return {cutout.corner + from, std::move(kept)};
}

// A layer's area can reach well beyond its paint, and every clear pixel kept costs memory, and time where it is drawn.
Cutout TrimmedToPaint(const Cutout& cutout)
{
    // The corners start inverted, so the first painted pixel sets both. Without paint they stay
    // inverted, and the cutout is returned whole.
    Pixel from = SizeOf(cutout.pixels);
    Pixel to(0);
    for (int y = 0; y < cutout.pixels.height; ++y) {
        for (int x = 0; x < cutout.pixels.width; ++x) {
            if (cutout.pixels.At(x, y).a != 0) {
                from = glm::min(from, Pixel(x, y));
                to = glm::max(to, Pixel(x + 1, y + 1));
            }
        }
    }
    return from.x < to.x ? Cropped(cutout, from - MARGIN, to + MARGIN) : cutout;
}

// What the part's cells cover, with the margin: the mesh stays as it was cut.
Cutout TrimmedToMesh(const Cutout& cutout, const PuppetDefinition::Part& part)
{
    Pixel from(std::numeric_limits<int>::max());
    Pixel to(std::numeric_limits<int>::min());
    for (const Vec2 vertex : part.vertices) {
        from = glm::min(from, Pixel(vertex) - cutout.corner);
        to = glm::max(to, Pixel(vertex) - cutout.corner);
    }
    // Without vertices the corners still hold the extremes they started from, which Cropped could
    // not turn into a size.
    return part.vertices.empty() ? cutout : Cropped(cutout, from - MARGIN, to + MARGIN);
}

} // namespace

// Members are initialised in the order of their declaration, so m_Text must stay declared before
// m_Svg, which is parsed from it.
PuppetCutter::PuppetCutter(std::string drawing) : m_Text(std::move(drawing)), m_Svg(m_Text) {}

CutPuppet PuppetCutter::Cut(const Rig& written) const
{
    Rig rig = written.Expanded();
    // Each expanded part has a single name, so `front()` is all of it. Absent optional parts must
    // go before the cutting, because CutLayer throws for a missing layer, as it does for a part
    // that is not optional.
    std::erase_if(rig.parts,
                  [this](const Rig::Parts& part) { return part.isOptional && !m_Svg.HasLayer(part.names.front()); });
    // SVG paints later elements over earlier ones, so this order runs from back to front.
    std::ranges::stable_sort(rig.parts, {},
                             [this](const Rig::Parts& part) { return PlaceInDrawing(part.names.front()); });

    PuppetDefinition definition;
    definition.canvasSize = Vec2(m_Svg.area().width, m_Svg.area().height);
    definition.parameters = rig.parameters;
    std::vector<Cutout> cutouts;
    for (const Rig::Parts& layer : rig.parts) {
        PuppetDefinition::Part& part = definition.parts.emplace_back();
        part.name = layer.names.front();
        part.opacity = layer.opacity;
        const Cutout cutout = CutLayer(part.name);
        AddMesh(cutout, std::max(layer.cell, MIN_CELL), part);
        // Parts must not be reordered or removed from here until FillAtlas has run, or the cutouts
        // would no longer match them by index.
        cutouts.push_back(TrimmedToMesh(cutout, part));
    }
    AddDeformers(rig, definition);
    Pixels atlas = FillAtlas(cutouts, definition.parts);
    return {std::move(definition), std::move(atlas)};
}

Cutout PuppetCutter::CutTrimmedLayer(std::string_view id) const
{
    return TrimmedToPaint(CutLayer(id));
}

Cutout PuppetCutter::CutLayer(std::string_view id) const
{
    const SvgArea paint = m_Svg.LayerArea(id);
    // Rounds outwards to whole pixels, so a partly covered rim is kept: paint from 10.4 to 20.2
    // gives an area from 8 to 23, 15 pixels wide.
    const double left = std::floor(paint.x) - MARGIN;
    const double top = std::floor(paint.y) - MARGIN;
    const SvgArea area{left, top, std::ceil(paint.x + paint.width) + MARGIN - left,
                       std::ceil(paint.y + paint.height) + MARGIN - top};
    return {Pixel(left, top), m_Svg.Render(area, 1, id)};
}

Vec2 PuppetCutter::Anchor(std::string_view name) const
{
    const SvgArea mark = m_Svg.LayerArea(fmt::format("at-{}", name));
    return {mark.x + mark.width / 2, mark.y + mark.height / 2};
}

size_t PuppetCutter::PlaceInDrawing(std::string_view id) const
{
    // An id may stand in either kind of quotes. `find` gives npos, the largest value, for the form
    // that is absent, so the minimum is the place of the other; an id found in neither form sorts
    // last.
    return std::min(m_Text.find(fmt::format("id=\"{}\"", id)), m_Text.find(fmt::format("id='{}'", id)));
}

// A deformer of optional parts that this drawing lacks is left out, and needs no anchor.
void PuppetCutter::AddDeformers(const Rig& rig, PuppetDefinition& definition) const
{
    const auto isAbsent = [&](const std::string& name) { return !FindIndexOf(definition.parts, name); };
    for (const Rig::Deformer& written : rig.deformers) {
        PuppetDefinition::Deformer deformer{written};
        std::erase_if(deformer.parts, isAbsent);
        std::erase_if(deformer.rigidParts, isAbsent);
        // A deformer written without any parts is dropped too. The check must come before Anchor,
        // which throws if the drawing lacks the element.
        if (deformer.parts.empty() && deformer.rigidParts.empty())
            continue;
        // Without a named pivot the offset counts from the drawing's origin.
        deformer.pivot = written.offset + (written.pivot.empty() ? Vec2(0) : Anchor(written.pivot));
        definition.deformers.push_back(std::move(deformer));
    }
}

} // namespace Velmora
