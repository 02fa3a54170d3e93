/*
 * Finds the font for a character, shapes runs of text into glyphs and draws single glyphs as
 * pixels. HarfBuzz looks up and shapes while FreeType draws, both from the same file, so a glyph
 * id from Shape is good for Rasterize on the same face. Each side is opened on first need:
 * building the families reads no file, a lookup or a run opens the HarfBuzz side, and the first
 * picture opens the FreeType side.
 */
#include "engine/text/FontFace.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <array>
#include <cmath>

namespace Velmora {
namespace {

constexpr std::string_view FONT_FOLDER = "/usr/share/fonts/";
constexpr int SIMPLIFIED_CHINESE = 2; // among the faces of Noto's collections
constexpr float SUBPIXELS = 64;       // FreeType's unit
constexpr char32_t FIRST_ICON = 0xE000;
constexpr char32_t LAST_ICON = 0xF8FF;

// No ligatures, so that text can be typed, coloured and edited letter by letter; figures that stand on the line.
constexpr hb_feature_t FEATURES[] = {
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
};

// Regular, bold, italic, bold italic, as far as the family has them.
class Family {
public:
    // The endings must come as regular, bold, italic, bold italic, since Face works with
    // positions, and there must be at least one.
    Family(std::string_view stem, std::initializer_list<std::string_view> endings, int indexInFile = 0)
    {
        for (const std::string_view ending : endings)
            m_Faces.push_back(
                std::make_unique<FontFace>(std::string(FONT_FOLDER).append(stem).append(ending), indexInFile));
    }

    FontFace& Face(bool bold, bool italic) const
    {
        // Missing styles fold back by the remainder: with two faces, bold italic is 3 % 2 = 1, the
        // bold one, and italic is 2 % 2 = 0, the regular one.
        return *m_Faces[((bold ? 1u : 0u) + (italic ? 2u : 0u)) % m_Faces.size()];
    }

private:
    std::vector<std::unique_ptr<FontFace>> m_Faces;
};

struct Families {
    Family sans{"truetype/lato/Lato-", {"Regular.ttf", "Bold.ttf", "Italic.ttf", "BoldItalic.ttf"}};
    Family serif{"truetype/vollkorn/Vollkorn-", {"Regular.ttf", "Bold.ttf", "Italic.ttf", "BoldItalic.ttf"}};
    Family script{"opentype/dancingscript/DancingScript-", {"Regular.otf", "Bold.otf"}};
    Family icons{"truetype/material-design-icons-iconfont/MaterialIcons-", {"Regular.ttf"}};
    Family chinese{"opentype/noto/NotoSansCJK-", {"Regular.ttc", "Bold.ttc"}, SIMPLIFIED_CHINESE};
    Family symbols{"truetype/dejavu/DejaVuSans", {".ttf", "-Bold.ttf"}};
};

const Families& AllFamilies()
{
    static const Families families;
    return families;
}

} // namespace

struct FontFace::Handles {
    hb_font_t* font = nullptr;
    hb_buffer_t* buffer = hb_buffer_create();
    float unitsPerEm = 1;
    FT_Library library = nullptr;
    FT_Face outlines = nullptr;

