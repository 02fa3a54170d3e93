/*
 * Stores the list of bundles as an asset with a single JSON file, and answers questions about
 * names, hashes and dependencies. The registered decoder lets AssetBundle load it like other
 * assets, and ToBundleBytes writes the same layout.
 */
#include "engine/assets/AssetBundleManifest.h"

#include "engine/assets/AssetContent.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/BundleWriter.h"

#include <algorithm>

namespace Velmora {

namespace {

constexpr const char* RECORD_FILE = "manifest.json";

Asset Decode(const AssetContent& content)
{
    return std::make_shared<AssetBundleManifest>(content.ReadRecord<AssetBundleManifest>(RECORD_FILE));
}

// The asset's name doubles as its type, so ToBundleBytes passes it twice.
const AssetType REGISTRATION(AssetBundleManifest::ASSET_NAME, &Decode);

const AssetBundleManifest::Entry* Find(const AssetBundleManifest& manifest, std::string_view name)
{
    const auto found = std::ranges::find(manifest.bundles, name, &AssetBundleManifest::Entry::name);
    return found == manifest.bundles.end() ? nullptr : &*found;
}

} // namespace

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const
{
    std::vector<std::string> names;
    names.reserve(bundles.size());
    for (const Entry& entry : bundles)
        names.push_back(entry.name);
    return names;
}

Hash128 AssetBundleManifest::GetAssetBundleHash(std::string_view bundleName) const
{
    const Entry* entry = Find(*this, bundleName);
    // A hash text that does not parse gives zero too, just like an unknown bundle.
    return entry ? Hash128::Parse(entry->hash) : Hash128{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundleName) const
{
    // Both the queue and the record of what was seen. If A needs B and C, and both need D, it
    // grows to A, B, C, D. A name enters once, so cycles end.
    std::vector<std::string> reached{std::string(bundleName)};
    // Counts by index because push_back may move the elements.
    for (size_t next = 0; next < reached.size(); ++next) {
        const Entry* entry = Find(*this, reached[next]);
        if (!entry)
            continue;
        for (const std::string& dependency : entry->dependencies) {
            if (std::ranges::find(reached, dependency) == reached.end())
                reached.push_back(dependency);
        }
    }
    // Drops the bundle that was asked about, which stands first.
    return {reached.begin() + 1, reached.end()};
}

std::string AssetBundleManifest::ToBundleBytes() const
{
    return BundleWriter().Add(ASSET_NAME, ASSET_NAME, {{RECORD_FILE, ToJson(*this)}}).Bytes();
}

} // namespace Velmora
