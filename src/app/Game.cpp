/*
 * Joins the layers of the game: fills the hooks through which the framework and engine call
 * upward, chooses the content folder and the server, and opens the first scene. UseContentFolder
 * and UseServer come before Start, which tunes the allocator, installs hooks, templates and
 * scenes, and then loads. The hooks look up the running story or the game database at each call
 * and keep no state here.
 */
#include "app/Game.h"

#include "engine/assets/AppResources.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Files.h"
#include "engine/device/Folders.h"
#include "engine/device/GameServices.h"
#include "engine/device/NotificationCenter.h"
#include "engine/device/SandboxBilling.h"
#include "flow/records/SceneNames.h"
#include "flow/screens/achievements/AchievementsView.h"
#include "flow/screens/settings/NotificationSheet.h"
#include "framework/animation/CustomButton.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/UITextUtils.h"
#include "framework/settings/LeToolSettings.h"
#include "online/OnlineUtils.h"
#include "player/GameDBUtils.h"
#include "player/SlotRescue.h"
#include "presentation/sound/SoundManager.h"
#include "server/LocalServices.h"
#include "store/PurchaseSheet.h"
#include "story/Story.h"

#include <malloc.h>

#include <stdexcept>

namespace Velmora::Game {
namespace {

void PlayButtonSound(bool isBackButton)
{
    if (isBackButton)
        SoundManager::Instance().PlayUiBack();
    else
        SoundManager::Instance().PlayUiValidation();
}

UITextUtils::ReleaseDates GetReleaseDates()
{
    const auto gameDB = GameDBUtils::GetGameDB();
    // Without a database the caller gets value-initialised dates. Nothing is remembered, so the
    // next call asks again.
    if (!gameDB)
        return {};
    return {gameDB->epReleaseDate, gameDB->sideEpReleaseDate};
}

bool IsDownloadedStoryRunning()
{
    const Ref<Story> story = Story::activeStory();
    // False when no story runs as well as when the running one is embedded.
    return story && !LeToolSettings::IsEmbeddedStory(story->name());
}

void SetStoryLanguage(const std::string& language)
{
    if (const Ref<Story> story = Story::activeStory())
        story->SetLanguage(language);
}

// The framework knows nothing of the game above it, so its few calls upward are hooked up here.
void InstallHooks()
{
    CustomButton::playSound = &PlayButtonSound;
    UITextUtils::getReleaseDates = &GetReleaseDates;
    SandboxBilling::askToConfirm = &PurchaseSheet::Ask;
    GameServices::showPlainList = &AchievementsView::Show;
    NotificationCenter::showSettingsPage = &NotificationSheet::Show;
    LocalizationManager::storyHooks = {&IsDownloadedStoryRunning, &SetStoryLanguage};
}

// Left to itself the C library comes to keep freed blocks as large as a decoded picture, on each thread.
void ReturnLargeBlocksWhenFreed()
{
    constexpr int LARGE_BLOCK = 512 * 1024;
    constexpr int HEAP_SLACK = 8 * 1024 * 1024; // or what the driver takes for a frame is given back after each
    // A block of 512 KiB or more gets a mapping of its own, which goes back to the system when
    // freed: a picture of 1024 by 1024 pixels at four bytes each takes 4 MiB and so qualifies.
    // Setting the threshold also stops glibc from raising it by itself.
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
    mallopt(M_TRIM_THRESHOLD, HEAP_SLACK);
}

} // namespace

void UseContentFolder(const std::string& folder)
{
    if (!folder.empty())
        Folders::UseContentFolder(folder);
    // Checked for the default folder too, when the name is empty.
    if (!Files::Exists(Folders::shipped() / AppResources::BUNDLE_NAME))
        throw std::runtime_error("There is no game content in " + Folders::content().string());
}

void UseServer(const LocalServices* localServices, const std::string& serverUrl)
{
    // Lost accounts come first: if both are reported, the rescue is requested and the restore is
    // not noted.
    if (localServices && localServices->hasLostAccounts())
        SlotRescue::Request();
    else if (localServices && localServices->hasRestoredAccounts())
        SlotRescue::NoteRestore(localServices->restoredTime());
    // Services in this process win over the address, which counts only when the pointer is null.
    OnlineUtils::UseServer(localServices ? localServices->url() : serverUrl);
}

void Install()
{
    InstallHooks();
    RegisterTemplates();
    RegisterScenes();
}

void Start()
{
    ReturnLargeBlocksWhenFreed();
    Install();
    // The scene is asked for by name, so its builder, and the templates that later scenes place,
    // must be registered by now.
    SceneManager::Load(SceneNames::FIRST);
}

} // namespace Velmora::Game
