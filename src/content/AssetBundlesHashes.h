#pragma once

#include "engine/assets/Hash128.h"

#include <map>
#include <optional>

namespace Velmora {

// The hash that each downloaded bundle had in the manifest when it was written.
class AssetBundlesHashes {
public:
    static constexpr const char* PATH = "AssetBundles/Hashes.json";

    // Empty when the file is missing or cannot be read.
    static AssetBundlesHashes Load();
    void Save() const;

    std::optional<Hash128> GetBundleHash(const std::string& name) const;
    void UpdateBundleHash(const std::string& name, Hash128 hash) { m_HashMap[name] = hash; }
    void DeleteBundleHash(const std::string& name) { m_HashMap.erase(name); }

private:
    std::map<std::string, Hash128> m_HashMap;
};

} // namespace Velmora
