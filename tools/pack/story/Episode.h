#pragma once

#include "story/records/StoryAssetsInfo.h"
#include "tools/pack/story/EpisodeReport.h"

namespace Velmora {

// What the packer does with an episode, once it has built the story as the game will.

// The blocks as a whole: their ids, where they start, and that every way through them comes to an end.
void CheckGraph(const Story& story, const EpisodeReport& report);

// Each command, and that the blocks around it hold what it expects.
void CheckCommands(const Story& story, const EpisodeReport& report);

// Checks that everything the commands name exists, and can be had where the episode is.
StoryAssetsInfo CollectAssets(const Story& story, const BundleId& bundle, const EpisodeReport& report);

// The table that the game reads: the English texts of the commands, and the translations of <episode>.csv.
std::string MakeTextTable(const Story& story, const EpisodeReport& report);

} // namespace Velmora
