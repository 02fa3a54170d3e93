#pragma once

#include "engine/core/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Markup: <b>, <i> and <color=#rgb|#rrggbb[aa]|name>, nested at will. A tag left open holds to the end of the text.
// Anything else between angle brackets, and a closing tag that closes nothing, is text.
namespace Velmora::RichText {

struct Character {
    char32_t codePoint = 0;
    int sourceIndex = 0; // in code points, markup included
    bool bold = false;
    bool italic = false;
    std::optional<Color32> color{};
};

// Replaces `characters` by those of the text. With `readTags` off only the escapes are undone.
void Parse(std::string_view text, bool readTags, std::vector<Character>& characters);

// Makes a text show as typed wherever it is put: each of < > { } becomes one reserved code point, which no tag reader
// or format notices and which is drawn as the original. For display only; never store or send the result.
std::string Escape(std::string_view text);
std::string Unescape(std::string_view text);

// The plain text: no tags, no escapes.
std::string Strip(std::string_view text);

// The plain text without what cannot be seen: runs that are fully transparent or have the colour of the paper.
std::string Legible(std::string_view text, std::optional<Color32> paper = std::nullopt);

// The value of a colour tag: "#f80", "#ff8800cc", "red".
std::optional<Color32> ParseColor(std::string_view value);

} // namespace Velmora::RichText
