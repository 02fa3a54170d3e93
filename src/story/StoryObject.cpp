/*
 * Turns the files of an asset bundle into an episode or an assets record, and builds a playable
 * story from a decoded episode. The two decoders are tied to their type names by constants
 * constructed during static initialization.
 */
#include "story/StoryObject.h"

#include "engine/assets/AssetContent.h"
#include "engine/assets/AssetType.h"
#include "engine/assets/TextAsset.h"
#include "story/StoryBuilder.h"
#include "story/records/StoryAssetsInfo.h"

namespace Velmora {

namespace {

Asset DecodeStory(const AssetContent& content)
{
    auto story = std::make_shared<StoryObject>();
    story->episode = content.ReadRecord<EpisodeRecord>(StoryObject::EPISODE_FILE);
    // Refused here, so that an episode from this decoder has at least one block to start from.
    if (story->episode.blocks.empty())
        throw std::runtime_error("the episode has no block");
    story->localizationFile =
        std::make_shared<TextAsset>(TextAsset{content.name(), content.Bytes(StoryObject::TEXTS_FILE)});
    return story;
}

Asset DecodeInfo(const AssetContent& content)
{
    return std::make_shared<StoryAssetsInfo>(content.ReadRecord<StoryAssetsInfo>(StoryAssetsInfo::RECORD_FILE));
}

const AssetType STORY(StoryObject::TYPE, &DecodeStory);
const AssetType INFO(StoryAssetsInfo::TYPE, &DecodeInfo);

} // namespace

// Faults found while building are logged under the episode's id.
Story& StoryObject::Instantiate() const
{
    return StoryBuilder::Build(*this, [this](const std::string& fault) { Log::Error("{}: {}", episode.id, fault); });
}

} // namespace Velmora
