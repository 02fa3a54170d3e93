#include "tools/pack/story/EpisodeBundle.h"

#include "engine/core/Strings.h"
#include "framework/settings/LeToolSettings.h"

namespace Velmora {

BundleId BundleOfEpisode(std::string_view episodeId)
{
    return {Strings::ToLowerAscii(episodeId), LeToolSettings::IsEmbeddedStory(episodeId)};
}

} // namespace Velmora
