#pragma once

#include "engine/text/FontFace.h"
#include "engine/text/RichText.h"

#include <span>
#include <vector>

namespace Velmora {

// A text turned into glyphs, with the places where its lines may end. Lengths are in ems, so it serves every size.
class ShapedText {
public:
    struct Line {
        size_t begin = 0;
        size_t end = 0;  // past its trailing spaces and line end
        float width = 0; // without them
    };

    struct Extent {
        float width = 0;
        int lineCount = 0;
        bool cutsWord = false;
    };

    // Does nothing when only colours differ from the last time.
    void Shape(std::span<const RichText::Character> characters, Font font, bool bold, bool italic);

    // Breaks the text into lines no longer than `maxWidth`, inside a word only when that is longer than a line.
    // There is always at least one line.
    Extent Wrap(float maxWidth, std::vector<Line>* lines = nullptr) const;

    // A glyph's offset counts from the pen position of its character.
    std::span<const ShapedGlyph> glyphs() const { return m_Glyphs; }
    float AdvanceOf(size_t character) const { return m_Cells[character].advance; }
    // Whether the character belongs to a right-to-left run, such as a Hebrew or an Arabic word.
    bool IsRightToLeft(size_t character) const { return m_Cells[character].level % 2 != 0; }
    // The characters of a line from left to right, as a reader sees them. Lines are kept in the order that they were
    // typed in; only their drawing is reordered.
    std::vector<size_t> VisualOrder(const Line& line) const;
    bool lacksGlyph() const { return m_LacksGlyph; }

private:
    struct Letter {
        char32_t codePoint = 0;
        bool bold = false;
        bool italic = false;

        bool operator==(const Letter&) const = default;
    };

    struct Cell {
        float advance = 0;
        bool mayStartLine = false;
        uint8_t level = 0; // of embedding: odd reads right to left
    };

    FontFace* FaceOf(const Letter& letter);
    void FindDirections();
    void ShapeRuns();
    void PlaceGlyphs();
    void FindBreaks();
    Line TakeLine(size_t begin, float maxWidth, bool& cutsWord) const;

    Font m_Font = Font::Sans;
    std::vector<Letter> m_Letters;
    std::vector<Cell> m_Cells;
    std::vector<ShapedGlyph> m_Glyphs;
    bool m_LacksGlyph = false;
};

} // namespace Velmora
