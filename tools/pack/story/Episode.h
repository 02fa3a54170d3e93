#pragma once

#include "story/records/StoryAssetsInfo.h"
#include "tools/pack/story/EpisodeReport.h"

#include <set>

namespace Velmora {

// What episodes record that outlasts them: facts, and the characters whose affinity they change.
struct StoryMemory {
    std::set<std::string> facts;
    std::set<std::string> affinities;

    void Add(const StoryMemory& other);
};

// What the packer does with an episode, once it has built the story as the game will.

StoryMemory MemoryOf(const Story& story);

// The blocks as a whole: their ids, where they start, that every way through them comes to an end, and that a reader
// can hold each fact that they test, as the episode records it or `others`, the other episodes, do.
void CheckGraph(const Story& story, const EpisodeReport& report, const StoryMemory& others);

// Who is on the stage on the ways through the blocks, and the affinities that `all` the episodes change.
void CheckStage(const Story& story, const EpisodeReport& report, const StoryMemory& all);

// Each command, and that the blocks around it hold what it expects.
void CheckCommands(const Story& story, const EpisodeReport& report);

// Checks that everything the commands name exists, and can be had where the episode is.
StoryAssetsInfo CollectAssets(const Story& story, const BundleId& bundle, const EpisodeReport& report);

// The table that the game reads: the English texts of the commands, and the translations of <episode>.csv.
std::string MakeTextTable(const Story& story, const EpisodeReport& report);

} // namespace Velmora
