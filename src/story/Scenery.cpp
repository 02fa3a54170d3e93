/*
 * Gives commands one place to reach the camera, the characters, the background and the pause
 * buttons. Each call looks its object up afresh and no state is kept here. The two routines poll
 * once a frame or until a condition holds, so a command can await them.
 */
#include "story/Scenery.h"

#include "content/AssetManager.h"
#include "engine/gfx/Camera.h"
#include "flow/screens/pause/PauseView.h"
#include "presentation/effects/WakeUpEye.h"
#include "presentation/stage/Background.h"
#include "presentation/stage/CameraController.h"
#include "presentation/stage/Character.h"
#include "presentation/stage/CharacterManager.h"
#include "story/Story.h"

namespace Velmora {

CameraController& Scenery::MainCamera()
{
    return *Ref(Camera::main()->GetComponent<CameraController>());
}

float Scenery::cameraX()
{
    return Camera::main()->transform().position().x;
}

bool Scenery::HasCharacters()
{
    return !CharacterManager::active()->charactersOnScreen().empty();
}

Ref<Character> Scenery::FindCharacter(const std::string& name)
{
    // The result is null when nobody is found, so callers must check it even though the error is
    // logged.
    const Ref<Character> character = CharacterManager::active()->GetCharacterInstance(name);
    if (!character)
        Log::Error("The character \"{}\" is not on the stage.", name);
    return character;
}

// The name is taken by value because the routine still needs it after the wait, when the caller's
// string may be gone.
Routine Scenery::ShowBackground(std::string name)
{
    AssetManager::Instance().LoadBackground(name, Story::activeStory()->IsDLCBackground(name));
    co_await Until([] { return !AssetManager::Instance().isLoadingBackground(); });
    // The end of loading does not mean success; only the presence of background data does.
    if (AssetManager::Instance().activeBgData())
        Background::instance()->Show();
    else
        Log::Error("The background \"{}\" could not be shown.", name);
}

Routine Scenery::WaitForEyelids(Ref<WakeUpEye> eyelids)
{
    // An empty reference or an inactive object ends the wait without losing a frame.
    while (eyelids && eyelids->object().activeInHierarchy())
        co_await NextFrame();
}

void Scenery::ShowButtons()
{
    PauseView::GetView()->ShowPauseButton();
    PauseView::GetView()->ShowAdditionalButtons();
}

void Scenery::HideButtons()
{
    PauseView::GetView()->HidePauseButton();
    PauseView::GetView()->HideAdditionalButtons();
}

} // namespace Velmora
