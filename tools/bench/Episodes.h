#pragma once

#include "engine/device/Files.h"

// Generated episodes, as an author would write them. Each takes the place of the game's first.
namespace Velmora::Bench {

// Three characters come in, and then speak line after line without waiting for a tap.
std::string StageEpisode();
inline constexpr int FIRST_STAGE_LINE_ID = 100;

// A chain of blocks, each a line and a link to the next.
std::string ChainEpisode(int commandCount);
int LastLineOfChain(int commandCount);

// Fills `folder` with a copy of the packed content, but for the first episode's bundle.
void WriteContentWith(std::string episode, const Path& content, const Path& folder);

} // namespace Velmora::Bench
