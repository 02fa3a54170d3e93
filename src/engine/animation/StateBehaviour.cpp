/*
 * Keeps a map from type name to behaviour factory, which constructing a StateBehaviourType fills
 * and FindFactory reads.
 */
#include "engine/animation/StateBehaviour.h"

#include <map>

namespace Velmora {

namespace {

auto& Factories()
{
    // Built on the first call, so registration objects in other source files can use it during
    // static initialisation.
    static std::map<std::string, StateBehaviourType::Factory, std::less<>> factories;
    return factories;
}

} // namespace

StateBehaviourType::StateBehaviourType(std::string name, Factory factory)
{
    Factories().emplace(std::move(name), std::move(factory));
}

const StateBehaviourType::Factory* StateBehaviourType::FindFactory(std::string_view name)
{
    const auto found = Factories().find(name);
    return found == Factories().end() ? nullptr : &found->second;
}

} // namespace Velmora
