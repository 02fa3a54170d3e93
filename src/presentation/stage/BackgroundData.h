#pragma once

#include "engine/gfx/ParticleSettings.h"
#include "framework/records/LocalizableString.h"

#include <memory>

namespace Velmora {

struct Sprite;

// All of a background but its pictures, as it is authored and as its bundle stores it.
struct BackgroundRecord {
    std::string locationName; // text ids
    std::string description;
    std::vector<std::optional<ParticleSettings>> particles;
    std::vector<Vec3> particlesPos;
    std::vector<Vec3> particleRot;
    std::string ambientEvent;
    std::string ambientSoundBank; // found by the packer

    RECORD(locationName, description, particles, particlesPos, particleRot, ambientEvent, ambientSoundBank)
};

// A place of the story: a wide picture in two halves, and what goes with it.
struct BackgroundData {
    static constexpr const char* TYPE = "BackgroundData";
    static constexpr const char* RECORD_FILE = "background.json";
    static constexpr const char* LEFT_FILE = "left.webp";
    static constexpr const char* RIGHT_FILE = "right.webp";

    // The thumbnail is a texture of its own in the same bundle, named after the background.
    static constexpr const char* THUMBNAIL_SUFFIX = "_Thumbnail";
    static constexpr int THUMBNAIL_WIDTH = 512;
    static constexpr int THUMBNAIL_HEIGHT = 128;

    // What location commands and save slots call it.
    std::string name;
    LocalizableString locationName;
    LocalizableString description;
    // Both have their pivot on the seam, so they are drawn at the same position: 38.4 by 19.2 units together.
    std::shared_ptr<Sprite> leftSprite;
    std::shared_ptr<Sprite> rightSprite;
    // An entry may be missing, and the two lists that place the entries may be shorter than this one.
    std::vector<std::optional<ParticleSettings>> particles;
    std::vector<Vec3> particlesPos; // in units from the picture's centre, y up
    std::vector<Vec3> particleRot;  // degrees
    std::string ambientSoundBank;
    std::string ambientEvent; // empty for no ambience
};

} // namespace Velmora
