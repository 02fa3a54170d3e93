/*
 * Keeps results as zip files in a folder, and remembers the keys that were looked up. Find comes
 * before Store, and Prune last, since it deletes the files of keys not yet asked for.
 */
#include "tools/pack/WorkCache.h"

#include "engine/assets/Hash128.h"
#include "engine/assets/Zip.h"
#include "tools/pack/Source.h"

namespace Velmora {

namespace fs = std::filesystem;

WorkCache::WorkCache(fs::path folder) : m_Folder(std::move(folder)) {}

std::string WorkCache::KeyOf(const std::vector<std::string_view>& inputs)
{
    std::string hashes;
    // Hashing each input apart keeps their boundaries: joined raw, "ab", "c" and "a", "bc" would
    // share a key.
    for (const std::string_view input : inputs)
        hashes += Hash128::Compute(input).ToString();
    return Hash128::Compute(hashes).ToString();
}

std::optional<AssetFiles> WorkCache::Find(const std::string& key)
{
    {
        const std::scoped_lock lock(m_Mutex);
        // Noted even on a miss, so that what Store then writes under this key survives Prune.
        m_UsedKeys.insert(key);
    }
    auto files = UnzipFile(m_Folder / key);
    if (!files)
        return std::nullopt;
    return std::move(*files);
}

void WorkCache::Store(const std::string& key, const AssetFiles& files)
{
    const std::scoped_lock lock(m_Mutex);
    WriteBytes(m_Folder / key, Zip(files));
}

void WorkCache::Prune()
{
    std::error_code noFolder;
    for (const auto& entry : fs::directory_iterator(m_Folder, noFolder)) {
        if (!m_UsedKeys.contains(entry.path().filename()))
            fs::remove(entry);
    }
}

} // namespace Velmora
