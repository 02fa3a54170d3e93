/*
 * Sets a text in a box and turns it into glyph meshes, in stages that are kept until their input
 * changes. Setting a text parses and shapes it at once, while positions wait for the first call
 * that needs them: it goes through Arranged, which picks the size, breaks the lines and places a
 * cell for each character. Meshes are then made from those cells for one pixel scale. Measuring
 * needs only the shaped text and the style, so it neither reads the box nor arranges.
 */
#include "engine/text/TextLayout.h"

#include "engine/gfx/Painter.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/ShapedText.h"

#include <algorithm>
#include <cmath>

namespace Velmora {
namespace {

// In ems, and the same for every face, so that a fallback glyph never moves its line.
struct LineMetrics {
    float height;
    float baseline; // from the top
};

constexpr LineMetrics TEXT_METRICS{1.2f, 0.95f};
constexpr LineMetrics ICON_METRICS{1, 1};

// In canvas units. A box made to a text's preferred size must hold it, whatever rounding happened on the way.
constexpr float FIT_TOLERANCE = 0.1f;
// Larger glyphs are put on whole pixels: nobody sees the difference, and the atlas holds each only once.
constexpr float MAX_SHIFTED_PIXEL_SIZE = 48;

// 0 for left or upper, 0.5 for the centre, 1 for right or lower.
Vec2 FractionsOf(TextAnchor anchor)
{
    const int index = static_cast<int>(anchor);
    // Relies on the enumerators running row by row, three to a row: MiddleRight is 5, so column 2
    // and row 1, which gives (1, 0.5).
    return Vec2(index % 3, index / 3) * 0.5f;
}

Mesh& MeshOf(const std::shared_ptr<Texture>& page, std::vector<TextMesh>& meshes)
{
    const auto found = std::ranges::find(meshes, page, &TextMesh::texture);
    return found != meshes.end() ? found->mesh : meshes.emplace_back(TextMesh{page, {}}).mesh;
}

} // namespace

struct TextLayout::State {
    std::string text;
    TextStyle style;
    // Hangs from the origin, so an upper-left text that was never given a box starts there and
    // runs right and down.
    Rect box{{0, -UNLIMITED}, {UNLIMITED, 0}};
    std::vector<RichText::Character> characters;
    ShapedText shaped;

    bool isArranged = false;
    float size = 0;
    Rect bounds;
    std::vector<ShapedText::Line> lines;
    std::vector<GlyphQuad> cells;

    float meshScale = 0; // 0: the meshes are out of date
    std::vector<TextMesh> meshes;

    LineMetrics metrics() const { return style.font == Font::Icons ? ICON_METRICS : TEXT_METRICS; }
    float largestSize() const { return style.bestFit && style.maxSize > 0 ? style.maxSize : style.size; }

    float HeightOf(int lineCount, float fontSize) const
    {
        // The first line takes its full height and only the steps after it are scaled: three lines
        // at size 40 with spacing 1.5 take 48 * (1 + 2 * 1.5) = 192.
        return fontSize * metrics().height * (1 + static_cast<float>(lineCount - 1) * style.lineSpacing);
    }

    ShapedText::Extent Wrap(float width, float fontSize, std::vector<ShapedText::Line>* into = nullptr) const
    {
        // Shaped text counts in ems, so the width is divided by the size: 400 at size 40 becomes
        // 400.1 / 40 = 10.0025.
        return shaped.Wrap(style.wrap ? (width + FIT_TOLERANCE) / fontSize : UNLIMITED, into);
    }

    bool BoxHolds(float width, float height) const
    {
        return width <= box.width() + FIT_TOLERANCE && height <= box.height() + FIT_TOLERANCE;
    }

    bool FitsAt(float fontSize) const
    {
        const ShapedText::Extent extent = Wrap(box.width(), fontSize);
        return !extent.cutsWord && BoxHolds(extent.width * fontSize, HeightOf(extent.lineCount, fontSize));
    }

    float ChooseSize() const
    {
        float fontSize = largestSize();
        // Steps down through whole sizes, wrapping anew at each: 32.5 is followed by 32, then 31.
        // No step goes below minSize, which is returned even when the text does not fit there.
        while (style.bestFit && fontSize > style.minSize && !FitsAt(fontSize))
            fontSize = std::max(std::ceil(fontSize) - 1, style.minSize);
        return fontSize;
    }

