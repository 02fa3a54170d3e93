/*
 * Keeps bundle hashes by name in a JSON file under the data folder. Callers load a fresh copy,
 * change it in memory and then call Save, which writes the whole map again; a change that is not
 * saved is lost.
 */
#include "content/AssetBundlesHashes.h"

#include "engine/core/Log.h"
#include "engine/core/Record.h"
#include "engine/device/Folders.h"

namespace Velmora {
namespace {

struct BundleNameHashPair {
    std::string name;
    std::string serializedHash;

    RECORD(name, serializedHash)
};

struct HashFile {
    std::vector<BundleNameHashPair> pairs;

    RECORD(pairs)
};

} // namespace

AssetBundlesHashes AssetBundlesHashes::Load()
{
    AssetBundlesHashes hashes;
    const Result<std::string> text = Files::Read(Folders::data() / PATH);
    if (!text)
        return hashes;
    // Only the first line is parsed, and Save ends its line with a newline. Without one, find
    // gives npos and substr takes the whole text.
    if (const Result<HashFile> file = FromJson<HashFile>(text->substr(0, text->find('\n')))) {
        for (const BundleNameHashPair& pair : file->pairs)
            hashes.UpdateBundleHash(pair.name, Hash128::Parse(pair.serializedHash));
    }
    return hashes;
}

void AssetBundlesHashes::Save() const
{
    HashFile file;
    for (const auto& [name, hash] : m_HashMap)
        file.pairs.push_back({name, hash.ToString()});
    if (const Result<> written = Files::Write(Folders::data() / PATH, ToJson(file) + "\n"); !written)
        Log::Warning("{}", written.error());
}

std::optional<Hash128> AssetBundlesHashes::GetBundleHash(const std::string& name) const
{
    const auto found = m_HashMap.find(name);
    return found == m_HashMap.end() ? std::nullopt : std::optional(found->second);
}

} // namespace Velmora
