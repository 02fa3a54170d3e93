/*
 * Turns requests for story data, backgrounds and characters into LoadManager loads, choosing the
 * shipped or the downloaded folder for each. Background requests are chained, each awaiting the
 * one before it, while character requests take tickets and are served in number order. The assets
 * stay in the LoadManager; kept here are busy flags, counters and the names of the characters
 * asked for. A load also ends when it fails, so callers wait for the flag and then test the getter
 * for null.
 */
#include "content/AssetManager.h"

#include "content/LoadManager.h"
#include "content/records/BundleNames.h"
#include "engine/device/Files.h"
#include "engine/device/Screen.h"
#include "engine/gfx/RenderTexture.h"
#include "player/records/EpisodeInfo.h"
#include "presentation/stage/BackgroundData.h"
#include "presentation/stage/CharacterData.h"
#include "presentation/stage/CharacterManager.h"
#include "story/Node.h"
#include "story/Story.h"
#include "story/StoryObject.h"
#include "story/records/StoryAssetsInfo.h"

namespace Velmora {
namespace {

// Takes its strings by value because a routine goes on after its caller has returned, when
// references could dangle. It ends on failure too, without telling, so the result has to be looked
// up under the key.
Routine Load(std::string key, bool isInDlc, std::string bundleName, std::string assetName)
{
    const auto handler = std::make_shared<LoadHandler>();
    const std::string folder = isInDlc ? LoadManager::dlcBundlesPath() : LoadManager::embeddedBundlesPath();
    LoadManager::Instance().LoadAsset(key, folder, bundleName, assetName, handler);
    co_await Until([&] { return handler->isDone; });
}

bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::ranges::count(names, name) > 0;
}

// Appends in order of first appearance and skips empty names and duplicates. With {a} and {b, "",
// a, b} the result is {a, b}.
void AddNew(std::vector<std::string>& names, const std::vector<std::string>& more)
{
    for (const std::string& name : more) {
        if (!name.empty() && !Has(names, name))
            names.push_back(name);
    }
}

} // namespace

void AssetManager::LoadStoryAssetInfo(const EpisodeInfo& episode, bool isInDlc)
{
    StartRoutine(LoadEpisodeAsset(ACTIVE_STORY_INFO, BundleNames::OfEpisode(episode.ToString()),
                                  StoryAssetsInfo::NAME_SUFFIX, isInDlc, &AssetManager::m_IsLoadingStoryInfo));
}

void AssetManager::LoadStoryObject(const EpisodeInfo& episode, bool isInDlc)
{
    // With the empty suffix, the asset asked for has the same name as its bundle.
    StartRoutine(LoadEpisodeAsset(ACTIVE_STORY_OBJECT, BundleNames::OfEpisode(episode.ToString()), "", isInDlc,
                                  &AssetManager::m_IsLoadingStoryObject));
}

// The flag comes as a member pointer, so one routine serves both kinds of episode content and
// clears the flag that belongs to the caller's kind.
Routine AssetManager::LoadEpisodeAsset(std::string key, std::string bundleName, std::string suffix, bool isInDlc,
                                       bool AssetManager::*isLoading)
{
    this->*isLoading = true;
    co_await Load(key, isInDlc, bundleName, bundleName + suffix);
    this->*isLoading = false;
}

std::shared_ptr<StoryAssetsInfo> AssetManager::activeStoryInfo() const
{
    return LoadManager::Instance().GetAsset<StoryAssetsInfo>(ACTIVE_STORY_INFO);
}

std::shared_ptr<StoryObject> AssetManager::activeStoryObject() const
{
    return LoadManager::Instance().GetAsset<StoryObject>(ACTIVE_STORY_OBJECT);
}

void AssetManager::UnloadStoryAssetInfo()
{
    LoadManager::Instance().UnloadAsset(ACTIVE_STORY_INFO);
}

void AssetManager::UnloadStoryObject()
{
    LoadManager::Instance().UnloadAsset(ACTIVE_STORY_OBJECT);
}

