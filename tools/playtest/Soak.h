#pragma once

#include <cstdint>
#include <string>

namespace Velmora::Playtest {

// A script that reads into the season while everything goes wrong, and then must finish the episode with the books
// in order. A seed always gives the same one.
std::string WriteSoakScript(uint32_t seed);

// Plays the scripts of consecutive seeds, each in a process of its own, and prints those that fail. True if none does.
bool RunSoak(uint32_t firstSeed, uint32_t runs, uint32_t jobs);

} // namespace Velmora::Playtest
