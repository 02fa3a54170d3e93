// Episodes: episodes/<id>.json and the translations in <id>.csv become the bundle of that id.

#include "engine/core/SceneObject.h"
#include "framework/settings/LeToolSettings.h"
#include "story/Story.h"
#include "story/StoryObject.h"
#include "tools/pack/Step.h"
#include "tools/pack/story/Episode.h"
#include "tools/pack/story/EpisodeBundle.h"
#include "tools/pack/story/Settings.h"

namespace Velmora {

namespace {

namespace fs = std::filesystem;

constexpr const char* FOLDER = "episodes";

EpisodeRecord ReadEpisode(const fs::path& file, std::string_view text)
{
    auto episode = ParseSource<EpisodeRecord>(text);
    if (episode.id != file.stem())
        throw PackError(fmt::format("the id must be the file's name, {}", file.stem().string()));
    if (episode.blocks.empty())
        throw PackError("an episode needs a block");
    if (episode.sideEpisode && BundleOfEpisode(episode.id).isShipped)
        throw PackError("a side episode is always downloaded, so includedStoryNames must not list it");
    return episode;
}

void PackStory(const Story& story, const std::string& text, const EpisodeReport& report)
{
    const int earlierErrors = report.packer.errorCount();
    CheckGraph(story, report);
    CheckCommands(story, report);

    const BundleId bundle = BundleOfEpisode(story.name());
    if (story.isSideEpisode())
        report.packer.Declare(SIDE_EPISODE, story.name(), bundle);
    report.packer.AddAsset(bundle, StoryAssetsInfo::TYPE, story.name() + StoryAssetsInfo::NAME_SUFFIX,
                           {{StoryAssetsInfo::RECORD_FILE, ToJson(CollectAssets(story, bundle, report))}});
    report.packer.AddAsset(
        bundle, StoryObject::TYPE, story.name(),
        {{StoryObject::EPISODE_FILE, text}, {StoryObject::TEXTS_FILE, MakeTextTable(story, report)}});
    if (report.packer.errorCount() == earlierErrors)
        report.packer.Note(report.file, bundle.isShipped ? "packed, shipped with the game"
                                                         : fmt::format("packed, downloaded as {}", bundle.name));
}

void PackEpisode(Packer& packer, const fs::path& file)
{
    const std::string text = ReadSource(file);
    bool isWhole = true;
    Story& story = StoryBuilder::Build({.episode = ReadEpisode(file, text)}, [&](const std::string& fault) {
        packer.Error(file, fault);
        isWhole = false;
    });
    // With commands left out, the checks would only complain of the gaps.
    if (isWhole)
        packer.Attempt(file, [&] { PackStory(story, text, {packer, file}); });
    story.object().Destroy();
}

// Scene objects belong to the main thread, so nothing is queued.
void PackEpisodes(Packer& packer)
{
    UseAuthoredSettings<LeToolSettings>(packer);
    for (const std::string& id : LeToolSettings::includedStoryNames()) {
        if (const fs::path file = packer.source() / FOLDER / (id + ".json"); !fs::exists(file))
            packer.Error(file, "includedStoryNames lists it, but there is no such episode");
    }
    for (const fs::path& file : packer.Sources(FOLDER, ".json"))
        packer.Attempt(file, [&] { PackEpisode(packer, file); });
}

const Step STEP(PackPhase::Episodes, &PackEpisodes);

} // namespace

} // namespace Velmora
