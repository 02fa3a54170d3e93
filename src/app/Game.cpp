#include "app/Game.h"

#include "engine/core/SceneManager.h"
#include "engine/device/SandboxBilling.h"
#include "flow/records/SceneNames.h"
#include "framework/animation/CustomButton.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/UITextUtils.h"
#include "framework/settings/LeToolSettings.h"
#include "player/GameDBUtils.h"
#include "presentation/sound/SoundManager.h"
#include "store/PurchaseSheet.h"
#include "story/Story.h"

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
    if (!gameDB)
        return {};
    return {gameDB->epReleaseDate, gameDB->sideEpReleaseDate};
}

bool IsDownloadedStoryRunning()
{
    const Ref<Story> story = Story::activeStory();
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
    LocalizationManager::storyHooks = {&IsDownloadedStoryRunning, &SetStoryLanguage};
}

} // namespace

void Install()
{
    InstallHooks();
    RegisterTemplates();
    RegisterScenes();
}

void Start()
{
    Install();
    SceneManager::Load(SceneNames::FIRST);
}

} // namespace Velmora::Game
