/*
 * Packs rasterised glyphs side by side in rows on square texture pages. Find answers from the map,
 * or has Add rasterise the glyph's picture into a cell that Reserve sets aside, opening a page
 * when needed. Only the newest page is filled; older ones live on through the entries that share
 * them.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/gfx/Texture.h"
#include "engine/text/FontFace.h"

namespace Velmora {
namespace {

constexpr int PAGE_SIDE = 1024;
constexpr int MAX_PAGES = 4;
// Clear pixels around a glyph, which keep its edge soft and its neighbours out when it is scaled or turned.
constexpr int MARGIN = 1;

} // namespace

GlyphAtlas& GlyphAtlas::Instance()
{
    static GlyphAtlas atlas;
    return atlas;
}

const GlyphAtlas::Entry& GlyphAtlas::Find(FontFace& face, uint32_t glyph, float pixelSize, int shiftStep)
{
    // This must come before the lookup, or entries on a lost page would still be found.
    if (m_Page && m_Page->isLost())
        Forget();

    const Key key{&face, glyph, pixelSize, shiftStep};
    if (const auto found = m_Entries.find(key); found != m_Entries.end())
        return found->second;
    // Add may empty the map, so the entry goes in only afterwards. Step 3 of 4 shifts the glyph by
    // 0.75 pixel.
    Entry entry = Add(face.Rasterize(glyph, pixelSize, static_cast<float>(shiftStep) / SHIFT_STEPS));
    return m_Entries.emplace(key, std::move(entry)).first->second;
}

GlyphAtlas::Entry GlyphAtlas::Add(GlyphPicture picture)
{
    const glm::ivec2 cell = glm::ivec2(picture.pixels.width, picture.pixels.height) + 2 * MARGIN;
    if (picture.pixels.colors.empty() || cell.x > PAGE_SIDE || cell.y > PAGE_SIDE)
        return {};

    const glm::ivec2 place = Reserve(cell);
    m_Page->Write(place + MARGIN, std::move(picture.pixels));

    const Vec2 texel(1.0f / PAGE_SIDE);
    return {m_Page, Rect::FromSize(picture.corner - MARGIN, cell),
            Rect::FromSize(Vec2(place) * texel, Vec2(cell) * texel)};
}

glm::ivec2 GlyphAtlas::Reserve(glm::ivec2 size)
{
    // The next row starts below the tallest cell of this one.
    if (m_Cursor.x + size.x > PAGE_SIDE) {
        m_Cursor = {0, m_Cursor.y + m_RowHeight};
        m_RowHeight = 0;
    }
    if (!m_Page || m_Cursor.y + size.y > PAGE_SIDE)
        StartPage();

    const glm::ivec2 place = m_Cursor;
    m_Cursor.x += size.x;
    m_RowHeight = std::max(m_RowHeight, size.y);
    return place;
}

void GlyphAtlas::StartPage()
{
    if (m_PageCount == MAX_PAGES)
        Forget();
    m_Page = Texture::Create(Pixels(PAGE_SIDE, PAGE_SIDE));
    ++m_PageCount;
    m_Cursor = {0, 0};
    m_RowHeight = 0;
}

void GlyphAtlas::Forget()
{
    m_Entries.clear();
    m_Page.reset();
    m_PageCount = 0;
}

} // namespace Velmora
