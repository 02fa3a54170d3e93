/*
 * Joins an episode's bundle name to its shipped flag; LeToolSettings must be loaded before the
 * call.
 */
#include "tools/pack/story/EpisodeBundle.h"

#include "content/records/BundleNames.h"
#include "framework/settings/LeToolSettings.h"

namespace Velmora {

BundleId BundleOfEpisode(std::string_view episodeId)
{
    return {BundleNames::OfEpisode(episodeId), LeToolSettings::IsEmbeddedStory(episodeId)};
}

} // namespace Velmora
