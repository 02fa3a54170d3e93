#pragma once

#include "engine/core/Math.h"

#include <map>
#include <memory>

namespace Velmora {

class FontFace;
class Texture;
struct GlyphPicture;

// Rasterised glyphs, packed in rows on textures. When it holds too many pages (a window being resized asks for every
// size on the way) it starts again; meshes made before keep their own pages alive.
class GlyphAtlas {
public:
    static constexpr int SHIFT_STEPS = 4; // pen positions within a pixel
    static constexpr float MAX_PIXEL_SIZE = 400;

    struct Entry {
        std::shared_ptr<Texture> page; // none for a glyph without ink
        Rect quad;                     // pixels, from the pen
        Rect uv;
    };

    static GlyphAtlas& Instance();

    // Valid until the next call.
    const Entry& Find(FontFace& face, uint32_t glyph, float pixelSize, int shiftStep);

private:
    struct Key {
        const FontFace* face;
        uint32_t glyph;
        float pixelSize;
        int shiftStep;

        auto operator<=>(const Key&) const = default;
    };

    Entry Add(GlyphPicture picture);
    glm::ivec2 Reserve(glm::ivec2 size);
    void StartPage();
    void Forget();

    std::map<Key, Entry> m_Entries;
    std::shared_ptr<Texture> m_Page;
    int m_PageCount = 0;
    glm::ivec2 m_Cursor{0};
    int m_RowHeight = 0;
};

} // namespace Velmora
