#pragma once

#include "engine/assets/Hash128.h"
#include "engine/core/Record.h"

#include <vector>

namespace Velmora {

// What the content server offers: the one asset of the bundle `BUNDLE_NAME`.
struct AssetBundleManifest {
    static constexpr const char* BUNDLE_NAME = "Android";
    static constexpr const char* ASSET_NAME = "AssetBundleManifest";

    struct Entry {
        std::string name;
        // Of the bundle's file, in text form.
        std::string hash;
        std::vector<std::string> dependencies;

        RECORD(name, hash, dependencies)
    };

    std::vector<Entry> bundles;

    RECORD(bundles)

    std::vector<std::string> GetAllAssetBundles() const;
    // Zero for an unknown bundle.
    Hash128 GetAssetBundleHash(std::string_view bundleName) const;
    // Direct and indirect, each once.
    std::vector<std::string> GetAllDependencies(std::string_view bundleName) const;

    // The file that the content server serves as `BUNDLE_NAME`.
    std::string ToBundleBytes() const;
};

} // namespace Velmora
