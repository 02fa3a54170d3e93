/*
 * Opens bundles, loads assets from them and loads sound banks, with routines that report through a
 * shared handler. A load by folder and name opens the bundle, looks it up among the opened ones
 * and stores the asset under its key. An entry in either map is kept, and not loaded again, until
 * it is unloaded. Bundles are opened one at a time, and so are sound banks, each behind a flag of
 * their own. Handlers finish on failure too, so for an asset only the getter tells whether it
 * came.
 */
#include "content/LoadManager.h"

#include "engine/assets/AssetBundle.h"
#include "engine/audio/SoundEngine.h"
#include "engine/device/Folders.h"

namespace Velmora {

namespace {

void Finish(LoadHandler& handler)
{
    handler.progression = 1;
    handler.isDone = true;
}

// Sums up many handlers in one, frame by frame: parts at 1, 0.5 and 0 show as 0.5. An empty list
// counts as all done, so the whole finishes without reaching the division by the number of parts.
Routine FollowAll(std::vector<LoadManager::Handler> parts, LoadManager::Handler whole)
{
    while (!std::ranges::all_of(parts, &LoadHandler::isDone)) {
        float sum = 0;
        for (const LoadManager::Handler& part : parts)
            sum += part->progression;
        *whole = {.progression = sum / static_cast<float>(parts.size()), .isDone = false};
        co_await NextFrame();
    }
    Finish(*whole);
}

} // namespace

std::string LoadManager::embeddedBundlesPath()
{
    return Folders::shipped() / BUNDLE_BASE_PATH;
}

std::string LoadManager::dlcBundlesPath()
{
    return Folders::data() / BUNDLE_BASE_PATH;
}

void LoadManager::LoadBundle(std::string folder, std::string bundleName, Handler handler)
{
    // No name means nothing to open, and the handler is done before this returns. If an asset was
    // wanted, GetBundle then finds nothing and LoadFromBundle logs the null bundle.
    if (bundleName.empty())
        Finish(*handler);
    else
        StartRoutine(OpenBundle(std::move(folder), std::move(bundleName), std::move(handler)));
}

void LoadManager::LoadAsset(std::string key, Bundle bundle, std::string assetName, Handler handler)
{
    StartRoutine(LoadFromBundle(std::move(key), std::move(bundle), std::move(assetName), std::move(handler)));
}

void LoadManager::LoadAsset(Bundle bundle, const std::string& assetName, Handler handler)
{
    // The short forms use the asset's name as its key, so assets of the same name from different
    // bundles share one entry.
    LoadAsset(assetName, std::move(bundle), assetName, std::move(handler));
}

void LoadManager::LoadAsset(std::string key, std::string folder, std::string bundleName, std::string assetName,
                            Handler handler)
{
    StartRoutine(OpenThenLoad(std::move(key), std::move(folder), std::move(bundleName), std::move(assetName),
                              std::move(handler)));
}

void LoadManager::LoadAsset(std::string folder, std::string bundleName, const std::string& assetName, Handler handler)
{
    LoadAsset(assetName, std::move(folder), std::move(bundleName), assetName, std::move(handler));
}

void LoadManager::LoadAssets(const std::string& folder, const std::string& bundleName,
                             const std::vector<std::string>& assetNames, Handler handler)
{
    std::vector<Handler> parts;
    // All parts start together, but their openings queue in OpenBundle: the first one opens the
    // bundle and the others find it in the map.
    for (const std::string& assetName : assetNames)
        LoadAsset(folder, bundleName, assetName, parts.emplace_back(std::make_shared<LoadHandler>()));
    StartRoutine(FollowAll(std::move(parts), std::move(handler)));
}

void LoadManager::LoadSoundBank(std::string bankName, Handler handler)
{
    if (bankName.empty())
        Finish(*handler);
    else
        StartRoutine(LoadBankInTurn(std::move(bankName), std::move(handler)));
}

void LoadManager::LoadSoundBanks(const std::vector<std::string>& bankNames, Handler handler)
{
    std::vector<Handler> parts;
    for (const std::string& bankName : bankNames)
        LoadSoundBank(bankName, parts.emplace_back(std::make_shared<LoadHandler>()));
    StartRoutine(FollowAll(std::move(parts), std::move(handler)));
}

void LoadManager::SetAsset(const std::string& key, Asset asset)
{
    // Replaces what is under the key, unlike a load, which leaves a filled key alone.
    m_LoadedAssets[key] = std::move(asset);
}

Asset LoadManager::GetAsset(const std::string& key) const
{
    const auto found = m_LoadedAssets.find(key);
    return found == m_LoadedAssets.end() ? Asset() : found->second;
}

LoadManager::Bundle LoadManager::GetBundle(const std::string& bundleName) const
{
    const auto found = m_OpenedBundles.find(bundleName);
    return found == m_OpenedBundles.end() ? nullptr : found->second;
}

void LoadManager::UnloadBundle(const std::string& bundleName)
{
    // The entry leaves the map before the bundle is unloaded, so GetBundle cannot return it any
    // more. The extracted node keeps the key alive, which matters because UnloadAllBundles passes
    // a reference to that key. A null entry, left by a failed opening, is just removed.
    if (const auto entry = m_OpenedBundles.extract(bundleName); entry && entry.mapped())
        entry.mapped()->Unload();
}

void LoadManager::UnloadAllBundles()
{
    while (!m_OpenedBundles.empty())
        UnloadBundle(m_OpenedBundles.begin()->first);
}

void LoadManager::UnloadAsset(const std::string& key)
{
    m_LoadedAssets.erase(key);
}

void LoadManager::UnloadWhenDone(Handler handler, std::string bundleName, std::string assetKey)
{
    StartRoutine(UnloadAfter(std::move(handler), std::move(bundleName), std::move(assetKey)));
}

std::vector<std::string> LoadManager::openedBundleNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, bundle] : m_OpenedBundles) {
        // Failed openings are in the map as null and are left out here.
        if (bundle)
            names.push_back(name);
    }
    return names;
}