    // The caret at the start of a line.
    Rect StartOf(size_t line) const
    {
        const float height = size * metrics().height;
        // Line widths leave out trailing spaces, so these do not shift a centred or right-aligned
        // line.
        const float x = box.min.x + (box.width() - lines[line].width * size) * FractionsOf(style.alignment).x;
        const float top = bounds.max.y - static_cast<float>(line) * height * style.lineSpacing;
        return {{x, top - height}, {x, top}};
    }

    void Arrange()
    {
        // StartOf reads the size, the lines and the bounds, so all three are set before the cells.
        size = ChooseSize();
        const ShapedText::Extent extent = Wrap(box.width(), size, &lines);
        const Vec2 taken(extent.width * size, HeightOf(extent.lineCount, size));
        const Vec2 fractions = FractionsOf(style.alignment);
        // Negative when the text is larger than the box, and the alignment then shares out the
        // overflow: 140 high in a box of 100 and centred, it starts 20 above the box.
        const Vec2 inset = (box.size() - taken) * fractions;
        const Vec2 topLeft(box.min.x + inset.x, box.max.y - inset.y);
        bounds = {topLeft - Vec2(0, taken.y), topLeft + Vec2(taken.x, 0)};

        cells.resize(characters.size());
        for (size_t line = 0; line < lines.size(); ++line) {
            // Starts without width and moves right by one advance at a time. The walk is in visual
            // order, but each cell is stored under its typed index.
            Rect cell = StartOf(line);
            for (const size_t i : shaped.VisualOrder(lines[line])) {
                cell.min.x = cell.max.x;
                cell.max.x += shaped.AdvanceOf(i) * size;
                cells[i] = {cell, static_cast<int>(i), characters[i].sourceIndex, static_cast<int>(line),
                            shaped.IsRightToLeft(i)};
            }
        }
        isArranged = true;
        meshScale = 0;
    }

    Color32 ColorOf(size_t character) const
    {
        const Color32 base = style.color;
        if (!characters[character].color)
            return base;
        Color32 tagged = *characters[character].color;
        tagged.a = static_cast<uint8_t>(tagged.a * base.a / 255);
        return tagged;
    }

    void AddGlyph(const ShapedGlyph& glyph, float scale)
    {
        const Color32 color = ColorOf(glyph.character);
        if (color.a == 0)
            return;

        const Rect& cell = cells[glyph.character].rect;
        const Vec2 pen = (Vec2(cell.min.x, cell.max.y - metrics().baseline * size) + glyph.offset * size) * scale;
        constexpr float STEPS = GlyphAtlas::SHIFT_STEPS;
        const float x = size * scale > MAX_SHIFTED_PIXEL_SIZE ? std::round(pen.x) : std::round(pen.x * STEPS) / STEPS;
        // Taken after x is rounded to a step, so the shift handed to the atlas stays from 0 to
        // STEPS - 1: an x that rounds up to 11 gives pixel 11 and shift 0, not pixel 10 and a full
        // step.
        const Vec2 pixel(std::floor(x), std::round(pen.y));

        const GlyphAtlas::Entry& entry =
            GlyphAtlas::Instance().Find(*glyph.face, glyph.id, size * scale, static_cast<int>((x - pixel.x) * STEPS));
        if (!entry.page)
            return;
        const Rect quad{(pixel + entry.quad.min) / scale, (pixel + entry.quad.max) / scale};
        MeshOf(entry.page, meshes).AddQuad(quad, entry.uv, color);
    }

