/*
 * Gathers the scene's translatable texts into a map from string id to text, and exchanges them
 * with two formats. One is a plain document in which a "#id" line stands above each standard text,
 * written by GetStandardText and read back by SetStandardText. The other is a CSV table, whose
 * rows AddCSVDataItems merges into such a map.
 */
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "framework/localization/CsvParser.h"
#include "story/ILocalizable.h"
#include "story/Localization.h"
#include "story/Node.h"
#include "story/Story.h"

namespace Velmora {

namespace {

constexpr std::array ID_PREFIXES = {"CHARACTER.", "DIALOGUE.", "CHOICE.", "WRITE.", "SETTEXT."};
// Column 0 holds the id, so the localized texts start at column 2.
constexpr size_t STANDARD_COLUMN = 1;

// The id under which a row that no item has is taken, if it is.
std::optional<std::string> IdOfNewItem(const std::string& id, const std::map<std::string, std::string>* changedIds)
{
    // An id without one of the prefixes is taken unchanged. One such as "DIALOGUE.7" is taken only
    // if changedIds maps it to another id; otherwise its row is dropped.
    if (std::ranges::none_of(ID_PREFIXES, [&id](const char* prefix) { return id.starts_with(prefix); }))
        return id;
    if (changedIds && changedIds->contains(id))
        return changedIds->at(id);
    return std::nullopt;
}

} // namespace

Localization::TextItems Localization::FindTextItems()
{
    TextItems items;
    // What the blocks list comes first, in their order, so that of two commands with one id the later one counts.
    for (const Story* story : SceneManager::FindAll<Story>()) {
        for (const Node* node : story->object().GetComponentsInChildren<Node>(Search::IncludeInactive)) {
            for (const Ref<Command>& command : node->commandList()) {
                // The cast also gives null for commands without text, which are passed over.
                if (const auto* localizable = dynamic_cast<const ILocalizable*>(command.get()))
                    items[localizable->GetStringId()] = {localizable->GetStandardText(), {}};
            }
        }
    }
    // A command that no block lists only fills a gap.
    for (const ILocalizable* localizable : SceneManager::FindAll<ILocalizable>())
        items.try_emplace(localizable->GetStringId(), TextItem{localizable->GetStandardText(), {}});
    return items;
}

std::string Localization::GetStandardText()
{
    const TextItems items = FindTextItems();
    std::string document;
    for (const auto& [id, item] : items)
        document += fmt::format("#{}\n{}\n\n", id, Strings::Trim(item.standardText));
    notificationText = fmt::format("Exported {} standard text items.", items.size());
    return document;
}

void Localization::SetStandardText(const std::string& document)
{
    std::vector<std::pair<std::string, std::string>> texts;
    for (const std::string& line : Strings::Split(document, '\n')) {
        // Lines above the first "#" belong to no item and are dropped.
        if (line.starts_with('#'))
            texts.emplace_back(Strings::Trim(line.substr(1)), "");
        else if (!texts.empty())
            texts.back().second += line + '\n';
    }

    int count = 0;
    // Trimming removes the newline added to each line and the blank line between items.
    for (const auto& [id, text] : texts)
        count += PopulateTextProperty(id, std::string(Strings::Trim(text)));
    notificationText = fmt::format("Updated {} standard text items.", count);
}

void Localization::AddCSVDataItems(TextItems& items, std::string_view csvData,
                                   const std::map<std::string, std::string>* changedIds)
{
    const std::vector<CsvParser::Row> rows = CsvParser::Parse(csvData);
    // Row 0 is the header. Starting at 1 also means that rows.front() is not reached when the
    // table is empty.
    for (size_t i = 1; i < rows.size(); ++i) {
        const CsvParser::Row& header = rows.front();
        const CsvParser::Row& row = rows[i];
        if (row.size() <= STANDARD_COLUMN)
            continue;

        std::optional<std::string> id = row.front();
        // An item that is already in the map keeps its standard text, and the row adds only
        // translations. Column 1 is used just for a new item.
        if (!items.contains(*id)) {
            id = IdOfNewItem(row.front(), changedIds);
            if (!id)
                continue;
            items[*id] = {CSVSupport::Unescape(row[STANDARD_COLUMN]), {}};
        }
        // The shorter of row and header sets the limit: with 4 header cells and 3 row cells, only
        // column 2 is read.
        for (size_t column = STANDARD_COLUMN + 1; column < std::min(row.size(), header.size()); ++column) {
            // An empty cell leaves a translation that the item already has in place.
            if (std::string text = CSVSupport::Unescape(row[column]); !text.empty())
                items[*id].localizedStrings[header[column]] = std::move(text);
        }
    }
}

} // namespace Velmora
