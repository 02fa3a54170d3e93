#pragma once

#include "framework/records/LocalizableString.h"

#include <memory>
#include <string>
#include <vector>

namespace Velmora {

struct CharacterModel;
struct Sprite;

// A character as it was authored.
struct CharacterData {
    static constexpr const char* TYPE = "CharacterData";

    std::string name; // of the asset; it is the character's name in commands, saves and affinities
    LocalizableString firstName;
    std::shared_ptr<Sprite> profileSprite;
    int32_t relationLevel = 0; // the affinity that the player starts with
    bool isPlayer = false;
    std::shared_ptr<const CharacterModel> model;
    std::vector<std::shared_ptr<const CharacterModel>> additionalModels; // model index 1 is the first
    std::string standardName;
    std::string voiceName; // as it appears in the names of sound events
};

} // namespace Velmora
