/*
 * Turns a short touch on the story into a request for the next line. Each frame a lone touch is
 * followed from its start to its end, and if it counts as a tap it raises a flag. The same update
 * then takes the flag down and calls the listeners. SetNextLineFlag lets other code ask for the
 * next line the same way.
 */
#include "presentation/dialogue/DialogInput.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/device/Screen.h"
#include "engine/gfx/Camera.h"
#include "engine/ui/EventSystem.h"
#include "flow/screens/pause/PauseView.h"
#include "presentation/choices/MenuDialog.h"
#include "presentation/stage/CameraController.h"

#include <utility>

namespace Velmora {
namespace {

// As fractions of the screen. Further sideways is a swipe, and the top belongs to the interface's buttons.
constexpr float MAX_TAP_TRAVEL = 0.05f;
constexpr float MAX_TAP_HEIGHT = 0.9f;

// A finger that moved the background was a drag, however short.
bool HasPannedTheCamera()
{
    const Ref<Camera> camera = Camera::main();
    const Ref<CameraController> controller = camera ? camera->GetComponent<CameraController>() : nullptr;
    return controller && controller->hasFollowedTouch();
}

bool IsMenuShown()
{
    return MenuDialog::activeMenuDialog && MenuDialog::activeMenuDialog->object().activeInHierarchy();
}

} // namespace

void DialogInput::OnEnable()
{
    m_TouchStart.reset();
    if (!m_PauseView)
        m_PauseView = SceneManager::Find<PauseView>();
}

void DialogInput::OnUpdate()
{
    // A pop-up stops the time without the pause menu.
    if ((m_PauseView && m_PauseView->isPaused()) || Time::timeScale() == 0) {
        // The touch that closes a pop-up began while time stood still, so it has no start and its
        // end is no tap.
        m_TouchStart.reset();
        return;
    }
    if (Input::touches().size() == 1)
        Follow(Input::touches().front());

    // The flag is cleared before the menu is asked about, so a request made while the choices are
    // up is dropped and does not skip a line once they close.
    if (!std::exchange(m_NextLineInputFlag, false) || IsMenuShown())
        return;
    for (IDialogInputListener* listener : object().GetComponentsInChildren<IDialogInputListener>())
        listener->OnNextLineEvent();
}

void DialogInput::Follow(const Touch& touch)
{
    if (touch.phase == TouchPhase::Began) {
        const bool isOnButton = static_cast<bool>(EventSystem::PressTargetAt(touch.position));
        m_TouchStart = isOnButton ? std::nullopt : std::optional(touch.position);
    }
    if (touch.phase != TouchPhase::Ended || !m_TouchStart)
        return;

    // On a screen of 1080 by 2400 a tap may drift 54 sideways and must end below 2160. Taking the
    // start out ends the touch whatever the verdict.
    const float travel = std::abs(touch.position.x - std::exchange(m_TouchStart, std::nullopt)->x);
    if (travel <= MAX_TAP_TRAVEL * Screen::size().x && touch.position.y < MAX_TAP_HEIGHT * Screen::size().y
        && !HasPannedTheCamera())
        SetNextLineFlag();
}

} // namespace Velmora
