#include "tools/pack/TextTable.h"

#include "engine/core/Strings.h"
#include "engine/core/Utf8.h"
#include "framework/localization/LocalizationUtils.h"
#include "tools/pack/Packer.h"

#include <fmt/core.h>

namespace Velmora {

namespace {

constexpr char32_t NO_BREAK_SPACE = 0xA0;
constexpr char32_t NARROW_NO_BREAK_SPACE = 0x202F;
constexpr char32_t PLACEHOLDER = 0xFFFC; // where a name or a number will stand
constexpr std::u32string_view SPACED_PUNCTUATION = U"!?:»";

bool IsNoBreakSpace(char32_t character)
{
    return character == NO_BREAK_SPACE || character == NARROW_NO_BREAK_SPACE;
}

// What the player reads, with a stand-in for each value filled in: "{0}" and "{catName}" stay, "{b}" and "<b>" go.
std::u32string VisibleText(std::string_view text)
{
    std::u32string visible;
    for (size_t offset = 0; offset < text.size();) {
        const char opening = text[offset];
        const size_t closing = opening == '{' ? text.find('}', offset) : opening == '<' ? text.find('>', offset) : 0;
        if (closing == std::string_view::npos || closing == 0) {
            visible += Utf8::Next(text, offset);
            continue;
        }
        const std::string_view tag = text.substr(offset + 1, closing - offset - 1);
        if (opening == '{' && !tag.empty()
            && (std::isdigit(static_cast<unsigned char>(tag.front())) || tag.ends_with("Name")))
            visible += PLACEHOLDER;
        offset = closing + 1;
    }
    return visible;
}

std::string Quoted(char32_t character)
{
    std::string text = "\"";
    Utf8::Append(text, character);
    return text + '"';
}

} // namespace

std::vector<TextTable::Row> TextTable::Read(Packer& packer, const std::filesystem::path& file, std::string_view header)
{
    const std::vector<std::string> lines = Strings::Split(Strings::Replace(ReadSource(file), "\r\n", "\n"), '\n');
    if (lines.front() != header)
        packer.Error(file, fmt::format("the first line must be {}", header));

    const size_t columnCount = Strings::Split(header, SEPARATOR).size();
    std::vector<Row> rows;
    for (size_t index = 1; index < lines.size(); ++index) {
        if (lines[index].empty())
            continue;
        Row row{static_cast<int>(index) + 1, Strings::Split(lines[index], SEPARATOR)};
        if (row.fields.front().empty() || row.fields.size() > columnCount) {
            packer.Error(file, fmt::format("line {}: a row is {}", row.lineNumber, header));
            continue;
        }
        row.fields.resize(columnCount);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string TextTable::FrenchSpacingFault(std::string_view text)
{
    const std::u32string visible = VisibleText(text);
    for (size_t index = 0; index < visible.size(); ++index) {
        const char32_t character = visible[index];
        const char32_t next = index + 1 < visible.size() ? visible[index + 1] : U' ';
        if (character == U'«' && !IsNoBreakSpace(next))
            return "needs a no-break space after \"«\"";
        if (index == 0 || SPACED_PUNCTUATION.find(character) == std::u32string_view::npos)
            continue;
        const char32_t previous = visible[index - 1];
        const bool isColonInNumbers = character == U':' && (next == PLACEHOLDER || (next >= U'0' && next <= U'9'));
        const bool isRun = (character == U'!' || character == U'?') && (previous == U'!' || previous == U'?');
        if (IsNoBreakSpace(previous) || isColonInNumbers || isRun || (character == U':' && next == U'/'))
            continue;
        return previous == U' '
                   ? fmt::format("has a plain space before {}: it needs a no-break space", Quoted(character))
                   : fmt::format("needs a no-break space before {}", Quoted(character));
    }
    return "";
}

std::string TextTable::Validated(Packer& packer, const std::filesystem::path& source, std::string_view table)
{
    LocalizationUtils::CheckedTable checked = LocalizationUtils::ValidateLocalization(table, "as packed");
    for (const std::string& mismatch : checked.mismatches)
        packer.Warning(source, mismatch);
    return std::move(checked.text);
}

} // namespace Velmora
