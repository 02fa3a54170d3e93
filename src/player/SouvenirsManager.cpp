/*
 * Holds the known souvenirs in one vector, shipped ones first, and remembers separately which
 * downloaded list was added to it. Init starts the vector afresh, and SetDLCSouvenirs appends to
 * it. UpdateSouvenirList fetches a missing list through two routines, the outer one downloading
 * and calling back, the inner one opening the bundle and adding its list.
 */
#include "player/SouvenirsManager.h"

#include "content/DownloadManager.h"
#include "content/LoadManager.h"
#include "content/records/BundleNames.h"
#include "engine/assets/AssetBundle.h"
#include "framework/settings/LeToolSettings.h"
#include "player/Player.h"
#include "player/records/EpisodeInfo.h"
#include "story/Story.h"

namespace Velmora {

void SouvenirsManager::Init(const std::vector<Asset>& assets)
{
    Clear();
    for (const Asset& asset : assets)
        m_Souvenirs.push_back(asset.As<Souvenir>());
}

// Appends without looking for duplicates, so a second list needs a Clear before it. A null list
// adds nothing and leaves areSouvenirsLoaded false.
void SouvenirsManager::SetDLCSouvenirs(std::shared_ptr<const DLCSouvenirList> list)
{
    if (list)
        m_Souvenirs.insert(m_Souvenirs.end(), list->souvenirs.begin(), list->souvenirs.end());
    m_LoadedDLCSouvenir = std::move(list);
}

void SouvenirsManager::Clear()
{
    m_Souvenirs.clear();
    // The exchange drops the manager's last hold on the list before the asset is unloaded, and a
    // Clear with no list loaded unloads nothing.
    if (std::exchange(m_LoadedDLCSouvenir, nullptr))
        LoadManager::Instance().UnloadAsset(DLCSouvenirList::ASSET_NAME);
}

// Skips null entries. The first match wins, so a shipped souvenir comes before a downloaded one of
// the same name.
std::shared_ptr<const Souvenir> SouvenirsManager::Find(std::string_view name) const
{
    const auto found =
        std::ranges::find_if(m_Souvenirs, [name](const auto& known) { return known && known->name == name; });
    return found == m_Souvenirs.end() ? nullptr : *found;
}

SouvenirsManager::Souvenirs SouvenirsManager::GetUnlockedSouvenirs() const
{
    const SaveGameDataType* save = Player::Instance().save();
    if (!save)
        return {};
    Souvenirs unlocked;
    for (const auto& souvenir : m_Souvenirs) {
        if (souvenir && std::ranges::count(save->unlockedSouvenirs, souvenir->name) > 0)
            unlocked.push_back(souvenir);
    }
    // With five names unlocked and three of them known, two null entries are added. The known ones
    // stand in the order of m_Souvenirs, not in that of the save.
    unlocked.resize(save->unlockedSouvenirs.size());
    return unlocked;
}

// Calls onUpdated at once when it starts no download, so that call alone does not prove that the
// list is loaded.
void SouvenirsManager::UpdateSouvenirList(Action onUpdated, Action onError)
{
    const Ref<Story> story = Story::activeStory();
    const bool isShipped =
        story && LeToolSettings::IsEmbeddedStory(EpisodeInfo::FormatId(story->season(), story->episode()));
    if (isShipped && !areSouvenirsLoaded() && !m_IsUpdatingSouvenirs)
        StartRoutine(DownloadList(std::move(onUpdated), std::move(onError)));
    else
        onUpdated();
}

Routine SouvenirsManager::DownloadList(Action onUpdated, Action onError)
{
    m_IsUpdatingSouvenirs = true;
    const auto download = DownloadManager::Instance().DownloadBundles(false, false, {BundleNames::SOUVENIRS});
    co_await *download;
    if (!download->isError())
        co_await LoadDownloadedList();
    // Lowered before the callbacks, so that onError may call UpdateSouvenirList again and start a
    // new try.
    m_IsUpdatingSouvenirs = false;
    // Asks whether the list is there, not how the download ended, so a list that arrived another
    // way meanwhile also counts as success.
    if (areSouvenirsLoaded())
        onUpdated();
    else
        onError();
}

Routine SouvenirsManager::LoadDownloadedList()
{
    const auto opening = AssetBundle::OpenFileAsync(LoadManager::dlcBundlesPath() + BundleNames::SOUVENIRS);
    co_await Until([&opening] { return opening->isDone; });
    // Needs no error of its own: DownloadList sees that the list is still missing and calls
    // onError.
    if (!opening->bundle)
        co_return;
    const auto loading = opening->bundle->LoadAssetAsync(DLCSouvenirList::ASSET_NAME);
    co_await Until([&loading] { return loading->isDone; });
    if (!areSouvenirsLoaded()) // an episode's load may have brought it meanwhile
        SetDLCSouvenirs(loading->asset.As<DLCSouvenirList>());
}

} // namespace Velmora
