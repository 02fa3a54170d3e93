#pragma once

#include "content/LoadHandler.h"
#include "engine/assets/Asset.h"
#include "framework/Singleton.h"

namespace Velmora {

class AssetBundle;

// The one place where bundles are opened and where assets and sound banks are loaded. Nothing blocks and nothing
// throws: every request ends with its handler done, at once if the caches already have what it asks for.
class LoadManager : public Singleton<LoadManager> {
public:
    using Handler = std::shared_ptr<LoadHandler>;
    using Bundle = std::shared_ptr<AssetBundle>;

    static constexpr const char* BUNDLE_BASE_PATH = "AssetBundles/";

    // Both end with "/": a bundle's file is the folder followed by its name.
    static std::string embeddedBundlesPath();
    static std::string dlcBundlesPath();

    // A bundle that fails to open is remembered as such until it is unloaded.
    void LoadBundle(std::string folder, std::string bundleName, Handler handler);

    // The key is the asset's name unless one is given. A key that is taken keeps its asset.
    void LoadAsset(std::string key, Bundle bundle, std::string assetName, Handler handler);
    void LoadAsset(Bundle bundle, const std::string& assetName, Handler handler);
    void LoadAsset(std::string key, std::string folder, std::string bundleName, std::string assetName, Handler handler);
    void LoadAsset(std::string folder, std::string bundleName, const std::string& assetName, Handler handler);
    void LoadAssets(const std::string& folder, const std::string& bundleName,
                    const std::vector<std::string>& assetNames, Handler handler);

    void LoadSoundBank(std::string bankName, Handler handler);
    void LoadSoundBanks(const std::vector<std::string>& bankNames, Handler handler);

    void SetAsset(const std::string& key, Asset asset);
    Asset GetAsset(const std::string& key) const;
    Bundle GetBundle(const std::string& bundleName) const;

    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& key) const
    {
        return GetAsset(key).template As<T>();
    }

    // The assets loaded from a bundle stay cached.
    void UnloadBundle(const std::string& bundleName);
    void UnloadAllBundles();
    // The asset's memory goes once nothing shows it any more.
    void UnloadAsset(const std::string& key);
    // For a request that is no longer wanted: what it opens or loads under these names goes as soon as it is done.
    // An empty name is skipped.
    void UnloadWhenDone(Handler handler, std::string bundleName, std::string assetKey);

    std::vector<std::string> openedBundleNames() const;

private:
    Routine OpenBundle(std::string folder, std::string bundleName, Handler handler);
    Routine LoadFromBundle(std::string key, Bundle bundle, std::string assetName, Handler handler);
    Routine OpenThenLoad(std::string key, std::string folder, std::string bundleName, std::string assetName,
                         Handler handler);
    Routine LoadBankInTurn(std::string bankName, Handler handler);
    Routine UnloadAfter(Handler handler, std::string bundleName, std::string assetKey);
    void OnBankLoaded();

    bool m_IsLoadingBundle = false;
    bool m_IsLoadingSoundBank = false;
    uint32_t m_LoadingSoundBankCount = 0;
    std::map<std::string, Bundle> m_OpenedBundles;
    std::map<std::string, Asset> m_LoadedAssets;
};

} // namespace Velmora