    ~Handles()
    {
        // This also frees the face in `outlines`, which belongs to the library.
        FT_Done_FreeType(library);
        hb_buffer_destroy(buffer);
        hb_font_destroy(font);
    }
};

FontFace::FontFace(std::string path, int indexInFile) : m_Path(std::move(path)), m_IndexInFile(indexInFile) {}

FontFace::~FontFace() = default;

FontFace& FontFace::Primary(Font font, bool bold, bool italic)
{
    const Families& families = AllFamilies();
    switch (font) {
    case Font::Serif: return families.serif.Face(bold, italic);
    case Font::Script: return families.script.Face(bold, italic);
    case Font::Icons: return families.icons.Face(bold, italic);
    case Font::Sans: break;
    }
    return families.sans.Face(bold, italic);
}

FontFace* FontFace::For(char32_t codePoint, Font font, bool bold, bool italic)
{
    // Text fonts keep ornaments of their own in the icons' range.
    const bool isIcon = codePoint >= FIRST_ICON && codePoint <= LAST_ICON;
    FontFace& primary = Primary(isIcon ? Font::Icons : font, bold, italic);
    if (primary.Has(codePoint))
        return &primary;

    const Families& families = AllFamilies();
    for (const Family* family : {&families.sans, &families.symbols, &families.chinese}) {
        if (FontFace& face = family->Face(bold, italic); face.Has(codePoint))
            return &face;
    }
    return nullptr;
}

FontFace::Handles& FontFace::Open()
{
    if (m_Handles)
        return *m_Handles;

    hb_blob_t* file = hb_blob_create_from_file(m_Path.c_str());
    // A missing file gives an empty blob rather than null, and the face made from it has no
    // glyphs, so Has answers no and For moves on. The handles are kept all the same, so the error
    // is logged once per face.
    if (hb_blob_get_length(file) == 0)
        Log::Error("The font {} is missing; scripts/setup installs it", m_Path);
    hb_face_t* face = hb_face_create(file, static_cast<unsigned>(m_IndexInFile));
    m_Handles = std::make_unique<Handles>();
    m_Handles->font = hb_font_create(face);
    m_Handles->unitsPerEm = static_cast<float>(hb_face_get_upem(face));
    // The font keeps its own reference to the face, and the face to the file, so these calls give
    // up just the local ones.
    hb_face_destroy(face);
    hb_blob_destroy(file);
    return *m_Handles;
}

bool FontFace::Has(char32_t codePoint)
{
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(Open().font, codePoint, &glyph);
}

void FontFace::Shape(std::span<const uint32_t> text, size_t begin, size_t end, bool rightToLeft,
                     std::vector<ShapedGlyph>& glyphs)
{
    const Handles& handles = Open();
    hb_buffer_t* buffer = handles.buffer;
    hb_buffer_clear_contents(buffer);
    // The whole text goes in with the run marked inside it, so letters at the run's edges can join
    // to their neighbours, and clusters count from the start of the text rather than of the run.
    hb_buffer_add_codepoints(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(begin),
                             static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Left unset, the language would be the desktop's, and the same text would differ from one machine to the next.
    hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(handles.font, buffer, FEATURES, std::size(FEATURES));

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph id. Lengths are in font units, the default
        // scale: 512 of 1024 units make 0.5 em.
        glyphs.push_back({this, infos[i].codepoint, infos[i].cluster,
                          static_cast<float>(positions[i].x_advance) / handles.unitsPerEm,
                          Vec2(positions[i].x_offset, positions[i].y_offset) / handles.unitsPerEm});
    }
}

GlyphPicture FontFace::Rasterize(uint32_t glyph, float pixelSize, float shift)
{
    Handles& handles = Open();
    if (!handles.library && FT_Init_FreeType(&handles.library) == 0)
        FT_New_Face(handles.library, m_Path.c_str(), m_IndexInFile, &handles.outlines);
    FT_Face face = handles.outlines;
    if (!face)
        return {};

    // The transform stays with the face, so it is set for each glyph. A shift of 0.25 is 16 of the
    // 64 steps.
    FT_Vector pen{std::lround(shift * SUBPIXELS), 0};
    FT_Set_Transform(face, nullptr, &pen);
    // With no resolution given FreeType assumes 72 dpi, where a point is a pixel, so the size is
    // in pixels. Hinting would pull the shapes away from the unhinted advances that Shape gives.
    if (FT_Set_Char_Size(face, 0, std::lround(pixelSize * SUBPIXELS), 0, 0) != 0
        || FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0)
        return {};

    // The bitmap belongs to the face and the next glyph overwrites it, hence the copy. Its rows
    // are `pitch` bytes apart, which can exceed the width.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    Pixels pixels(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x)
            pixels.At(x, y) = {255, 255, 255, bitmap.buffer[y * bitmap.pitch + x]};
    }
    // bitmap_top measures up from the baseline to the top row: with a top of 10 and 13 rows, the
    // bottom lies at -3.
    const glm::ivec2 corner(face->glyph->bitmap_left, face->glyph->bitmap_top - pixels.height);
    return {std::move(pixels), corner};
}

} // namespace Velmora
