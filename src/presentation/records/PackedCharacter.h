#pragma once

#include "engine/core/Record.h"

#include <fmt/core.h>

namespace Velmora {

// What an author says of a character, apart from its looks.
struct CharacterFacts {
    std::string firstName; // a text id
    int32_t relationLevel = 0;
    bool isPlayer = false;
    std::string standardName;
    std::string voiceName;

    RECORD(firstName, relationLevel, isPlayer, standardName, voiceName)
};

// How a drawing stands on the stage. The defaults show the top 1400 of its 900 x 1500 pixels, one to one on a screen
// 1920 high.
struct ModelPlacement {
    Vec2 origin{450, 440}; // the pixel that goes on the stage point, level with the middle of the screen
    float pixelsPerUnit = 875;

    RECORD(origin, pixelsPerUnit)
};

// A character as a bundle stores it: this record, and the files that it names.
struct PackedCharacter : CharacterFacts {
    static constexpr const char* RECORD_FILE = "character.json";
    static constexpr const char* PROFILE_FILE = "profile.webp";

    struct Model : ModelPlacement {
        std::vector<Vec2> standCorners; // the top left pixel of each stand's picture in the drawing

        DERIVED_RECORD(ModelPlacement, standCorners)
    };

    static std::string AtlasFile(size_t model) { return fmt::format("atlas{}.webp", model); }
    static std::string PuppetFile(size_t model) { return fmt::format("puppet{}.json", model); }
    static std::string AnimatorFile(size_t model) { return fmt::format("animator{}.json", model); }
    static std::string StandFile(size_t model, size_t stand) { return fmt::format("stand{}-{}.webp", model, stand); }

    std::vector<Model> models; // the base model first

    DERIVED_RECORD(CharacterFacts, models)
};

} // namespace Velmora
