/*
 * Keeps the kinds of command by class name: each CommandType enters itself when constructed, and
 * Find and All read the map.
 */
#include "story/CommandType.h"

namespace Velmora {

namespace {

auto& Registry()
{
    // Built at the first call, so constants in other source files can register during static
    // initialisation, in whatever order they run.
    static std::map<std::string, const CommandType*, std::less<>> types;
    return types;
}

} // namespace

CommandType::CommandType(std::string className, CommandInfoAttribute info, Factory factory)
    : m_ClassName(std::move(className)), m_Info(std::move(info)), m_Factory(factory)
{
    Registry()[m_ClassName] = this;
}

const CommandType* CommandType::Find(std::string_view className)
{
    const auto found = Registry().find(className);
    return found == Registry().end() ? nullptr : found->second;
}

std::vector<const CommandType*> CommandType::All()
{
    std::vector<const CommandType*> types;
    for (const auto& [name, type] : Registry())
        types.push_back(type);
    return types;
}

} // namespace Velmora
