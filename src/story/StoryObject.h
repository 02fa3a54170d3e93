#pragma once

#include "story/records/EpisodeRecord.h"

namespace Velmora {

class Story;
struct TextAsset;

// An episode as an asset: the one that its bundle holds under the episode's id.
struct StoryObject {
    static constexpr const char* TYPE = "StoryObject";
    static constexpr const char* EPISODE_FILE = "episode.json";
    static constexpr const char* TEXTS_FILE = "texts.csv";

    EpisodeRecord episode;
    std::shared_ptr<TextAsset> localizationFile;

    // Makes the story on an inactive object of the active scene, named by the episode's id. Its blocks and commands
    // can be read at once, to load what they need. Once the game scene is up, activate the object and call Play.
    Story& Instantiate() const;
};

} // namespace Velmora
