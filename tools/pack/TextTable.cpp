/*
 * Reads text tables and checks what is in them. Read cleans up line ends and the byte order mark,
 * gives up on a file that is not UTF-8, and otherwise reports each fault to the packer and goes
 * on, so one run can show many. The checks on spacing and separators work on texts alone and only
 * return their findings, which the caller words into errors or warnings. Repaired passes a joined
 * table through LocalizationUtils.
 */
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
        // A closing of 0 marks an ordinary character, as a real one lies after its opening and so
        // is at least 1. An opening that is never closed gives npos and stays in the text as it
        // is.
        const size_t closing = opening == '{' ? text.find('}', offset) : opening == '<' ? text.find('>', offset) : 0;
        if (closing == std::string_view::npos || closing == 0) {
            // `Next` moves the offset past the character, which is why the loop has no step of its
            // own.
            visible += Utf8::Next(text, offset);
            continue;
        }
        const std::string_view tag = text.substr(offset + 1, closing - offset - 1);
        // Dropping tags brings together what the player sees side by side: "{0} <b>!</b>" becomes
        // the placeholder, a space and "!", so the space is found right before the mark.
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

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";
constexpr unsigned char FIRST_LATIN_LETTER = 0xC0; // À, where Latin-1 and Windows-1252 have their accented letters

// Why the table is not UTF-8, with where it first shows; empty if it is.
std::string EncodingFault(std::string_view text)
{
    int line = 1;
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        if (text[start] == '\n')
            ++line;
        const char32_t character = Utf8::Next(text, offset);
        // A replacement character can also be written in the file itself. It is a fault only where
        // its own three bytes are not what was decoded.
        if (character != Utf8::REPLACEMENT || text.substr(start, REPLACEMENT_CHARACTER.size()) == REPLACEMENT_CHARACTER)
            continue;
        const auto byte = static_cast<unsigned char>(text[start]);
        const size_t lineStart = text.rfind('\n', start) + 1; // 0 on the first line
        return fmt::format("line {}: the file is not UTF-8, as the byte 0x{:02X} after \"{}\" starts no character{}; "
                           "save it as UTF-8",
                           line, byte, text.substr(lineStart, start - lineStart),
                           byte >= FIRST_LATIN_LETTER ? ": it reads as saved in Latin-1 or Windows-1252" : "");
    }
    return "";
}

// A spreadsheet that saves a text with quotes in it wraps the text in quotes and doubles those inside, and some wrap
// every text. The game would show them all.
bool IsQuotedAsSpreadsheetsSave(std::string_view text)
{
    if (text.size() < 2 || text.front() != '"' || text.back() != '"')
        return false;
    const std::string_view inside = text.substr(1, text.size() - 2);
    // Walks the inner quotes in pairs. `"say ""hi"""` passes, while `"a" and "b"` has a lone quote
    // inside and so counts as ordinary text.
    for (size_t quote = inside.find('"'); quote != std::string_view::npos; quote = inside.find('"', quote + 2)) {
        if (quote + 1 >= inside.size() || inside[quote + 1] != '"')
            return false;
    }
    return true;
}

// What a row is about, as its first cell names it.
std::string SubjectOf(const std::vector<std::string>& columns, const std::string& key)
{
    return columns.front() == "Id" ? "itemId " + key : key;
}

// Only for a text that IsQuotedAsSpreadsheetsSave accepts, since the outer characters are cut off
// unseen: `"say ""hi"""` becomes `say "hi"`.
std::string Unquoted(std::string_view text)
{
    return Strings::Replace(text.substr(1, text.size() - 2), "\"\"", "\"");
}

} // namespace