    void BuildMeshes(float pixelScale)
    {
        for (TextMesh& page : meshes)
            page.mesh.Clear();
        if (size > 0 && pixelScale > 0) {
            // The scale is capped so that no glyph exceeds the atlas's largest size. AddGlyph
            // divides its quads by the same scale, so big text keeps its place and size and only
            // loses sharpness.
            for (const ShapedGlyph& glyph : shaped.glyphs())
                AddGlyph(glyph, std::min(pixelScale, GlyphAtlas::MAX_PIXEL_SIZE / size));
        }
        std::erase_if(meshes, [](const TextMesh& page) { return page.mesh.isEmpty(); });
        // The scale asked for, not the capped one, because Meshes compares with it.
        meshScale = pixelScale;
    }
};

// These are defined here because unique_ptr needs the complete State to delete it. A moved-from
// layout has no State, so it may only be assigned to or destroyed.
TextLayout::TextLayout() : m_State(std::make_unique<State>()) {}
TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

Vec2 TextLayout::Measure(std::string_view text, const TextStyle& style, float maxWidth)
{
    // Kept between calls, so measuring the same text at another width shapes nothing again. Calls
    // share it and must not run on two threads at once.
    static TextLayout scratch;
    scratch.SetText(text, style);
    const State& state = *scratch.m_State;
    const float size = state.largestSize();
    const ShapedText::Extent extent = state.Wrap(maxWidth, size);
    return {extent.width * size, state.HeightOf(extent.lineCount, size)};
}

void TextLayout::SetText(std::string_view text, const TextStyle& style)
{
    State& state = *m_State;
    if (text == state.text && style == state.style)
        return;
    state.text = text;
    state.style = style;
    RichText::Parse(text, style.richText, state.characters);
    state.shaped.Shape(state.characters, style.font, style.bold, style.italic);
    state.isArranged = false;
}

void TextLayout::SetBox(const Rect& box)
{
    if (box == m_State->box)
        return;
    m_State->box = box;
    m_State->isArranged = false;
}

TextLayout::State& TextLayout::Arranged() const
{
    if (!m_State->isArranged)
        m_State->Arrange();
    return *m_State;
}

float TextLayout::preferredWidth() const
{
    return m_State->shaped.Wrap(UNLIMITED).width * m_State->largestSize();
}

float TextLayout::PreferredHeight(float width) const
{
    const float size = m_State->largestSize();
    return m_State->HeightOf(m_State->Wrap(width, size).lineCount, size);
}

float TextLayout::fontSize() const
{
    return Arranged().size;
}

int TextLayout::lineCount() const
{
    return static_cast<int>(Arranged().lines.size());
}

Rect TextLayout::bounds() const
{
    return Arranged().bounds;
}

bool TextLayout::isClipped() const
{
    const State& state = Arranged();
    // An empty text still has one line, which could be higher than the box, yet nothing of it is
    // cut off.
    if (state.characters.empty())
        return false;
    return state.shaped.lacksGlyph() || !state.BoxHolds(state.bounds.width(), state.bounds.height());
}

std::span<const GlyphQuad> TextLayout::glyphs() const
{
    return Arranged().cells;
}

Rect TextLayout::CaretAt(int index) const
{
    const State& state = Arranged();
    const auto at = static_cast<size_t>(std::max(index, 0));
    const auto edge = [](const Rect& rect, bool right) {
        const float x = right ? rect.max.x : rect.min.x;
        return Rect{{x, rect.min.y}, {x, rect.max.y}};
    };
    if (at < state.cells.size())
        return edge(state.cells[at].rect, state.cells[at].rightToLeft);
    // A last line without characters, as in an empty text, has no cell to take an edge from.
    if (state.lines.back().begin == state.lines.back().end)
        return state.StartOf(state.lines.size() - 1);
    return edge(state.cells.back().rect, !state.cells.back().rightToLeft);
}

int TextLayout::IndexAt(Vec2 point) const
{
    // The nearest line first, then the nearest place on it.
    const auto distanceTo = [&](int index) {
        const Rect caret = CaretAt(index);
        return std::pair(std::abs(caret.center().y - point.y), std::abs(caret.min.x - point.x));
    };
    int nearest = 0;
    for (int index = 1; index <= std::ssize(glyphs()); ++index) {
        // Of two carets equally near, the later index wins: a point midway between carets 3 and 4
        // gives 4.
        if (distanceTo(index) <= distanceTo(nearest))
            nearest = index;
    }
    return nearest;
}

std::span<const TextMesh> TextLayout::Meshes(float pixelScale) const
{
    State& state = Arranged();
    // Arrange resets meshScale to 0, so a changed text or box also leads to a rebuild here.
    if (state.meshScale != pixelScale)
        state.BuildMeshes(pixelScale);
    return state.meshes;
}

void TextLayout::Draw(Painter& painter, const Affine& toScreen, float pixelScale, Color tint) const
{
    Affine snapped = toScreen;
    // Only the origin is rounded, (100.4, 57.6) to (100, 58), since AddGlyph has already put the
    // glyphs on a grid that counts from it.
    snapped.origin = glm::round(snapped.origin);
    for (const TextMesh& page : Meshes(pixelScale))
        painter.Draw(page.mesh, page.texture, snapped, tint);
}

} // namespace Velmora
