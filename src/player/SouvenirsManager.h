#pragma once

#include "engine/assets/Asset.h"
#include "framework/Singleton.h"
#include "player/Souvenir.h"

namespace Velmora {

// The souvenirs that the game knows of at the moment: the shipped ones, then the downloaded ones.
class SouvenirsManager : public Singleton<SouvenirsManager> {
public:
    using Souvenirs = std::vector<std::shared_ptr<const Souvenir>>;

    // Starts over with the shipped souvenirs.
    void Init(const std::vector<Asset>& assets);
    void SetDLCSouvenirs(std::shared_ptr<const DLCSouvenirList> list);
    void Clear();
    bool areSouvenirsLoaded() const { return m_LoadedDLCSouvenir != nullptr; }

    // Null for one that is not known.
    std::shared_ptr<const Souvenir> Find(std::string_view name) const;
    // As many entries as the player has unlocked; those of souvenirs that are not known are null, and come last.
    Souvenirs GetUnlockedSouvenirs() const;

    // Downloads the list if a shipped episode is running: a downloaded one has brought it along.
    void UpdateSouvenirList(Action onUpdated, Action onError);

private:
    Routine DownloadList(Action onUpdated, Action onError);
    Routine LoadDownloadedList();

    Souvenirs m_Souvenirs;
    std::shared_ptr<const DLCSouvenirList> m_LoadedDLCSouvenir;
    bool m_IsUpdatingSouvenirs = false;
};

} // namespace Velmora