Routine LoadManager::UnloadAfter(Handler handler, std::string bundleName, std::string assetKey)
{
    co_await Until([&] { return handler->isDone; });
    // An empty name or key means that part is to be left loaded.
    if (!bundleName.empty())
        UnloadBundle(bundleName);
    if (!assetKey.empty())
        UnloadAsset(assetKey);
}

Routine LoadManager::OpenBundle(std::string folder, std::string bundleName, Handler handler)
{
    // The map is looked at only after this wait, so a request for a bundle that was just being
    // opened finds it there and does not open it twice.
    co_await Until([this] { return !m_IsLoadingBundle; });
    if (!Files::IsPlainName(bundleName)) { // names come from the server's catalogue and from save files
        Log::Warning("Cannot open the bundle {}: it is not a plain file name", bundleName);
    } else if (!m_OpenedBundles.contains(bundleName)) {
        m_IsLoadingBundle = true;
        const auto request = AssetBundle::OpenFileAsync(folder + bundleName);
        co_await Until([&] { return request->isDone; });
        if (!request->bundle)
            Log::Warning("Cannot open the bundle {}: {}", bundleName, request->error);
        // A failure is stored as null as well, so the file is not tried again until UnloadBundle
        // removes the entry, as the DownloadManager does after storing a new file.
        m_OpenedBundles[bundleName] = request->bundle;
        m_IsLoadingBundle = false;
    }
    Finish(*handler);
}

Routine LoadManager::LoadFromBundle(std::string key, Bundle bundle, std::string assetName, Handler handler)
{
    if (!bundle) {
        Log::Error("The bundle received is null");
    } else if (!m_LoadedAssets.contains(key)) {
        const auto request = bundle->LoadAssetAsync(assetName);
        co_await Until([&] { return request->isDone; });
        if (request->asset)
            SetAsset(key, request->asset);
        else
            Log::Warning("Failed to load asset: {}", key);
    }
    // Reached on each path, with a null bundle, a filled key or a failed load too, so that nobody
    // waits on the handler for ever.
    Finish(*handler);
}

Routine LoadManager::OpenThenLoad(std::string key, std::string folder, std::string bundleName, std::string assetName,
                                  Handler handler)
{
    // The opening gets a handler of its own, because the caller's may be finished only once the
    // asset has been dealt with.
    const auto opening = std::make_shared<LoadHandler>();
    LoadBundle(std::move(folder), bundleName, opening);
    co_await Until([&] { return opening->isDone; });
    LoadAsset(std::move(key), GetBundle(bundleName), std::move(assetName), std::move(handler));
}

Routine LoadManager::LoadBankInTurn(std::string bankName, Handler handler)
{
    // OnBankLoaded is not told which bank it is for, so only one may be under way; otherwise a
    // handler could not be matched to its bank.
    co_await Until([this] { return !m_IsLoadingSoundBank; });
    m_IsLoadingSoundBank = true;
    ++m_LoadingSoundBankCount;
    SoundEngine::LoadBankAsync(bankName, Bind(this, &LoadManager::OnBankLoaded));
    // The count goes from 0 to 1 above and back to 0 in OnBankLoaded. Only then is the handler
    // finished and the flag released for the next bank.
    co_await Until([this] { return m_LoadingSoundBankCount == 0; });
    Finish(*handler);
    m_IsLoadingSoundBank = false;
}

void LoadManager::OnBankLoaded()
{
    --m_LoadingSoundBankCount;
}

} // namespace Velmora
