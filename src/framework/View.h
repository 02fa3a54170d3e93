#pragma once

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeName.h"

namespace Velmora {

// Base of the screens that a scene brings with it. They are found, never made.
template <class T, class Base = Component>
class View : public Base {
public:
    static Ref<T> GetView()
    {
        if (!s_ActiveView)
            s_ActiveView = SceneManager::Find<T>();
        if (!s_ActiveView)
            Log::Error("Failed to find {}, it should be instantiated in the scene", TypeName<T>());
        return s_ActiveView;
    }

private:
    static inline Ref<T> s_ActiveView;
};

// For a screen that has a template: the cached one, else the first active one, else a hidden copy of the template.
template <class T>
Ref<T> FindOrInstantiate(Ref<T>& cache, std::string_view templateName)
{
    if (!cache)
        cache = SceneManager::Find<T>();
    if (cache)
        return cache;
    if (const SceneObject* copy = Resources::Instantiate(templateName, false))
        cache = copy->GetComponentInChildren<T>(Search::IncludeInactive);
    return cache;
}

} // namespace Velmora
