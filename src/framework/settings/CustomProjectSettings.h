#pragma once

#include "engine/assets/AppResources.h"
#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "engine/core/TypeName.h"

namespace Velmora {

// Base of the read-only settings: T is a record, kept as assets/settings/<T>.json and loaded on first use.
template <class T>
class CustomProjectSettings {
public:
    static void Load()
    {
        if (s_Instance)
            return;
        const std::shared_ptr<TextAsset> file = AppResources::Text(TypeName<T>());
        if (!file) {
            Log::Error("No settings file for \"{}\" was found.", TypeName<T>());
            return;
        }
        if (Result<T> settings = FromJson<T>(file->text, JsonRules::Strict))
            s_Instance = std::make_unique<T>(*std::move(settings));
        else
            Log::Error("The settings file for \"{}\" is not valid: {}", TypeName<T>(), settings.error());
    }

    // For the packer, which works before there are resources to load from.
    static void Use(T settings) { s_Instance = std::make_unique<T>(std::move(settings)); }

protected:
    // None if it cannot be loaded; the next access tries again.
    static const T* instance()
    {
        Load();
        return s_Instance.get();
    }

    // The same for the accessors, which have nothing to fall back on: it throws.
    static const T& values()
    {
        if (!instance())
            throw std::runtime_error(TypeName<T>() + " is not available");
        return *s_Instance;
    }

private:
    static inline std::unique_ptr<T> s_Instance;
};

} // namespace Velmora
