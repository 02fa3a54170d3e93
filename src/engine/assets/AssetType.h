#pragma once

#include "engine/assets/Asset.h"

#include <string_view>

namespace Velmora {

class AssetContent;

// Tells the bundles how to make one type of asset. Define one beside the type:
///
//     const AssetType REGISTRATION(BackgroundData::TYPE, &Decode);
class AssetType {
public:
    // Runs on the main thread. It throws to refuse the content; the load then logs why and gives no asset.
    using Decoder = std::function<Asset(const AssetContent&)>;

    AssetType(std::string name, Decoder decoder);

    // Null for a name that nothing registered.
    static const Decoder* FindDecoder(std::string_view name);
};

} // namespace Velmora
