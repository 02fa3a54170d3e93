#pragma once

#include "engine/core/Record.h"
#include "engine/gfx/ParticleSettings.h"

namespace Velmora {

struct BlockRecord {
    int32_t itemId = -1;
    std::string name;
    std::vector<JsonValue> commands; // each is read by the class that its "type" names

    RECORD(itemId, name, commands)
};

// A particle system that the episode starts and stops by name.
struct EffectRecord {
    std::string name;
    Vec3 position{0};
    ParticleSettings particles;

    RECORD(name, position, particles)
};

// An episode as it is authored, and as its bundle stores it. It starts at its first block.
struct EpisodeRecord {
    std::string id; // "S01E02", unless it is a side episode
    std::string title;
    bool sideEpisode = false;
    std::vector<EffectRecord> effects;
    std::vector<BlockRecord> blocks;

    RECORD(id, title, sideEpisode, effects, blocks)
};

} // namespace Velmora
