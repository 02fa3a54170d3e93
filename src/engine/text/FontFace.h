#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Pixels.h"
#include "engine/text/Font.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Velmora {

class FontFace;

// Lengths are in ems.
struct ShapedGlyph {
    FontFace* face = nullptr;
    uint32_t id = 0;
    uint32_t character = 0; // the index of the first code point that it stands for
    float advance = 0;
    Vec2 offset{0};
};

struct GlyphPicture {
    Pixels pixels;        // white, with the coverage as alpha
    glm::ivec2 corner{0}; // the bottom left, from the pen
};

// One font file, opened when first needed. Faces live for the whole run.
class FontFace {
public:
    explicit FontFace(std::string path, int indexInFile = 0);
    ~FontFace();

    static FontFace& Primary(Font font, bool bold, bool italic);
    // The family's face, or the first fallback that has the code point; none when no font has it.
    static FontFace* For(char32_t codePoint, Font font, bool bold, bool italic);

    bool Has(char32_t codePoint);

    // Appends the glyphs of text[begin, end), from left to right: for a right-to-left run, from its last letter on.
    void Shape(std::span<const uint32_t> text, size_t begin, size_t end, bool rightToLeft,
               std::vector<ShapedGlyph>& glyphs);

    // `shift` is the fraction of a pixel by which the pen stands to the right of a whole one.
    GlyphPicture Rasterize(uint32_t glyph, float pixelSize, float shift);

private:
    struct Handles;

    Handles& Open();

    std::string m_Path;
    int m_IndexInFile;
    std::unique_ptr<Handles> m_Handles;
};

} // namespace Velmora
