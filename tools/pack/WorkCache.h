#pragma once

#include "engine/assets/Asset.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

namespace Velmora {

// The results of slow work from earlier runs, one file each, named by the hash of the work's inputs.
class WorkCache {
public:
    explicit WorkCache(std::filesystem::path folder);

    static std::string KeyOf(const std::vector<std::string_view>& inputs);

    // None also for a damaged result, which is then simply made again.
    std::optional<AssetFiles> Find(const std::string& key);
    void Store(const std::string& key, const AssetFiles& files);
    // Deletes the results that this run did not ask for.
    void Prune();

private:
    std::filesystem::path m_Folder;
    std::mutex m_Mutex;
    std::set<std::string> m_UsedKeys;
};

} // namespace Velmora
