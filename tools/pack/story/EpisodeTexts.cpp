#include "engine/core/SceneObject.h"
#include "engine/core/Strings.h"
#include "presentation/dialogue/TextTagParser.h"
#include "story/Story.h"
#include "story/commands/Choice.h"
#include "story/commands/Dialogue.h"
#include "tools/pack/TextTable.h"
#include "tools/pack/story/Episode.h"

namespace Velmora {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view SOURCE_HEADER = "Id|fr|es|zh-Hans";
constexpr size_t ENGLISH = 0;

// By itemId. A row has one text for each language, and the id stands where the English text will.
using Rows = std::map<std::string, TextTable::Row>;

// None if the table cannot be read, whose fault is reported.
std::optional<Rows> ReadTranslations(Packer& packer, const fs::path& file)
{
    Rows rows;
    if (!fs::exists(file))
        return rows;
    std::optional<std::vector<TextTable::Row>> read = TextTable::Read(packer, file, SOURCE_HEADER);
    if (!read)
        return std::nullopt;
    for (TextTable::Row& row : *read) {
        const std::string id = row.fields.front();
        if (const int number = row.lineNumber; !rows.emplace(id, std::move(row)).second)
            packer.Error(file, fmt::format("line {}: {} has a row already", number, id));
    }
    return rows;
}

constexpr std::array NAME_TAGS = {"firstName", "lastName", "catName"};

// The tags whose value is a number, which the game reads only with "." and otherwise replaces by its default.
constexpr std::array NUMBER_TAGS = {"w=", "wp=", "s="};

// Why the game would leave out a tag of a line, or read it otherwise than meant; empty if it would not. Braces that do
// not close on their line are text, as they are to the game.
std::string TagFaultOf(std::string_view line)
{
    for (size_t open = line.find('{'); open != std::string_view::npos; open = line.find('{', open + 1)) {
        const size_t close = line.find_first_of("}\n", open);
        if (close == std::string_view::npos || line[close] != '}')
            continue;
        const std::string_view tag = line.substr(open + 1, close - open - 1);
        if (std::ranges::count(NAME_TAGS, tag) > 0)
            continue;
        if (TextTagParser::TypeOf(tag) == TextTagParser::TokenType::Invalid) {
            const std::string lower = Strings::ToLowerAscii(tag);
            const bool isCased = TextTagParser::TypeOf(lower) != TextTagParser::TokenType::Invalid
                                 || std::ranges::count(NAME_TAGS, lower) > 0;
            return fmt::format("holds the tag {{{}}}, which the game does not know and leaves out, with what it was to "
                               "do: {}",
                               tag,
                               isCased ? fmt::format("tags are written in lower case, {{{}}}", lower)
                                       : "a pause is {w} or {w=0.5}, and the tags are those of docs/authoring.md");
        }
        for (const std::string_view prefix : NUMBER_TAGS) {
            const std::string_view value = tag.substr(std::min(prefix.size(), tag.size()));
            if (tag.starts_with(prefix) && !Strings::Parse<float>(value))
                return fmt::format("holds the tag {{{}}}, whose {} is no number to the game, which would take its "
                                   "default instead: numbers are written with \".\" in every language, such as "
                                   "{{{}0.5}}",
                                   tag, value, prefix);
        }
    }
    return "";
}

// Why the game would take this text of a command apart wrongly; empty if it would not.
std::string FaultOf(const Command& command, const std::string& text, std::string_view language)
{
    if (text.find(TextTable::SEPARATOR) != std::string::npos)
        return "must not hold \"|\"";
    if (std::string fault = TagFaultOf(text); !fault.empty() && !dynamic_cast<const Choice*>(&command))
        return fault;
    if (language == "fr") {
        if (std::string fault = TextTable::FrenchSpacingFault(text); !fault.empty())
            return fault;
    }
    const std::string asRead = language == "zh-Hans" ? Strings::Replace(text, "；", ";") : text;
    const auto semicolons = static_cast<size_t>(std::ranges::count(asRead, ';'));

    if (const auto* choice = dynamic_cast<const Choice*>(&command)) {
        const size_t count = std::max<size_t>(choice->texts().size(), 1);
        return semicolons + 1 == count
                   ? ""
                   : fmt::format("must be {} answer(s), with \";\" between them and nowhere else", count);
    }
    if (dynamic_cast<const Dialogue&>(command).overridingName().empty())
        return asRead.starts_with(';') ? "must not start with \";\", as the line has no overridingName" : "";
    return asRead.starts_with(';') && semicolons == 2 ? "" : "must read \";Name;Line\", with no other \";\"";
}

// A missing translation gets the English text, so that the player never sees a gap. A translation's fault is told
// by its line of the table, where it is mended.
std::string RowOf(const Command& command, TextTable::Row row, const EpisodeReport& report, bool isTableRead)
{
    std::vector<std::string>& texts = row.fields;
    const fs::path table = fs::path(report.file).replace_extension(".csv");
    const auto& localizable = dynamic_cast<const ILocalizable&>(command);
    texts.resize(TextTable::LANGUAGES.size());
    texts[ENGLISH] = Strings::Replace(localizable.GetStandardText(), "\n", "\\n");

    std::vector<std::string> missing;
    std::vector<std::string> faulty;
    for (size_t column = 0; column < texts.size(); ++column) {
        const char* language = TextTable::LANGUAGES[column];
        if (column != ENGLISH && texts[column].empty()) {
            missing.emplace_back(language);
            texts[column] = texts[ENGLISH];
        } else if (const std::string fault = FaultOf(command, texts[column], language); !fault.empty()) {
            if (column == ENGLISH)
                report.Error(command, fmt::format("the {} text {}", language, fault));
            else
                report.packer.Error(table, fmt::format("line {}, for {}: the {} text {}", row.lineNumber,
                                                       StoryBuilder::Describe(command), language, fault));
            faulty.emplace_back(language);
        }
    }
    if (!missing.empty() && isTableRead) // else the table's own fault is the one to mend
        report.Warning(command, "it has no translation into " + Strings::Join(missing, ", "));
    std::vector<std::string> odd = TextTable::SeparatorMismatches(texts);
    std::erase_if(odd, [&faulty](const std::string& language) { return std::ranges::count(faulty, language) > 0; });
    if (!odd.empty())
        report.Warning(command, TextTable::MismatchMessage("the line", texts, odd));
    return fmt::format("{}|{}\n", localizable.GetStringId(), Strings::Join(texts, "|"));
}

} // namespace

std::string MakeTextTable(const Story& story, const EpisodeReport& report)
{
    const fs::path file = fs::path(report.file).replace_extension(".csv");
    const std::optional<Rows> read = ReadTranslations(report.packer, file);
    Rows rows = read.value_or(Rows());

    std::string table = fmt::format("{}\n", TextTable::HEADER);
    for (const Command* command : story.object().GetComponentsInChildren<Command>()) {
        if (!dynamic_cast<const ILocalizable*>(command))
            continue;
        const auto row = rows.extract(std::to_string(command->itemId));
        table += RowOf(*command, row ? row.mapped() : TextTable::Row(), report, read.has_value());
    }
    for (const auto& [id, row] : rows)
        report.packer.Error(file, fmt::format("line {}: no line or decision has the itemId {}", row.lineNumber, id));
    return TextTable::Repaired(table);
}

} // namespace Velmora
