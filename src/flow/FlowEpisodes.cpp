/*
 * Takes an episode from the request to the start of play. LoadEpisode starts one routine that
 * clears out the previous episode, shows the loading scene, downloads if the episode is not
 * embedded, loads story and assets, opens the game scene and plays. Stages report failure through
 * m_LoadingError, which the routine checks before it goes on. Meanwhile m_State keeps a second
 * load out, and the members that name loaded assets, banks and the story bundle tell
 * UnloadCurrentEpisode what to release.
 */
#include "content/AssetBundleUncompressor.h"
#include "content/AssetManager.h"
#include "content/DownloadManager.h"
#include "content/LoadManager.h"
#include "content/records/BundleNames.h"
#include "engine/audio/SoundEngine.h"
#include "engine/core/Resources.h"
#include "flow/FlowManager.h"
#include "flow/records/SceneNames.h"
#include "flow/screens/pause/PauseView.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/settings/LeToolSettings.h"
#include "framework/settings/VelmoraSettings.h"
#include "framework/utils/ColorPalette.h"
#include "framework/utils/WaitForFrameRate.h"
#include "player/Player.h"
#include "player/SaveUtils.h"
#include "player/SouvenirsManager.h"
#include "presentation/stage/Background.h"
#include "presentation/stage/CameraController.h"
#include "presentation/stage/CharacterManager.h"
#include "story/Node.h"
#include "story/Scenery.h"
#include "story/Story.h"
#include "story/StoryObject.h"
#include "story/commands/Location.h"
#include "story/records/StoryAssetsInfo.h"

#include <utility>