void AssetManager::LoadBackground(const std::string& name, bool isInDlc)
{
    if (name.empty()) {
        Log::Error("You are trying to load a background with an empty name");
        return;
    }
    // Counted before the routine starts, so isLoadingBackground is already true when this returns,
    // even if the request has to wait behind others.
    ++m_BackgroundRequestCount;
    // The old handle is passed as an argument before the new one is assigned, which links each
    // request to the one before it.
    m_LastBackgroundRequest = StartRoutine(ReplaceBackground(name, isInDlc, m_LastBackgroundRequest));
}

// Requests share their keys, so one that overtook another would be handed the other's picture.
Routine AssetManager::ReplaceBackground(std::string name, bool isInDlc, RoutineHandle previous)
{
    co_await previous;
    const std::string bundleName = isInDlc ? BundleNames::OfBackground(name) : BundleNames::EMBEDDED;
    if (!HasBackground(name, isInDlc)) {
        // The stage stays on the place before.
        Log::Warning("The background \"{}\" is not on this device", name);
    } else if (const auto current = activeBgData(); !current || current->name != name) {
        // The LoadManager skips a key that is already filled, so without this the old picture
        // would stay under both keys.
        UnloadBackground();
        co_await Load(ACTIVE_BG_DATA, isInDlc, bundleName, name);
        co_await Load(ACTIVE_BG_THUMBNAIL, isInDlc, bundleName, name + BackgroundData::THUMBNAIL_SUFFIX);
    }
    co_await NextFrame();
    // Each accepted request comes through here once, also when the background is absent or already
    // loaded, and so balances the increment in LoadBackground.
    --m_BackgroundRequestCount;
}

bool AssetManager::HasBackground(const std::string& name, bool isInDlc)
{
    // Looks only for the bundle file of a downloaded background. An embedded one counts as present
    // without a check.
    return !isInDlc || Files::Exists(LoadManager::dlcBundlesPath() + BundleNames::OfBackground(name));
}

std::shared_ptr<BackgroundData> AssetManager::activeBgData() const
{
    return LoadManager::Instance().GetAsset<BackgroundData>(ACTIVE_BG_DATA);
}

std::shared_ptr<Texture> AssetManager::activeBgThumbnailTexture() const
{
    return LoadManager::Instance().GetAsset<Texture>(ACTIVE_BG_THUMBNAIL);
}

void AssetManager::UnloadBackground()
{
    LoadManager::Instance().UnloadAsset(ACTIVE_BG_DATA);
    LoadManager::Instance().UnloadAsset(ACTIVE_BG_THUMBNAIL);
}

void AssetManager::LoadBackgroundRenderTexture()
{
    if (LoadManager::Instance().GetAsset(BACKGROUND_RENDER_TEXTURE))
        return;
    if (const auto texture = RenderTexture::Create(Screen::width(), Screen::height(), TextureFilter::Point))
        LoadManager::Instance().SetAsset(BACKGROUND_RENDER_TEXTURE, texture);
    else
        Log::Error("Failed to create Background Render Texture");
}

// The names are collected now: by the time of its turn, the story may be gone.
void AssetManager::LoadCharacters(const Story& story, const Node& node, int commandIndex,
                                  const std::vector<std::string>& extraNames)
{
    // The current block counts from commandIndex, while the blocks after it count from their first
    // command.
    CharacterList current{FindNodeCharacterDependencies(node, commandIndex)};
    AddNew(current.names, extraNames);
    CharacterList next;
    for (const Ref<Node>& output : node.outputs())
        AddNew(next.names, FindNodeCharacterDependencies(*output, 0));

    // Splits off the downloaded names while the story is at hand. LoadInTurn later looks each name
    // up in this subset to choose between the two bundles.
    for (CharacterList* list : {&current, &next}) {
        std::ranges::copy_if(list->names, std::back_inserter(list->downloaded),
                             [&](const std::string& name) { return story.IsDLCCharacter(name); });
    }
    // The request takes the old count as its ticket. Two requests made while idle get 0 and 1 and
    // leave the count at 2.
    StartRoutine(ServeCharacterRequest(m_CharaRequestCount++, std::move(current), std::move(next)));
}

