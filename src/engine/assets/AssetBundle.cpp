/*
 * Turns a zip archive into a table of named assets and makes assets from it on request. Every way
 * to open ends in FromEntries, which groups the archive's entries by asset. Both kinds of load go
 * through Find, AssetContent::Prepare and Finish. The asynchronous forms hand out a request at
 * once, do the slow part on a worker and fill in the request from the completion callback, with
 * isDone set last.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/assets/AssetContent.h"
#include "engine/assets/BundleWriter.h"
#include "engine/assets/Zip.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace Velmora {

namespace {

// Work that throws, as it does when memory runs out, fails like any other.
template <class T>
void RunOnWorker(std::function<Result<T>()> work, std::function<void(const Result<T>&)> onDone)
{
    Jobs::Run<Result<T>>(std::move(work), [onDone = std::move(onDone)](const std::optional<Result<T>>& result) {
        onDone(result.value_or(Failure{"Reading was interrupted"}));
    });
}

// The second half of a load, after Prepare. It is kept off the worker because decoders belong to
// the main thread. A failure of either half ends here as a logged reason and no asset.
Asset Finish(const StoredAsset& stored, const Result<AssetContent>& content)
{
    const Result<Asset> asset = content ? content->Decode() : Failure{content.error()};
    if (asset)
        return *asset;
    Log::Error("The asset {} is damaged: {}", stored.name, asset.error());
    return {};
}

} // namespace

Result<std::shared_ptr<AssetBundle>> AssetBundle::OpenFile(const std::filesystem::path& file)
{
    return FromEntries(UnzipFile(file));
}

Result<std::shared_ptr<AssetBundle>> AssetBundle::OpenBytes(std::string_view bytes)
{
    return FromEntries(Unzip(bytes));
}

std::shared_ptr<const BundleRequest> AssetBundle::OpenFileAsync(std::filesystem::path file)
{
    auto request = std::make_shared<BundleRequest>();
    RunOnWorker<std::shared_ptr<AssetBundle>>([file = std::move(file)] { return OpenFile(file); },
                                              [request](const Result<std::shared_ptr<AssetBundle>>& opened) {
                                                  if (opened)
                                                      request->bundle = *opened;
                                                  request->error = opened.error();
                                                  request->isDone = true;
                                              });
    return request;
}

Result<std::shared_ptr<AssetBundle>> AssetBundle::FromEntries(Result<AssetFiles> entries)
{
    if (!entries)
        return Failure{entries.error()};
    // Taken out of the map, so that the loop below meets asset entries alone; this path has no
    // slash and would be refused there.
    const auto format = entries->extract(BundleWriter::FORMAT_ENTRY);
    if (!format || format.mapped() != BundleWriter::FORMAT)
        return Failure{"Not a bundle that this version can read"};

    auto bundle = std::make_shared<AssetBundle>();
    for (auto& [path, bytes] : *entries) {
        // The first slash ends the type and the last one begins the file, so an asset's name may
        // hold slashes itself: "Sprite/store/gems.svg/picture.webp" splits into "Sprite",
        // "store/gems.svg" and "picture.webp".
        const size_t typeEnd = path.find('/');
        const size_t nameEnd = path.rfind('/');
        // True for one slash, and also for none, where both searches give npos.
        if (typeEnd == nameEnd)
            return Failure{"An entry belongs to no asset"};
        const std::string name = path.substr(typeEnd + 1, nameEnd - typeEnd - 1);
        // The key is in lower case for lookups, while the record keeps the authored spelling. The
        // first file of an asset creates the record and the others join it.
        auto& stored = bundle->m_Assets[Strings::ToLowerAscii(name)];
        if (!stored)
            stored = std::make_shared<StoredAsset>(StoredAsset{path.substr(0, typeEnd), name, {}});
        stored->files.emplace(path.substr(nameEnd + 1), std::move(bytes));
    }
    return bundle;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    names.reserve(m_Assets.size());
    for (const auto& [key, stored] : m_Assets)
        names.push_back(key);
    return names;
}

Asset AssetBundle::LoadAsset(std::string_view name, PictureDecoding decoding) const
{
    const auto stored = Find(name);
    return stored ? Finish(*stored, AssetContent::Prepare(stored, decoding)) : Asset();
}

std::shared_ptr<const AssetRequest> AssetBundle::LoadAssetAsync(std::string_view name) const
{
    auto request = std::make_shared<AssetRequest>();
    const auto stored = Find(name);
    if (!stored) {
        // No job is started for an unknown name; the caller sees a finished request without an
        // asset.
        request->isDone = true;
        return request;
    }
    // Both callbacks share ownership of the stored asset, so emptying the bundle in the meantime
    // does not take the files away from the worker.
    RunOnWorker<AssetContent>([stored] { return AssetContent::Prepare(stored); },
                              [stored, request](const Result<AssetContent>& content) {
                                  request->asset = Finish(*stored, content);
                                  request->isDone = true;
                              });
    return request;
}

std::shared_ptr<const StoredAsset> AssetBundle::Find(std::string_view name) const
{
    const std::string key = Strings::ToLowerAscii(name);
    // Names that begin with the key stand together, the key itself first.
    for (auto entry = m_Assets.lower_bound(key); entry != m_Assets.end() && entry->first.starts_with(key); ++entry) {
        // For the key "store/gems", the entry "store/gems-big.svg" sorts before "store/gems.svg"
        // and is passed over, as its stem differs. If "a.png" and "a.svg" both exist, "a" finds
        // "a.png", the first in order.
        if (entry->first == key || StoredAsset::WithoutExtension(entry->first) == key)
            return entry->second;
    }
    return nullptr;
}

} // namespace Velmora
