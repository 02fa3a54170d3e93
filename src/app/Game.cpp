#include "app/Game.h"

#include "engine/core/SceneManager.h"
#include "flow/records/SceneNames.h"
#include "framework/animation/CustomButton.h"
#include "presentation/sound/SoundManager.h"

namespace Velmora::Game {
namespace {

void PlayButtonSound(bool isBackButton)
{
    if (isBackButton)
        SoundManager::Instance().PlayUiBack();
    else
        SoundManager::Instance().PlayUiValidation();
}

// The framework knows nothing of the game above it, so its few calls upward are hooked up here.
void InstallHooks()
{
    CustomButton::playSound = &PlayButtonSound;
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
