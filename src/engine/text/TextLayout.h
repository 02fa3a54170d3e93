#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Mesh.h"
#include "engine/text/TextStyle.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Velmora {

class Painter;
class Texture;

// The cell of one code point of the plain text: as wide as its advance, as high as its line.
struct GlyphQuad {
    Rect rect;
    int index = 0;       // in code points of the plain text
    int sourceIndex = 0; // in code points of the text as given, markup included
    int line = 0;
    bool rightToLeft = false; // the caret before it is then at its right
};

// The glyphs of a text that lie on one page of the glyph atlas.
struct TextMesh {
    std::shared_ptr<Texture> texture;
    Mesh mesh;
};

// A text set in a box, in canvas units with y up. The layout is the same at every pixel scale and needs no window.
// Keep one for each text shown: setting it again costs little when only colours or the box have changed.
class TextLayout {
public:
    static constexpr float UNLIMITED = 1e6f;

    TextLayout();
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    // The size that a text takes when its lines may be `maxWidth` long.
    static Vec2 Measure(std::string_view text, const TextStyle& style, float maxWidth = UNLIMITED);

    void SetText(std::string_view text, const TextStyle& style);
    void SetBox(const Rect& box);

    // What the text asks for at its largest size, whatever its box: unwrapped, and wrapped to a width.
    float preferredWidth() const;
    float PreferredHeight(float width) const;

    // The size chosen by best fit, else the style's.
    float fontSize() const;
    int lineCount() const;
    // Around all lines; it reaches out of the box when the text does not fit.
    Rect bounds() const;
    // The text does not fit its box, or needs a glyph that no font has.
    bool isClipped() const;

    // One for each code point of the plain text, spaces and line ends included, in the order typed; a right-to-left
    // run is drawn from its end on.
    std::span<const GlyphQuad> glyphs() const;

    // The caret before code point `index` (the length: after the last): no width, as high as its line.
    Rect CaretAt(int index) const;
    // The caret position nearest to a point.
    int IndexAt(Vec2 point) const;

    // Meshes in canvas units, of glyphs rasterised for `pixelScale` pixels a unit. They are sharp when the origin of
    // the box's space lands on a whole pixel. Kept until something changes.
    std::span<const TextMesh> Meshes(float pixelScale) const;

    // Draws those meshes, moved by less than a pixel so that they are sharp. Pass the canvas's scale, not that of an
    // object whose size is being animated: every new scale rasterises the glyphs again.
    void Draw(Painter& painter, const Affine& toScreen, float pixelScale, Color tint = Color::WHITE) const;

private:
    struct State;

    State& Arranged() const;

    std::unique_ptr<State> m_State;
};

} // namespace Velmora
