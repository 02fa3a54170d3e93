/*
 * Reads markup into styled characters, and hides or restores the characters that would be taken
 * for markup. Parse walks the text once: OpenTags consumes a tag and changes the current style, or
 * else one code point is emitted in that style. Strip, Unescape and Legible all go through Join,
 * which parses and keeps the characters that a predicate accepts.
 */
#include "engine/text/RichText.h"

#include "engine/core/Utf8.h"

#include <algorithm>
#include <cctype>

namespace Velmora::RichText {
namespace {

// Unicode keeps U+FDD0 and its followers free for a program's own use.
constexpr std::u32string_view ESCAPED = U"<>{}";
// An escape is this code point plus the index in ESCAPED, so < is U+FDD0 and } is U+FDD3. Both
// directions rely on that order.
constexpr char32_t FIRST_ESCAPE = 0xFDD0;
// Counts the brackets too. It bounds the search for a closing bracket after a stray <; the longest
// named colour tag, "<color=lightblue>", takes 17.
constexpr size_t MAX_TAG_LENGTH = 24;

constexpr std::pair<std::string_view, std::string_view> NAMED_COLORS[] = {
    {"aqua", "#00ffff"},    {"black", "#000000"},   {"blue", "#0000ff"},     {"brown", "#a52a2a"},
    {"clear", "#00000000"}, {"cyan", "#00ffff"},    {"darkblue", "#00008b"}, {"fuchsia", "#ff00ff"},
    {"gray", "#808080"},    {"green", "#008000"},   {"grey", "#808080"},     {"lightblue", "#add8e6"},
    {"lime", "#00ff00"},    {"magenta", "#ff00ff"}, {"maroon", "#800000"},   {"navy", "#000080"},
    {"olive", "#808000"},   {"orange", "#ffa500"},  {"pink", "#ffc0cb"},     {"purple", "#800080"},
    {"red", "#ff0000"},     {"silver", "#c0c0c0"},  {"teal", "#008080"},     {"white", "#ffffff"},
    {"yellow", "#ffff00"},
};

bool Matches(std::string_view text, std::string_view lowerCase)
{
    return std::ranges::equal(text, lowerCase, [](unsigned char a, char b) { return std::tolower(a) == b; });
}

char32_t Unescaped(char32_t codePoint)
{
    const bool isEscape = codePoint >= FIRST_ESCAPE && codePoint < FIRST_ESCAPE + ESCAPED.size();
    return isEscape ? ESCAPED[codePoint - FIRST_ESCAPE] : codePoint;
}

// The tags that are open at a point of the text.
class OpenTags {
public:
    void Clear()
    {
        // Bold and italic are counted, so in "<b><b>x</b>y" the y is still bold. Colours are a
        // stack, where closing one brings back the one around it.
        m_Bold = m_Italic = 0;
        m_Colors.clear();
    }

    // Applies the tag at the start of `text` and returns its length, or 0 when none is there.
    size_t Read(std::string_view text)
    {
        if (!text.starts_with('<'))
            return 0;
        const size_t close = text.substr(0, MAX_TAG_LENGTH).find('>');
        return close != std::string_view::npos && Apply(text.substr(1, close - 1)) ? close + 1 : 0;
    }

    Character Style(char32_t codePoint, int sourceIndex) const
    {
        return {codePoint, sourceIndex, m_Bold > 0, m_Italic > 0,
                m_Colors.empty() ? std::nullopt : std::optional(m_Colors.back())};
    }

private:
    // Returns false for whatever is not a tag, and then changes nothing. A closing tag with
    // nothing open falls through to the colour test and fails there. That test also guards the
    // second substr, which would throw on a tag shorter than "color=".
    bool Apply(std::string_view tag)
    {
        constexpr std::string_view COLOR = "color=";
        if (Matches(tag, "b"))
            ++m_Bold;
        else if (Matches(tag, "i"))
            ++m_Italic;
        else if (Matches(tag, "/b") && m_Bold > 0)
            --m_Bold;
        else if (Matches(tag, "/i") && m_Italic > 0)
            --m_Italic;
        else if (Matches(tag, "/color") && !m_Colors.empty())
            m_Colors.pop_back();
        else
            return Matches(tag.substr(0, COLOR.size()), COLOR) && OpenColor(tag.substr(COLOR.size()));
        return true;
    }

    bool OpenColor(std::string_view value)
    {
        const std::optional<Color32> color = ParseColor(value);
        if (color)
            m_Colors.push_back(*color);
        return color.has_value();
    }

    int m_Bold = 0;
    int m_Italic = 0;
    std::vector<Color32> m_Colors;
};

std::string Join(std::string_view text, bool readTags, auto keep)
{
    std::vector<Character> characters;
    Parse(text, readTags, characters);
    std::string plain;
    for (const Character& character : characters) {
        if (keep(character))
            Utf8::Append(plain, character.codePoint);
    }
    return plain;
}

bool Always(const Character&)
{
    return true;
}

} // namespace

void Parse(std::string_view text, bool readTags, std::vector<Character>& characters)
{
    // Kept between calls: a line being typed is parsed in every frame.
    thread_local OpenTags tags;
    tags.Clear();
    characters.clear();

    // Counts consumed tags as well: in "a<b>c</b>d" the letters get 0, 4 and 9. A tag adds its
    // length in bytes, which equals code points as long as tags are ASCII.
    int sourceIndex = 0;
    for (size_t at = 0; at < text.size();) {
        if (const size_t length = readTags ? tags.Read(text.substr(at)) : 0) {
            at += length;
            sourceIndex += static_cast<int>(length);
        } else {
            // Escapes are undone only here, after the tag reader has seen the raw text, so an
            // escaped < never opens a tag.
            characters.push_back(tags.Style(Unescaped(Utf8::Next(text, at)), sourceIndex++));
        }
    }
}

std::string Escape(std::string_view text)
{
    std::string escaped;
    for (const char byte : text) {
        // Going byte by byte is enough, as the bytes of a longer UTF-8 sequence are all above
        // ASCII and match none of the four.
        const size_t index = ESCAPED.find(static_cast<unsigned char>(byte));
        if (index == std::u32string_view::npos)
            escaped += byte;
        else
            Utf8::Append(escaped, FIRST_ESCAPE + static_cast<char32_t>(index));
    }
    return escaped;
}

std::string Unescape(std::string_view text)
{
    return Join(text, false, Always);
}

std::string Strip(std::string_view text)
{
    return Join(text, true, Always);
}

std::string Legible(std::string_view text, std::optional<Color32> paper)
{
    return Join(text, true, [paper](const Character& character) {
        // Text without a colour tag is kept. When no paper is given, a set colour differs from the
        // empty optional, so only the alpha decides.
        return !character.color || (character.color->a > 0 && character.color != paper);
    });
}

std::optional<Color32> ParseColor(std::string_view value)
{
    // Names go first, in any letter case; everything else is left to Color::Parse.
    for (const auto& [name, code] : NAMED_COLORS) {
        if (Matches(value, name))
            return Color::Parse(code);
    }
    return Color::Parse(value);
}

} // namespace Velmora::RichText
