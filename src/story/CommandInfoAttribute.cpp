/*
 * Prepares the entries of a command menu. The filter leaves one entry for each category and name,
 * in the order in which they first appear; sorting is left to the caller, with
 * CompareCommandAttributes.
 */
#include "story/CommandInfoAttribute.h"

#include "engine/text/Culture.h"
#include "story/CommandType.h"

namespace Velmora {

std::vector<CommandInfoAttribute::Entry>
CommandInfoAttribute::GetFilteredCommandInfoAttribute(const std::vector<const CommandType*>& types)
{
    std::vector<Entry> entries;
    std::map<std::string, size_t> placeOfKey;
    for (const CommandType* type : types) {
        const CommandInfoAttribute& info = type->info();
        if (info.Priority < 0)
            continue;
        // For a known key emplace changes nothing, and place leads to the index of the earlier
        // entry.
        const auto [place, isNew] = placeOfKey.emplace(info.Category + "/" + info.CommandName, entries.size());
        if (isNew)
            entries.emplace_back(type, &info);
        else if (info.Priority > entries[place->second].second->Priority)
            entries[place->second] = {type, &info};
    }
    return entries;
}

int CommandInfoAttribute::CompareCommandAttributes(const Entry& a, const Entry& b)
{
    const Culture& culture = Culture::Current();
    const int order = culture.Compare(a.second->Category, b.second->Category);
    return order != 0 ? order : culture.Compare(a.second->CommandName, b.second->CommandName);
}

} // namespace Velmora
