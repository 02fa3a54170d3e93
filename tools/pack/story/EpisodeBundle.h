#pragma once

#include "tools/pack/Packer.h"

namespace Velmora {

// Named by the id in lower case. An episode is shipped if the story settings include it.
BundleId BundleOfEpisode(std::string_view episodeId);

} // namespace Velmora
