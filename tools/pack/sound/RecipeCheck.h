#pragma once

#include "tools/pack/sound/Synth.h"

#include <filesystem>

namespace Velmora {

class Packer;

// What the packer asks of the sources of sounds, beyond that they can be read.

// The text of a score or a recipe. Throws `PackError` if there is none, saying so of a recording in its place.
std::string ReadSoundSource(const std::filesystem::path& file);

// Refuses what the synthesiser would only clamp, and warns of a level that would stand out of the mix.
void CheckRecipe(Packer& packer, const std::filesystem::path& file, const SynthRecipe& recipe);

// Warns of a score too short to loop through an episode without wearing.
void CheckScoreLength(Packer& packer, const std::filesystem::path& file, double seconds);

} // namespace Velmora
