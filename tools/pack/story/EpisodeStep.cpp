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

void PackStory(const Story& story, const std::string& text, const EpisodeReport& report, const StoryMemory& others)
{
    const int earlierErrors = report.packer.errorCount();
    StoryMemory all = MemoryOf(story);
    all.Add(others);
    CheckGraph(story, report, others);
    CheckCommands(story, report);
    CheckStage(story, report, all);

    const BundleId bundle = BundleOfEpisode(story.name());
    if (story.isSideEpisode())
        report.packer.Declare(SIDE_EPISODE, story.name(), bundle);
    report.packer.AddAsset(bundle, StoryAssetsInfo::TYPE, story.name() + StoryAssetsInfo::NAME_SUFFIX,
                           {{StoryAssetsInfo::RECORD_FILE, ToJson(CollectAssets(story, bundle, report))}});
    report.packer.AddAsset(
        bundle, StoryObject::TYPE, story.name(),
        {{StoryObject::EPISODE_FILE, text}, {StoryObject::TEXTS_FILE, MakeTextTable(story, report)}});
    if (report.packer.errorCount() == earlierErrors)
        report.packer.Outcome(report.file, bundle.isShipped ? "packed, shipped with the game"
                                                            : fmt::format("packed, downloaded as {}", bundle.name));
}

// Builds the story as the game will, and hands it to `use`. A fault of the building is reported only if `report`.
void WithStory(Packer& packer, const fs::path& file, bool report,
               const std::function<void(const Story&, const std::string&)>& use)
{
    const std::string text = ReadSource(file);
    bool isWhole = true;
    Story& story = StoryBuilder::Build({.episode = ReadEpisode(file, text)}, [&](const std::string& fault) {
        if (report)
            packer.Error(file, fault);
        isWhole = false;
    });
    // With commands left out, the checks would only complain of the gaps.
    if (isWhole)
        packer.Attempt(file, [&] { use(story, text); });
    story.object().Destroy();
}

// What every episode records, by its file: a reader may bring any of it into another episode.
std::map<fs::path, StoryMemory> MemoriesOf(Packer& packer, const std::vector<fs::path>& files)
{
    std::map<fs::path, StoryMemory> memories;
    for (const fs::path& file : files) {
        try {
            WithStory(packer, file, false,
                      [&](const Story& story, const std::string&) { memories[file] = MemoryOf(story); });
        } catch (const std::exception&) {
            // told when the episode itself is packed
        }
    }
    return memories;
}

// Scene objects belong to the main thread, so nothing is queued.
void PackEpisodes(Packer& packer)
{
    UseAuthoredSettings<LeToolSettings>(packer);
    for (const std::string& id : LeToolSettings::includedStoryNames()) {
        if (const fs::path file = packer.source() / FOLDER / (id + ".json"); !fs::exists(file))
            packer.Error(file, "includedStoryNames lists it, but there is no such episode");
    }
    const std::vector<fs::path> files = packer.Sources(FOLDER, ".json");
    const std::map<fs::path, StoryMemory> memories = MemoriesOf(packer, files);
    for (const fs::path& file : files) {
        StoryMemory others;
        for (const auto& [other, memory] : memories) {
            if (other != file)
                others.Add(memory);
        }
        packer.Attempt(file, [&] {
            WithStory(packer, file, true, [&](const Story& story, const std::string& text) {
                PackStory(story, text, {packer, file}, others);
            });
        });
    }
}

const Step STEP(PackPhase::Episodes, &PackEpisodes);

} // namespace

} // namespace Velmora
