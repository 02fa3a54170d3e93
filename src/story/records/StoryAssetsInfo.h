#pragma once

#include "engine/core/Record.h"

namespace Velmora {

// What an episode needs besides its own bundle. The packer works it out from the episode's commands.
struct StoryAssetsInfo {
    static constexpr const char* TYPE = "StoryAssetsInfo";
    static constexpr const char* RECORD_FILE = "info.json";
    // Its asset is named after the episode, with this added.
    static constexpr const char* NAME_SUFFIX = "_assetsInfo";

    std::vector<std::string> includedSoundBanksNames; // shipped with the application
    // The rest is downloaded.
    std::vector<std::string> additionalCharacterNames;
    std::vector<std::string> additionalBackgroundNames;
    std::vector<std::string> additionalSoundBanksNames;

    RECORD(includedSoundBanksNames, additionalCharacterNames, additionalBackgroundNames, additionalSoundBanksNames)
};

} // namespace Velmora
