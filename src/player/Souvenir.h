#pragma once

#include "engine/core/Record.h"

namespace Velmora {

struct Sprite;

// All of a souvenir but its thumbnail, as its bundle stores it.
struct SouvenirRecord {
    std::string name; // what the account save lists
    int32_t season = 1;
    int32_t episode = 1;
    uint8_t slot = 1;      // which of the episode's two
    std::string imageName; // the full picture: a Sprite in the episode's bundle

    std::string thumbnailFile() const { return name + ".webp"; }

    RECORD(name, season, episode, slot, imageName)
};

// A picture that the story lets the player collect.
struct Souvenir : SouvenirRecord {
    static constexpr const char* TYPE = "Souvenir";
    static constexpr const char* RECORD_FILE = "souvenir.json";
    static constexpr size_t PER_EPISODE = 2;

    std::shared_ptr<Sprite> thumbnail;

    // The stored preference that is 1 while the end-of-episode screen owes this souvenir its unlock effect.
    static std::string UnlockFXKey(const std::string& name) { return name + "_UnlockFX"; }
};

// The souvenirs of the episodes that are downloaded.
struct DLCSouvenirList {
    static constexpr const char* TYPE = "DLCSouvenirList";
    static constexpr const char* RECORD_FILE = "souvenirs.json";
    static constexpr const char* ASSET_NAME = "DLCSouvenirs.asset";

    std::vector<std::shared_ptr<const Souvenir>> souvenirs;
};

} // namespace Velmora
