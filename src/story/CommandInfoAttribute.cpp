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
        if (info.priority < 0)
            continue;
        const auto [place, isNew] = placeOfKey.emplace(info.category + "/" + info.commandName, entries.size());
        if (isNew)
            entries.emplace_back(type, &info);
        else if (info.priority > entries[place->second].second->priority)
            entries[place->second] = {type, &info};
    }
    return entries;
}

int CommandInfoAttribute::CompareCommandAttributes(const Entry& a, const Entry& b)
{
    const Culture& culture = Culture::Current();
    const int order = culture.Compare(a.second->category, b.second->category);
    return order != 0 ? order : culture.Compare(a.second->commandName, b.second->commandName);
}

} // namespace Velmora