std::vector<std::string> AssetManager::FindNodeCharacterDependencies(const Node& node, int commandIndex)
{
    std::vector<std::string> names;
    // A negative index is treated as 0, and one past the end gives an empty list.
    for (size_t i = static_cast<size_t>(std::max(commandIndex, 0)); i < node.commandList().size(); ++i) {
        if (const Ref<Command>& command = node.commandList()[i])
            AddNew(names, {command->requiredCharacter()});
    }
    return names;
}

Routine AssetManager::ServeCharacterRequest(uint16_t ticket, CharacterList current, CharacterList next)
{
    co_await Until([&] { return m_CurrentCharaRequestId == ticket; });
    co_await LoadInTurn(current);
    if (const Ref<CharacterManager> stage = CharacterManager::active())
        Log::Guard([&] { stage->CreateCharacters(current.names); }); // or the queue would stand still for good
    co_await NextFrame();
    co_await LoadInTurn(next);
    co_await NextFrame();

    // Moves on to the next ticket. With two requests, the first ends at 1 against a count of 2 and
    // lets the second run; the second reaches 2 and both numbers return to 0, which also ends
    // isLoadingCharacters.
    if (++m_CurrentCharaRequestId == m_CharaRequestCount)
        m_CurrentCharaRequestId = m_CharaRequestCount = 0;
}

Routine AssetManager::LoadInTurn(CharacterList list)
{
    for (const std::string& name : list.names) {
        LoadCharacter(name, Has(list.downloaded, name));
        // One busy flag serves all characters, so each has to finish before the next is started. A
        // name that is already listed starts nothing, and the wait ends at once.
        co_await Until([this] { return !m_IsLoadingCharacter; });
    }
}

void AssetManager::LoadCharacter(const std::string& name, bool isInDlc)
{
    if (!Has(m_LoadedCharacterNames, name))
        StartRoutine(LoadOneCharacter(name, isInDlc));
}

Routine AssetManager::LoadOneCharacter(std::string name, bool isInDlc)
{
    m_IsLoadingCharacter = true;
    co_await Load(name, isInDlc, isInDlc ? BundleNames::CHARACTERS : BundleNames::EMBEDDED, name);
    // Listed without looking at the outcome, so a character that failed is not tried again until
    // UnloadCharacter takes its name off the list.
    AddNew(m_LoadedCharacterNames, {name});
    m_IsLoadingCharacter = false;
}

std::shared_ptr<CharacterData> AssetManager::GetCharacter(const std::string& name) const
{
    return name.empty() ? nullptr : LoadManager::Instance().GetAsset<CharacterData>(name);
}

std::vector<std::shared_ptr<CharacterData>> AssetManager::loadedCharacters() const
{
    std::vector<std::shared_ptr<CharacterData>> characters;
    // The list can hold null for a name whose load failed, so callers have to check each entry.
    for (const std::string& name : m_LoadedCharacterNames)
        characters.push_back(GetCharacter(name));
    return characters;
}

void AssetManager::UnloadCharacters()
{
    // Ends because UnloadCharacter erases the name from this list before it does anything else.
    while (!m_LoadedCharacterNames.empty())
        UnloadCharacter(m_LoadedCharacterNames.front());
}

// The name is a copy on purpose: UnloadCharacters passes the front of the very list that is erased
// from here, and a reference would change or dangle after that.
void AssetManager::UnloadCharacter(std::string name)
{
    std::erase(m_LoadedCharacterNames, name);
    // The character leaves the stage before its asset is dropped from the LoadManager.
    if (const Ref<CharacterManager> stage = CharacterManager::active())
        stage->DestroyCharacter(name);
    LoadManager::Instance().UnloadAsset(name);
}

} // namespace Velmora