namespace Velmora {
namespace {

// What each stage of a load weighs in its progress.
constexpr int STORY_INFO_STEPS = 2;
constexpr int SHIPPED_ASSET_STEPS = 3;
constexpr int DLC_BUNDLE_STEPS = 4;
constexpr int DLC_UNPACK_STEPS = 1;
constexpr int DLC_ASSET_STEPS = 4;
constexpr int GAME_SCENE_STEPS = 1;
// These sums must equal the step counts that the stages pass to AwaitLoadSteps, or the progress
// would not end at 1. An embedded episode has 2 + 3 + 1 = 6 steps; a downloaded one has 4 + 1 + 4
// = 9 more, 15 in all.
constexpr int INTERNAL_STEPS = STORY_INFO_STEPS + SHIPPED_ASSET_STEPS + GAME_SCENE_STEPS;
constexpr int DLC_STEPS = DLC_BUNDLE_STEPS + DLC_UNPACK_STEPS + DLC_ASSET_STEPS;

constexpr const char* DLC_TEXTS = "DLCLocalization.csv";

constexpr unsigned STEADY_FRAME_RATE = 20;
constexpr float FRAME_RATE_WINDOW = 0.5f;
constexpr float FRAME_RATE_TIMEOUT = 20;

LoadManager::Handler NewHandler()
{
    return std::make_shared<LoadHandler>();
}

// A side episode is played under the names of the story in play: it takes each that it lacks, also one given there
// after the side episode began.
void TakeNamesOfSlotInPlay(SaveSlotType& save)
{
    // If that slot has no file, the missing names stay empty.
    const auto inPlay = SaveUtils::LoadSaveSlotFile(Player::Instance().currentSlotNumber());
    if (!inPlay)
        return;
    for (auto name : {&SaveSlotType::firstName, &SaveSlotType::lastName, &SaveSlotType::catName}) {
        if ((save.*name).empty())
            save.*name = (*inPlay).*name;
    }
}

// The slot's position, if it has one in this episode; otherwise the episode's beginning.
SaveSlotType SaveToPlayFrom(const EpisodeInfo& episode)
{
    Player::Instance().LoadSaveSlot();
    const SaveSlotType* slot = Player::Instance().currentSaveSlot();
    // A copy, so that the names and the flag set below leave the player's slot as it is.
    SaveSlotType save = slot ? *slot : SaveSlotType();
    if (episode.sideEpisode)
        TakeNamesOfSlotInPlay(save);
    // A slot in another main episode keeps its numbers and only gains the flag: one in 1.4, when
    // 1.5 is loaded, still says 1.4. For a side episode the numbers are not compared.
    if (!slot) {
        save.seasonNumber = save.episodeNumber = 1;
        save.startNextEpisode = true;
    } else if (!episode.sideEpisode && (save.seasonNumber != episode.season || save.episodeNumber != episode.episode)) {
        Log::Warning("The slot is in {}, so {} starts from its beginning",
                     EpisodeInfo::FormatId(save.seasonNumber, save.episodeNumber), episode.ToString());
        save.startNextEpisode = true;
    }
    return save;
}

} // namespace

void FlowManager::LoadEpisode(EpisodeInfo episode)
{
    m_LoadEpisodeProgression = m_DownloadEpisodeProgress = 0;
    m_TotalDownloadedBytes = 0;
    if (m_State != LoadingState::None)
        return;

    const bool isEmbedded = !episode.sideEpisode && LeToolSettings::IsEmbeddedStory(episode.ToString());
    // Set before the routine starts, so that a second call finds the load under way and returns.
    m_State = isEmbedded ? LoadingState::LoadingEpisode : LoadingState::DownloadingEpisode;
    StartRoutine(LoadEpisodeInternal(std::move(episode), isEmbedded));
}

// The episode is taken by value because the routine outlives the call that starts it.
Routine FlowManager::LoadEpisodeInternal(EpisodeInfo episode, bool isEmbedded)
{
    // Must come before the two assignments below: it releases the previous episode by the old
    // m_CurrentStoryBundleId, and does nothing unless m_CurrentLevel is set.
    UnloadCurrentEpisode();
    m_CurrentLevel = episode;
    m_CurrentStoryBundleId = BundleNames::OfEpisode(episode.ToString());
    m_LoadingError = false;
    co_await SceneManager::Load(SceneNames::EPISODE_LOADING);
    m_EventSystem = Resources::Instantiate("EventSystem");

    if (!isEmbedded)
        co_await DownloadEpisode(episode);
    // Whoever set the error also deals with the player, by going home or by telling what went
    // wrong, so the routine just ends.
    if (m_LoadingError)
        co_return;

    m_State = LoadingState::LoadingEpisode;
    m_LoadingStepCount = INTERNAL_STEPS + (isEmbedded ? 0 : DLC_STEPS);
    m_ValidatedLoadingSteps = 0;
    // The same save chooses the first background and starts the story, so the two agree on the
    // place.
    const SaveSlotType save = SaveToPlayFrom(episode);
    co_await LoadShippedContent(episode, isEmbedded);
    if (!m_LoadingError && !isEmbedded)
        co_await LoadDownloadedContent();
    if (!m_LoadingError)
        co_await OpenGameScene(episode, isEmbedded, save);
    if (m_LoadingError)
        co_return;

    m_State = LoadingState::None;
    m_CurrentStory->Play(save);
}

Routine FlowManager::LoadStoryInfo(EpisodeInfo episode, bool isInDlc)
{
    AssetManager::Instance().LoadStoryAssetInfo(episode, isInDlc);
    // Loading ends in success or failure alike; only the presence of the info afterwards tells
    // which.
    co_await Until([] { return !AssetManager::Instance().isLoadingStoryInfo(); });
    if (AssetManager::Instance().activeStoryInfo())
        co_return;
    Log::Error("The StoryAssetsInfo \"{}{}\" could not be loaded. No asset bundle for the build version might not be "
               "available.",
               BundleNames::OfEpisode(episode.ToString()), StoryAssetsInfo::NAME_SUFFIX);
    OnLoadingError({m_CurrentStoryBundleId});
}

Routine FlowManager::LoadShippedContent(EpisodeInfo episode, bool isEmbedded)
{
    // For a downloaded episode this is the second request: TryDownload made the first, to learn
    // which backgrounds to fetch.
    co_await LoadStoryInfo(episode, !isEmbedded);
    if (m_LoadingError)
        co_return;
    // With no handlers there is nothing to wait for, so this only counts the steps as done.
    co_await AwaitLoadSteps({}, STORY_INFO_STEPS);

    // Both lists are noted before loading starts, so that UnloadCurrentEpisode can release them
    // even if the load stops half way.
    m_LoadedSoundBanks = AssetManager::Instance().activeStoryInfo()->includedSoundBanksNames;
    m_LoadedAssets = VelmoraSettings::includedSouvenirNames();
    const Handlers handlers{NewHandler(), NewHandler()};
    LoadManager::Instance().LoadSoundBanks(m_LoadedSoundBanks, handlers[0]);
    LoadManager::Instance().LoadAssets(LoadManager::embeddedBundlesPath(), BundleNames::EMBEDDED, m_LoadedAssets,
                                       handlers[1]);
    co_await AwaitLoadSteps(handlers, SHIPPED_ASSET_STEPS);

    std::vector<Asset> souvenirs;
    for (const std::string& name : m_LoadedAssets)
        souvenirs.push_back(LoadManager::Instance().GetAsset(name));
    SouvenirsManager::Instance().Init(souvenirs);
}

Routine FlowManager::LoadDownloadedContent()
{
    LoadManager& loader = LoadManager::Instance();
    std::vector<std::string> bundleNames{BundleNames::SOUNDS, BundleNames::SOUVENIRS};
    Handlers opening;
    for (const std::string& name : bundleNames)
        loader.LoadBundle(LoadManager::dlcBundlesPath(), name, opening.emplace_back(NewHandler()));
    co_await AwaitLoadSteps(opening, DLC_BUNDLE_STEPS);
    // What remains are the bundles that did not open. If only the sounds failed, the souvenirs are
    // not deleted and need no new download.
    std::erase_if(bundleNames, [&](const std::string& name) { return loader.GetBundle(name) != nullptr; });
    if (!bundleNames.empty())
        co_return OnLoadingError(bundleNames);

    const auto unpacking = std::make_shared<AssetBundleUncompressor::AssetBundleUncompressionHandler>();
    co_await AssetBundleUncompressor::UncompressAudioAssetBundle(loader.GetBundle(BundleNames::SOUNDS), unpacking);
    co_await AwaitLoadSteps({}, DLC_UNPACK_STEPS);

    // A newer download may have replaced what an earlier episode left under these keys.
    const Handlers handlers{NewHandler(), NewHandler(), NewHandler()};
    const std::vector<std::string> banks = AssetManager::Instance().activeStoryInfo()->additionalSoundBanksNames;
    loader.UnloadAsset(DLC_TEXTS);
    loader.UnloadAsset(DLCSouvenirList::ASSET_NAME);
    loader.LoadSoundBanks(banks, handlers[0]);
    loader.LoadAsset(loader.GetBundle(BundleNames::SOUVENIRS), DLC_TEXTS, handlers[1]);
    loader.LoadAsset(loader.GetBundle(BundleNames::SOUVENIRS), DLCSouvenirList::ASSET_NAME, handlers[2]);
    // Joins the shipped banks, so that UnloadCurrentEpisode unloads both kinds.
    std::ranges::copy(banks, std::back_inserter(m_LoadedSoundBanks));
    co_await AwaitLoadSteps(handlers, DLC_ASSET_STEPS);

    LocalizationManager::LoadAdditionalLoacalizationFile(loader.GetAsset<TextAsset>(DLC_TEXTS));
    SouvenirsManager::Instance().SetDLCSouvenirs(loader.GetAsset<DLCSouvenirList>(DLCSouvenirList::ASSET_NAME));
}

Routine FlowManager::OpenGameScene(EpisodeInfo episode, bool isEmbedded, SaveSlotType save)
{
    AssetManager& assets = AssetManager::Instance();
    assets.LoadStoryObject(episode, !isEmbedded);
    co_await Until([&] { return !assets.isLoadingStoryObject(); });
    if (!assets.activeStoryObject())
        co_return OnLoadingError({m_CurrentStoryBundleId});
    // The story's own bundle is not among these: it stays until UnloadCurrentEpisode.
    for (const char* bundleName : {BundleNames::SOUVENIRS, BundleNames::SOUNDS, BundleNames::EMBEDDED})
        LoadManager::Instance().UnloadBundle(bundleName);

    m_EventSystem->Destroy();
    // Opened on top, so the loading scene remains while the stage is prepared, until it is
    // unloaded below.
    co_await SceneManager::Load(SceneNames::GAME, SceneManager::Mode::OnTop);
    co_await AwaitLoadSteps({}, GAME_SCENE_STEPS);
    PauseView::GetView()->HidePauseButton();
    PauseView::GetView()->HideAdditionalButtons();

    // The story is made now, to be asked what it needs, and wakes once the loading scene has gone.
    m_CurrentStory = assets.activeStoryObject()->Instantiate();
    m_CurrentStory->object().SetParent(*SceneManager::world().FindChild(SceneNames::GAME));
    m_CurrentStory->SetDLCCharacterNames(assets.activeStoryInfo()->additionalCharacterNames);
    // Must come before ShowFirstBackground, which asks the story whether a background is a DLC
    // one.
    m_CurrentStory->SetDLCBackgroundNames(assets.activeStoryInfo()->additionalBackgroundNames);
    CharacterManager::active()->Initialize();
    assets.LoadCharacters(*m_CurrentStory, *m_CurrentStory->firstNode(), 0);
    co_await Until([&] { return !assets.isLoadingCharacters(); });
    co_await ShowFirstBackground(save);
    co_await WaitForFrameRate(STEADY_FRAME_RATE, FRAME_RATE_WINDOW, FRAME_RATE_TIMEOUT);

    // The episode is not seen until its story has set the stage, a few frames later: the story uncovers it.
    Scenery::MainCamera().ShowFadeScreen(ColorPalette::BLUE);
    SceneManager::Unload(SceneNames::EPISODE_LOADING);
    m_CurrentStory->object().SetActive(true);
    // LoadEpisodeInternal calls Play right after this, so the story has to report itself loaded
    // first.
    co_await Until([this] { return m_CurrentStory->loaded(); });
}

Routine FlowManager::ShowFirstBackground(SaveSlotType save)
{
    Background::instance()->LoadBackgroundRenderTexture();

    // A place that the content server no longer has gives way to the episode's first.
    std::string name = save.backgroundName;
    // The saved background counts only when play resumes in the middle of an episode. With
    // startNextEpisode set, it may still be the place where an earlier episode was left.
    if (save.startNextEpisode || name.empty()
        || !AssetManager::HasBackground(name, m_CurrentStory->IsDLCBackground(name))) {
        const Location* location = m_CurrentStory->firstLocation();
        // This does not set m_LoadingError: the load goes on without showing a first background.
        if (!location)
            co_return Log::Error("Can't find any location command in the first node of this story");
        name = location->backgroundName();
    }
    AssetManager::Instance().LoadBackground(name, m_CurrentStory->IsDLCBackground(name));
    co_await Until([] { return !AssetManager::Instance().isLoadingBackground(); });
    Background::instance()->Show();
}

Routine FlowManager::AwaitLoadSteps(Handlers handlers, int stepCount)
{
    co_await Until([&] {
        // While the stage runs, its handlers' progress is added to the steps already done. With 2
        // of 6 done and two handlers at 0.5 each, the bar shows 3 / 6.
        float steps = static_cast<float>(m_ValidatedLoadingSteps);
        for (const auto& handler : handlers)
            steps += handler->progression;
        m_LoadEpisodeProgression = steps / static_cast<float>(m_LoadingStepCount);
        return std::ranges::all_of(handlers, &LoadHandler::isDone);
    });
    // The stage now counts in full, whatever its handlers added up to: 3 more steps bring the 2
    // above to 5 / 6.
    m_ValidatedLoadingSteps += stepCount;
    m_LoadEpisodeProgression = static_cast<float>(m_ValidatedLoadingSteps) / static_cast<float>(m_LoadingStepCount);
}

// With the damaged bundles gone, the retry fetches them again.
void FlowManager::OnLoadingError(const std::vector<std::string>& damagedBundles)
{
    // Bundles are closed before the damaged ones are deleted from the device.
    LoadManager::Instance().UnloadAllBundles();
    for (const std::string& name : damagedBundles)
        DownloadManager::DeleteBundle(name);
    m_LoadingError = true;
    // Must be cleared before the error is told, because the retry is LoadEpisode, which returns
    // early in any other state.
    m_State = LoadingState::None;
    onLoadingError(Bind(this, &FlowManager::LoadEpisode, *m_CurrentLevel));
}

// Also releases what a load that failed half way has left.
void FlowManager::UnloadCurrentEpisode()
{
    // Tests and clears in one step, so a second call in a row does nothing.
    if (!std::exchange(m_CurrentLevel, std::nullopt))
        return;
    AssetManager::Instance().UnloadStoryObject();
    AssetManager::Instance().UnloadStoryAssetInfo();
    // The list is emptied as it is taken, so nothing in it is released twice.
    for (const std::string& name : std::exchange(m_LoadedAssets, {}))
        LoadManager::Instance().UnloadAsset(name);
    for (const std::string& bank : std::exchange(m_LoadedSoundBanks, {}))
        SoundEngine::UnloadBank(bank);
    LoadManager::Instance().UnloadBundle(m_CurrentStoryBundleId);
}

} // namespace Velmora