// Gives no value only for a wrong encoding. A wrong first line is reported, and the rows are then
// still measured against the expected header; rows that cannot be used are reported and left out.
// An unreadable file throws from ReadSource.
std::optional<std::vector<TextTable::Row>> TextTable::Read(Packer& packer, const std::filesystem::path& file,
                                                           std::string_view header)
{
    // With "\r" left in, the first line would not equal the header, and the last cell of each row
    // would end in it.
    std::string text = Strings::Replace(ReadSource(file), "\r\n", "\n");
    if (text.starts_with(BYTE_ORDER_MARK)) // as some editors begin a UTF-8 file; it says nothing more
        text.erase(0, BYTE_ORDER_MARK.size());
    if (const std::string fault = EncodingFault(text); !fault.empty()) {
        packer.Error(file, fault);
        return std::nullopt;
    }
    const std::vector<std::string> lines = Strings::Split(text, '\n');
    if (lines.front() != header)
        packer.Error(file, fmt::format("the first line must be {}, but it is {}", header, lines.front()));

    const std::vector<std::string> columns = Strings::Split(header, SEPARATOR);
    const size_t columnCount = columns.size();
    std::vector<Row> rows;
    for (size_t index = 1; index < lines.size(); ++index) {
        if (lines[index].empty())
            continue;
        Row row{static_cast<int>(index) + 1, Strings::Split(lines[index], SEPARATOR)};
        // A short row would shift every later text into the wrong language.
        if (row.fields.size() != columnCount) {
            packer.Error(file, fmt::format("line {}: the row has {} cells, but the header {} has {}; leave a cell "
                                           "empty for a language that has no text yet",
                                           row.lineNumber, row.fields.size(), header, columnCount));
            continue;
        }
        if (row.fields.front().empty()) {
            packer.Error(file, fmt::format("line {}: the row has no {}", row.lineNumber,
                                           header.substr(0, header.find(SEPARATOR))));
            continue;
        }
        // Starts after the key, which is not checked for quotes.
        for (size_t column = 1; column < row.fields.size(); ++column) {
            std::string& cell = row.fields[column];
            if (!IsQuotedAsSpreadsheetsSave(cell))
                continue;
            packer.Error(file,
                         fmt::format("line {}: the {} text of {} is quoted as a spreadsheet saves it, and the game "
                                     "would show the quotes: write it as it reads, {}",
                                     row.lineNumber, columns[column], SubjectOf(columns, row.fields.front()),
                                     Unquoted(cell)));
            // The cell is put right as well as reported, so the caller's checks see the text as it
            // is meant to read.
            cell = Unquoted(cell);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Returns the first fault only, worded to follow a subject, as in "the fr text of this key needs a
// no-break space".
std::string TextTable::FrenchSpacingFault(std::string_view text)
{
    const std::u32string visible = VisibleText(text);
    for (size_t index = 0; index < visible.size(); ++index) {
        const char32_t character = visible[index];
        // Past the end a plain space stands in, so a text that ends in "«" is at fault, and a
        // final colon does not pass as one between numbers.
        const char32_t next = index + 1 < visible.size() ? visible[index + 1] : U' ';
        if (character == U'«' && !IsNoBreakSpace(next))
            return "needs a no-break space after \"«\"";
        // A mark that opens the text has nothing before it to space.
        if (index == 0 || SPACED_PUNCTUATION.find(character) == std::u32string_view::npos)
            continue;
        const char32_t previous = visible[index - 1];
        // Lets "12:30" and "{0}:{1}" through. Only what follows the colon is looked at, not what
        // stands before it.
        const bool isColonInNumbers = character == U':' && (next == PLACEHOLDER || (next >= U'0' && next <= U'9'));
        // In "?!" only the first mark needs the space, as the second follows another mark.
        const bool isRun = (character == U'!' || character == U'?') && (previous == U'!' || previous == U'?');
        if (IsNoBreakSpace(previous) || isColonInNumbers || isRun || (character == U':' && next == U'/'))
            continue;
        return previous == U' '
                   ? fmt::format("has a plain space before {}: it needs a no-break space", Quoted(character))
                   : fmt::format("needs a no-break space before {}", Quoted(character));
    }
    return "";
}

std::string TextTable::Repaired(std::string_view table)
{
    // Its warnings count the packed table's lines; the steps warn of the same by the author's file and row.
    return LocalizationUtils::ValidateLocalization(table, "").text;
}

namespace {

// Counts whole characters rather than bytes, so the text is decoded first.
ptrdiff_t SeparatorCount(std::string_view text)
{
    return std::ranges::count_if(Utf8::Decode(text), [](char32_t character) {
        return std::ranges::count(LocalizationUtils::CHOICE_SEPARATORS, character) > 0;
    });
}

} // namespace

// The texts must be in the order of LANGUAGES, with at least the first present, as the others are
// measured against it. "a;b;c" against "a;b" is 2 to 1 and is listed; an empty text has none, so
// it is listed too whenever the first has some.
std::vector<std::string> TextTable::SeparatorMismatches(const std::vector<std::string>& texts)
{
    std::vector<std::string> languages;
    for (size_t column = 1; column < texts.size() && column < LANGUAGES.size(); ++column) {
        if (SeparatorCount(texts[column]) != SeparatorCount(texts.front()))
            languages.emplace_back(LANGUAGES[column]);
    }
    return languages;
}

std::string TextTable::MismatchMessage(std::string_view subject, const std::vector<std::string>& texts,
                                       const std::vector<std::string>& languages)
{
    return fmt::format("the {} text of {} has another number of \";\" than the English one, which has {}: the game "
                       "cuts a text into pieces at each \";\"",
                       Strings::Join(languages, ", "), subject, SeparatorCount(texts.front()));
}

} // namespace Velmora
