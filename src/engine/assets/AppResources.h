#pragma once

#include "engine/assets/Asset.h"
#include "engine/assets/TextAsset.h"

#include <string_view>

namespace Velmora {

struct Sprite;

// The application's own named assets, from one shipped bundle. Each is loaded on first use, at once, and kept; its
// pictures are decoded when they are first drawn.
class AppResources {
public:
    // The bundle's file in the shipped folder.
    static constexpr const char* BUNDLE_NAME = "resources";

    // None for an unknown name.
    static Asset Load(std::string_view name);
    // Its memory is freed once nobody else holds it.
    static void Unload(std::string_view name);

    // "LeToolSettings" is assets/settings/LeToolSettings.json; "Localization" is assets/text/*.csv joined.
    static std::shared_ptr<TextAsset> Text(std::string_view name);
    // "store/gems" is assets/ui/store/gems.svg.
    static std::shared_ptr<Velmora::Sprite> Sprite(std::string_view name);
};

} // namespace Velmora
