#include "engine/text/ShapedText.h"

#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <numeric>

namespace Velmora {
namespace {

// Icons stand on the baseline; among letters they are lowered to the middle of the line.
constexpr float INLINE_ICON_DROP = 0.14f;

bool IsControl(char32_t codePoint)
{
    return u_charType(static_cast<UChar32>(codePoint)) == U_CONTROL_CHAR;
}

bool IsInvisible(char32_t codePoint)
{
    return u_hasBinaryProperty(static_cast<UChar32>(codePoint), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

// Such characters may hang past the end of a line. A no-break space is not one of them.
bool IsSpace(char32_t codePoint)
{
    return u_isWhitespace(static_cast<UChar32>(codePoint));
}

// A number keeps the word or the sign that follows it, as in "7 jours" or "5 %": a line that began with the unit
// would leave the number dangling.
bool FollowsNumber(std::u32string_view text, size_t index)
{
    const auto codePoint = static_cast<UChar32>(text[index]);
    if (!u_isalpha(codePoint) && codePoint != U'%')
        return false;
    size_t before = index;
    while (before > 0 && IsSpace(text[before - 1]))
        --before;
    return before != index && before > 0 && u_isdigit(static_cast<UChar32>(text[before - 1]));
}

using BreakerMaker = icu::BreakIterator* (*)(const icu::Locale&, UErrorCode&);

std::unique_ptr<icu::BreakIterator> MakeBreaker(BreakerMaker make)
{
    UErrorCode status = U_ZERO_ERROR;
    return std::unique_ptr<icu::BreakIterator>(make(icu::Locale::getChinese(), status));
}

icu::BreakIterator* LineBreaker()
{
    static const std::unique_ptr<icu::BreakIterator> breaker = MakeBreaker(&icu::BreakIterator::createLineInstance);
    return breaker.get();
}

// Chinese may break between any two characters, but a reader sees words there as well: "继续" is one, and is kept
// whole as a Latin word is, so that a label shrinks before it splits.
icu::BreakIterator* WordBreaker()
{
    static const std::unique_ptr<icu::BreakIterator> breaker = MakeBreaker(&icu::BreakIterator::createWordInstance);
    return breaker.get();
}

// A text with none of these reads left to right throughout, and needs no reordering.
bool MayTurnRightToLeft(char32_t codePoint)
{
    switch (u_charDirection(static_cast<UChar32>(codePoint))) {
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
    case U_ARABIC_NUMBER:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_RIGHT_TO_LEFT_ISOLATE: return true;
    default: return false;
    }
}

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

bool IsIdeograph(char32_t codePoint)
{
    return u_hasBinaryProperty(static_cast<UChar32>(codePoint), UCHAR_IDEOGRAPHIC);
}

} // namespace

void ShapedText::Shape(std::span<const RichText::Character> characters, Font font, bool bold, bool italic)
{
    const auto letterOf = [=](const RichText::Character& character) {
        return Letter{character.codePoint, bold || character.bold, italic || character.italic};
    };
    if (font == m_Font && std::ranges::equal(characters, m_Letters, {}, letterOf))
        return;

    m_Font = font;
    m_Letters.resize(characters.size());
    std::ranges::transform(characters, m_Letters.begin(), letterOf);
    m_Cells.assign(characters.size(), {});
    FindDirections();
    ShapeRuns();
    PlaceGlyphs();
    FindBreaks();
}

// None for a character that draws nothing.
FontFace* ShapedText::FaceOf(const Letter& letter)
{
    if (IsControl(letter.codePoint) || IsInvisible(letter.codePoint))
        return nullptr;
    if (FontFace* face = FontFace::For(letter.codePoint, m_Font, letter.bold, letter.italic))
        return face;
    m_LacksGlyph = true;
    return &FontFace::Primary(Font::Sans, letter.bold, letter.italic);
}

// The game's languages all read left to right, and so does every paragraph, whatever its first letter: a Hebrew or an
// Arabic name inside is a run that reads right to left, and the words and the marks around it keep their places.
void ShapedText::FindDirections()
{
    if (std::ranges::none_of(m_Letters, MayTurnRightToLeft, &Letter::codePoint))
        return;
    icu::UnicodeString text;
    for (const Letter& letter : m_Letters)
        text.append(static_cast<UChar32>(letter.codePoint));
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_openSized(text.length(), 0, &status));
    ubidi_setPara(bidi.get(), text.getBuffer(), text.length(), UBIDI_LTR, nullptr, &status);
    if (U_FAILURE(status))
        return;
    int32_t offset = 0;
    for (Cell& cell : m_Cells) {
        cell.level = ubidi_getLevelAt(bidi.get(), offset);
        offset = text.moveIndex32(offset, 1);
    }
}

std::vector<size_t> ShapedText::VisualOrder(const Line& line) const
{
    std::vector<size_t> order(line.end - line.begin);
    std::iota(order.begin(), order.end(), line.begin);
    const auto cells = std::span(m_Cells).subspan(line.begin, order.size());
    if (std::ranges::all_of(cells, [](const Cell& cell) { return cell.level == 0; }))
        return order;
    std::vector<UBiDiLevel> levels(order.size());
    for (size_t i = 0; i < levels.size(); ++i)
        levels[i] = m_Cells[line.begin + i].level;
    // The spaces and the line end that close a line stay at its end.
    for (size_t i = levels.size(); i > 0 && IsSpace(m_Letters[line.begin + i - 1].codePoint); --i)
        levels[i - 1] = 0;
    std::vector<int32_t> logical(order.size());
    ubidi_reorderVisual(levels.data(), static_cast<int32_t>(levels.size()), logical.data());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = line.begin + static_cast<size_t>(logical[i]);
    return order;
}

void ShapedText::ShapeRuns()
{
    m_Glyphs.clear();
    m_LacksGlyph = false;
    std::vector<uint32_t> text;
    std::vector<FontFace*> faces;
    for (Letter letter : m_Letters) {
        if (letter.codePoint == '\t')
            letter.codePoint = ' ';
        text.push_back(letter.codePoint);
        faces.push_back(FaceOf(letter));
    }

    const auto sameRun = [&](size_t a, size_t b) {
        return faces[a] == faces[b] && IsRightToLeft(a) == IsRightToLeft(b);
    };
    for (size_t begin = 0, end = 0; begin < text.size(); begin = end) {
        while (end < text.size() && sameRun(begin, end))
            ++end;
        if (faces[begin])
            faces[begin]->Shape(text, begin, end, IsRightToLeft(begin), m_Glyphs);
    }
}

void ShapedText::PlaceGlyphs()
{
    const FontFace* inlineIcons = m_Font == Font::Icons ? nullptr : &FontFace::Primary(Font::Icons, false, false);
    for (ShapedGlyph& glyph : m_Glyphs) {
        Cell& cell = m_Cells[glyph.character];
        glyph.offset += Vec2(cell.advance, glyph.face == inlineIcons ? -INLINE_ICON_DROP : 0);
        cell.advance += glyph.advance;
    }
}

void ShapedText::FindBreaks()
{
    icu::BreakIterator* breaker = LineBreaker();
    if (!breaker)
        return;
    // The breaker keeps pointing at the last text that it was given.
    static icu::UnicodeString text;
    text.remove();
    std::u32string codePoints;
    for (const Letter& letter : m_Letters) {
        text.append(static_cast<UChar32>(letter.codePoint));
        codePoints += letter.codePoint;
    }
    breaker->setText(text);
    icu::BreakIterator* words = WordBreaker();
    if (words)
        words->setText(text);
    const auto splitsWord = [&](size_t index, int32_t offset) {
        return words && index > 0 && IsIdeograph(codePoints[index - 1]) && IsIdeograph(codePoints[index])
               && !words->isBoundary(offset);
    };

    int32_t offset = 0;
    int32_t boundary = breaker->first();
    for (size_t index = 0; index < m_Cells.size(); ++index) {
        Cell& cell = m_Cells[index];
        cell.mayStartLine = offset == boundary;
        if (cell.mayStartLine)
            boundary = breaker->next();
        cell.mayStartLine = cell.mayStartLine && !FollowsNumber(codePoints, index) && !splitsWord(index, offset);
        offset = text.moveIndex32(offset, 1);
    }
}

ShapedText::Line ShapedText::TakeLine(size_t begin, float maxWidth, bool& cutsWord) const
{
    Line line{begin, begin, 0};
    Line atLastBreak = line;
    for (float pen = 0; line.end < m_Cells.size(); ++line.end) {
        const char32_t codePoint = m_Letters[line.end].codePoint;
        const Cell& cell = m_Cells[line.end];
        if (codePoint == '\n')
            return {begin, line.end + 1, line.width};
        if (cell.mayStartLine)
            atLastBreak = line;
        pen += cell.advance;
        if (IsSpace(codePoint) || cell.advance == 0)
            continue;

        if (pen > maxWidth && line.width > 0) {
            const bool canBreak = atLastBreak.width > 0;
            cutsWord |= !canBreak;
            return canBreak ? atLastBreak : line;
        }
        line.width = pen;
    }
    return line;
}

ShapedText::Extent ShapedText::Wrap(float maxWidth, std::vector<Line>* lines) const
{
    if (lines)
        lines->clear();
    Extent extent;
    for (size_t begin = 0;;) {
        const Line line = TakeLine(begin, maxWidth, extent.cutsWord);
        extent.width = std::max(extent.width, line.width);
        ++extent.lineCount;
        if (lines)
            lines->push_back(line);

        // A line end at the very end opens one more, empty line.
        const bool opensLine = line.end > begin && m_Letters[line.end - 1].codePoint == '\n';
        if (line.end == m_Cells.size() && !opensLine)
            return extent;
        begin = line.end;
    }
}

} // namespace Velmora
