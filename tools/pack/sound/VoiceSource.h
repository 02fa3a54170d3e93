#pragma once

#include "engine/core/Record.h"
#include "tools/pack/sound/Synth.h"

#include <string>

namespace Velmora {

// A voice as a bank's source names it: whose it is, the folder of its recipes, and how they are pitched.
struct VoiceSource : SynthTimbre {
    std::string name;
    std::string hums; // a folder below sound/voices, with a recipe for each reaction

    DERIVED_RECORD(SynthTimbre, name, hums)
};

} // namespace Velmora
