/*
 * Keeps template functions by name and runs one on a new object on request. Registering a name
 * again replaces its template.
 */
#include "engine/core/Resources.h"

#include "engine/core/SceneManager.h"

#include <map>

namespace Velmora::Resources {
namespace {

std::map<std::string, Template, std::less<>> s_Templates;

} // namespace

void Register(std::string name, Template build)
{
    s_Templates[std::move(name)] = std::move(build);
}

SceneObject* Instantiate(std::string_view name, bool active, SceneObject* parent)
{
    const auto found = s_Templates.find(name);
    if (found == s_Templates.end())
        return nullptr;
    // Created inactive, as a template expects, and given the caller's state only once it is
    // filled.
    SceneObject& root = (parent ? *parent : SceneManager::activeScene()).CreateChild(found->first, false);
    found->second(root);
    root.SetActive(active);
    return &root;
}

} // namespace Velmora::Resources
