/*
 * Serves named assets out of one bundle, which the first Load opens and the program then keeps.
 * Load remembers what it gave for each name; Text and Sprite go through it and narrow the type.
 */
#include "engine/assets/AppResources.h"

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/device/Folders.h"
#include "engine/gfx/Sprite.h"

namespace Velmora {

namespace {

std::map<std::string, Asset, std::less<>> s_Loaded;

std::shared_ptr<AssetBundle> OpenShippedBundle()
{
    const std::filesystem::path file = Folders::shipped() / AppResources::BUNDLE_NAME;
    const auto bundle = AssetBundle::OpenFile(file);
    if (bundle)
        return *bundle;
    Log::Error("Cannot open the application's resources {}: {}", file.string(), bundle.error());
    // The open is not tried again: with this empty bundle, each later load of a new name gives
    // none.
    return std::make_shared<AssetBundle>();
}

} // namespace

Asset AppResources::Load(std::string_view name)
{
    static const std::shared_ptr<AssetBundle> bundle = OpenShippedBundle();

    // The key is the name as spelled by the caller, though the bundle ignores case, so Unload
    // needs the same spelling as Load.
    if (const auto found = s_Loaded.find(name); found != s_Loaded.end())
        return found->second;
    // Many screens are built long before they are shown, if ever.
    return s_Loaded.emplace(name, bundle->LoadAsset(name, PictureDecoding::WhenNeeded)).first->second;
}

void AppResources::Unload(std::string_view name)
{
    s_Loaded.erase(std::string(name));
}

std::shared_ptr<TextAsset> AppResources::Text(std::string_view name)
{
    return Load(name).As<TextAsset>();
}

std::shared_ptr<Sprite> AppResources::Sprite(std::string_view name)
{
    return Load(name).As<Velmora::Sprite>();
}

} // namespace Velmora
