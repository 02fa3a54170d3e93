#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <vector>

namespace Velmora {

class AssetBundle;
struct StoredAsset;

// An open that goes on in the background; poll `isDone`.
struct BundleRequest {
    bool isDone = false;
    // Null if the open failed; `error` then says why.
    std::shared_ptr<AssetBundle> bundle;
    std::string error;
};

// A load that goes on in the background; poll `isDone`.
struct AssetRequest {
    bool isDone = false;
    Asset asset;
};

// A file of named assets, read and verified whole when it is opened; the file may change afterwards.
// An asset is found by its name in any letter case, with or without its final extension. Each load makes a new one.
class AssetBundle {
public:
    static Result<std::shared_ptr<AssetBundle>> OpenFile(const std::filesystem::path& file);
    static Result<std::shared_ptr<AssetBundle>> OpenBytes(std::string_view bytes);
    static std::shared_ptr<const BundleRequest> OpenFileAsync(std::filesystem::path file);

    // In lower case, with their extensions, sorted.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    // None for an unknown name; also for a damaged asset, whose reason is logged.
    Asset LoadAsset(std::string_view name, PictureDecoding decoding = PictureDecoding::Now) const;
    // The same, with pictures decoded on a worker. It finishes even if the bundle is unloaded meanwhile.
    std::shared_ptr<const AssetRequest> LoadAssetAsync(std::string_view name) const;

    // Null also when the asset has another type.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) const
    {
        return LoadAsset(name).template As<T>();
    }

    // Empties the bundle, whoever still holds it. The assets loaded from it live on with their users.
    void Unload() { m_Assets.clear(); }

private:
    static Result<std::shared_ptr<AssetBundle>> FromEntries(Result<AssetFiles> entries);
    std::shared_ptr<const StoredAsset> Find(std::string_view name) const;

    std::map<std::string, std::shared_ptr<StoredAsset>> m_Assets;
};

} // namespace Velmora
