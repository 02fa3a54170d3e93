#pragma once

#include <cstdint>

namespace Velmora {

// The step that the start-up or the loading of an episode is at.
enum class LoadingState : int32_t {
    None,
    LoadingEpisode,
    DownloadingEpisode,
    Tracking,
    GameDB,
    Localization,
    UpdateCheck,
    Social,
    CheckUDID,
    Token,
    GetSave,
    PostSave,
    ClaimStartHC,
};

} // namespace Velmora
