#include "player/SouvenirsManager.h"

#include "content/LoadManager.h"
#include "player/Player.h"

namespace Velmora {

void SouvenirsManager::Init(const std::vector<Asset>& assets)
{
    Clear();
    for (const Asset& asset : assets)
        m_Souvenirs.push_back(asset.As<Souvenir>());
}

void SouvenirsManager::SetDLCSouvenirs(std::shared_ptr<const DLCSouvenirList> list)
{
    if (list)
        m_Souvenirs.insert(m_Souvenirs.end(), list->souvenirs.begin(), list->souvenirs.end());
    m_LoadedDLCSouvenir = std::move(list);
}

void SouvenirsManager::Clear()
{
    m_Souvenirs.clear();
    if (std::exchange(m_LoadedDLCSouvenir, nullptr))
        LoadManager::Instance().UnloadAsset(DLCSouvenirList::ASSET_NAME);
}

std::shared_ptr<const Souvenir> SouvenirsManager::Find(std::string_view name) const
{
    const auto found = std::ranges::find_if(m_Souvenirs, [name](const auto& known) { return known && known->name == name; });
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
    unlocked.resize(save->unlockedSouvenirs.size());
    return unlocked;
}

} // namespace Velmora
